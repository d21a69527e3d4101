/*
 * Edits a heart rate monitor's general settings in up to five categories, one child dialog each,
 * with a list box choosing which one shows. The first activation fills the list for the monitor's
 * family and loads the children from g_hrmState.Settings, which by then holds either the monitor's
 * data or the mirror's. Finish stores and checks each listed child, then sends the records and
 * rewrites the mirror. The list's client data ties a row to its child, because rows and category
 * numbers differ when a family lacks a category.
 */
#include "devices/gui/HrmGeneralSettingsPage.h"

#include <wx/dcclient.h>
#include <wx/sizer.h>

#include <algorithm>

#include "controls/DrawnTexts.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/TextOut.h"
#include "devices/HrmComFactory.h"
#include "devices/HrmMonitorState.h"
#include "devices/HrmSettingsMirror.h"
#include "devices/gui/HrmConnection.h"
#include "devices/gui/HrmPropertySheet.h"
#include "devices/gui/HrmSettingsDlgs.h"
#include "devices/gui/PolarConnectDlg.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"

namespace {

// The category numbers used by Listed and m_children are positions in this array, so all three
// must keep the same order.
const char* const kCategoryTexts[5] = {"User", "Watch", "Reminders", "Monitor", "Bicycles"};

bool HasReminders(int f) { return f == 11 || f == 12 || f == 13 || f == 22 || f == 23; }
bool HasBikes(int f) { return f == 10 || f == 12 || f == 22 || f == 23; }
// Family 10 has bicycles but no reminders, so it lists User, Watch, Monitor and Bicycles: its row
// 2 is category 3.
bool Listed(int category, int family) {
  if (category == 2) return HasReminders(family);
  if (category == 4) return HasBikes(family);
  return true;
}

}  // namespace

std::vector<std::string> GetHrmSettingsCategories(int family) {
  std::vector<std::string> out;
  for (int i = 0; i < 5; ++i)
    if (Listed(i, family)) out.push_back(kCategoryTexts[i]);
  return out;
}

// Sends watch, user and bicycle records in turn and stops with a message at the first failure.
// Records sent before that stay sent, but the mirror is written only after all of these sends have
// succeeded, so a failed upload leaves it as it was.
bool UploadHrmSettings(int family) {
  IHrmCom& com = GetHrmCom();
  SHrmSettingsRecords& s = g_hrmState.Settings;
  SHRMLINK* link = &g_hrmState.Link;
  if (!com.SendWatchSettings(link, &s.Watch)) {
    UiMessageBox("An error happened when uploading the watch settings.", MB_OK | MB_ICONERROR);
    return false;
  }
  if (!com.SendUserSettings(link, &s.User)) {
    UiMessageBox("An error happened when uploading the user settings.", MB_OK | MB_ICONERROR);
    return false;
  }
  if (HasBikes(family) && !com.SendBikesSettings(link, &s.Bikes)) {
    UiMessageBox("An error happened when uploading the bicycle settings.", MB_OK | MB_ICONERROR);
    return false;
  }
  // The monitor's answers to the reminders are not reported.
  if (HasReminders(family))
    for (const SHRMREMINDER& reminder : s.Reminders) com.SendReminder(link, &reminder);
  com.ResetComTexts();
  WriteSettingsMirror();
  return true;
}

CHrmGeneralSettingsPage::CHrmGeneralSettingsPage(CHrmPropertySheet* sheet, CZynDoc* document)
    : CWizardPage(IDD, sheet), m_pSheet(sheet), m_pDoc(document) {
  m_strCaption = "Heart Rate Monitor General Settings";
  LogFont caption;
  caption.height = -13;  // 10 points at 96 dots per inch
  caption.weight = 700;
  caption.faceName = "Tahoma";
  m_fontCaption = CreateFontIndirect(caption);

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_wndList = new wxListBox(this, kIdList, wxDefaultPosition, wxSize(110, 300));
  row->Add(m_wndList, 0, wxEXPAND | wxALL, 6);
  auto* right = new wxBoxSizer(wxVERTICAL);
  // The strip holds its caption 2 pixels from its top and bottom, in the
  // caption's font at the desktop's size.
  int captionHeight = 0;
  GetTextExtent("Ay", nullptr, &captionHeight, nullptr, nullptr, &m_fontCaption);
  // A text 16 pixels high keeps the minimum of 22; one 20 high gives 24.
  m_wndCaption = new wxWindow(this, kIdCaption, wxDefaultPosition,
                              wxSize(420, std::max(22, captionHeight + 4)));
  right->Add(m_wndCaption, 0, wxEXPAND | wxBOTTOM, 4);
  m_children = {new CHrmUserSettingsDlg(this), new CHrmWatchSettingsDlg(this),
                new CHrmReminderSettingsDlg(this), new CHrmFctSettingsDlg(this),
                new CHrmBikeSettingsDlg(this)};
  // One category shows at a time, in the room the largest one needs (a
  // hidden child takes none in the sizer).
  wxSize largest(0, 0);
  for (CHrmSettingsDlg* child : m_children) {
    // Width and height grow separately: 300 x 200 and 250 x 280 together need 300 x 280.
    largest.IncTo(child->GetBestSize());
    child->Hide();
    right->Add(child, 1, wxEXPAND);
  }
  right->SetMinSize(largest + wxSize(0, m_wndCaption->GetSize().y + 4));
  row->Add(right, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 6);
  SetSizer(row);
  m_wndCaption->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxPaintDC dc(m_wndCaption);
    DrawCaption(dc);
  });
  SetPaintedTextHook(m_wndCaption, [this](wxDC& dc) { DrawCaption(dc); });
  m_wndList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { SelectCategory(m_wndList->GetSelection()); });
}

void CHrmGeneralSettingsPage::DrawCaption(wxDC& dc) {
  const wxSize size = m_wndCaption->GetClientSize();
  dc.SetBrush(wxBrush(ToWxColour(GetThemeColor(3029))));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(0, 0, size.x, size.y);
  const int row = m_wndList->GetSelection();
  // The background is painted before this test, so a list without a selection still gets a plain
  // strip.
  if (row == wxNOT_FOUND) return;
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  if (m_fontCaption.IsOk()) dc.SetFont(m_fontCaption);
  dc.SetTextForeground(ToWxColour(GetThemeColor(1031)));
  TextOutString(dc, 4, 2, FromWx(m_wndList->GetString(row)));
}

// Searches all five categories, including those not listed for the current family, and returns
// null for an unknown text.
CHrmSettingsDlg* CHrmGeneralSettingsPage::FindCategory(const std::string& text) const {
  for (int i = 0; i < 5; ++i)
    if (text == kCategoryTexts[i]) return m_children[i];
  return nullptr;
}

// Serves both the user's clicks and calls from code. wxListBox sends no event for SetSelection, so
// setting the row here does not call this method again. The layout is redone only when the child
// changes, since the newly shown one has no place in the sizer until then.
void CHrmGeneralSettingsPage::SelectCategory(int row) {
  if (row < 0 || row >= static_cast<int>(m_wndList->GetCount())) return;
  m_wndList->SetSelection(row);
  auto* child = static_cast<CHrmSettingsDlg*>(m_wndList->GetClientData(row));
  if (child != m_pShown) {
    if (m_pShown) m_pShown->Hide();
    child->Show();
    m_pShown = child;
    Layout();
  }
  m_wndCaption->Refresh();
}

void CHrmGeneralSettingsPage::OnSetActive() {
  if (!IsInitialised()) InitDialog();
  m_pSheet->SetWizardButtons(kWizardFinishButton);
  m_pSheet->SetFinishText("Apply");
  // Later activations stop here, so the children are not reloaded over what the user has entered.
  if (m_opened) return;
  m_opened = true;
  // A sound model sent nothing: the settings start from the last upload.
  if (g_hrmState.Link.Cable == 0 && !ReadSettingsMirror())
    UiMessageBox("In the following screens, you can define the user settings that will be loaded into "
                 "your heart rate monitor. When you come back to this option, all the information you "
                 "entered will be shown.\n\nNote that when you are finished, the information you "
                 "entered will override the one already in your monitor if you choose to save it.",
                 MB_OK | MB_ICONINFORMATION);
  const int family = g_hrmState.Family();
  m_wndList->Clear();
  for (int i = 0; i < 5; ++i)
    if (Listed(i, family)) m_wndList->Append(kCategoryTexts[i], m_children[i]);
  // Every child is loaded, listed or not, and only after the mirror has been read where there is
  // no cable.
  for (CHrmSettingsDlg* child : m_children) child->Load();
  SelectCategory(0);
  if (m_pSheet->m_pProgress) {
    m_pSheet->m_pProgress->SetPosition(4);
    HrmSleep(50);
    HideConnectProgress(m_pSheet);
  }
}

// Save comes before the check, so the records take the entered values even when a check fails. At
// the first failing row its category is brought to the front and focused before the check runs
// again with true; returning false then skips both the upload and the closing of the connection.
bool CHrmGeneralSettingsPage::OnWizardFinish() {
  const int n = static_cast<int>(m_wndList->GetCount());
  for (int row = 0; row < n; ++row) {
    auto* child = static_cast<CHrmSettingsDlg*>(m_wndList->GetClientData(row));
    child->Save();
    if (child->ValidateSettings(false)) continue;
    SelectCategory(row);
    child->SetFocus();
    child->ValidateSettings(true);
    return false;
  }
  // A refused prelude or a failed upload does not hold the page: the connection is closed and the
  // method returns true either way.
  if (RunHrmUploadPrelude(this)) UploadHrmSettings(g_hrmState.Family());
  CloseMonitorConnection();
  return true;
}

// Asks on every cancel, as the page keeps no record of changes. No is the default button, so
// pressing Enter does not discard the entries.
bool CHrmGeneralSettingsPage::OnQueryCancel() {
  return UiMessageBox("Any change you made will not be updated on the monitor. Are you sure you want to "
                      "cancel?",
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

// Closes the connection only for a nonzero Cable, whereas OnWizardFinish closes it without that
// test.
void CHrmGeneralSettingsPage::OnCancel() {
  if (g_hrmState.Link.Cable != 0) CloseMonitorConnection();
}

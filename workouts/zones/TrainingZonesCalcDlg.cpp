/*
 * Lets the user edit a set of heart-rate training zones in a dialog, working on the controls and
 * writing to the caller's set when OK passes its checks. The constructor builds ten rows once;
 * LoadZones fills them from a set, and a new count shows or hides rows instead of creating them.
 * The screen lists the highest zone first while the set stores the lowest first, so loading and
 * saving both reverse the index. Between loading and OK the text of the controls is the state:
 * ReadRows parses it, EnterZoneLowerPercent works on the parsed rows, and WriteRows puts them
 * back. m_nCount holds the count last applied, which OnCountChanged needs to tell kept rows from
 * new ones.
 */
#include "workouts/zones/TrainingZonesCalcDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/valtext.h>

#include <algorithm>
#include <cstdlib>

#include "core/system/TraceLog.h"
#include "core/profile/TrainingZones.h"
#include "core/profile/UserProfile.h"
#include "core/gui/GdiCompat.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"

namespace {

constexpr int kMaxRestingHeartRate = 240;

// The index is also the radio button's offset from kIdMethod0 and, for the first three, the value
// kept in m_nMethod.
const char* const kMethodTexts[] = {"% of Max Heart Rate (MHR)", "% of Max-Rest Heart Rates (MHR-RHR)",
                                    "% of Anaerobic Threshold (AT)", "Beats per minute (bpm)"};

// Reads at most 31 bytes. atoi gives 0 for blank or non-numeric text, so a caller that must tell a
// blank from a real 0 has to look at the text itself, as ReadRows does.
int TextToInt(const wxTextCtrl* edit) {
  return std::atoi(FromWx(edit->GetValue()).substr(0, 31).c_str());
}

// The resting heart rate's upper bound: the profile's maximum heart rate
// (the stored one, else the age-based one), at most 240.
int RestingHeartRateLimit() { return std::min(g_currentProfile.GetMaxHeartRate(), kMaxRestingHeartRate); }

}  // namespace

// Creates the controls without any zone values; OnInitDialog fills them in. The dialog, as parent,
// owns the controls, so the pointers kept in the members and in m_rows are never deleted here.
CTrainingZonesCalcDlg::CTrainingZonesCalcDlg(CTrainingZones* zones, wxWindow* parent)
    : CDialogEx(IDD, parent, "Training Zones Calculation"), m_pZones(zones) {
  wxFont bold = GetFont().Bold();
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* countLabel = new wxStaticText(this, 1495, "Enter the number of zones to use:");
  countLabel->SetFont(bold);
  auto* countRow = new wxBoxSizer(wxHORIZONTAL);
  countRow->Add(countLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  m_wndCount = new wxChoice(this, kIdCount);
  // The entries run from 10 down to 1, so the count is kRows minus the selected index, and the
  // same formula gives the index for a count: index 3 stands for 7 zones. Changing this order
  // breaks LoadZones, OnCountChanged and OnOK.
  for (int n = kRows; n >= 1; --n) m_wndCount->Append(wxString::Format("%d", n));
  countRow->Add(m_wndCount, 0, wxALIGN_CENTER_VERTICAL);
  top->Add(countRow, 0, wxALL, 10);
  auto* methodLabel = new wxStaticText(this, 1496, "Select how to calculate the training zones:");
  methodLabel->SetFont(bold);
  top->Add(methodLabel, 0, wxLEFT | wxRIGHT, 10);
  for (int i = 0; i < 4; ++i) {
    // wxRB_GROUP on the first button starts the group that the others join. The fourth button is
    // created but hidden and left out of the sizer; LoadZones limits the method to 0..2, so it is
    // never the one set.
    m_wndMethods[static_cast<std::size_t>(i)] = new wxRadioButton(
        this, kIdMethod0 + i, kMethodTexts[i], wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    if (i < 3) top->Add(m_wndMethods[static_cast<std::size_t>(i)], 0, wxLEFT | wxRIGHT | wxTOP, 6);
    else m_wndMethods[static_cast<std::size_t>(i)]->Hide();
  }
  // Adds one line with a label, a number edit, its spin button and a unit. The edit and spin are
  // reference parameters, so the call fills the dialog's members directly.
  auto addNumber = [this, top](const char* label, int id, int spinId, const char* unit, CNumEdit*& edit,
                               CDecSpinButtonCtrl*& spin) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // 150 pixels, or as wide as its text at a larger font.
    auto* text = new wxStaticText(this, wxID_ANY, label, wxDefaultPosition, wxSize(150, -1));
    text->SetMinSize(wxSize(std::max(150, text->GetBestSize().x), -1));
    row->Add(text, 0, wxALIGN_CENTER_VERTICAL);
    edit = new CNumEdit(FALSE, this, id, "", wxDefaultPosition, wxSize(50, -1));
    spin = new CDecSpinButtonCtrl(this, spinId);
    spin->SetDecimalPlaces(0);
    spin->SetAccel({{0, 1}});
    spin->SetBuddy(edit);
    row->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(new wxStaticText(this, wxID_ANY, unit), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(row, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  };
  addNumber("&Resting heart rate:", kIdRest, kIdRestSpin, "bpm", m_wndRest, m_wndRestSpin);
  addNumber("&Anaerobic threshold:", kIdThreshold, kIdThresholdSpin, "% of Max HR", m_wndThreshold,
            m_wndThresholdSpin);

  auto* grid = new wxFlexGridSizer(5, 4, 6);
  const char* headings[] = {"", "#", "Name", "Min", "Max"};
  for (int i = 0; i < 5; ++i) {
    // 1420 is already the id of the count choice, so the blank first heading takes wxID_ANY. The
    // other four get 1421 to 1424, just below the row numbers that start at 1425.
    auto* heading = new wxStaticText(this, i == 0 ? wxID_ANY : 1420 + i, headings[i]);
    heading->SetFont(bold);
    grid->Add(heading, 0, wxALIGN_CENTER_VERTICAL);
  }
  for (int r = 0; r < kRows; ++r) {
    SRow& row = m_rows[static_cast<std::size_t>(r)];
    row.swatch = new wxPanel(this, kIdSwatch0 + r, wxDefaultPosition, wxSize(14, 14), wxBORDER_SIMPLE);
    row.number = new wxStaticText(this, kIdNumber0 + r, "", wxDefaultPosition, wxSize(20, -1));
    row.name = new wxTextCtrl(this, kIdName0 + r, "", wxDefaultPosition, wxSize(150, -1));
    row.name->SetMaxLength(50);
    auto* lowerBox = new wxBoxSizer(wxHORIZONTAL);
    row.lower = new wxTextCtrl(this, kIdLower0 + r, "", wxDefaultPosition, wxSize(45, -1), 0,
                               wxTextValidator(wxFILTER_DIGITS));
    row.spin = new CDecSpinButtonCtrl(this, kIdLowerSpin0 + r);
    row.spin->SetDecimalPlaces(0);
    row.spin->SetAccel({{0, 1}});
    row.spin->SetBuddy(row.lower);
    lowerBox->Add(row.lower, 0, wxALIGN_CENTER_VERTICAL);
    lowerBox->Add(row.spin, 0, wxALIGN_CENTER_VERTICAL);
    row.upper = new wxStaticText(this, kIdUpper0 + r, "", wxDefaultPosition, wxSize(40, -1));
    // As wide as the widest upper limit, "100%", at the window's font.
    row.upper->SetLabel("100%");
    row.upper->SetMinSize(wxSize(std::max(40, row.upper->GetBestSize().x), -1));
    row.upper->SetLabel("");
    grid->Add(row.swatch, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(row.number, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(row.name, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(lowerBox, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(row.upper, 0, wxALIGN_CENTER_VERTICAL);
    // The check runs when the edit loses the focus (not to Cancel), and
    // after a spin once the value has changed.
    row.lower->Bind(wxEVT_KILL_FOCUS, [this, r](wxFocusEvent& event) {
      event.Skip();
      // GetWindow is the window that receives the focus. Leaving for Cancel must not raise a
      // message about a value the user is about to discard, and without a selected count there are
      // no zones to check.
      if (event.GetWindow() == m_wndCancel || m_wndCount->GetSelection() < 0) return;
      if (!m_rows[static_cast<std::size_t>(r)].lower->IsShown()) return;
      // Deferred until the focus change is over, because the check may open a message box or set
      // the focus itself.
      CallAfter([this, r] { CheckLowerPercent(r); });
    });
    row.spin->Bind(wxEVT_SPIN, [this, r](wxSpinEvent& event) {
      event.Skip();
      CallAfter([this, r] { CheckLowerPercent(r); });
    });
  }
  top->Add(grid, 0, wxALL, 10);

  // No default button: Enter in an edit must not close the dialog.
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, kIdReset, "Reset..."));
  buttons->AddStretchSpacer();
  wxStdDialogButtonSizer* closing = MakeStdButtonRow(this, "OK", "Cancel", false);
  m_wndOK = closing->GetAffirmativeButton();
  m_wndCancel = closing->GetCancelButton();
  buttons->Add(closing);
  top->Add(buttons, 0, wxEXPAND | wxALL, 10);
  // All ten rows are still shown here, so the first size has room for every row.
  SetSizerAndFit(top);

  // Enter is dropped unless OK has the focus, so it does not press Reset or Cancel either. The
  // hook sees the key before the focused control does.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && FindFocus() != m_wndOK) return;  // consumed
    event.Skip();
  });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunTracingExceptions("CTrainingZonesCalcDlg::OnOK", [this] { OnOK(); }); },
       wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnReset(); }, kIdReset);
  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnCountChanged(); }, kIdCount);
  for (int i = 0; i < 3; ++i)
    Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) { OnMethod(i); }, kIdMethod0 + i);
}

// The resting rate's range depends on the current profile. A spin range does not limit what is
// typed into the edit, so OnOK tests the numbers again.
bool CTrainingZonesCalcDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  m_wndRestSpin->SetRange32(30, RestingHeartRateLimit());
  m_wndThresholdSpin->SetRange32(0, 100);
  LoadZones(*m_pZones);
  for (SRow& row : m_rows) row.spin->SetRange32(0, 100);
  return true;
}

// Reads m_nMethod, so set that first. A disabled edit keeps its text, and switching back to its
// method brings the earlier number back into use.
void CTrainingZonesCalcDlg::EnableMethodFields() {
  m_wndRest->Enable(m_nMethod == 1);
  m_wndRestSpin->Enable(m_nMethod == 1);
  m_wndThreshold->Enable(m_nMethod == 2);
  m_wndThresholdSpin->Enable(m_nMethod == 2);
}

void CTrainingZonesCalcDlg::ShowRow(int r, bool show) {
  SRow& row = m_rows[static_cast<std::size_t>(r)];
  for (wxWindow* window : {static_cast<wxWindow*>(row.swatch), static_cast<wxWindow*>(row.number),
                           static_cast<wxWindow*>(row.name), static_cast<wxWindow*>(row.lower),
                           static_cast<wxWindow*>(row.spin), static_cast<wxWindow*>(row.upper)})
    window->Show(show);
}

// A negative limit shows as 0%: below a lower percentage of 0 the computed limit would be -1.
// ReadRows parses this label back with atoi, which stops at the percent sign, so the number must
// stay at the front.
void CTrainingZonesCalcDlg::SetUpper(int r, int value) {
  m_rows[static_cast<std::size_t>(r)].upper->SetLabel(wxString::Format("%d%%", std::max(value, 0)));
}

// Shows a set without changing it. Row j takes zone m_nCount - 1 - j, and its upper limit is one
// less than the lower percentage of the zone above. With stored percentages 50, 70 and 90, row 0
// shows 90 to 100%, row 1 shows 70 to 89% and row 2 shows 50 to 69%.
void CTrainingZonesCalcDlg::LoadZones(const CTrainingZones& zones) {
  m_nMethod = std::clamp(zones.m_nMethod, 0, 2);
  for (int i = 0; i < 4; ++i) m_wndMethods[static_cast<std::size_t>(i)]->SetValue(i == m_nMethod);
  EnableMethodFields();
  // The set has a single parameter whose meaning depends on the method, so it goes into the
  // matching edit and the other is blanked. ChangeValue sends no text event, unlike SetValue.
  m_wndRest->ChangeValue(m_nMethod == 1 ? wxString::Format("%d", zones.m_nParameter) : wxString());
  m_wndThreshold->ChangeValue(m_nMethod == 2 ? wxString::Format("%d", zones.m_nParameter) : wxString());
  m_nCount = std::clamp(zones.GetZoneCount(), 0, kRows);
  m_wndCount->SetSelection(m_nCount > 0 ? kRows - m_nCount : wxNOT_FOUND);
  for (int j = 0; j < kRows; ++j) {
    SRow& row = m_rows[static_cast<std::size_t>(j)];
    if (j < m_nCount) {
      const STRAININGZONE& zone = zones.m_zones[static_cast<std::size_t>(m_nCount - 1 - j)];
      row.number->SetLabel(wxString::Format("%d", m_nCount - j));
      row.name->ChangeValue(ToWx(zone.strName));
      row.lower->ChangeValue(wxString::Format("%d", zone.nPercent));
      row.swatch->SetBackgroundColour(ToWxColour(zone.clrZone));
      row.swatch->Refresh();
      if (j == 0) SetUpper(0, 100);
      else SetUpper(j, zones.m_zones[static_cast<std::size_t>(m_nCount - j)].nPercent - 1);
    }
    ShowRow(j, j < m_nCount);
  }
  Layout();
}

// Rows are kept from the top: going from 5 zones to 3 drops the two lowest, and the remaining rows
// are renumbered 3, 2, 1. Rows that come back later start blank, even if they held values before.
void CTrainingZonesCalcDlg::OnCountChanged() {
  const int index = m_wndCount->GetSelection();
  if (index < 0) return;
  const int count = kRows - index;
  const std::vector<COLORREF> colors = ComputeZoneColors(count);
  for (int j = 0; j < count; ++j) {
    SRow& row = m_rows[static_cast<std::size_t>(j)];
    row.swatch->SetBackgroundColour(ToWxColour(colors[static_cast<std::size_t>(count - 1 - j)]));
    row.swatch->Refresh();
    row.number->SetLabel(wxString::Format("%d", count - j));
    if (j >= m_nCount) {
      row.name->ChangeValue("");
      row.lower->ChangeValue("");
      // Only the first new row has a known limit, taken from the row above. Going from 3 zones to
      // 5 with 50 in row 2, row 3 shows 49% and row 4 shows 0% until row 3 is entered.
      const int above = j > 0 ? TextToInt(m_rows[static_cast<std::size_t>(j - 1)].lower) - 1 : 99;
      if (j == 0) SetUpper(0, 100);
      else SetUpper(j, j == m_nCount ? above : 0);
      ShowRow(j, true);
    }
  }
  for (int j = count; j < kRows; ++j) ShowRow(j, false);
  // Updated after the loop, which compares against the previous count to find the new rows.
  m_nCount = count;
  Layout();
  Fit();
}

// The row values are percentages under each of the three methods, so their range stays 0 to 100
// and the entered numbers are kept.
void CTrainingZonesCalcDlg::OnMethod(int method) {
  m_nMethod = method;
  for (SRow& row : m_rows) row.spin->SetRange32(0, 100);
  EnableMethodFields();
}

// Returns all ten rows, hidden ones included, so an index here matches m_rows. A blank lower
// percentage becomes -1, which keeps it distinct from an entered 0.
std::vector<SZoneCalcRow> CTrainingZonesCalcDlg::ReadRows() const {
  std::vector<SZoneCalcRow> rows;
  for (const SRow& row : m_rows) {
    SZoneCalcRow value;
    value.lower = row.lower->GetValue().empty() ? -1 : TextToInt(row.lower);
    value.upper = std::atoi(FromWx(row.upper->GetLabel()).c_str());
    rows.push_back(value);
  }
  return rows;
}

// Starts at the given row and leaves those above untouched. A lower value of -1 goes back to a
// blank edit, and row 0 keeps its fixed 100%.
void CTrainingZonesCalcDlg::WriteRows(const std::vector<SZoneCalcRow>& rows, int from) {
  for (int k = from; k < m_nCount; ++k) {
    const SZoneCalcRow& row = rows[static_cast<std::size_t>(k)];
    m_rows[static_cast<std::size_t>(k)].lower->ChangeValue(row.lower < 0 ? wxString()
                                                                         : wxString::Format("%d", row.lower));
    if (k > 0) SetUpper(k, row.upper);
  }
}

void CTrainingZonesCalcDlg::CheckLowerPercent(int r) {
  // The call was queued, so the count may have been reduced since; a row no longer in use is
  // ignored.
  if (r < 0 || r >= m_nCount) return;
  std::vector<SZoneCalcRow> rows = ReadRows();
  const int value = TextToInt(m_rows[static_cast<std::size_t>(r)].lower);
  const SZoneEntryResult result = EnterZoneLowerPercent(rows, m_nCount, r, value);
  // Written for every outcome and before any message, so the controls already show the resulting
  // rows when the box opens.
  WriteRows(rows, r);
  if (result.outcome == EZoneEntry::AboveMissing) {
    UiMessageBox("Please first enter the range for the zones above.", MB_OK | MB_ICONEXCLAMATION);
  } else if (result.outcome == EZoneEntry::OutOfRange) {
    UiMessageBox(FromWx(wxString::Format("Please enter a minimum value between 0 and %d", result.limit)),
                 MB_OK | MB_ICONEXCLAMATION);
    m_rows[static_cast<std::size_t>(r)].lower->SetFocus();
  }
}

void CTrainingZonesCalcDlg::OnReset() {
  if (UiMessageBox("This will reset the training zones to their default values.\n\nClick OK to reset the "
                   "values, or Cancel to keep the current values.",
                   MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) != IDOK)
    return;
  // The defaults go into a local set and from there into the controls. The caller's set keeps its
  // zones until OK, so Cancel still undoes a reset.
  CTrainingZones defaults;
  defaults.SetDefaults();
  LoadZones(defaults);
}

// Checks everything before the first write to the caller's set. Each failed check shows a message,
// moves the focus to the control concerned and returns with the dialog open and the set unchanged.
// The parameter stays 0 for the first method, which uses none.
void CTrainingZonesCalcDlg::OnOK() {
  int parameter = 0;
  if (m_nMethod == 1) {
    const int limit = RestingHeartRateLimit();
    parameter = TextToInt(m_wndRest);
    if (parameter < 30 || parameter > limit) {
      UiMessageBox(FromWx(wxString::Format(
                       "Please enter a value between %d and %d for the resting heart rate.", 30, limit)),
                   MB_OK | MB_ICONEXCLAMATION);
      m_wndRest->SetFocus();
      return;
    }
  } else if (m_nMethod == 2) {
    parameter = TextToInt(m_wndThreshold);
    if (parameter < 50 || parameter > 100) {
      UiMessageBox("Please enter a value between 50 and 100 for the anaerobic threshold.",
                   MB_OK | MB_ICONEXCLAMATION);
      m_wndThreshold->SetFocus();
      return;
    }
  }
  if (m_wndCount->GetSelection() < 0) {
    UiMessageBox("Please select the number of training zones.", MB_OK | MB_ICONEXCLAMATION);
    m_wndCount->SetFocus();
    return;
  }
  const int count = kRows - m_wndCount->GetSelection();
  // Collected in screen order, highest zone first, and held here until all rows have passed.
  std::vector<std::pair<std::string, int>> entries;
  for (int j = 0; j < count; ++j) {
    SRow& row = m_rows[static_cast<std::size_t>(j)];
    std::string name = FromWx(row.name->GetValue().Left(31));
    if (name.empty()) {
      UiMessageBox("Please enter a name for each training zone.", MB_OK | MB_ICONEXCLAMATION);
      row.name->SetFocus();
      return;
    }
    const wxString text = row.lower->GetValue();
    long percent = -1;
    // ToLong fails on blank text and on anything that is not wholly a number, so a row left blank
    // after raising the count is refused here instead of being read as 0.
    if (!text.ToLong(&percent) || percent < 0 || percent > 100) {
      UiMessageBox("Please enter a percentage value between 0 and 100.", MB_OK | MB_ICONEXCLAMATION);
      row.lower->SetFocus();
      return;
    }
    entries.emplace_back(std::move(name), static_cast<int>(percent));
  }
  m_pZones->m_nMethod = m_nMethod;
  m_pZones->m_nParameter = parameter;
  m_pZones->SetZoneCount(count);
  for (int j = 0; j < count; ++j) {
    // Reverses the order again: with 5 zones, row 0 goes to index 4 and row 4 to index 0.
    STRAININGZONE& zone = m_pZones->m_zones[static_cast<std::size_t>(count - 1 - j)];
    zone.strName = entries[static_cast<std::size_t>(j)].first;
    zone.nPercent = entries[static_cast<std::size_t>(j)].second;
  }
  CloseDialog(IDOK);
}

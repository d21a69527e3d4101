/*
 * Builds the tabbed diet plan sheet and the small dialog for a custom split of carbs, protein and
 * fat. The plan and energy pages work directly on g_dietPlanRecord: a plan or a preset energy is
 * stored the moment it is picked, while a typed energy value waits for its page's Save. The sheet
 * loads the pages first, then runs their saves through SavePage, both when the user leaves a tab
 * and on OK. A page that refuses its input keeps the sheet open and stays in front.
 */
#include "diet/gui/DietDlg.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

#include <algorithm>

#include "controls/ButtonEx.h"
#include "controls/LineCtrl.h"
#include "core/food/DietPlanTable.h"
#include "core/system/GlobalState.h"
#include "core/text/LocaleFormat.h"
#include "core/profile/ProfileSettings.h"
#include "core/profile/UserProfile.h"
#include "core/gui/ControlHelpers.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "diet/gui/DietFeatures.h"
#include "diet/gui/DietNutrientsPage.h"
#include "diet/gui/DietSchedulePage.h"
#include "diet/plan/DietPlanEdits.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "resources/StringTable.h"

namespace {

const char kTotalMustBe100[] =
    "The total must be 100. Please re-enter one or more values for the total to be equal to 100.";

// Indexed by CDietEnergyPage::m_choice, so the order must follow the radio buttons. Entry 5
// belongs to "Other:" and is just a blank.
const char* const kEnergyDescriptions[6] = {
    "A balanced diet composed of all the food groups, for many sedentary women and older adults.",
    "A balanced diet composed of all the food groups. Choose this diet if you are unsure of your "
    "caloric needs.",
    "A balanced diet composed of all the food groups, for teenage girls, active women and "
    "sedentary men.",
    "A balanced diet composed of all the food groups, for teenage boys, active men and very active "
    "women.",
    "A balanced diet composed of all the food groups, for very active men.",
    " ",
};

// Finds the locale's separator by formatting 1.5 with one decimal: "1,5" has three bytes and gives
// ",". A result of any other length, such as one with a separator of several bytes, falls back to
// ".".
std::string DecimalSeparator() {
  const std::string text = FormatLocaleNumber(1.5, 1);
  return text.size() == 3 ? text.substr(1, 1) : ".";
}

}  // namespace

// --- Edit Plan -------------------------------------------------------------------

CEditPlanDlg::CEditPlanDlg(wxWindow* parent) : CDialogEx(1280, parent, "Edit Plan") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  // The fields get the ids 1083, 1085 and 1087, in the order carbs, protein, fat that values also
  // uses. They hold no plan's shares until Load copies values into them.
  auto* grid = new wxFlexGridSizer(3, 2, 6, 8);
  const char* labels[3] = {"Carbs (%):", "Protein (%):", "Fat (%):"};
  for (int i = 0; i < 3; ++i) {
    grid->Add(new wxStaticText(this, wxID_ANY, labels[i]), 0, wxALIGN_CENTER_VERTICAL);
    // The toolkit sizes the field for its widest value, "100", at the font
    // beside its arrows: a fixed width leaves the arrows too little room.
    m_fields[i] = new wxSpinCtrl(this, 1083 + 2 * i, wxEmptyString, wxDefaultPosition,
                                 wxDefaultSize, wxSP_ARROW_KEYS, 0, 100);
    grid->Add(m_fields[i]);
  }
  top->Add(grid, 0, wxALL, 10);
  auto* buttons = MakeOkCancelRow();
  top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
}

// Reads the typed text, not the spin value, and atoi stops at the first character that is no
// digit. So 33.5, 33.5 and 33 count as 33 + 33 + 33 = 99 and are refused. An empty field counts as
// 0. values is overwritten even when the total is refused, so a caller may use it only after IDOK.
void CEditPlanDlg::OnOK() {
  // Whatever follows a decimal separator is ignored.
  for (int i = 0; i < 3; ++i) values[i] = std::atoi(FromWx(m_fields[i]->GetTextValue()).c_str());
  if (values[0] + values[1] + values[2] != 100) {
    UiMessageBox(kTotalMustBe100, MB_OK, "", this);
    return;
  }
  CloseDialog(IDOK);
}

void CEditPlanDlg::Load() {
  for (int i = 0; i < 3; ++i) m_fields[i]->SetValue(values[i]);
}

// --- Plan page ------------------------------------------------------------------

CDietPlanPage::CDietPlanPage(wxWindow* parent) : wxPanel(parent, 2171) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_ANY, "Plan:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_wndPlan = new wxChoice(this, kIdPlan, wxDefaultPosition, wxSize(200, -1));
  row->Add(m_wndPlan, 1, wxRIGHT, 6);
  m_wndEdit = new CButtonEx(this, kIdEdit, "Edit");
  m_wndEdit->SetIconResource(165);
  row->Add(m_wndEdit, 0);
  top->Add(row, 0, wxEXPAND | wxALL, 10);
  m_wndDescription = new wxStaticText(this, kIdDescription, wxEmptyString, wxDefaultPosition,
                                      wxSize(320, 36));
  top->Add(m_wndDescription, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  auto* grid = new wxFlexGridSizer(3, 3, 6, 8);
  grid->AddGrowableCol(2);
  const char* names[3] = {"Carbs:", "Protein:", "Fat:"};
  const COLORREF colours[3] = {RGB(0, 153, 255), RGB(51, 204, 153), RGB(204, 51, 51)};
  // Each pass makes one row: name, percentage text and a bar in the nutrient's colour.
  // OnPlanSelected fills in the percentages by the same index.
  for (int i = 0; i < 3; ++i) {
    grid->Add(new wxStaticText(this, wxID_ANY, names[i]), 0, wxALIGN_CENTER_VERTICAL);
    m_wndShares[i] = new wxStaticText(this, 1060 + i, wxEmptyString, wxDefaultPosition, wxSize(50, -1));
    grid->Add(m_wndShares[i], 0, wxALIGN_CENTER_VERTICAL);
    m_wndBars[i] = new CLineCtrl(this, 1067 + i, wxDefaultPosition, wxSize(200, 14));
    m_wndBars[i]->m_nWidth = CLineCtrl::kBarMode;
    m_wndBars[i]->m_clrLine = colours[i];
    grid->Add(m_wndBars[i], 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
  }
  top->Add(grid, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(top);
  m_wndPlan->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnPlanSelected(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEdit(); }, kIdEdit);
}

// The list position serves as the plan type, so entries must be added in table order. A stored
// type outside 0 to kDietPlanCount - 1 selects entry 1. SetSelection sends no choice event, so
// OnPlanSelected is called by hand; it also writes the selected type to the record.
void CDietPlanPage::Load() {
  m_wndPlan->Clear();
  for (const SDIETPLANROW& row : g_dietPlanTable) m_wndPlan->Append(row.Name);
  const SDIETPLAN plan = GetDietPlan();
  m_wndPlan->SetSelection(plan.nDietType >= 0 && plan.nDietType < kDietPlanCount ? plan.nDietType : 1);
  OnPlanSelected();
}

void CDietPlanPage::OnPlanSelected() {
  const int selection = m_wndPlan->GetSelection();
  if (selection == wxNOT_FOUND) return;
  // The type has to be stored before the row is read back, or the description and shares would be
  // those of the plan selected before.
  SetDietPlanType(g_dietPlanRecord, selection);
  const SDIETPLANROW row = GetDietPlanRow(GetDietPlan());
  m_wndDescription->SetLabel(row.Description);
  // Only the custom plan has shares the user can change, so OnEdit can count on it being the
  // selected one.
  m_wndEdit->Enable(selection == kPlanCustom);
  const int shares[3] = {row.Carbs, row.Protein, row.Fat};
  for (int i = 0; i < 3; ++i) {
    m_wndShares[i]->SetLabel(wxString::Format("%d %%", shares[i]));
    m_wndBars[i]->m_nPercent = shares[i];
    m_wndBars[i]->Refresh();
  }
}

// Sets values before Load, which copies them into the fields. The dialog is returned without being
// shown, and OnEdit runs it.
std::unique_ptr<CEditPlanDlg> CDietPlanPage::MakeEditPlanDlg() {
  const SDIETPLAN plan = GetDietPlan();
  auto dialog = std::make_unique<CEditPlanDlg>(this);
  dialog->values = {plan.nCarbPercent, plan.nProteinPercent, plan.nFatPercent};
  dialog->Load();
  return dialog;
}

void CDietPlanPage::OnEdit() {
  const std::unique_ptr<CEditPlanDlg> dialog = MakeEditPlanDlg();
  if (dialog->ShowModal() != IDOK) return;
  SetCustomShares(g_dietPlanRecord, dialog->values[0], dialog->values[1], dialog->values[2]);
  // The selection is still the custom plan; running its handler again shows the new shares in the
  // texts and bars.
  OnPlanSelected();
}

// --- Energy page ----------------------------------------------------------------

CDietEnergyPage::CDietEnergyPage(wxWindow* parent) : wxPanel(parent, 1287) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, "Daily energy requirement:"), 0, wxALL, 10);
  const bool kj = g_currentProfile.EnergyUnit == 1;
  // The first button opens the radio group and the later ones join it, including "Other:", which
  // is made after the loop without a group style of its own.
  for (int i = 0; i < kEnergyChoiceCount; ++i) {
    m_wndChoices[i] = new wxRadioButton(this, g_energyChoices[i].ButtonId,
                                        kj ? g_energyChoices[i].KjText : g_energyChoices[i].KcalText,
                                        wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    top->Add(m_wndChoices[i], 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
  }
  auto* other = new wxBoxSizer(wxHORIZONTAL);
  m_wndChoices[5] = new wxRadioButton(this, kIdOther, "Other:");
  other->Add(m_wndChoices[5], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_wndValue = new wxTextCtrl(this, kIdValue, wxEmptyString, wxDefaultPosition, wxSize(70, -1));
  m_wndValue->SetMaxLength(4);
  other->Add(m_wndValue, 0, wxRIGHT, 6);
  m_wndUnit = new wxStaticText(this, kIdUnit, kj ? "Mj" : "calories");
  other->Add(m_wndUnit, 0, wxALIGN_CENTER_VERTICAL);
  top->Add(other, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
  m_wndDescription = new wxStaticText(this, kIdDescription, wxEmptyString, wxDefaultPosition,
                                      wxSize(320, 50));
  top->Add(m_wndDescription, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(top);
  for (int i = 0; i < 6; ++i)
    m_wndChoices[i]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) { OnChoice(i); });
  // Skipping the event lets the sizer do its own layout. The text is wrapped afterwards through
  // CallAfter, because ShowDescription calls Layout itself and needs the page's new width.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    CallAfter([this] { ShowDescription(); });
  });
}

void CDietEnergyPage::ShowDescription() {
  const int width = std::max(320, GetClientSize().x - 20);
  // Wrap puts line breaks into the label, so the full text is set again each time; otherwise old
  // breaks would stay when the page gets wider. The width leaves 20 pixels for the margins and is
  // at least 320: a page 500 wide wraps at 480, one 300 wide at 320.
  m_wndDescription->SetLabel(kEnergyDescriptions[m_choice]);
  m_wndDescription->Wrap(width);
  m_wndDescription->InvalidateBestSize();
  m_wndDescription->SetMinSize(wxSize(320, std::max(50, m_wndDescription->GetBestSize().y)));
  Layout();
}

void CDietEnergyPage::Load() {
  const bool kj = g_currentProfile.EnergyUnit == 1;
  m_wndUnit->SetLabel(kj ? "Mj" : "calories");
  for (int i = 0; i < kEnergyChoiceCount; ++i)
    m_wndChoices[i]->SetLabel(kj ? g_energyChoices[i].KjText : g_energyChoices[i].KcalText);
  const int kcal = GetDietPlan().nDailyEnergy;
  // 5 stands for "Other:" and holds unless the stored energy equals a preset's Kcal. Only then is
  // the value field filled, in the user's unit.
  int chosen = 5;
  for (int i = 0; i < kEnergyChoiceCount; ++i)
    if (g_energyChoices[i].Kcal == kcal) chosen = i;
  if (chosen == 5) m_wndValue->ChangeValue(wxString::FromUTF8(FormatOtherEnergy(kcal, kj, DecimalSeparator())));
  m_wndChoices[chosen]->SetValue(true);
  // SetValue on a radio button sends no event, so the handler is called here to enable the field,
  // show the description and store a preset.
  OnChoice(chosen);
}

void CDietEnergyPage::OnChoice(int index) {
  // Enabling comes before SetFocus below, since a disabled field cannot take the focus. Choosing
  // "Other:" stores nothing yet; Save does that once the text has been parsed.
  m_wndValue->Enable(index == 5);
  m_choice = index;
  ShowDescription();
  if (index < kEnergyChoiceCount)
    SetDailyEnergy(g_dietPlanRecord, g_energyChoices[index].Kcal);
  else
    m_wndValue->SetFocus();
}

bool CDietEnergyPage::Save() {
  // A preset was already stored by OnChoice, so only "Other:" has text to check. When parsing
  // fails the record stays as it was, the message is shown and false holds the user on the page.
  if (!m_wndChoices[5]->GetValue()) return true;
  int kcal = 0;
  std::string message;
  if (!ParseOtherEnergy(FromWx(m_wndValue->GetValue()), g_currentProfile.EnergyUnit == 1,
                        DecimalSeparator(), kcal, message)) {
    UiMessageBox(message, MB_OK, "", this);
    m_wndValue->SetFocus();
    return false;
  }
  SetDailyEnergy(g_dietPlanRecord, kcal);
  return true;
}

// --- The sheet ----------------------------------------------------------------------

CDietDlg::CDietDlg(wxWindow* parent) {
  Create(parent, wxID_ANY, "Diet Plan");
  CreateButtons(wxOK | wxCANCEL);
  wxBookCtrlBase* book = GetBookCtrl();
  if (CreateImageListFromBitmap(m_images, 16, 16, LoadBitmapResource(IDB_DIET_TABS)))
    book->SetImageList(&m_images);
  m_pPlan = new CDietPlanPage(book);
  m_pNutrients = new CDietNutrientsDlg(book);
  m_pEnergy = new CDietEnergyPage(book);
  m_pSchedule = new CDietScheduleDlg(book);
  // With fewer than four images the tabs get -1, meaning no icon. The kPage constants serve as
  // image numbers here and as page numbers in SavePage, so the pages must be added in their order.
  const bool images = m_images.GetImageCount() >= 4;
  book->AddPage(m_pPlan, "Plan", true, images ? kPagePlan : -1);
  book->AddPage(m_pNutrients, "Nutrients", false, images ? kPageNutrients : -1);
  book->AddPage(m_pEnergy, "Energy", false, images ? kPageEnergy : -1);
  book->AddPage(m_pSchedule, "Schedule", false, images ? kPageSchedule : -1);
  m_pPlan->Load();
  m_pEnergy->Load();
  m_pSchedule->Load();
  // The Energy page's field holds the record's value from the start, so its
  // save runs on OK whether or not it was shown; the Schedule page saves
  // (and asks its questions) only once the user has seen it.
  m_shown = {kPagePlan, kPageEnergy};
  LayoutDialog();
  book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGING, &CDietDlg::OnPageChanging, this);
  book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
    m_shown.insert(event.GetSelection());
    event.Skip();
  });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    m_result = IDCANCEL;
    if (IsModal()) EndModal(IDCANCEL); else Hide();
  }, wxID_CANCEL);
}

CDietDlg::~CDietDlg() {
  // The notebook outlives the image list member.
  if (GetBookCtrl() != nullptr) GetBookCtrl()->SetImageList(nullptr);
}

// Returns false only when a page refuses its data. A page number without a case, such as -1 for no
// page, counts as saved.
bool CDietDlg::SavePage(int page) {
  switch (page) {
    case kPageEnergy: return m_pEnergy->Save();
    case kPageSchedule: return m_pSchedule->Save();
    default: return true;  // the other pages store as the user acts
  }
}

void CDietDlg::OnPageChanging(wxBookCtrlEvent& event) {
  const int old = event.GetOldSelection();
  if (SavePage(old)) return;
  event.Veto();
  // GTK may switch all the same: the refused page comes back.
  CallAfter([this, old] {
    if (GetBookCtrl()->GetSelection() != old) GetBookCtrl()->ChangeSelection(old);
  });
}

void CDietDlg::OnOK() {
  // Pages that were shown save their data; the first that refuses keeps the
  // sheet open on it.
  for (int page : m_shown) {
    if (SavePage(page)) continue;
    // Pages saved before the refusing one keep what they stored, and the next OK saves them again.
    if (GetBookCtrl()->GetSelection() != page) GetBookCtrl()->ChangeSelection(page);
    return;
  }
  m_result = IDOK;
  // EndModal is valid only for a modal dialog; a sheet opened with Show is hidden instead, and
  // m_result keeps the outcome.
  if (IsModal())
    EndModal(IDOK);
  else
    Hide();
}

// ShowModal returns only after the sheet has ended, so the sheet can live on the stack. The caller
// gets the closing button's id.
int RunDietDlg(wxWindow* parent) {
  CDietDlg sheet(parent);
  return sheet.ShowModal();
}

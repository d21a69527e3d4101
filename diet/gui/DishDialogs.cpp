/*
 * Two small dialogs of the meal editor: one names a dish and sets its servings, the other asks how
 * many servings to add. Both run the same way: the constructor builds the controls, OnInitDialog
 * fills the servings box and sets the starting values, and OnOK reads into locals, checks them and
 * only then writes the public members. The caller sets the members before showing the naming
 * dialog and reads the results after IDOK.
 */
#include "diet/gui/DishDialogs.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/text/TextHelpers.h"
#include "core/gui/DataExchange.h"
#include "core/gui/FoodCombos.h"
#include "diet/meals/Dish.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "resources/StringTable.h"

namespace {

constexpr unsigned kIdsServingRange = 2098;
constexpr std::size_t kMaxDishName = 50;

// Strips spaces and tabs only; text made of nothing else gives an empty string. Both positions are
// inclusive, hence the + 1: "  ab " has first 2 and last 3, so two characters are kept.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The servings combo: the quantities in their own order, the fourth ("1")
// selected.
wxComboBox* MakeServingsCombo(wxWindow* parent, int id) {
  // The box is returned empty. Each dialog fills it in OnInitDialog and sets its starting value
  // there.
  auto* combo = new wxComboBox(parent, id, wxEmptyString, wxDefaultPosition, wxSize(80, -1));
  return combo;
}

}  // namespace

CMealNameDlg::CMealNameDlg(wxWindow* parent) : CDialogEx(IDD, parent, "Dish Name") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 6, 6);
  grid->Add(new wxStaticText(this, wxID_ANY, "Name:"), 0, wxALIGN_CENTER_VERTICAL);
  m_wndName = new wxTextCtrl(this, kIdName, wxEmptyString, wxDefaultPosition, wxSize(220, -1));
  m_wndName->SetMaxLength(kMaxDishName);
  grid->Add(m_wndName, 1, wxEXPAND);
  grid->Add(new wxStaticText(this, wxID_ANY, "Serving size:"), 0, wxALIGN_CENTER_VERTICAL);
  m_wndServingSize = new wxTextCtrl(this, kIdServingSize, wxEmptyString, wxDefaultPosition, wxSize(220, -1));
  grid->Add(m_wndServingSize, 1, wxEXPAND);
  grid->Add(new wxStaticText(this, wxID_ANY, "Servings:"), 0, wxALIGN_CENTER_VERTICAL);
  m_wndServings = MakeServingsCombo(this, kIdServings);
  grid->Add(m_wndServings, 0);
  top->Add(grid, 0, wxEXPAND | wxALL, 10);
  m_wndOneServing = new wxCheckBox(this, kIdOneServing, "Always use one serving when adding this dish.");
  top->Add(m_wndOneServing, 0, wxLEFT | wxRIGHT, 10);
  top->Add(MakeOkCancelRow(), 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  // The window's close box must end the dialog through CloseDialog just as Cancel does.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
}

// The servings box is filled before the exchange writes m_fServings into it. ChangeValue sets the
// texts without raising change events. The result is false because the focus has been set here and
// must not be moved to the default control.
bool CMealNameDlg::OnInitDialog() {
  FillServingQuantityCombo(*m_wndServings);
  m_wndName->ChangeValue(ToWx(m_strName));
  m_wndServingSize->ChangeValue(ToWx(m_strServingSize));
  m_wndOneServing->SetValue(m_bOneServing);
  RunDataExchange(this, false, [&](CDataExchange& dx) { DDX_QuantityFloat(m_fServings, dx, kIdServings, 0.0f); });
  CDialogEx::OnInitDialog();
  m_wndName->SetFocus();
  return false;
}

void CMealNameDlg::OnOK() {
  const std::string name = Trim(FromWx(m_wndName->GetValue()));
  float servings = 0.0f;
  RunDataExchange(this, true, [&](CDataExchange& dx) { DDX_QuantityFloat(servings, dx, kIdServings, 0.0f); });
  // With an empty name the servings are not checked: the dialog still ends with IDOK, and the
  // caller has to look for an empty m_strName. The `false` refuses 0 servings here, unlike in
  // CMealAddDlg.
  if (!name.empty() && !IsDishServingValid(servings, false)) {
    UiMessageBox(LoadResString(kIdsServingRange), MB_OK, "", this);
    m_wndServings->SetFocus();
    return;
  }
  m_strName = name.substr(0, kMaxDishName);
  m_strServingSize = FromWx(m_wndServingSize->GetValue());
  m_bOneServing = m_wndOneServing->GetValue();
  m_fServings = servings;
  CloseDialog(IDOK);
}

// The base class needs the template id and the title before the body runs, so the test for a meal
// stands in the initializer. The body then reads the choice back from the template id instead of
// testing the dish again.
CMealAddDlg::CMealAddDlg(const CTypedName& dish, wxWindow* parent)
    : CDialogEx((dish.Name_Flags & kDishServingsInBlob) && !dish.Notes.empty() ? IDD_MEAL : IDD_DISH, parent,
                (dish.Name_Flags & kDishServingsInBlob) && !dish.Notes.empty() ? "Add Meal" : "Add Dish") {
  const bool meal = GetTemplateId() == IDD_MEAL;
  // The dish's notes hold the serving-size text in this case; for a plain dish the member stays
  // empty.
  if (meal) m_strServingSize = dish.Notes;
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY,
                            meal ? "How many servings from this meal do you want to add?"
                                 : "How many servings from this dish do you want to add?"),
           0, wxALL, 10);
  if (meal) {
    auto* size = new wxBoxSizer(wxHORIZONTAL);
    size->Add(new wxStaticText(this, wxID_ANY, "Serving size:"), 0, wxRIGHT, 6);
    size->Add(new wxStaticText(this, kIdServingSize, ToWx(m_strServingSize)), 0);
    top->Add(size, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
  }
  m_wndServings = MakeServingsCombo(this, kIdServings);
  top->Add(m_wndServings, 0, wxLEFT | wxRIGHT, 10);
  top->Add(MakeOkCancelRow(), 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
}

bool CMealAddDlg::OnInitDialog() {
  FillServingQuantityCombo(*m_wndServings);
  // Positions count from 0, so 3 is the fourth quantity.
  m_wndServings->SetSelection(3);
  CDialogEx::OnInitDialog();
  m_wndServings->SetFocus();
  return false;
}

void CMealAddDlg::OnOK() {
  float servings = 0.0f;
  RunDataExchange(this, true, [&](CDataExchange& dx) { DDX_QuantityFloat(servings, dx, kIdServings, 0.0f); });
  // `true` lets 0 through, so IDOK does not mean there is something to add: the caller must expect
  // m_fServings to be 0.
  if (!IsDishServingValid(servings, true)) {
    UiMessageBox(LoadResString(kIdsServingRange), MB_OK, "", this);
    m_wndServings->SetFocus();
    return;
  }
  m_fServings = servings;
  CloseDialog(IDOK);
}

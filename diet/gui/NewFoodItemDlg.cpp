/*
 * Edits one custom food in m_food, a packed record: Name_Data holds the serving times 10 in its
 * low 16 bits, the built-in group in the next byte and the unit in the top byte, while
 * Name_Data_Ex holds kcal below and the category word above. OnInitDialog prepares the record,
 * fills the combos and shows the values. Nutrients typed in the grid go through CFoodGridData
 * straight into m_food; the other boxes are read on OK. There SaveControls must run before the
 * energy check, which reads the packed fields, and ResolveCategory after both, as it may write to
 * the database.
 */
#include "diet/gui/NewFoodItemDlg.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/tooltip.h>

#include <cstdio>

#include "controls/ButtonEx.h"
#include "controls/DecSpinButtonCtrl.h"
#include "controls/MsgBox.h"
#include "controls/NumEdit.h"
#include "core/db/DiaryAccess.h"
#include "core/text/DrawTextFlags.h"
#include "core/food/FoodHelpers.h"
#include "core/records/MealItem.h"
#include "core/text/NumberHelpers.h"
#include "core/db/TypedNameRS.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/db/ZynDatabase.h"
#include "core/gui/ControlHelpers.h"
#include "core/gui/Drawing.h"
#include "core/gui/FoodCombos.h"
#include "core/gui/ResourceImages.h"
#include "diet/foods/AddNewCustomFood.h"
#include "diet/foods/CustomFoodRecord.h"
#include "diet/foods/FoodDetails.h"
#include "diet/foods/NutritionLabel.h"
#include "diet/gui/DailyMealDlg.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "resources/StringTable.h"

namespace {

// Combo item data has three forms that cannot collide: this value for no category, a plain group
// number of at most 0xFF, or a custom category id with kCategoryItemBit set. Category 5 is kept as
// 0x80000005, group 3 as 3.
constexpr std::intptr_t kNoneItem = 0xFFFF;
constexpr std::intptr_t kCategoryItemBit = 0x80000000ll;
constexpr int kMaxNameLength = 50;
const char kNoNutrientsKey[] = "{6CE2C730-A5EB-45CA-BAFD-00934DB54E16}";
const char kNothingKey[] = "{A5C20582-F775-4BE5-BF51-7436BC34F128}";

// The format must take a string and then an int, in that order; callers without a text pass "" for
// a leading %s. Results over 255 characters are cut, not overrun.
std::string Printf(const char* format, const char* text, int value) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, text, value);
  return buffer;
}

bool IsKilojoules() { return g_currentProfile.EnergyUnit == 1; }

}  // namespace

// --- The grid's data -------------------------------------------------------------

void CFoodGridData::GetCellValue(CGridValue* value, int column, int row) {
  // Column 0 is computed from the row and the mode and never stored, so switching between amounts
  // and percent needs only a repaint to change the captions too.
  if (column == 0) {
    *value = CGridValue::Text(GetFoodGridCaption(row, m_nMode == 1));
    return;
  }
  *value = CGridValue::R4(m_pFood ? GetFoodGridValue(*m_pFood, row, m_nMode == 1) : 0.0f);
}

// Writes into the dialog's m_food at once, so SaveControls has no nutrients to collect. The value
// is taken in the unit of m_nMode, which therefore must not change while a cell is being edited.
void CFoodGridData::SetCellValue(int column, int row, const CGridValue& value) {
  if (column != 1 || !m_pFood) return;
  SetFoodGridValue(*m_pFood, row, m_nMode == 1, static_cast<float>(value.AsDouble()));
}

// --- The dialog -------------------------------------------------------------------

CNewFoodItemDlg::CNewFoodItemDlg(UINT group, UINT category, wxWindow* parent)
    : CDialogEx(IDD, parent, "Custom Food Item") {
  m_food.Name_Flags = kCustomFoodNutrientsFlag | kCustomFoodUnitFlag;
  // Group 3 gives 0x00030000, with serving and unit still 0. A category of 12 gives 0x000C0000 in
  // Name_Data_Ex; a category of 0 means that the group byte applies instead.
  m_food.Name_Data = static_cast<LONG>((group & 0xFF) << 16);
  m_food.Name_Data_Ex = static_cast<LONG>((category & 0xFFFF) << 16);
  m_bNew = true;
  Build();
}

CNewFoodItemDlg::CNewFoodItemDlg(const CTypedName* food, wxWindow* parent)
    : CDialogEx(IDD, parent, "Custom Food Item") {
  // Edits go to this copy, so the caller's record stays as it was. With m_bNew false, OnOK updates
  // the stored food instead of adding one.
  if (food) m_food = *food;
  m_bNew = false;
  Build();
}

CNewFoodItemDlg::~CNewFoodItemDlg() {
  // The grid is a child window and outlives this destructor's body, while the data source and the
  // image list are members of the dialog. Both are detached here so that the grid cannot reach
  // them once they are destroyed.
  if (m_wndGrid) {
    m_wndGrid->EndEdit(false);
    m_wndGrid->m_pDataSource = nullptr;
    m_wndGrid->SetImageList(nullptr, LVSIL_SMALL);
  }
}

void CNewFoodItemDlg::Build() {
  m_pDoc = FindDiaryDocument();
  if (!CreateBoldWindowFont(m_bold, this)) m_bold = GetFont().Bold();
  // Controls created with this dialog as parent are deleted by it, and nested sizers by the sizer
  // that holds them, so the raw pointers here need no delete.
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxFlexGridSizer(2, 6, 6);
  left->AddGrowableCol(1);
  auto label = [&](const char* text) {
    left->Add(new wxStaticText(this, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL);
  };
  label("&Name:");
  m_wndName = new wxTextCtrl(this, kIdName, wxEmptyString, wxDefaultPosition, wxSize(220, -1));
  left->Add(m_wndName, 1, wxEXPAND);
  label("C&ategory:");
  auto* categoryRow = new wxBoxSizer(wxHORIZONTAL);
  m_wndCategory = new wxComboBox(this, kIdCategory, wxEmptyString, wxDefaultPosition, wxSize(200, -1));
  categoryRow->Add(m_wndCategory, 1, wxRIGHT, 4);
  auto* tip = new wxStaticBitmap(this, kIdTip, LoadIconResource(400, wxSize(16, 16)));
  tip->SetToolTip(new wxToolTip("Tips\n\nYou can select a category or type in a new category."));
  categoryRow->Add(tip, 0, wxALIGN_CENTER_VERTICAL);
  left->Add(categoryRow, 1, wxEXPAND);
  label("&Serving:");
  auto* servingRow = new wxBoxSizer(wxHORIZONTAL);
  m_wndServing = new CNumEdit(TRUE, this, kIdServing, wxEmptyString, wxDefaultPosition, wxSize(60, -1));
  auto* servingSpin = new CDecSpinButtonCtrl(this, kIdServingSpin);
  servingSpin->SetBuddy(m_wndServing);  // steps the number shown by ones
  servingSpin->SetDecimalPlaces(0);
  servingSpin->SetRange(0, 1000);
  m_wndUnit = new wxChoice(this, kIdUnit, wxDefaultPosition, wxSize(130, -1));
  // Each number box as tall as its -/+ buttons, beside them; the rest of
  // the row centred on them.
  servingRow->Add(m_wndServing, 0, wxEXPAND);
  servingRow->Add(servingSpin, 0, wxEXPAND | wxRIGHT, 6);
  servingRow->Add(m_wndUnit, 1, wxALIGN_CENTER_VERTICAL);
  left->Add(servingRow, 1, wxEXPAND);
  m_wndEnergyLabel = new wxStaticText(this, kIdEnergyLabel, "&Calories:");
  left->Add(m_wndEnergyLabel, 0, wxALIGN_CENTER_VERTICAL);
  auto* energyRow = new wxBoxSizer(wxHORIZONTAL);
  m_wndEnergy = new CNumEdit(FALSE, this, kIdEnergy, wxEmptyString, wxDefaultPosition, wxSize(60, -1));
  auto* energySpin = new CDecSpinButtonCtrl(this, kIdEnergySpin);
  energySpin->SetBuddy(m_wndEnergy);
  energySpin->SetDecimalPlaces(0);
  energySpin->SetRange(0, 10000);
  auto* calculate = new CButtonEx(this, kIdCalculate, "Calculate");
  calculate->SetIconResource(112);
  energyRow->Add(m_wndEnergy, 0, wxEXPAND);
  energyRow->Add(energySpin, 0, wxEXPAND | wxRIGHT, 6);
  energyRow->Add(calculate, 0, wxALIGN_CENTER_VERTICAL);
  left->Add(energyRow, 1, wxEXPAND);
  label("N&ote:");
  m_wndNote = new wxTextCtrl(this, kIdNote, wxEmptyString, wxDefaultPosition, wxSize(220, 60), wxTE_MULTILINE);
  left->Add(m_wndNote, 1, wxEXPAND);
  top->Add(left, 1, wxEXPAND | wxALL, 8);

  auto* right = new wxBoxSizer(wxVERTICAL);
  auto* modeRow = new wxBoxSizer(wxHORIZONTAL);
  modeRow->Add(new wxStaticText(this, wxID_ANY, "Nutrients per serving:"), 0,
               wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_wndMode = new wxChoice(this, kIdMode);
  m_wndMode->Append("mg/g");
  m_wndMode->Append("%");
  modeRow->Add(m_wndMode, 0);
  right->Add(modeRow, 0, wxBOTTOM, 4);
  m_wndGrid = new CEGridCtrl(this, kIdGrid, wxDefaultPosition, wxSize(240, 300));
  m_wndGrid->m_ctrlId = kIdGrid;
  m_wndGrid->SetImageList(&m_rowImages, LVSIL_SMALL);
  m_wndGrid->InsertColumn(0, "Nutrient", LVCFMT_LEFT, 180);
  m_wndGrid->InsertColumn(1, "Value", LVCFMT_RIGHT, 60);
  m_formats[0].nFormat = DT_VCENTER | DT_SINGLELINE;
  m_editors[0].nKind = EGRID_EDIT_NONE;
  m_formats[1].nFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
  m_editors[1].nKind = EGRID_EDIT_NUMBER;
  for (int column = 0; column < 2; ++column) {
    m_wndGrid->InitColumnCells(column);
    // The grid is given the addresses of these members, not their values: OnModeChange recolours
    // the column by changing m_formats[1] and repainting. They must live as long as the grid uses
    // them.
    m_wndGrid->SetColumnFormat(column, &m_formats[column]);
    m_wndGrid->SetColumnEditor(column, &m_editors[column]);
  }
  // Copied only after m_formats[0] has its flags, so bold captions are aligned like the plain
  // ones.
  m_boldFormat = m_formats[0];
  m_boldFormat.pFont = &m_bold;
  for (int row = 0; row < kNutritionLabelCount; ++row) {
    m_wndGrid->InsertItem(row, "");
    m_wndGrid->InsertRowCells(row);
  }
  // Tall enough for every nutrient at the dialog's font: at a larger font the
  // rows grow, and a fixed height would cut the last one in half.
  const int border = m_wndGrid->GetSize().y - m_wndGrid->GetClientSize().y;
  const int allRows =
      m_wndGrid->GetHeaderHeight() + kNutritionLabelCount * m_wndGrid->GetRowHeight() + border;
  // Has to be set before SetSizerAndFit below, which works out the dialog's size from the minimum
  // sizes of its controls.
  m_wndGrid->SetMinSize(wxSize(240, std::max(300, allRows)));
  right->Add(m_wndGrid, 1, wxEXPAND);
  right->Add(MakeOkCancelRow(), 0, wxALIGN_RIGHT | wxTOP, 8);
  top->Add(right, 0, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 8);
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCalculate(); }, kIdCalculate);
  m_wndMode->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnModeChange(); });
}

// Fills the combo and m_itemData side by side: entry i of one describes item i of the other. Every
// Append needs its push_back, and the combo must stay unsorted, or a choice would save the wrong
// category. Without a database the custom categories are simply left out.
void CNewFoodItemDlg::FillCategories() {
  m_wndCategory->Clear();
  m_itemData.clear();
  m_categories.clear();
  if (CZynDatabase* database = GetDiaryDatabase()) {
    CCustomFoodRS rs(*database);
    CTypedName record;
    for (BOOL ok = rs.FindFirstTypedNameByType(kTypeCustomFoodCategory, "Name", record); ok;
         ok = rs.FindNextTypedName(record))
      if (record.Name_Flags & kNameFlagInUse) m_categories.push_back(record);
  }
  m_wndCategory->Append(LoadResString(807));
  m_itemData.push_back(kNoneItem);
  for (const CTypedName& category : m_categories) {
    m_wndCategory->Append(wxString::FromUTF8(category.Name));
    m_itemData.push_back(kCategoryItemBit | category.Id);
  }
  // A category word of 0 means the food lies in a built-in group. Only that group is offered, as
  // the last item, so the food can stay where it is; a food in a custom category, or in none, gets
  // no group item. Group numbers from 8 up have no name here and show as blank.
  const auto word = static_cast<WORD>(static_cast<DWORD>(m_food.Name_Data_Ex) >> 16);
  if (word == 0) {
    const int group = static_cast<int>((static_cast<DWORD>(m_food.Name_Data) >> 16) & 0xFF);
    m_wndCategory->Append(group < 8 ? g_foodGroupShortNames[group] : "");
    m_itemData.push_back(group);
  }
}

bool CNewFoodItemDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // A food without nutrients gets a full-size blob of zeros before the conversion and the grid
  // work on it. DropEmptyNutrients is called on both ways out of the dialog.
  if (m_food.Blob.empty()) m_food.Blob.assign(kCustomFoodBlobSize, 0);
  // The callback tells the conversion whether an id belongs to an existing custom category;
  // without a database the answer is no. This has to precede FillCategories and LoadControls,
  // which both read the category word.
  ConvertOlderCustomFood(m_food, [](WORD id) {
    CZynDatabase* database = GetDiaryDatabase();
    if (!database) return false;
    CCustomFoodRS rs(*database);
    CTypedName category;
    return rs.FindExactTypedName(id, kTypeCustomFoodCategory, category) != 0;
  });
  FillCategories();
  m_wndUnit->Clear();
  FillServingUnitCombo(false, *m_wndUnit);
  m_nMode = g_nutrientsInPercent != 0 ? 1 : 0;
  m_wndMode->SetSelection(m_nMode);
  m_data.m_pFood = &m_food;
  m_data.m_nMode = m_nMode;
  m_formats[1].crText = m_nMode == 1 ? RGB(128, 0, 96) : RGB(0, 0, 255);
  for (int row = 0; row < kNutritionLabelCount; ++row) {
    // Rows with an odd level get the bold caption. The cell objects are members, one per row,
    // because the grid is handed their addresses.
    if (g_nutritionLabelOrder[row].level & 1) {
      m_boldRows[row].pFormat = &m_boldFormat;
      m_wndGrid->SetRowCell(row, &m_boldRows[row]);
    }
  }
  m_wndGrid->m_pDataSource = &m_data;
  m_wndName->SetMaxLength(kMaxNameLength);
  m_wndEnergyLabel->SetLabel(wxString::Format("&%s:", LoadResString(IsKilojoules() ? 536 : 179)));
  LoadControls();
  m_wndName->SetFocus();
  return false;
}

void CNewFoodItemDlg::LoadControls() {
  m_wndName->ChangeValue(wxString::FromUTF8(m_food.Name));
  m_wndNote->ChangeValue(wxString::FromUTF8(m_food.Notes));
  // The fields are signed, so they are cast to DWORD before shifting; otherwise a set top bit
  // would be smeared into the unit.
  const auto data = static_cast<DWORD>(m_food.Name_Data);
  m_wndServing->ChangeValue(FormatServingQuantity(data & 0xFFFF));
  const int unit = FindComboItemData(0, *m_wndUnit, static_cast<std::intptr_t>(data >> 24));
  m_wndUnit->SetSelection(unit);
  const int kcal = static_cast<int>(static_cast<DWORD>(m_food.Name_Data_Ex) & 0xFFFF);
  // Energy is stored in kcal whatever the profile shows: 100 kcal appears as 418 kJ. Zero is shown
  // as an empty box, which SaveControls reads back as 0.
  const int energy = IsKilojoules() ? RoundFloatToInt(static_cast<float>(kcal) * 4.184f) : kcal;
  m_wndEnergy->ChangeValue(energy == 0 ? wxString() : wxString::Format("%d", energy));
  const auto word = static_cast<WORD>(static_cast<DWORD>(m_food.Name_Data_Ex) >> 16);
  // Turns the category word into the form kept in m_itemData: 0xFFFF is no category, 0 takes the
  // group byte, and any other value is a category id. If that id is not in the list, nothing is
  // selected and ResolveCategory will ask for a name.
  std::intptr_t wanted = word == 0xFFFF ? kNoneItem
                         : word == 0    ? static_cast<std::intptr_t>((data >> 16) & 0xFF)
                                        : (kCategoryItemBit | word);
  m_wndCategory->SetSelection(wxNOT_FOUND);
  for (std::size_t i = 0; i < m_itemData.size(); ++i)
    if (m_itemData[i] == wanted) m_wndCategory->SetSelection(static_cast<int>(i));
  m_wndGrid->Refresh();
}

// Checks the boxes one by one and stops at the first bad one, with a message and the focus on it.
// Fields before that point are already in m_food by then, which is harmless because OK reads them
// all again and nothing is stored in the database here.
bool CNewFoodItemDlg::SaveControls() {
  const std::string name = TrimName(FromWx(m_wndName->GetValue()));
  m_food.Notes = FromWx(m_wndNote->GetValue());
  if (name.empty()) {
    UiMessageBox("Please enter the name of the food item.", MB_OK, "", this);
    m_wndName->SetFocus();
    return false;
  }
  if (CountCharacters(name) > kMaxNameLength) {
    UiMessageBox(Printf("Please limit the name of the food item to %s%d characters.", "", kMaxNameLength),
                 MB_OK, "", this);
    m_wndName->SetFocus();
    return false;
  }
  m_food.Name = name;
  // Empty or non-numeric text gives 0, which is accepted here; OnOK asks about a zero energy
  // later.
  const long long typed = std::atoll(FromWx(m_wndEnergy->GetValue()).c_str());
  const int limit = IsKilojoules() ? 40000 : 10000;
  if (typed < 0 || typed > limit) {
    UiMessageBox(Printf("Please enter a %s value less than %d.", LoadResString(IsKilojoules() ? 535 : 534).c_str(), limit),
                 MB_OK, "", this);
    m_wndEnergy->SetFocus();
    return false;
  }
  // The kilojoule limit of 40000 becomes 9560 kcal, so either limit fits the 16 bits of the energy
  // field.
  const int kcal = IsKilojoules() ? RoundFloatToInt(static_cast<float>(typed) * 0.239f) : static_cast<int>(typed);
  SetCustomFoodEnergy(m_food, kcal);
  const float quantity = m_wndServing->GetFloatValue();
  // Written as a negation so that a value that is not a number is refused as well.
  if (!(quantity > 0.0f)) {
    UiMessageBox("Please enter the serving size.", MB_OK, "", this);
    m_wndServing->SetFocus();
    return false;
  }
  // Stored x 10 in 16 bits: larger servings would spill into the group byte.
  if (quantity > kMaxServingQuantity) {
    UiMessageBox("Please enter a serving size of at most 1000.", MB_OK, "", this);
    m_wndServing->SetFocus();
    return false;
  }
  const int selection = m_wndUnit->GetSelection();
  if (selection == wxNOT_FOUND) {
    UiMessageBox("Please select the serving unit.", MB_OK, "", this);
    m_wndUnit->SetFocus();
    return false;
  }
  const int unit = static_cast<int>(GetComboItemData(*m_wndUnit, static_cast<unsigned>(selection)));
  // Replaces the whole field, group byte included, since EncodeServing is given only quantity and
  // unit. The group survives in m_itemData, and ResolveCategory puts it back; saving the food
  // without that call would lose it.
  m_food.Name_Data = EncodeServing(quantity, unit);
  m_food.Name_Flags |= kCustomFoodNutrientsFlag | kCustomFoodUnitFlag;
  return true;
}

bool CNewFoodItemDlg::ResolveCategory() {
  int selection = m_wndCategory->GetSelection();
  // A typed text that is not an item (GTK keeps the selection index while
  // the text is edited).
  const std::string typed = TrimName(FromWx(m_wndCategory->GetValue()));
  if (selection != wxNOT_FOUND && FromWx(m_wndCategory->GetString(static_cast<unsigned>(selection))) != typed)
    selection = wxNOT_FOUND;
  if (selection == wxNOT_FOUND) {
    if (typed.empty()) {
      UiMessageBox("Please enter a category name.", MB_OK, "", this);
      m_wndCategory->SetFocus();
      return false;
    }
    std::vector<std::string> names;
    for (unsigned i = 0; i < m_wndCategory->GetCount(); ++i) names.push_back(FromWx(m_wndCategory->GetString(i)));
    // Typing the name of a listed item in other letter case picks that item, so "soups" does not
    // create a second category beside "Soups". The search covers the "none" item and the group
    // item too.
    selection = FindNameNoCase(names, typed);
    if (selection == wxNOT_FOUND) {
      // Only the name box has a length limit set on the control, so a new category name is checked
      // here.
      if (CountCharacters(typed) > kMaxNameLength) {
        UiMessageBox(Printf("Please limit the name of the food item to %s%d characters.", "", kMaxNameLength),
                     MB_OK, "", this);
        m_wndCategory->SetFocus();
        return false;
      }
      m_category = CTypedName(kTypeCustomFoodCategory);
      m_category.Name = typed;
      // The category is stored right away and remains even if saving the food fails afterwards.
      // The call must fill in the Id, which the food refers to just below; on failure it is
      // cleared so that no unusable id is left.
      if (!m_pDoc || !AddNewCustomFood(*m_pDoc, m_category)) {
        m_category.Id = 0;
        UiMessageBox("The category could not be added due to an unexpected database error.",
                     MB_OK | MB_ICONERROR, "", this);
        return false;
      }
      SetCustomFoodCategory(m_food, 0, m_category.Id);
      return true;
    }
    m_wndCategory->SetSelection(selection);
  }
  // The "none" value is tested first because it lacks the category bit and would otherwise pass as
  // a group number. 0x80000005 yields category 5 with group 0; a plain 3 yields group 3 with
  // category word 0.
  const std::intptr_t data = m_itemData[static_cast<std::size_t>(selection)];
  if (data == kNoneItem)
    SetCustomFoodCategory(m_food, 0, 0xFFFF);
  else if (data & kCategoryItemBit)
    SetCustomFoodCategory(m_food, 0, static_cast<WORD>(data & 0xFFFF));
  else
    SetCustomFoodCategory(m_food, static_cast<int>(data), 0);
  return true;
}

void CNewFoodItemDlg::OnOK() {
  // An open cell editor is closed before the nutrients are read for the checks below.
  if (m_wndGrid->GetNumberEditor()) m_wndGrid->EndEdit(false);
  if (!SaveControls()) return;
  const bool kj = IsKilojoules();
  const std::string unitText = LoadResString(kj ? 535 : 534);
  const int kcal = static_cast<int>(static_cast<DWORD>(m_food.Name_Data_Ex) & 0xFFFF);
  // Converted back from the rounded kcal, not taken from the box, so the question shows what will
  // really be kept: 102 kJ is stored as 24 kcal and comes back as 100 kJ. The expected value is in
  // the profile's unit too, as OnCalculate puts it into the box unconverted.
  const int energy = kj ? RoundFloatToInt(static_cast<float>(kcal) * 4.184f) : kcal;
  const float carbs = GetCustomFoodNutrient(m_food, 0);
  const float protein = GetCustomFoodNutrient(m_food, 1);
  const float fat = GetCustomFoodNutrient(m_food, 2);
  const int expected = CalcEnergyFromMacros(carbs, protein, fat);
  const auto data = static_cast<DWORD>(m_food.Name_Data);
  // The stored serving is in tenths: 25 stands for 2.5 units.
  const float grams = ConvertServingToGrams(nullptr, static_cast<int>(data >> 24),
                                            static_cast<float>(data & 0xFFFF) / 10.0f);
  switch (CheckCustomFoodEnergy(HasNutrients(m_food), energy, expected, carbs, protein, fat, grams)) {
    case EEnergyCheck::kPass:
      break;
    case EEnergyCheck::kAskAround: {
      char text[300];
      std::snprintf(text, sizeof text,
                    "Based on the nutrients, the %s value should be around %d, but it is %d. Choose OK "
                    "to leave it to %d, or Cancel to modify it.",
                    unitText.c_str(), expected, energy, energy);
      if (UiMessageBox(text, MB_OKCANCEL | MB_ICONQUESTION, "", this) != IDOK) {
        m_wndEnergy->SetFocus();
        return;
      }
      // The check reports a single outcome, so a food whose energy is off may also weigh less than
      // its nutrients. Accepting the energy must not skip that test.
      if (grams < carbs + protein + fat) {
        UiMessageBox("The weight of the serving cannot be less than the weight of the nutrients. "
                     "Please review the serving and the nutrients.",
                     MB_OK, "", this);
        m_wndServing->SetFocus();
        return;
      }
      break;
    }
    case EEnergyCheck::kTooHeavy:
      UiMessageBox("The weight of the serving cannot be less than the weight of the nutrients. "
                   "Please review the serving and the nutrients.",
                   MB_OK, "", this);
      m_wndServing->SetFocus();
      return;
    case EEnergyCheck::kAskZeroEnergy: {
      const std::string text = "There are nutrients but the " + unitText +
                               " value is 0. Choose OK to leave it to 0, or Cancel to modify it.";
      if (UiMessageBox(text, MB_OKCANCEL | MB_ICONQUESTION, "", this) != IDOK) {
        m_wndEnergy->SetFocus();
        return;
      }
      break;
    }
    case EEnergyCheck::kAskNoNutrients:
      if (ShowMsgBox("There are no nutrients for this item. Do you want to enter some values?",
                     MB_YESNO | MB_ICONQUESTION, kNoNutrientsKey, IDNO) == IDYES) {
        m_wndGrid->SetFocus();
        return;
      }
      break;
    case EEnergyCheck::kAskNothing:
      if (ShowMsgBox("There is no " + unitText + " nor nutrients for this item. Do you want to enter some values?",
                     MB_YESNO | MB_ICONQUESTION, kNothingKey, IDNO) == IDYES) {
        m_wndEnergy->SetFocus();
        return;
      }
      break;
  }
  // Left until the questions are answered, because a new category is written to the database at
  // once and backing out of a question should not leave one behind.
  if (!ResolveCategory()) return;
  // Must follow HasNutrients and the nutrient reads above, and precede both ways of saving.
  DropEmptyNutrients(m_food);
  CZynDatabase* database = GetDiaryDatabase();
  if (m_bNew) {
    if (!m_pDoc || !AddNewCustomFood(*m_pDoc, m_food)) {
      UiMessageBox("The food item could not be added due to an expected database error.",
                   MB_OK | MB_ICONERROR, "", this);
      // A failed save ends the dialog with IDCANCEL, so the caller does not take the food as
      // stored.
      CloseDialog(IDCANCEL);
      return;
    }
  } else if (!database || !database->UpdateCustomFood(m_food)) {
    UiMessageBox("The food item changes could not be saved due to an expected database error.",
                 MB_OK | MB_ICONERROR, "", this);
    CloseDialog(IDCANCEL);
    return;
  }
  CloseDialog(IDOK);
}

void CNewFoodItemDlg::OnCancel() {
  DropEmptyNutrients(m_food);
  CloseDialog(IDCANCEL);
}

void CNewFoodItemDlg::OnCalculate() {
  m_wndGrid->EndEdit(false);
  const int energy = CalcEnergyFromMacros(GetCustomFoodNutrient(m_food, 0), GetCustomFoodNutrient(m_food, 1),
                                          GetCustomFoodNutrient(m_food, 2));
  // Changes only the box; m_food gets the energy when OK runs SaveControls.
  m_wndEnergy->ChangeValue(wxString::Format("%d", energy));
}

void CNewFoodItemDlg::OnModeChange() {
  const int selection = m_wndMode->GetSelection();
  if (selection == wxNOT_FOUND || selection == m_nMode) return;
  // The editor is closed while the old mode still holds. After the switch, SetCellValue would take
  // a 50 typed as percent for an amount of 50.
  m_wndGrid->EndEdit(false);
  m_nMode = selection;
  m_data.m_nMode = selection;
  // This setting is global and takes effect at once: the next dialog opens in the same mode even
  // if this one is cancelled.
  g_nutrientsInPercent = selection == 1 ? 1 : 0;
  m_formats[1].crText = selection == 1 ? RGB(128, 0, 96) : RGB(0, 0, 255);
  m_wndGrid->Refresh();
  m_wndGrid->SetFocus();
}

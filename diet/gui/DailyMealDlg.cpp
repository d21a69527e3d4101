/*
 * Shows, edits and stores one diary meal: its date, time and type, a list of foods, extra
 * servings, custom fields and a note. Build creates the controls and binds their events, then
 * OnInitDialog reads the stored meal and fills them. Values travel between the controls and m_meal
 * through LoadControls and SaveControls, while the foods are kept in m_items, whose order matches
 * the rows of the list box. Changes to foods or servings lead to UpdateEnergySummary, which works
 * from m_meal and m_items, so m_meal must be current before it runs. OK and Cancel both save the
 * controls into m_meal first; OnOK then hands everything to StoreMeal, and EndWith empties the
 * list and closes the dialog.
 */
#include "diet/gui/DailyMealDlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <limits>
#include <string_view>

#include "charts/gui/EnergyBreakdownCtrl.h"
#include "controls/ButtonEx.h"
#include "controls/ControlEvents.h"
#include "controls/DateField.h"
#include "controls/DrawnTexts.h"
#include "controls/EGridTimeEdit.h"
#include "controls/MsgBox.h"
#include "controls/NumEdit.h"
#include "controls/SearchEdit.h"
#include "controls/SeparatorCtrl.h"
#include "controls/TreeFit.h"
#include "core/text/Colors.h"
#include "core/db/DiaryAccess.h"
#include "core/food/FoodDB.h"
#include "core/food/FoodHelpers.h"
#include "core/text/LocaleFormat.h"
#include "core/db/MealRS.h"
#include "core/profile/ProfileSettings.h"
#include "core/system/TraceLog.h"
#include "core/db/TypedNameRS.h"
#include "core/profile/UserProfile.h"
#include "core/db/ZynDatabase.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/DataExchange.h"
#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"
#include "diet/gui/DietFeatures.h"
#include "diet/gui/FavoriteFoodDlg.h"
#include "diet/gui/FoodAmountDlg.h"
#include "diet/gui/FoodBrowserDlg.h"
#include "diet/gui/FoodNameWidth.h"
#include "diet/gui/SearchFoodDlg.h"
#include "diet/meals/MealStore.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "shell/frame/MainFrame.h"
#include "workouts/CustomFieldRows.h"

namespace {

// The width a line has in the list: its client width but the item's
// margins and a scroll bar shown or to come.
int ItemLineRoom(const wxWindow& list) {
  // A client width of 330 with a 17-pixel scroll bar leaves 305. A very narrow list gives zero or
  // less, which ItemLines takes as a sign to leave the lines whole.
  return list.GetClientSize().x - 8 - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &list);
}

// The items' lines in the list: name, amount and energy; a name too long
// for the list's width ends in "..." so that the amount and energy still
// show, and two foods cut alike show where their names part
// (FitFoodNames over the items' names).
std::vector<wxString> ItemLines(const std::vector<CMealItem>& items, const wxWindow& list) {
  const int room = ItemLineRoom(list);
  auto measure = [&list](std::string_view text) {
    return list.GetTextExtent(wxString::FromUTF8(text.data(), text.size())).x;
  };
  std::vector<std::string> fulls, names, rests;
  std::vector<int> widths;
  for (const CMealItem& item : items) {
    fulls.push_back(FormatMealItemSummary(item));
    const std::string& full = fulls.back();
    names.push_back(item.GetFoodText());
    const std::string& name = names.back();
    // A line stays whole if there is no usable width yet, if it fits, or if the summary does not
    // begin with the food's name and so cannot be split after it. Otherwise only the name is cut:
    // with room for 305 pixels and 90 taken by amount and energy, the name gets 215.
    const bool whole = room <= 0 || measure(full) <= room || full.compare(0, name.size(), name) != 0;
    rests.push_back(whole ? std::string() : full.substr(name.size()));
    // A line shown whole keeps its name whole; it still counts among the
    // names the others are told apart from.
    widths.push_back(whole ? std::numeric_limits<int>::max() : std::max(room - measure(rests.back()), 0));
  }
  const std::vector<std::string> shown = FitFoodNames(names, widths, measure);
  std::vector<wxString> lines;
  // An empty rest with an unchanged name marks a line kept whole, so its full summary is used. The
  // others are the shortened name with the amount and energy put back behind it.
  for (std::size_t i = 0; i < items.size(); ++i)
    lines.push_back(wxString::FromUTF8(rests[i].empty() && shown[i] == names[i] ? fulls[i] : shown[i] + rests[i]));
  return lines;
}

// One print function serves the whole process and is empty until SetPrintFunction fills it. Being
// a local static, it is created at first use, whatever the order in which other statics start.
CDailyMealDlg::PrintFunction& MealPrintFunction() {
  static CDailyMealDlg::PrintFunction print;
  return print;
}

const char kMealNotFound[] = "The meal cannot be found.";
const char kSaveChanges[] = "Do you want to save the changes made to this meal?";
// OK or Cancel while the search box holds words never searched for.
const char kPendingWords[] =
    "You typed \"%s\" but did not search for it, so no food was added for it.\n\nDo you "
    "want to close the meal without it?";
const char kDeleteItem[] = "%s\n\nAre you sure you want to delete this item?";
const char kClearItems[] = "Do you want to delete all the entries for this meal?";
const char kItemAdded[] = "Food item added!";
const char kFoodNotFound[] = "The food item could not be found.";

// The order must match the field table in ServingField and the control ids counted up from
// kIdStarch, because one index from 0 to 6 is used for all three.
const char* const kServingNames[7] = {"Starch", "Protein", "Fruit", "Vegetables",
                                      "Dairy", "Fats", "Water"};

// The caption colour of the editor's sections: the theme's mid-tone with
// its lightness lowered by half.
COLORREF SectionCaptionColor() {
  float hue = 0, saturation = 0, lightness = 0;
  RGBToHLS(GetThemeColor(3029), hue, saturation, lightness);
  // This subtracts 0.5 instead of halving: a lightness of 0.8 becomes 0.3, and 0.5 or less becomes
  // 0, which is black.
  lightness = lightness > 0.5f ? lightness - 0.5f : 0.0f;
  return HLSToRGB(hue, saturation, lightness);
}

wxColour ToColour(COLORREF c) { return wxColour(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Returns a pointer into the meal itself, so writing through it changes the meal. The index is not
// checked and must be 0 to 6.
float* ServingField(CMeal& meal, int index) {
  float* fields[7] = {&meal.Starch, &meal.Protein, &meal.Fruit, &meal.Vegetable,
                      &meal.Dairy,  &meal.Fats,    &meal.Water};
  return fields[index];
}

// Replaces the first "%s" as plain text, not through printf, so a percent sign in a food's name or
// in typed words comes out as it is. A pattern without "%s" is returned unchanged.
std::string Format(const char* pattern, const std::string& text) {
  std::string out = pattern;
  const std::size_t at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, text);
  return out;
}

}  // namespace

// Returns null when there is no application object or its top window is not a CMainFrame. The
// dialog still opens then, but LoadItemsFromDate adds nothing and OnOK ends as a cancel.
CZynDoc* FindDiaryDocument() {
  if (!wxTheApp) return nullptr;
  auto* frame = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  return frame ? &frame->GetDocument() : nullptr;
}

// For a new meal. The date is set before m_original is copied, so the given time does not count as
// a change of the user's. Build comes last because it passes on the addresses of m_meal's fields.
CDailyMealDlg::CDailyMealDlg(const CTime& time, wxWindow* parent, CZynDoc* doc)
    : CResizableDialog(IDD, std::string(), parent), m_pDoc(doc ? doc : FindDiaryDocument()) {
  m_meal.Reset();
  m_meal.Date = time;
  m_original = m_meal;
  m_bNewMeal = true;
  Build();
}

// For an existing meal. Its Date has to be that of the stored record, because OnInitDialog looks
// the meal up by it and replaces m_meal with what it finds.
CDailyMealDlg::CDailyMealDlg(const CMeal& meal, wxWindow* parent, CZynDoc* doc)
    : CResizableDialog(IDD, kPlacementKey, parent), m_pDoc(doc ? doc : FindDiaryDocument()) {
  m_meal = meal;
  m_original = meal;
  m_bNewMeal = false;
  Build();
}

CDailyMealDlg::~CDailyMealDlg() { FreeAllItems(); }

// Creates the controls, lays them out and binds the handlers; the values come later, in
// OnInitDialog. The order in which the controls are created is also the order in which Tab visits
// them.
void CDailyMealDlg::Build() {
  SetTitle("Meal");
  // The meal's rows list the definitions by their Ids.
  m_customFields = std::make_unique<CCustomFieldRows>(
      m_pDoc, SCustomFieldRowsSetup{{10000, 30000, false}, LoadResString(IDS_CONFIRM_DELETE_NAMED)});
  // The rows work on the addresses of m_meal's own fields. Assigning a whole meal to m_meal, as
  // OnInitDialog does, keeps those addresses, so the rows see the new values.
  m_customFields->BindRecord(
      {&m_meal.Custom_Field_1, &m_meal.Custom_Field_2, &m_meal.Custom_Field_3, &m_meal.Custom_Field_4},
      {&m_meal.Custom_Value_1, &m_meal.Custom_Value_2, &m_meal.Custom_Value_3, &m_meal.Custom_Value_4});
  // Exchanges all the dialog's controls, not just the custom fields. A load without a save before
  // it would put m_meal's older values over what the user has typed.
  m_customFields->m_exchange = [this](bool save) {
    if (save)
      SaveControls();
    else
      LoadControls();
  };
  const wxColour caption = ToColour(SectionCaptionColor());
  // OnInitDialog later finds the left column's section lines by their type, CSeparatorCtrl, to let
  // them widen with the dialog.
  auto section = [&](const char* text) {
    auto* line = new CSeparatorCtrl(this, wxID_ANY, text, wxDefaultPosition, wxSize(200, 16));
    line->SetForegroundColour(caption);
    line->m_clrLine = SectionCaptionColor();
    return line;
  };

  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  auto* right = new wxBoxSizer(wxVERTICAL);
  columns->Add(left, 1, wxEXPAND | wxALL, 8);
  columns->Add(right, 0, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 8);
  m_leftColumn = left;
  m_rightColumn = right;

  // Meal: date, time, type.
  left->Add(section("Meal "), 0, wxEXPAND | wxBOTTOM, 4);
  auto* when = new wxFlexGridSizer(2, 4, 4, 6);
  when->Add(new wxStaticText(this, wxID_ANY, "Date:"), 0, wxALIGN_CENTER_VERTICAL);
  m_wndDate = new CDateField(this, kIdDate);
  when->Add(m_wndDate, 0, wxEXPAND);
  when->Add(new wxStaticText(this, wxID_ANY, "Time:"), 0, wxALIGN_CENTER_VERTICAL);
  m_wndTime = new CEGridTimeEdit(this, kIdTime, wxDefaultPosition, wxSize(90, -1));
  m_wndTime->UseTimeOfDayClock();
  when->Add(m_wndTime, 0);
  when->Add(new wxStaticText(this, wxID_ANY, "Type:"), 0, wxALIGN_CENTER_VERTICAL);
  m_wndMealType = new wxChoice(this, kIdMealType, wxDefaultPosition, wxSize(150, -1));
  when->Add(m_wndMealType, 0, wxEXPAND);
  when->Add(new wxStaticText(this, wxID_ANY, "Dish:"), 0, wxALIGN_CENTER_VERTICAL);
  auto* dishRow = new wxBoxSizer(wxHORIZONTAL);
  // As wide as its longest dish (FillDishBox), 120 pixels at least.
  m_wndDish = new wxChoice(this, kIdDish, wxDefaultPosition, wxSize(120, -1), 0, nullptr, wxCB_SORT);
  m_wndDishes = new wxButton(this, kIdDishes, "Dishes");
  dishRow->Add(m_wndDish, 1, wxRIGHT, 4);
  dishRow->Add(m_wndDishes, 0);
  when->Add(dishRow, 0, wxEXPAND);
  left->Add(when, 0, wxEXPAND | wxBOTTOM, 8);

  // Meal items.
  left->Add(section("Meal Items "), 0, wxEXPAND | wxBOTTOM, 4);
  auto* itemsRow = new wxBoxSizer(wxHORIZONTAL);
  m_wndItems = new wxListBox(this, kIdItems, wxDefaultPosition, wxSize(330, 140), 0, nullptr,
                             wxLB_SINGLE | wxLB_HSCROLL);
  // The list's width is its window's, as the user sizes it: long names
  // never widen it; they end in "..." with the whole line as tooltip.
  KeepPaneInItsWindow(*m_wndItems);
  // The lines that show, each whole with the width the list gives it, and
  // its tooltip: the layout check finds a name cut without its whole line
  // in a tooltip.
  SetDrawnTextHook(m_wndItems, [this] {
    std::vector<SDrawnText> lines;
    // The smaller count is used because rows and items differ for a moment while one is added or
    // deleted: AddItemToList stores the item before its row, and OnDeleteItem removes the row
    // before the item.
    const int count = static_cast<int>(std::min<std::size_t>(m_wndItems->GetCount(), m_items.size()));
    const int first = std::max(0, m_wndItems->GetTopItem());
    const int perPage = m_wndItems->GetCountPerPage();
    // Only rows in view are reported: with 8 items, row 3 on top and 7 rows to a page, these are
    // rows 3 to 7. If the list reports no page size, all rows from the top one on are taken and
    // the character height stands in for the row height.
    const int last = perPage > 0 ? std::min(count, first + perPage) : count;
    const int rowHeight = perPage > 0 ? m_wndItems->GetClientSize().y / perPage : m_wndItems->GetCharHeight();
    for (int row = first; row < last; ++row) {
      const std::string whole = FormatMealItemSummary(m_items[static_cast<std::size_t>(row)]);
      const wxSize need = m_wndItems->GetTextExtent(wxString::FromUTF8(whole));
      const wxRect rect(4, (row - first) * rowHeight, ItemLineRoom(*m_wndItems), rowHeight);
      lines.push_back({whole, rect, need, true, FromWx(ItemToolTip(row))});
    }
    return lines;
  });
  itemsRow->Add(m_wndItems, 1, wxEXPAND | wxRIGHT, 6);
  auto* itemButtons = new wxBoxSizer(wxVERTICAL);
  m_wndAdd = new CButtonEx(this, kIdAdd, "Add");
  m_wndAdd->m_dwFlags |= kButtonDropDown;
  m_wndAdd->SetIconResource(121);
  m_wndEdit = new CButtonEx(this, kIdEdit, "Edit");
  m_wndEdit->SetIconResource(165);
  m_wndDelete = new CButtonEx(this, kIdDelete, "Delete");
  m_wndDelete->SetIconResource(178);
  for (CButtonEx* b : {m_wndAdd, m_wndEdit, m_wndDelete}) itemButtons->Add(b, 0, wxEXPAND | wxBOTTOM, 4);
  itemsRow->Add(itemButtons, 0);
  left->Add(itemsRow, 1, wxEXPAND | wxBOTTOM, 4);
  auto* searchRow = new wxBoxSizer(wxHORIZONTAL);
  m_wndSearch = new CSearchEdit(this, kIdSearch);
  m_wndSearchButton = new CButtonEx(this, kIdSearchButton, wxEmptyString);
  m_wndSearchButton->SetIconResource(614);
  m_wndClear = new CButtonEx(this, kIdClear, "Clear");
  m_wndClear->SetIconResource(353);
  searchRow->Add(m_wndSearch, 1, wxRIGHT, 4);
  searchRow->Add(m_wndSearchButton, 0, wxRIGHT, 12);
  searchRow->Add(m_wndClear, 0);
  left->Add(searchRow, 0, wxEXPAND | wxBOTTOM, 8);

  // Notes.
  left->Add(section("Note "), 0, wxEXPAND | wxBOTTOM, 4);
  m_wndNotes = new wxTextCtrl(this, kIdNotes, wxEmptyString, wxDefaultPosition, wxSize(-1, 60),
                              wxTE_MULTILINE);
  m_wndNotes->SetBackgroundColour(wxColour(255, 255, 192));
  left->Add(m_wndNotes, 1, wxEXPAND);

  // Energy summary.
  right->Add(section("Energy Summary "), 0, wxEXPAND | wxBOTTOM, 4);
  m_wndSummary = new CEnergyBreakdownCtrl(this, kIdSummary, wxDefaultPosition, wxSize(250, 120));
  m_wndSummary->SetName("Energy Breakdown");
  right->Add(m_wndSummary, 0, wxEXPAND | wxBOTTOM, 8);

  // Extra servings and energy.
  right->Add(section("Extra Servings "), 0, wxEXPAND | wxBOTTOM, 4);
  m_wndServingsText = new wxStaticText(this, kIdServingsText, wxEmptyString, wxDefaultPosition,
                                       wxSize(250, -1));
  right->Add(m_wndServingsText, 0, wxEXPAND | wxBOTTOM, 4);
  auto* servings = new wxFlexGridSizer(4, 4, 4, 6);
  for (int i = 0; i < 7; ++i) {
    servings->Add(new wxStaticText(this, wxID_ANY, wxString(kServingNames[i]) + ":"), 0,
                  wxALIGN_CENTER_VERTICAL);
    // The seven ids must follow one another without a gap, since OnServingChanged gets the field's
    // index back by subtracting kIdStarch.
    m_wndServings[i] =
        new wxComboBox(this, kIdStarch + i, wxEmptyString, wxDefaultPosition, wxSize(70, -1));
    servings->Add(m_wndServings[i], 0);
  }
  m_wndExtraLabel = new wxStaticText(this, kIdExtraLabel, wxEmptyString);
  servings->Add(m_wndExtraLabel, 0, wxALIGN_CENTER_VERTICAL);
  m_wndExtra = new CNumEdit(TRUE, this, kIdExtra, wxEmptyString, wxDefaultPosition, wxSize(70, -1));
  servings->Add(m_wndExtra, 0);
  right->Add(servings, 0, wxBOTTOM, 8);

  // Custom fields: the four rows, each a button, a label and the choice box
  // with the number box over it (one of them shown).
  right->Add(section("Custom Fields "), 0, wxEXPAND | wxBOTTOM, 4);
  auto* fields = new wxFlexGridSizer(4, 3, 4, 6);
  for (int i = 0; i < 4; ++i) {
    const SCustomFieldRowControls row = CreateCustomFieldRowControls(
        this, fields, kIdFieldButton[i], kIdFieldLabel[i], kIdFieldChoice[i], kIdFieldNumber[i]);
    m_customFields->BindRow(i, row);
  }
  right->Add(fields, 0);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(columns, 1, wxEXPAND);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  m_wndPrint = new wxButton(this, kIdPrint, "&Print");
  buttons->Add(m_wndPrint, 0);
  buttons->AddStretchSpacer();
  buttons->Add(MakeStdButtonRow(this), 0);
  top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  SetSizerAndFit(top);

  // Read once, here: a print function set after the dialog is built does not enable the button.
  m_wndPrint->Enable(static_cast<bool>(MealPrintFunction()));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunTracingExceptions("meal print", [this] { OnPrint(); }); },
       kIdPrint);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunTracingExceptions("meal dishes", [this] { OnDishes(); }); },
       kIdDishes);
  m_wndDish->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    // UpdateDishControls runs while m_nDishIndex still holds the earlier choice; the new one is
    // stored after it.
    UpdateDishControls();
    m_nDishIndex = m_wndDish->GetSelection();
  });

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
  // The window's close box takes the same way as Cancel. The event is not skipped, so the dialog
  // stays open when the user answers a question with "don't close".
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(m_wndAdd->m_bArrowClicked != FALSE); },
       kIdAdd);
  BindCommand(kCmdBrowse, [this](wxCommandEvent&) { OnBrowse(); });
  BindCommand(kCmdSearch, [this](wxCommandEvent&) { RunSearch(std::string()); });
  BindCommand(kCmdFavorites, [this](wxCommandEvent&) { OnFavorites(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEditItem(); }, kIdEdit);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeleteItem(); }, kIdDelete);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnClearItems(); }, kIdClear);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSearch(); }, kIdSearchButton);
  // A double click or Return on a row opens its item. On Return the toolkit
  // then presses the default button as well, and OK would store and close
  // the meal however the item's editor was left: OK is held off while the
  // event is handled, and the item opens after it.
  m_wndItems->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
    wxWindow* ok = FindWindow(wxID_OK);
    // With no active OK button there is nothing to hold off, so the item opens at once. It also
    // means that an OK button disabled for another reason is not enabled again by the deferred
    // call below.
    if (!ok || !ok->IsEnabled()) {
      OnEditItem();
      return;
    }
    ok->Disable();
    // CallAfter runs once the current event is finished, when the default button's turn has
    // passed. OK is enabled again before the editor opens, so it works as usual afterwards.
    CallAfter([this, ok] {
      ok->Enable();
      OnEditItem();
    });
  });
  // The names are cut to the list's width: a resize fits them again.
  m_wndItems->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    FitItemLines();
  });
  // A row whose name ends in "..." shows its whole line as a tooltip.
  m_wndItems->Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
    const wxString tip = ItemToolTip(m_wndItems->HitTest(event.GetPosition()));
    // Mouse moves come in a stream, and the tooltip is set only when the pointer reaches a row
    // with another text, so that a tip already showing is not started over.
    if (m_wndItems->GetToolTipText() != tip) m_wndItems->SetToolTip(tip);
    event.Skip();
  });
  // Delete and Insert are used up here. A plain Return is used up only if OnItemsReturn did
  // something with it; otherwise it goes on to the list, which opens the selected item through the
  // double-click handler above.
  m_wndItems->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key == WXK_DELETE)
      OnDeleteItem();
    else if (key == WXK_INSERT)
      OnAdd(false);
    else if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers() &&
             OnItemsReturn())
      return;
    else
      event.Skip();
  });
  // A list takes no text: what is typed there is a food to look for.
  m_wndItems->Bind(wxEVT_CHAR, [this](wxKeyEvent& event) {
    const wxChar typed = event.GetUnicodeKey();
    // Codes below 32, such as Tab (9) and Escape (27), are no text and stay with the list, as do
    // keys without a character and those held with modifiers.
    if (typed == WXK_NONE || typed < 32 || typed == WXK_DELETE || event.HasAnyModifiers()) {
      event.Skip();
      return;
    }
    StartSearchEntry(wxString(typed));
  });
  // Once the user has picked a type, a change of time no longer replaces it. SelectMealType does
  // not trip this, because setting a wxChoice selection from code sends no event.
  m_wndMealType->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_bAutoMealType = false; });
  // The time field tells no change: its keys and clicks are watched.
  m_wndTime->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& event) {
    OnTimeChanged();
    event.Skip();
  });
  m_wndTime->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
    OnTimeChanged();
    event.Skip();
  });
  for (int i = 0; i < 7; ++i) {
    const int id = kIdStarch + i;
    m_wndServings[i]->Bind(wxEVT_COMBOBOX, [this, id](wxCommandEvent&) { OnServingChanged(id, true); });
    m_wndServings[i]->Bind(wxEVT_TEXT, [this, id](wxCommandEvent&) { OnServingChanged(id, false); });
  }
  m_wndExtra->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnExtraChanged(); });
  // The search box's placeholder: gone as soon as the box is clicked, takes
  // the focus or is typed in, back when the box is left empty.
  m_wndSearch->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    HideSearchHint();
    event.Skip();
  });
  m_wndSearch->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
    HideSearchHint();
    event.Skip();
  });
  m_wndSearch->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
    HideSearchHint();
    event.Skip();
  });
  m_wndSearch->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    // An untouched placeholder counts as an empty box, so it is put back together with its grey
    // colour.
    if (m_bSearchHint || m_wndSearch->GetValue().empty()) ShowSearchHint(true);
    event.Skip();
  });
  Bind(EVT_ZOLM_SEARCH_ENTER, [this](wxCommandEvent&) { OnSearchEnter(); }, kIdSearch);
}

bool CDailyMealDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  // An existing meal is read again from the database, so editing starts from what is stored and
  // not from the caller's copy. If it is no longer there, the dialog says so and closes before any
  // control is filled.
  if (!m_bNewMeal) {
    CMeal stored;
    BOOL found = FALSE;
    if (m_pDoc) {
      found = m_pDoc->m_MealRS.FindMealAtTime(m_meal.Date, stored);
      m_pDoc->m_MealRS.Close();
    }
    if (!found) {
      UiMessageBox(kMealNotFound, MB_OK | MB_ICONERROR, "", this);
      EndWith(IDCANCEL);
      return false;
    }
    // From here on m_meal follows the controls, while m_original stays as it is for IsMealChanged.
    // m_keyDate keeps the date the record was found under, because the user may change m_meal.Date
    // before StoreMeal needs it.
    m_meal = stored;
    m_original = stored;
    m_keyDate = stored.Date;
  }
  // The search box's placeholder, grey while the box has no text of the user's
  // (not put into a box that already has the focus, where it would be typed after).
  ShowSearchHint(false);

  const bool kj = g_currentProfile.EnergyUnit == 1;
  m_wndServingsText->SetLabel(
      wxString::FromUTF8(Format("Enter extra serving(s) and %s for food items not already entered.",
                                LoadResString(kj ? 535 : 534))));
  m_wndServingsText->Wrap(250);
  m_wndExtraLabel->SetLabel(
      wxString::FromUTF8(Format("&Extra %s:", LoadResString(kj ? IDS_ENERGY_KJ : IDS_ENERGY_CAL))));

  // The first six boxes offer half servings up to 5, the seventh, water, whole ones up to 8. The
  // blank entry lets the user take a serving back. The lists are filled before LoadControls writes
  // the meal's values into the boxes.
  for (int i = 0; i < 6; ++i)
    for (const char* text : {"", "½", "1", "1½", "2", "2½", "3", "3½", "4", "4½", "5"})
      m_wndServings[i]->Append(wxString::FromUTF8(text));
  for (const char* text : {"", "1", "2", "3", "4", "5", "6", "7", "8"})
    m_wndServings[6]->Append(text);

  // The type number goes along as client data, because the rows follow g_mealTypeOrder and a row's
  // position says nothing about its type. A type beyond the known names shows its number: with six
  // names, type 7 reads "7".
  for (int type : g_mealTypeOrder) {
    const std::string name = type < static_cast<int>(g_mealTypeNames.size())
                                 ? g_mealTypeNames[static_cast<std::size_t>(type)]
                                 : std::to_string(type);
    m_wndMealType->Append(wxString::FromUTF8(name), reinterpret_cast<void*>(static_cast<std::intptr_t>(type)));
  }
  // A type of -1 means none was chosen, and the schedule picks one from the meal's time. This has
  // to happen before LoadControls, which selects the type in the choice box.
  if (m_meal.Type == -1) SetMealTypeFromSchedule(m_meal.Date, m_meal);

  // The custom-field rows take their definitions from the meal's ids.
  m_customFields->LoadDefinitions();
  LoadControls();
  if (!m_bNewMeal) {
    LoadItemsFromDate(m_meal.Date, 1.0f);
    // The copy is taken before the user can touch the list, so that OnCancel notices foods added,
    // edited or removed.
    m_originalItems = m_items;
    // The ids are gathered now, while all stored items are still in the list. StoreMeal gets them
    // later, including those of items the user has deleted by then.
    if (g_hotSyncEnabled)
      for (const CMealItem& item : m_items) m_palmIds.push_back(item.Palm_Rec_ID);
  }
  EnableItemButtons();
  FillDishBox();
  UpdateDishControls();
  UpdateEnergySummary();
  // The note takes the height the user adds. The width added goes to the
  // left column: its section lines, item list, search box and note widen
  // (the food names show more), the buttons beside them and the whole right
  // column move with the right edge.
  const std::function<void(wxSizer*, std::vector<wxWindow*>&)> windowsOf =
      [&windowsOf](wxSizer* sizer, std::vector<wxWindow*>& out) {
        for (wxSizerItem* item : sizer->GetChildren()) {
          if (item->IsWindow()) out.push_back(item->GetWindow());
          if (item->IsSizer()) windowsOf(item->GetSizer(), out);
        }
      };
  std::vector<wxWindow*> right;
  windowsOf(m_rightColumn, right);
  // Anchors are percentages of the dialog's size. When the dialog gets 100 pixels wider, a window
  // anchored at (100, 0) moves 100 to the right, while one anchored from (0, 0) to (100, 0) keeps
  // its place and grows by 100.
  for (wxWindow* window : right) AddAnchor(window, wxPoint(100, 0));
  for (wxWindow* window : std::initializer_list<wxWindow*>{m_wndAdd, m_wndEdit, m_wndDelete, m_wndSearchButton, m_wndClear})
    AddAnchor(window, wxPoint(100, 0));
  // Items that hold a sizer have no window; the cast of their null pointer gives null again, so
  // only the section lines are anchored here.
  for (wxSizerItem* item : m_leftColumn->GetChildren())
    if (auto* line = dynamic_cast<CSeparatorCtrl*>(item->GetWindow())) AddAnchor(line, wxPoint(0, 0), wxPoint(100, 0));
  AddAnchor(m_wndItems, wxPoint(0, 0), wxPoint(100, 0));
  AddAnchor(m_wndSearch, wxPoint(0, 0), wxPoint(100, 0));
  AddAnchor(m_wndNotes, wxPoint(0, 0), wxPoint(100, 100));
  AddAnchor(kIdPrint, wxPoint(0, 100));
  AddAnchor(wxID_OK, wxPoint(100, 100));
  AddAnchor(wxID_CANCEL, wxPoint(100, 100));
  m_wndItems->SetFocus();
  return false;
}


// Finds the row by its client data, not by its position. A type that is not listed leaves the box
// without a selection, which SaveControls reads back as -1.
void CDailyMealDlg::SelectMealType() {
  int found = wxNOT_FOUND;
  for (unsigned i = 0; i < m_wndMealType->GetCount(); ++i)
    if (reinterpret_cast<std::intptr_t>(m_wndMealType->GetClientData(i)) == m_meal.Type)
      found = static_cast<int>(i);
  m_wndMealType->SetSelection(found);
}

void CDailyMealDlg::LoadControls() {
  // Filling the boxes sends the same text events as typing. The flag makes their handlers return,
  // which would otherwise read half-filled controls back into m_meal and recompute the summary
  // each time.
  m_bLoading = true;
  m_wndDate->SetDate(m_meal.Date);
  m_wndTime->SetTime(m_meal.Date.GetHour(), m_meal.Date.GetMinute());
  // Remembered so that a key or click in the time field that changes nothing is not taken for a
  // new time.
  m_lastMinutes = m_wndTime->GetMinutesOfDay();
  SelectMealType();
  m_wndNotes->ChangeValue(wxString::FromUTF8(m_meal.Notes));
  RunDataExchange(this, false, [&](CDataExchange& dx) {
    for (int i = 0; i < 7; ++i) DDX_QuantityFloat(*ServingField(m_meal, i), dx, kIdStarch + i, 0.0f);
    DDX_LocaleFloat(dx, kIdExtra, m_meal.Extra, 0, 0.0f);
  });
  ExchangeCustomFieldValues(false);
  m_bLoading = false;
}

void CDailyMealDlg::ShowCustomFieldRow(int row) { m_customFields->ShowRow(row); }

void CDailyMealDlg::ExchangeCustomFieldValues(bool save) { m_customFields->Exchange(save); }

// Joins the day from one control with the hour and minute from another. The seconds matter because
// meals and their items are matched by the exact date: a meal stored at 12:30:45 must not read
// back as 12:30:00 when nobody touched it.
CTime CDailyMealDlg::ReadDateTime() const {
  const CTime day = m_wndDate->GetDate();
  // The field shows no seconds: those of the meal are kept.
  return CTime(day.GetYear(), day.GetMonth(), day.GetDay(), m_wndTime->GetHours(),
               m_wndTime->GetMinutes(), m_meal.Date.GetSecond());
}

// Brings m_meal up to date with all the controls. It must run before the meal is compared, stored
// or printed, and before LoadControls is used to refresh the dialog, or typed values are lost.
void CDailyMealDlg::SaveControls() {
  m_meal.Date = ReadDateTime();
  const int selection = m_wndMealType->GetSelection();
  m_meal.Type = selection == wxNOT_FOUND
                    ? static_cast<std::int16_t>(-1)
                    : static_cast<std::int16_t>(reinterpret_cast<std::intptr_t>(
                          m_wndMealType->GetClientData(static_cast<unsigned>(selection))));
  m_meal.Notes = FromWx(m_wndNotes->GetValue());
  RunDataExchange(this, true, [&](CDataExchange& dx) {
    for (int i = 0; i < 7; ++i) DDX_QuantityFloat(*ServingField(m_meal, i), dx, kIdStarch + i, 0.0f);
    DDX_LocaleFloat(dx, kIdExtra, m_meal.Extra, 0, 0.0f);
  });
  ExchangeCustomFieldValues(true);
  m_meal.Meal_Item_Count = static_cast<std::int16_t>(m_items.size());
  // This comes last, when the servings, the extra energy and the item count are all in place.
  m_meal.InvalidateTotals();
}

void CDailyMealDlg::OnTimeChanged() {
  // The handler runs on every key release and click in the field, so most calls end here. Times
  // are compared as minutes of the day, 8:15 being 495.
  if (m_bLoading || m_wndTime->GetMinutesOfDay() == m_lastMinutes) return;
  m_lastMinutes = m_wndTime->GetMinutesOfDay();
  if (!m_bAutoMealType) return;
  const CTime day = m_wndDate->GetDate();
  SetMealTypeFromSchedule(CTime(day.GetYear(), day.GetMonth(), day.GetDay(), m_wndTime->GetHours(),
                                m_wndTime->GetMinutes(), 0),
                          m_meal);
  SelectMealType();
}

// Reads only the box that changed; its id gives the field, so kIdStarch + 2 is index 2, the fruit
// servings.
void CDailyMealDlg::OnServingChanged(int id, bool) {
  if (m_bLoading) return;
  RunDataExchange(this, true, [&](CDataExchange& dx) {
    DDX_QuantityFloat(*ServingField(m_meal, id - kIdStarch), dx, id, 0.0f);
  });
  // The exchange above writes straight into the meal's field. Taking all groups out and passing
  // them back with the extra energy makes the change go through SetFoodGroupServings as well.
  float servings[kMealFoodGroupCount];
  const float extra = m_meal.GetFoodGroupServings(servings);
  m_meal.SetFoodGroupServings(servings, extra);
  UpdateEnergySummary();
  UpdateDishControls();
}

void CDailyMealDlg::OnExtraChanged() {
  if (m_bLoading) return;
  RunDataExchange(this, true,
                  [&](CDataExchange& dx) { DDX_LocaleFloat(dx, kIdExtra, m_meal.Extra, 0, 0.0f); });
  UpdateEnergySummary();
  UpdateDishControls();
}

// --- The item list -------------------------------------------------------

void CDailyMealDlg::EnableItemButtons() {
  const bool any = !m_items.empty();
  m_wndEdit->Enable(any);
  m_wndDelete->Enable(any);
  m_wndClear->Enable(any);
}

// Appends the item to m_items and its line to the list box. Row i must show m_items[i], because
// editing, deleting and tooltips use the row as an index; a sorted list box would break this.
int CDailyMealDlg::AddItemToList(const CMealItem& item, bool refresh) {
  m_items.push_back(item);
  // The stored copy: `item` may be one of the items the push moved. Without
  // a refresh (a meal or dish read in) the caller relines the rows once.
  const CMealItem& added = m_items.back();
  // The line is fitted alone at first. RelineItems then fits it together with the others, so that
  // similar names can be told apart.
  const int index = m_wndItems->Append(ItemLines({added}, *m_wndItems).front());
  m_wndItems->SetSelection(index);
  EnableItemButtons();
  if (refresh) {
    RelineItems();
    UpdateEnergySummary();
    UpdateDishControls();
  }
  return index;
}

// An empty result means that no tooltip is needed: either the row already shows its whole line, or
// there is no such row, as when the mouse is below the last one and HitTest gives wxNOT_FOUND.
wxString CDailyMealDlg::ItemToolTip(int row) const {
  if (row < 0 || row >= static_cast<int>(m_items.size()) ||
      row >= static_cast<int>(m_wndItems->GetCount()))
    return wxString();
  const wxString full = wxString::FromUTF8(FormatMealItemSummary(m_items[static_cast<std::size_t>(row)]));
  return m_wndItems->GetString(static_cast<unsigned>(row)) == full ? wxString() : full;
}

void CDailyMealDlg::FitItemLines() {
  const int width = m_wndItems->GetClientSize().x;
  // A change of height alone needs no new lines. The width is stored before the rows are
  // rewritten, so a size event caused by the rewriting ends here instead of going round again.
  if (width == m_itemLinesWidth) return;
  m_itemLinesWidth = width;
  RelineItems();
}

// Fits all rows together, since a food added, edited or removed can change how the others' names
// must be cut. Only rows whose text differs are written, which keeps the list from redrawing
// needlessly.
void CDailyMealDlg::RelineItems() {
  const std::vector<wxString> lines = ItemLines(m_items, *m_wndItems);
  const unsigned rows = std::min<unsigned>(m_wndItems->GetCount(), static_cast<unsigned>(m_items.size()));
  for (unsigned row = 0; row < rows; ++row)
    if (m_wndItems->GetString(row) != lines[row]) m_wndItems->SetString(row, lines[row]);
}

void CDailyMealDlg::FreeAllItems() {
  m_items.clear();
  if (m_wndItems) m_wndItems->Clear();
}

// Appends the foods stored under exactly this date, each scaled by the factor; 1 leaves the
// amounts as they are. Items already in the list stay. The loop ends at the first record with
// another date, so it relies on a meal's items following one another in the table.
void CDailyMealDlg::LoadItemsFromDate(const CTime& date, float factor) {
  if (!m_pDoc) return;
  wxWindowUpdateLocker freeze(m_wndItems);
  CMealItem item;
  for (BOOL found = m_pDoc->m_MealItemRS.FindMealItemsOnDate(date, item);
       found && item.Date == date; found = m_pDoc->m_MealItemRS.ReadMealItemNext(item)) {
    item.Scale(factor);
    // No refresh here: otherwise 20 foods would mean fitting the rows and computing the summary 20
    // times. The rows are fitted once after the loop, and the summary is left to the caller.
    AddItemToList(item, false);
  }
  m_pDoc->m_MealItemRS.Close();
  RelineItems();
  // AddItemToList leaves the last row selected; the list starts at the first one instead.
  if (!m_items.empty()) m_wndItems->SetSelection(0);
  m_wndItems->SetFocus();
}

void CDailyMealDlg::OnDeleteItem() {
  const int selection = m_wndItems->GetSelection();
  if (selection == wxNOT_FOUND) return;
  const std::string text = FromWx(m_wndItems->GetString(static_cast<unsigned>(selection)));
  if (UiMessageBox(Format(kDeleteItem, text), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "", this) != IDYES)
    return;
  // Row and item are removed at the same index, so that the remaining rows still match m_items.
  m_wndItems->Delete(static_cast<unsigned>(selection));
  m_items.erase(m_items.begin() + selection);
  RelineItems();
  // The row that moves up is selected, or the new last one: deleting row 1 of five selects row 1
  // again, deleting row 4 selects row 3.
  if (!m_items.empty())
    m_wndItems->SetSelection(std::min(selection, static_cast<int>(m_items.size()) - 1));
  EnableItemButtons();
  UpdateEnergySummary();
  UpdateDishControls();
}

void CDailyMealDlg::OnClearItems() {
  if (!m_items.empty() &&
      UiMessageBox(kClearItems, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "", this) != IDYES)
    return;
  // LoadControls below refills all the controls from m_meal. Saving first keeps the date, time,
  // type and custom fields the user has entered; only foods, servings, extra energy and note are
  // emptied.
  SaveControls();
  FreeAllItems();
  float servings[kMealFoodGroupCount] = {};
  m_meal.SetFoodGroupServings(servings, 0.0f);
  m_meal.Notes.clear();
  LoadControls();
  UpdateDishControls();
  EnableItemButtons();
  UpdateEnergySummary();
}

void CDailyMealDlg::OnEditItem() {
  const int selection = m_wndItems->GetSelection();
  if (selection == wxNOT_FOUND) return;
  CMealItem& listed = m_items[static_cast<std::size_t>(selection)];
  // Negative numbers mark custom foods, whose record is looked up through CustomFoodId. If it is
  // missing, the item cannot be opened for editing.
  if (listed.DBN_No < 0) {
    // A custom food comes back into use when one of its items is edited.
    CZynDatabase* database = GetDiaryDatabase();
    CTypedName food(kTypeCustomFood);
    if (!database) return;
    CCustomFoodRS rs(*database);
    if (!rs.FindExactTypedName(CustomFoodId(listed.DBN_No), kTypeCustomFood, food)) {
      UiMessageBox(kFoodNotFound, MB_OK | MB_ICONERROR, "", this);
      return;
    }
    // The record is written only if the flag was off. This happens before the browser opens, so it
    // does not depend on how the edit ends.
    if ((food.Name_Flags & kNameFlagInUse) == 0) {
      food.Name_Flags |= kNameFlagInUse;
      database->UpdateCustomFood(food);
      CTypedName category(kTypeCustomFoodCategory);
      // The upper 16 bits hold the category's id: 0x00050002 gives 5. The values 0 and 0xFFFF are
      // not looked up as categories.
      const WORD categoryId =
          static_cast<WORD>((static_cast<std::uint32_t>(food.Name_Data_Ex) >> 16) & 0xFFFF);
      if (categoryId != 0 && categoryId != 0xFFFF &&
          rs.FindExactTypedName(categoryId, kTypeCustomFoodCategory, category) &&
          (category.Name_Flags & kNameFlagInUse) == 0) {
        category.Name_Flags |= kNameFlagInUse;
        database->UpdateCustomFood(category);
      }
    }
  }
  // Edit mode works on one item, handed over and taken back through m_item. No sink is set, in
  // contrast to OnBrowse, where foods arrive while the window is open.
  CFoodBrowserDlg browser(CFoodBrowserDlg::kModeEdit, this);
  browser.m_item = listed;
  if (browser.ShowModal() != IDOK) return;
  // The reference still points into m_items, so this replaces the item in its place. Nothing may
  // add or remove items between taking the reference and this line, as that could leave it
  // dangling.
  listed = browser.m_item;
  RelineItems();
  m_wndItems->SetSelection(selection);
  m_wndItems->SetFocus();
  UpdateEnergySummary();
  UpdateDishControls();
}

// --- Adding foods ---------------------------------------------------------

void CDailyMealDlg::OnAdd(bool arrow) {
  if (!arrow) {
    OnBrowse();
    return;
  }
  wxMenu menu;
  menu.Append(kCmdFavorites, "Favorites...");
  menu.Append(kCmdSearch, "Search...");
  menu.AppendSeparator();
  menu.Append(kCmdBrowse, "Browse...");
  const wxRect rect = m_wndAdd->GetRect();
  PopupMenu(&menu, wxPoint(rect.GetLeft() + 1, rect.GetBottom()));
}

// The focus handler passes true, because FindFocus may still name the box while it is losing the
// focus. m_bSearchHint alone tells the placeholder from words the user typed, so code reading the
// box has to look at it first.
void CDailyMealDlg::ShowSearchHint(bool leaving) {
  if (!leaving && FindFocus() == m_wndSearch) return;
  m_wndSearch->ChangeValue("Search...");
  m_wndSearch->SetForegroundColour(wxColour(128, 128, 128));
  m_bSearchHint = true;
}

// Empties the box only if the placeholder is in it, so it can be called on each click or key
// without harming typed words.
void CDailyMealDlg::HideSearchHint() {
  if (m_bSearchHint) m_wndSearch->ChangeValue(wxEmptyString);
  m_bSearchHint = false;
  m_wndSearch->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
}

// The browser hands over each food through AddMealItem while it is open, so there is nothing left
// to do with its result.
void CDailyMealDlg::OnBrowse() {
  CFoodBrowserDlg browser(CFoodBrowserDlg::kModeAdd, this);
  browser.m_pSink = this;
  browser.ShowModal();
  m_wndItems->SetFocus();
}

// The button insists on words, whereas the menu's Search command calls RunSearch with none and
// simply opens the search window.
void CDailyMealDlg::OnSearch() {
  if (m_bSearchHint || m_wndSearch->GetValue().empty()) {
    UiMessageBox(LoadResString(283), MB_OK, "", this);
    return;
  }
  RunSearch(FromWx(m_wndSearch->GetValue()));
}

void CDailyMealDlg::OnSearchEnter() {
  // Read before the focus moves: leaving an empty box puts the placeholder in, and "Search..."
  // would then be taken for the words.
  const std::string words = FromWx(m_wndSearch->GetValue());
  // The focus goes to the search button, as a click would take it there.
  m_wndSearchButton->SetFocus();
  RunSearch(words);
}

void CDailyMealDlg::StartSearchEntry(const wxString& typed) {
  // Words already searched for make way for the new ones.
  const wxString words =
      (PendingSearchWords().empty() ? wxString() : m_wndSearch->GetValue()) + typed;
  // Set first, so that the box's focus handler keeps the words.
  m_bSearchHint = false;
  m_wndSearch->ChangeValue(words);
  m_wndSearch->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  m_wndSearch->SetFocus();
  // Moving to the end drops any selection the focus may have made, which the next key would
  // overwrite.
  m_wndSearch->SetInsertionPointEnd();
}

// Words not yet searched for come first, then an empty list opens the browser. With foods in the
// list and no such words it returns false, and Return opens the selected food.
bool CDailyMealDlg::OnItemsReturn() {
  if (const std::string words = PendingSearchWords(); !words.empty()) {
    RunSearch(words);
    return true;
  }
  if (!m_items.empty()) return false;
  OnBrowse();
  return true;
}

// Returns the words in the box that no search has used yet, or an empty string for the
// placeholder, an empty box or words already searched for. The comparison is exact, so "Apple" is
// still pending after a search for "apple".
std::string CDailyMealDlg::PendingSearchWords() const {
  if (m_bSearchHint) return "";
  const std::string words = FromWx(m_wndSearch->GetValue());
  return words == m_strSearchedWords ? "" : words;
}

// Returns true at once when no words are pending. No is the default answer, so a hasty Return
// keeps the meal open.
bool CDailyMealDlg::MayCloseWithPendingWords() {
  const std::string words = PendingSearchWords();
  if (words.empty()) return true;
  return UiMessageBox(Format(kPendingWords, words), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "", this) == IDYES;
}

void CDailyMealDlg::RunSearch(const std::string& words) {
  // Words count as searched for as soon as the window is about to open, even if no food is then
  // picked, so closing the meal does not ask about them. An empty call from the menu leaves the
  // earlier words remembered.
  if (!words.empty()) m_strSearchedWords = words;
  CSearchFoodDlg search(1, this);
  search.m_pSink = this;
  search.m_strWords = words;
  search.ShowModal();
  // The box shows the words searched for last, here or in the search
  // window itself, so that it names what the user looked for.
  if (!search.m_strWords.empty()) {
    m_strSearchedWords = search.m_strWords;
    // Clears the placeholder flag and its grey colour first; otherwise the words set next would
    // still be treated as a placeholder and vanish at the next click.
    HideSearchHint();
    m_wndSearch->ChangeValue(ToWx(search.m_strWords));
  }
  m_wndItems->SetFocus();
}

// Foods can come in two ways: through the sink while the window is open, or as a food number when
// it closes with OK. The latter is added as one serving without asking, because no oneServing
// pointer is passed.
void CDailyMealDlg::OnFavorites() {
  CFavoriteFoodDlg favorites(1, this);
  favorites.m_pSink = this;
  if (favorites.ShowModal() == IDOK && favorites.m_nFoodNumber != 0)
    AddFoodByNumber(static_cast<int>(favorites.m_nFoodNumber), nullptr);
  m_wndItems->SetFocus();
}

// The food windows call this through their m_pSink. The item is in the list, with the summary up
// to date, before the message appears.
void CDailyMealDlg::AddMealItem(const CMealItem& item) {
  AddItemToList(item, true);
  ShowMsgBox(kItemAdded, MB_OK | MB_ICONINFORMATION, kAddedKey, IDOK);
}

// Adds one serving of the food if oneServing is null or points to a nonzero value. If it points to
// zero, the amount is asked for and the user's choice is written back, so a caller adding several
// foods can pass the same variable on. An unknown food or a cancelled question adds nothing.
void CDailyMealDlg::AddFoodByNumber(int foodNumber, int* oneServing) {
  CFoodEntry entry;
  if (!GetFoodEntry(foodNumber, entry)) return;
  float amount = 1.0f;
  int unit = kServingUnitServing;
  if (oneServing && *oneServing == 0) {
    CFoodAmountDlg ask(this);
    if (ask.ShowModal() != IDOK) return;
    amount = ask.m_fAmount;
    unit = ask.m_nUnit;
    *oneServing = ask.m_bOneServing;
  }
  CMealItem item;
  item.DBN_No = foodNumber;
  item.Food_Grp = entry.record.FoodGroup();
  item.SetFromFood(unit, entry.record, amount);
  AddItemToList(item, true);
}

// --- Summary, OK and Cancel -----------------------------------------------

void CDailyMealDlg::UpdateEnergySummary() {
  m_summary = ComputeMealSummary(m_meal, m_items, GetDietPlan(), g_currentProfile.UsePoints != 0);
  if (!m_wndSummary) return;
  m_wndSummary->SetNutrientGrams(m_summary.points, g_currentProfile.EnergyUnit == 1 ? FALSE : TRUE,
                                 m_summary.energy, m_summary.carbGrams, m_summary.protGrams,
                                 m_summary.fatGrams);
  m_wndSummary->m_caption = m_summary.caption;
  m_wndSummary->Redraw();
}

// Empties m_items before closing, so whatever needs the foods, such as StoreMeal, must run before
// this, and callers return right after it.
void CDailyMealDlg::EndWith(int result) {
  m_result = result;
  FreeAllItems();
  CloseDialog(result);
}

// Asks about pending words, brings m_meal up to date and stores it. Only a stored meal ends with
// IDOK; without a document or with nothing to store the dialog ends as cancelled.
void CDailyMealDlg::OnOK() {
  if (!MayCloseWithPendingWords()) return;
  SaveControls();
  if (!m_pDoc) {
    EndWith(IDCANCEL);
    return;
  }
  const EMealStore result = StoreMeal(*m_pDoc, m_meal, m_items, m_bNewMeal, m_keyDate, m_palmIds);
  switch (result) {
    case EMealStore::kStored:
      EndWith(IDOK);
      return;
    case EMealStore::kNothing:
      EndWith(IDCANCEL);
      return;
    // A duplicate leaves the dialog open with everything entered, so the user can change the meal
    // and try again. Other failures show their message and close it.
    case EMealStore::kDuplicate:
      UiMessageBox(GetMealStoreMessage(result), MB_OK, "", this);
      return;
    default:
      UiMessageBox(GetMealStoreMessage(result), MB_OK | MB_ICONERROR, "", this);
      EndWith(IDCANCEL);
      return;
  }
}

void CDailyMealDlg::OnCancel() {
  if (!MayCloseWithPendingWords()) return;
  // The comparison below looks at m_meal, not at the controls, so what was typed has to be in it
  // first.
  SaveControls();
  // An item added, removed or edited is a change as much as a serving typed.
  if (IsMealChanged(m_meal, m_items, m_original, m_originalItems, m_bNewMeal)) {
    const int answer = UiMessageBox(kSaveChanges, MB_YESNOCANCEL, "", this);
    // Yes hands over to OnOK, which closes the dialog itself or keeps it open on a duplicate.
    // Cancel returns to editing, and No falls through to close without storing.
    if (answer == IDYES) {
      OnOK();
      return;
    }
    if (answer == IDCANCEL) return;
  }
  EndWith(IDCANCEL);
}

// Applies to all meal dialogs and must be called before one is created, since Build enables the
// print button from it. An empty function turns printing off.
void CDailyMealDlg::SetPrintFunction(PrintFunction print) { MealPrintFunction() = std::move(print); }

void CDailyMealDlg::OnPrint() {
  const PrintFunction& print = MealPrintFunction();
  if (!print) return;
  // The printout shows what is on the screen, including changes not stored yet.
  SaveControls();
  // Copies, in list order: the printout outlives no edit of the list.
  const std::vector<CMealItem> items = m_items;
  // A meal without foods passes a null pointer, not an empty list, so the print function has to
  // expect that. The copy lives only until this call returns.
  print(this, m_pDoc, m_meal, items.empty() ? nullptr : &items);
}

// --- The shell's entry points ---------------------------------------------

int RunDailyMealDlg(wxWindow* parent, const CTime& time) {
  // The dialog is gone when this returns, so the caller learns the outcome from the code alone:
  // EndWith passes IDOK only after StoreMeal has stored the meal.
  CDailyMealDlg dialog(time, parent);
  return dialog.ShowModal();
}

// The meal is taken by reference but edited as a copy; changes reach the database, not the
// caller's object.
int RunDailyMealDlg(wxWindow* parent, const CMeal& meal) {
  CDailyMealDlg dialog(meal, parent);
  return dialog.ShowModal();
}

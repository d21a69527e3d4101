// The "Meal" dialog: one meal of the diary with its date and time, meal
// type, food items, extra food-group servings, extra energy and notes, and a
// running energy summary. OK stores the meal and its items as one change
// (diet/meals/MealStore.h).
//
// The four custom-field rows are workouts/CustomFieldRows.h over the meal's
// Custom_Field and Custom_Value fields.
//
// The dish box lists the dishes in use; "Dishes" opens the dish menu (add a
// dish scaled by servings, save the meal as a new dish or into the selected
// one, rename or delete it; diet/meals/Dish.h holds the stored form).
//
// Waiting for its own part of the program: printing (shown disabled).
#pragma once

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/ResizableDialog.h"
#include "core/records/Meal.h"
#include "core/records/MealItem.h"
#include "diet/meals/MealEditorSink.h"
#include "diet/meals/MealSummary.h"
#include "platform/Time.h"

class CButtonEx;
class CCustomFieldRows;
class CMealAddDlg;
class CMealNameDlg;
class CTypedName;
class wxMenu;
class CDateField;
class CEGridTimeEdit;
class CEnergyBreakdownCtrl;
class CNumEdit;
class CSearchEdit;
class CZynDoc;
class wxButton;

class CDailyMealDlg : public CResizableDialog, public IMealEditorSink {
 public:
  enum { IDD = 1258 };
  enum : int {
    kIdDate = 1033,
    kIdTime = 1057,
    kIdMealType = 1299,
    kIdDish = 1301,
    kIdDishes = 1416,
    kIdItems = 1048,
    kIdAdd = 1068,
    kIdEdit = 1141,
    kIdDelete = 1062,
    kIdSearch = 1289,
    kIdSearchButton = 1437,
    kIdClear = 1436,
    kIdStarch = 1302,  // to 1307: Protein, Fruit, Vegetables, Dairy, Fats
    kIdWater = 1308,
    kIdExtra = 1378,
    kIdServingsText = 1418,
    kIdExtraLabel = 1297,
    kIdNotes = 1092,
    kIdPrint = 1241,
    kIdSummary = 1001,
    kCmdFavorites = 10053,
    kCmdAddDish = 10056,
    kCmdNewDish = 10057,
    kCmdUpdateDish = 10058,
    kCmdEditDish = 10059,
    kCmdDeleteDish = 10060,
    kCmdSearch = 10049,
    kCmdBrowse = 10054,
  };
  static constexpr std::array<int, 4> kIdFieldLabel{1112, 1119, 1121, 1123};
  static constexpr std::array<int, 4> kIdFieldChoice{1111, 1120, 1122, 1124};
  static constexpr std::array<int, 4> kIdFieldNumber{1131, 1132, 1133, 1134};
  static constexpr std::array<int, 4> kIdFieldButton{1572, 1573, 1574, 1575};
  static constexpr char kPlacementKey[] = "{41C9CE9F-63CD-47AD-A0DA-E07B0CD8DBE3}";
  static constexpr char kAddedKey[] = "{F195646F-8814-41DF-82D5-867EA6F72869}";

  // A new meal at `time` (the day with the time of day).
  CDailyMealDlg(const CTime& time, wxWindow* parent = nullptr, CZynDoc* doc = nullptr);
  // A stored meal, read again from the diary as the dialog opens.
  CDailyMealDlg(const CMeal& meal, wxWindow* parent = nullptr, CZynDoc* doc = nullptr);
  ~CDailyMealDlg() override;

  bool OnInitDialog() override;
  void OnOK();
  void OnCancel();

  // IMealEditorSink.
  void AddMealItem(const CMealItem& item) override;
  void AddFoodByNumber(int foodNumber, int* oneServing) override;

  // The item list: the entry's index.
  int AddItemToList(const CMealItem& item, bool refresh);
  // The whole line of a row whose food name the list cuts (its tooltip);
  // empty for a row shown whole or no row.
  wxString ItemToolTip(int row) const;
  // Every row's line again for the list's width now, once it changed: a
  // wider list cuts less of the names, a narrower one more.
  void FitItemLines();
  // Every row's line again, once the items changed: a name cut alike with
  // another's shows where they differ.
  void RelineItems();
  void LoadItemsFromDate(const CTime& date, float factor);
  void FreeAllItems();
  void UpdateEnergySummary();
  // The dishes' part of the editor; nothing yet.
  // The dish box is enabled with dishes listed; "Dishes" with a dish
  // selected or dish content in the meal.
  void UpdateDishControls();
  // Dishes: the menu, its commands, and saving the meal into the dish at a
  // box index (TRUE when stored).
  void FillDishBox();
  // The dish box as wide as its longest dish, 120 pixels at least; an open
  // editor widens with it.
  void FitDishBoxToNames();
  void OnDishes();
  void OnDishCommand(int id);
  BOOL SaveDish(int index);
  void OnAddDish();
  void OnNewDish();
  void OnUpdateDish();
  void OnEditDish();
  void OnDeleteDish();
  int GetDishIndex() const { return m_nDishIndex; }
  // Replaceable by tests: the menu (returns the chosen id or wxID_NONE) and
  // the two dish dialogs (return IDOK or IDCANCEL).
  std::function<int(wxWindow& window, wxMenu& menu, const wxPoint& at)> m_runDishMenu;
  std::function<int(CMealNameDlg& dialog)> m_runNameDlg;
  std::function<int(CMealAddDlg& dialog)> m_runAddDlg;

  void OnAdd(bool arrow);
  void OnBrowse();
  void OnEditItem();
  void OnDeleteItem();
  void OnClearItems();
  // The search button: the food search for the box's words; without words
  // it asks for some.
  void OnSearch();
  // Return in the search box: the food search with the box's words, also
  // none (the user types them there).
  void OnSearchEnter();
  // The food search over this editor (mode 1), searching at once for words.
  void RunSearch(const std::string& words);
  // Typing in the item list starts the entry: the text goes on in the
  // search box, which takes the focus.
  void StartSearchEntry(const wxString& typed);
  // Return in the item list: searches for the words typed and not yet
  // searched for, or with an empty list opens the food browser; false when
  // neither (the list's own Return then edits the selected item).
  bool OnItemsReturn();
  // The words in the search box that were typed and never searched for;
  // "" when there are none.
  std::string PendingSearchWords() const;
  // OK and Cancel with such words ask first; false when the user keeps the
  // editor open.
  bool MayCloseWithPendingWords();
  // The favourites over this editor (mode 1).
  void OnFavorites();
  void OnServingChanged(int id, bool selection);
  void OnExtraChanged();
  void OnTimeChanged();

  // Reads the controls into the meal.
  void SaveControls();
  void LoadControls();
  // The custom-field rows: one row shown by its definition; their values
  // between the rows and the meal (part of SaveControls and LoadControls).
  void ShowCustomFieldRow(int row);
  void ExchangeCustomFieldValues(bool save);
  CCustomFieldRows& GetCustomFields() { return *m_customFields; }

  const CMeal& GetMeal() const { return m_meal; }
  const std::vector<CMealItem>& GetItems() const { return m_items; }

  // The meal-print function of the views: "&Print" is enabled while one is
  // registered. It gets the meal as edited and its items in list order, or
  // null items when the list is empty. An empty function clears.
  using PrintFunction = std::function<void(wxWindow* parent, CZynDoc* doc, const CMeal& meal,
                                           const std::vector<CMealItem>* items)>;
  static void SetPrintFunction(PrintFunction print);
  void OnPrint();
  const SMealSummary& GetSummary() const { return m_summary; }
  bool IsNewMeal() const { return m_bNewMeal; }
  // The result once the dialog ended (IDOK, IDCANCEL), 0 while open.
  int GetResult() const { return m_result; }

  CDateField* m_wndDate = nullptr;
  CEGridTimeEdit* m_wndTime = nullptr;
  wxChoice* m_wndMealType = nullptr;
  wxChoice* m_wndDish = nullptr;
  wxButton* m_wndDishes = nullptr;
  wxListBox* m_wndItems = nullptr;
  CButtonEx* m_wndAdd = nullptr;
  CButtonEx* m_wndEdit = nullptr;
  CButtonEx* m_wndDelete = nullptr;
  CSearchEdit* m_wndSearch = nullptr;
  CButtonEx* m_wndSearchButton = nullptr;
  CButtonEx* m_wndClear = nullptr;
  std::array<wxComboBox*, 7> m_wndServings{};
  CNumEdit* m_wndExtra = nullptr;
  wxStaticText* m_wndServingsText = nullptr;
  wxStaticText* m_wndExtraLabel = nullptr;
  wxTextCtrl* m_wndNotes = nullptr;
  wxButton* m_wndPrint = nullptr;
  CEnergyBreakdownCtrl* m_wndSummary = nullptr;

 private:
  void Build();
  void EnableItemButtons();
  void SelectMealType();
  void EndWith(int result);
  CTime ReadDateTime() const;

  CZynDoc* m_pDoc = nullptr;
  int m_itemLinesWidth = -1;  // the list's client width the rows' lines were fitted to
  // The editor's two columns as built: the left one takes the width the user
  // adds, the right one moves with the dialog's right edge.
  wxSizer* m_leftColumn = nullptr;
  wxSizer* m_rightColumn = nullptr;
  CTime m_keyDate;
  std::vector<DWORD> m_palmIds;
  CMeal m_meal;
  CMeal m_original;
  bool m_bNewMeal = true;
  bool m_bSearchHint = false;  // the box shows the grey "Search..." placeholder
  // The placeholder put in (`leaving`: the box is losing the focus; else
  // not while it has it) and taken out.
  void ShowSearchHint(bool leaving);
  void HideSearchHint();
  // The words the food search last ran for.
  std::string m_strSearchedWords;
  bool m_bAutoMealType = true;
  bool m_bLoading = false;
  int m_lastMinutes = -1;  // the time field's last minutes of the day
  int m_result = 0;
  std::vector<CMealItem> m_items;  // beside the list, entry for entry
  std::vector<CMealItem> m_originalItems;  // a stored meal's items as the editor opened
  SMealSummary m_summary;
  std::unique_ptr<CCustomFieldRows> m_customFields;
  int m_nDishIndex = -1;  // the dish box's selected entry; 0 the blank one

  bool ReadDish(int index, CTypedName& dish);
};

// The diary's document behind a dialog: the main frame's (null when there is
// no main frame, as in some tests).
CZynDoc* FindDiaryDocument();

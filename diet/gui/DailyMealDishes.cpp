// The meal editor's dishes: the dish box, the "Dishes" menu and its five
// commands.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/wupdlock.h>

#include "core/db/MealRS.h"
#include "core/text/NumberHelpers.h"
#include "core/db/TypedNameRS.h"
#include "core/doc/ZynDoc.h"
#include "controls/TreeFit.h"
#include "diet/gui/DailyMealDlg.h"

#include <algorithm>
#include <cstdio>
#include "diet/gui/DishDialogs.h"
#include "diet/meals/Dish.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"

namespace {

constexpr char kDishSaved[] = "The dish has been saved.";
constexpr char kDishTooLarge[] = "The dish has too many items to be saved.";
constexpr char kDeleteDish[] = "%s\n\nDo you want to delete this dish?";

// The client data of a box entry is the record's Id itself, cast to a pointer by IdData. It points
// at nothing, so it must not be dereferenced or freed.
WORD EntryId(wxChoice* box, int index) {
  return static_cast<WORD>(reinterpret_cast<std::uintptr_t>(box->GetClientData(static_cast<unsigned>(index))));
}
void* IdData(WORD id) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)); }

// Copies the meal's servings from a plain array into the DishServings form that the dish functions
// take.
DishServings MealServings(const CMeal& meal) {
  float servings[kMealFoodGroupCount];
  meal.GetFoodGroupServings(servings);
  DishServings out{};
  for (int i = 0; i < kMealFoodGroupCount; ++i) out[i] = servings[i];
  return out;
}

}  // namespace

// Entry 0 is blank and carries Id 0, standing for no dish. The other methods rely on this: a real
// dish has an index of at least 1. Without a document only the blank entry remains and the box is
// disabled.
void CDailyMealDlg::FillDishBox() {
  m_wndDish->Clear();
  m_wndDish->Append(wxString(), IdData(0));
  bool any = false;
  if (m_pDoc) {
    CTypedNameRS rs(m_pDoc->m_Database);
    CTypedName dish(kTypeDish);
    for (BOOL found = rs.FindFirstTypedNameByType(kTypeDish, nullptr, dish); found;
         found = rs.FindNextTypedName(dish)) {
      any = true;
      if (dish.Name_Flags & kNameFlagInUse) m_wndDish->Append(ToWx(dish.Name), IdData(dish.Id));
    }
  }
  if (any) {
    m_wndDish->SetSelection(0);
    m_nDishIndex = 0;
  }
  m_wndDish->Enable(any);
  FitDishBoxToNames();
}

void CDailyMealDlg::FitDishBoxToNames() {
  // The box shows its dish whole: as wide as the longest name needs. Before
  // the opening that is its least width (the opening grows the window to
  // its content); a dish saved or renamed in the open editor widens the box
  // and the window with it, as far as the screen lets it.
  if (IsShown()) {
    // wxWidgets caches the best size, so it is dropped first; otherwise a newly added name would
    // not count.
    m_wndDish->InvalidateBestSize();
    WidenPaneWithItsWindow(*m_wndDish, m_wndDish->GetBestSize().x);
    return;
  }
  m_wndDish->SetMinSize(wxSize(-1, -1));
  m_wndDish->InvalidateBestSize();
  // 120 pixels is the floor for a box with short names or none.
  m_wndDish->SetMinSize(wxSize(std::max(120, m_wndDish->GetBestSize().x), -1));
}

void CDailyMealDlg::UpdateDishControls() {
  if (!m_wndDish || !m_wndDishes) return;
  // The content check below reads m_meal, so what stands in the controls is stored first, except
  // while m_bLoading is set.
  if (!m_bLoading) SaveControls();
  // A count of 1 is the blank entry alone, which leaves nothing to choose.
  m_wndDish->Enable(m_wndDish->GetCount() > 1);
  const bool content = HasDishContent(m_items.size(), MealServings(m_meal), m_meal.Extra);
  // A chosen dish or a meal with content is enough to enable the button.
  m_wndDishes->Enable(m_wndDish->GetSelection() > 0 || content);
}

// Reads the dish's record afresh from the database, since the box holds only names and Ids.
// Returns false without a document, for the blank entry, for no selection (-1) and for a record
// that is not found, so callers need no range check of their own.
bool CDailyMealDlg::ReadDish(int index, CTypedName& dish) {
  if (!m_pDoc || index < 1 || index >= static_cast<int>(m_wndDish->GetCount())) return false;
  CTypedNameRS rs(m_pDoc->m_Database);
  return rs.FindExactTypedName(EntryId(m_wndDish, index), kTypeDish, dish) != FALSE;
}

void CDailyMealDlg::OnDishes() {
  SaveControls();
  const bool content = HasDishContent(m_items.size(), MealServings(m_meal), m_meal.Extra);
  const SDishMenuState state = GetDishMenuState(m_nDishIndex >= 1, content);
  wxMenu menu;
  menu.Append(kCmdAddDish, "&Add Dish");
  menu.Append(kCmdNewDish, "&New Dish");
  menu.Append(kCmdUpdateDish, "&Update Dish");
  menu.Append(kCmdEditDish, "&Edit Dish");
  menu.Append(kCmdDeleteDish, "&Delete Dish");
  menu.Enable(kCmdAddDish, state.add);
  menu.Enable(kCmdNewDish, state.create);
  menu.Enable(kCmdUpdateDish, state.update);
  menu.Enable(kCmdEditDish, state.edit);
  menu.Enable(kCmdDeleteDish, state.remove);
  // The states set here stand: the dialog's own update of popup menus does
  // not see this menu open.
  menu.Bind(wxEVT_MENU_OPEN, [](wxMenuEvent&) {});
  const wxRect button = m_wndDishes->GetRect();
  // m_runDishMenu, when set, supplies the chosen command in place of the popup menu.
  const int id = m_runDishMenu ? m_runDishMenu(*this, menu, wxPoint(button.GetLeft() + 1, button.GetBottom()))
                               : GetPopupMenuSelectionFromUser(menu, wxPoint(button.GetLeft() + 1, button.GetBottom()));
  if (id == wxID_NONE) return;
  const wxMenuItem* item = menu.FindItem(id);
  // Checked once more because an id from m_runDishMenu may belong to a disabled item.
  if (item && item->IsEnabled()) OnDishCommand(id);
}

void CDailyMealDlg::OnDishCommand(int id) {
  switch (id) {
    case kCmdAddDish: OnAddDish(); break;
    case kCmdNewDish: OnNewDish(); break;
    case kCmdUpdateDish: OnUpdateDish(); break;
    case kCmdEditDish: OnEditDish(); break;
    case kCmdDeleteDish: OnDeleteDish(); break;
    default: return;
  }
  // Each command can change the box or the meal, so the controls are brought up to date once here.
  UpdateDishControls();
}

// Overwrites the dish at this index with the content of the meal. The record is read first so that
// its name and the fields not set here survive; an empty meal, an unreadable record or a blob that
// cannot be built leaves the stored dish as it was.
BOOL CDailyMealDlg::SaveDish(int index) {
  SaveControls();
  const DishServings servings = MealServings(m_meal);
  if (!HasDishContent(m_items.size(), servings, m_meal.Extra) || index < 1) return FALSE;
  CTypedName dish(kTypeDish);
  if (!ReadDish(index, dish)) return FALSE;
  std::vector<BYTE> blob;
  if (!BuildDishBlob(m_items, servings, blob)) {
    UiMessageBox(kDishTooLarge, MB_OK | MB_ICONERROR, "", this);
    return FALSE;
  }
  // The old state is noted before the flags change below. When the items are still rows under a
  // date, StoreDish is given that date; otherwise it gets null.
  const bool oldRows = (dish.Name_Flags & kDishItemsInBlob) == 0;
  const CTime rowsDate = GetOldDishItemDate(dish.Name_Data);
  // In the older form Notes holds the food group servings as text. With the flag set below, Notes
  // is read as the serving size, so the old text must not stay.
  if ((dish.Name_Flags & kDishServingsInBlob) == 0) dish.Notes.clear();
  dish.Blob = BLOBEX(blob);
  dish.Name_Flags |= kDishExtra | kDishItemsInBlob | kDishServingsInBlob;
  // The extra value is stored in tenths: 1.5 becomes 15.
  dish.Name_Data_Ex = RoundFloatToInt(m_meal.Extra * 10.0f);
  return StoreDish(m_pDoc->m_Database, dish, kDishAllColumns, oldRows ? &rowsDate : nullptr) ? TRUE : FALSE;
}

void CDailyMealDlg::OnUpdateDish() {
  const int index = m_wndDish->GetSelection();
  if (index < 1) return;
  if (SaveDish(index)) UiMessageBox(kDishSaved, MB_OK | MB_ICONINFORMATION, "", this);
}

// Creates the record without items, then selects it in the box and lets OnUpdateDish fill it from
// the meal. The selection must come first, because OnUpdateDish takes its dish from there.
void CDailyMealDlg::OnNewDish() {
  CMealNameDlg dialog(this);
  const int result = m_runNameDlg ? m_runNameDlg(dialog) : dialog.ShowModal();
  if (result != IDOK || dialog.m_strName.empty() || !m_pDoc) return;
  CTypedName dish(kTypeDish);
  dish.Name = dialog.m_strName;
  dish.Notes = dialog.m_strServingSize;
  // The blob flags are set before there is a blob. SaveDish then finds no old rows to deal with
  // and keeps the serving size in Notes.
  dish.Name_Flags = kDishItemsInBlob | kDishServingCount | kDishServingsInBlob | (dialog.m_bOneServing ? 0 : kDishAsk);
  dish.Name_Data = DishServingCountData(dialog.m_fServings);
  if (!m_pDoc->AddNewTypedName(dish)) return;
  // The box is disabled while there are no dishes, and this may be the first.
  m_wndDish->Enable();
  const int index = m_wndDish->Append(ToWx(dish.Name), IdData(dish.Id));
  m_wndDish->SetSelection(index);
  m_nDishIndex = index;
  FitDishBoxToNames();
  OnUpdateDish();
}

void CDailyMealDlg::OnEditDish() {
  const int index = m_wndDish->GetSelection();
  CTypedName dish(kTypeDish);
  if (!ReadDish(index, dish)) return;
  CMealNameDlg dialog(this);
  dialog.m_strName = dish.Name;
  // The low word holds the count in hundredths, read as a signed number: 250 gives 2.5 servings. A
  // dish without a stored count is shown as 1.
  dialog.m_fServings = (dish.Name_Flags & kDishServingCount)
                           ? static_cast<float>(static_cast<std::int16_t>(dish.Name_Data & 0xFFFF)) / 100.0f
                           : 1.0f;
  dialog.m_bOneServing = (dish.Name_Flags & kDishAsk) == 0;
  // Without this flag Notes holds the old servings text, which is not a serving size to show.
  if (dish.Name_Flags & kDishServingsInBlob) dialog.m_strServingSize = dish.Notes;
  const int result = m_runNameDlg ? m_runNameDlg(dialog) : dialog.ShowModal();
  if (result != IDOK || dialog.m_strName.empty()) return;

  // Each bit selects a column for StoreDish to write. The blob's bit is added only when the blob
  // is rebuilt below.
  int mask = 0x008 | 0x010 | 0x020 | 0x040;  // Name, Name_Flags, Name_Data, Notes
  const bool oldRows = (dish.Name_Flags & kDishItemsInBlob) == 0;
  // Taken now because Name_Data is replaced further down, while StoreDish still needs the date at
  // the end.
  const CTime rowsDate = GetOldDishItemDate(dish.Name_Data);
  if (oldRows || (dish.Name_Flags & kDishServingsInBlob) == 0) {
    // Brought to the current form first: Name_Data is about to hold the
    // servings count, so the items under its date move into the blob.
    DishServings servings{};
    // Items and servings may each be in the older form on their own, so the two are read
    // separately. Both must be read before the blob and Notes are replaced.
    if (dish.Name_Flags & kDishServingsInBlob)
      ReadDishServingsBlock(dish.Blob, servings);
    else
      servings = ParseOldDishServings(dish.Notes);
    std::vector<CMealItem> items;
    if (oldRows) {
      CMealItem item;
      // The date is compared on each pass because reading on can lead past the last item of that
      // date.
      for (BOOL found = m_pDoc->m_MealItemRS.FindMealItemsOnDate(rowsDate, item); found && item.Date == rowsDate;
           found = m_pDoc->m_MealItemRS.ReadMealItemNext(item))
        items.push_back(item);
      m_pDoc->m_MealItemRS.Close();
    } else {
      // Here the items are in the blob but the servings are not, hence false for the servings
      // block.
      items = ReadDishBlob(dish.Blob, false).items;
    }
    std::vector<BYTE> blob;
    if (!BuildDishBlob(items, servings, blob)) {
      UiMessageBox(kDishTooLarge, MB_OK | MB_ICONERROR, "", this);
      // Nothing has been stored yet, so the dish stays unchanged in the database and in the box.
      return;
    }
    dish.Blob = BLOBEX(blob);
    dish.Name_Flags |= kDishItemsInBlob | kDishServingsInBlob;
    mask |= 0x100;
  }
  dish.Name = dialog.m_strName;
  dish.Notes = dialog.m_strServingSize;
  if (dialog.m_bOneServing)
    dish.Name_Flags &= ~kDishAsk;
  else
    dish.Name_Flags |= kDishAsk;
  dish.Name_Flags |= kDishServingCount;
  dish.Name_Data = DishServingCountData(dialog.m_fServings);
  if (!StoreDish(m_pDoc->m_Database, dish, mask, oldRows ? &rowsDate : nullptr)) return;
  // The entry is replaced rather than renamed, so its index can change; the one returned by Append
  // is used from here on.
  m_wndDish->Delete(static_cast<unsigned>(index));
  const int added = m_wndDish->Append(ToWx(dish.Name), IdData(dish.Id));
  m_wndDish->SetSelection(added);
  m_nDishIndex = added;
  FitDishBoxToNames();
}

void CDailyMealDlg::OnDeleteDish() {
  const int index = m_wndDish->GetSelection();
  if (index < 1 || !m_pDoc) return;
  const std::string name = FromWx(m_wndDish->GetString(static_cast<unsigned>(index)));
  char question[512];
  std::snprintf(question, sizeof question, kDeleteDish, name.c_str());
  if (UiMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "", this) != IDYES) return;
  // The Id is read from the box entry, so the record is deleted before the entry is removed. If
  // the deletion fails, the entry stays.
  if (!m_pDoc->m_Database.DeleteTypedName(EntryId(m_wndDish, index))) return;
  m_wndDish->Delete(static_cast<unsigned>(index));
  m_wndDish->SetSelection(0);
  m_nDishIndex = 0;
}

// Adds the dish to the meal, scaled to the servings wanted: first its items to the list, then its
// food group servings and extra value to the meal's own.
void CDailyMealDlg::OnAddDish() {
  const int index = m_wndDish->GetSelection();
  CTypedName dish(kTypeDish);
  if (index < 1 || !ReadDish(index, dish)) return;
  CMealAddDlg dialog(dish, this);
  // Without this flag the dialog is not shown, and the servings it starts with are used.
  if (dish.Name_Flags & kDishAsk) {
    const int result = m_runAddDlg ? m_runAddDlg(dialog) : dialog.ShowModal();
    if (result != IDOK || dialog.m_fServings == 0.0f) return;
  }
  const float makes = GetDishServingCount(dish);
  // A dish that makes 4 servings, of which 2 are added, is scaled by 0.5. Without a positive count
  // the servings themselves are the factor, which also avoids a division by zero.
  const float factor = makes > 0.0f ? dialog.m_fServings / makes : dialog.m_fServings;
  // Stores typed values in m_meal before the dish is added to them; LoadControls would otherwise
  // replace them later.
  SaveControls();
  DishServings servings{};
  if (dish.Name_Flags & kDishItemsInBlob) {
    const SDishBlob content = ReadDishBlob(dish.Blob, (dish.Name_Flags & kDishServingsInBlob) != 0);
    if (!content.items.empty()) {
      wxWindowUpdateLocker freeze(m_wndItems);
      // Each item is a copy, so scaling leaves the content read from the blob as it was.
      for (CMealItem item : content.items) {
        item.Scale(factor);
        AddItemToList(item, false);
      }
      RelineItems();
      m_wndItems->SetFocus();
      m_wndItems->SetSelection(0);
    }
    if (content.hasServings) servings = content.servings;
  } else {
    LoadItemsFromDate(GetOldDishItemDate(dish.Name_Data), factor);
    // Items under a date can still go with servings in the blob, so only that block is read.
    if (dish.Name_Flags & kDishServingsInBlob) ReadDishServingsBlock(dish.Blob, servings);
  }
  if ((dish.Name_Flags & kDishServingsInBlob) == 0) servings = ParseOldDishServings(dish.Notes);
  float meal[kMealFoodGroupCount];
  // The call fills the array and returns the extra value, so both are at hand for the sums below.
  const float extra = m_meal.GetFoodGroupServings(meal);
  for (int i = 0; i < kMealFoodGroupCount; ++i) meal[i] += factor * servings[i];
  m_meal.SetFoodGroupServings(meal, extra + factor * GetDishExtra(dish));
  // Must run before UpdateDishControls, which may store the controls back into m_meal and would
  // then undo the sums just made.
  LoadControls();
  UpdateDishControls();
  UpdateEnergySummary();
}

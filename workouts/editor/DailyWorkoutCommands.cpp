// The workout editor's commands: the activity, the place and course menus,
// the gear rows, the calculators, printing and export.
#include <wx/menu.h>

#include <algorithm>
#include <cstdio>

#include "controls/ButtonEx.h"
#include "controls/CachedComboBox.h"
#include "controls/ControlEvents.h"
#include "controls/HtmlStatic.h"
#include "controls/IExploreCtrl.h"
#include "core/profile/GearUsage.h"
#include "core/db/TypedNameRS.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/ControlHelpers.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "workouts/TrackableGearDlg.h"
#include "workouts/activity/ChooseActivityDlg.h"
#include "workouts/editor/DailyWorkoutDlg.h"
#include "workouts/editor/PctCalculatorDlg.h"
#include "workouts/editor/WorkoutDetailsDlg.h"
#include "workouts/editor/WorkoutGeneralDlg.h"
#include "workouts/items/GearUsageText.h"
#include "workouts/items/gui/TypedNameCourseDlg.h"
#include "workouts/items/gui/TypedNameDlg.h"

namespace {

using G = CWorkoutGeneralDlg;
using D = CWorkoutDetailsDlg;

constexpr unsigned kStrChooseAerobic = 2084;
constexpr unsigned kStrChooseStrength = 2085;
constexpr unsigned kStrExported = IDS_ROUTINE_EXPORTED;
constexpr unsigned kStrNotExported = IDS_ROUTINE_EXPORT_FAILED;
constexpr WORD kTypePlace = 5;
constexpr int kMaskActivity = 0xB8;  // Name, Name_Flags, Name_Data, Name_Data_Ex
constexpr int kMaskBlob = 0x100;
// Byte offsets into a gear's Blob, each the start of a little-endian 32-bit value. The start is
// compared with the workout's date, and the cache time and value are zeroed as a pair.
constexpr std::size_t kGearStartOffset = 4;
constexpr std::size_t kGearCacheTimeOffset = 20;
constexpr std::size_t kGearCacheValueOffset = 24;

const char kEmptyRow[] = "<...>";
const char kCannotTrack[] = "<i><font color=\"gray\">Cannot be tracked</font></i>";
const char kGearAfterWorkout[] =
    "This gear cannot be selected because you started using it after this workout's date.";
const char kSelectActivity[] = "Please select an activity.";

// Fills a pattern that holds a single %s. The buffer is large enough because the two characters of
// %s drop out: "Edit %s" (7) with "Bike" (4) gets 12 bytes and needs 10.
std::string Format(const char* pattern, const std::string& text) {
  std::vector<char> buffer(std::string(pattern).size() + text.size() + 1);
  std::snprintf(buffer.data(), buffer.size(), pattern, text.c_str());
  return buffer.data();
}

// Puts the value together byte by byte, low byte first, so the host's byte order does not matter:
// 10 27 00 00 (hex) gives 0x2710, or 10000. A blob too short for four bytes at the offset reads as
// 0.
std::uint32_t ReadU32(const BLOBEX& blob, std::size_t offset) {
  if (blob.size() < offset + 4) return 0;
  return static_cast<std::uint32_t>(blob[offset]) | static_cast<std::uint32_t>(blob[offset + 1]) << 8 |
         static_cast<std::uint32_t>(blob[offset + 2]) << 16 | static_cast<std::uint32_t>(blob[offset + 3]) << 24;
}

// Stops at the blob's end and does not grow it: at offset 20 a 22-byte blob has just bytes 20 and
// 21 cleared.
void WriteZeroU32(BLOBEX& blob, std::size_t offset) {
  for (std::size_t i = 0; i < 4 && offset + i < blob.size(); ++i) blob[offset + i] = 0;
}

// The time cut to 32 unsigned bits, the form in which the gear blob keeps its times, so both sides
// of a comparison have the same width.
std::uint32_t TimeBits(const CTime& time) { return static_cast<std::uint32_t>(time.GetTime()); }

}  // namespace

// --- Binding ------------------------------------------------------------------------

void CDailyWorkoutDlg::BindCommands() {
  m_showMenu = [this](wxMenu& menu, wxWindow* below) {
    // This editor rules its menus' items (UpdateMenu): the opening news stops
    // at the menu.
    menu.Bind(wxEVT_MENU_OPEN, [](wxMenuEvent&) {});
    // PopupMenu wants client coordinates of this dialog, while the button sits on a child page.
    // Going through screen coordinates puts the menu at the button's bottom left corner wherever
    // the page is.
    const wxRect rect = below->GetScreenRect();
    PopupMenu(&menu, ScreenToClient(wxPoint(rect.GetLeft(), rect.GetBottom())));
  };
  G* page = m_pGeneral;
  page->m_wndActivityLink->m_bNotifyOnly = TRUE;
  page->m_wndActivityLink->SetOwner(this);
  // CallAfter lets the link finish handling its click before the modal dialog opens.
  Bind(EVT_ZOLM_LINK_CLICKED, [this](wxCommandEvent&) { CallAfter([this] { OnChooseActivity(); }); });
  auto button = [this](int id, std::function<void()> run) {
    Bind(wxEVT_BUTTON, [run](wxCommandEvent&) { run(); }, id);
  };
  button(G::kIdEditActivity, [this] { OnEditActivity(); });
  button(G::kIdLocation, [this] { OnPlaceOrCourseMenu(G::kIdLocation); });
  button(G::kIdEditCourse, [this] { OnPlaceOrCourseMenu(G::kIdEditCourse); });
  button(G::kIdShowZone, [this] { OnShowZone(); });
  button(G::kIdCalculator, [this] { OnCalculator(); });
  button(kIdPrint, [this] { OnPrint(); });
  button(kIdExport, [this] { OnExport(); });
  // The id is captured by value, since the loop variable is gone when a button is pressed.
  for (int id : D::kIdGearButton) button(id, [this, id] { OnGearMenu(id); });
  // One range covers both menus, so the place and course ids must lie together with the places
  // first. OnNamedItemCommand works out the list and the action from that order.
  Bind(wxEVT_MENU, [this](wxCommandEvent& event) { OnNamedItemCommand(event.GetId()); }, kCmdAddPlace,
       kCmdDeleteCourse);
  Bind(wxEVT_MENU, [this](wxCommandEvent& event) { OnGearCommand(event.GetId()); }, kCmdClearGear,
       kCmdDeleteGear);
  Bind(wxEVT_MENU, [this](wxCommandEvent& event) { OnGearCommand(event.GetId()); }, kCmdFirstGear,
       kCmdLastGear);
}

// Commands not named here, such as the Add items and the gears offered for choice, stay enabled.
// The gear cases look at m_nCurrentSlot, so BuildGearMenu sets the slot before it calls
// UpdateMenu.
bool CDailyWorkoutDlg::IsCommandEnabled(int id) const {
  auto hasItem = [](const CCachedComboBox* combo) {
    const int index = combo->GetSelection();
    // The test for no selection comes first, because wxNOT_FOUND is -1 and would turn into a huge
    // index when cast. Item data of 0 marks an entry without a stored record.
    return index != wxNOT_FOUND && GetComboItemData(*combo, static_cast<unsigned>(index)) != 0;
  };
  switch (id) {
    case kCmdEditPlace:
    case kCmdDeletePlace:
      return hasItem(m_pGeneral->m_wndPlace);
    case kCmdEditCourse:
    case kCmdDeleteCourse:
      return hasItem(m_pGeneral->m_wndCourse);
    case kCmdClearGear:
    case kCmdEditGear:
    case kCmdDeleteGear:
      return m_gearSlots.at(static_cast<std::size_t>(m_nCurrentSlot)).Id != 0;
    case kIdPrint:
      return static_cast<bool>(GetWorkoutPrinter());
    default:
      return true;
  }
}

void CDailyWorkoutDlg::UpdateMenu(wxMenu& menu) const {
  for (wxMenuItem* item : menu.GetMenuItems())
    if (!item->IsSeparator()) item->Enable(IsCommandEnabled(item->GetId()));
}

// --- Activity -------------------------------------------------------------------------

void CDailyWorkoutDlg::OnChooseActivity() {
  CWorkout& w = m_model.workout;
  CChooseActivityDlg dlg(w.Date, m_pDoc, this);
  dlg.m_nActivity = w.Activity;
  if (dlg.ShowModal() == IDCANCEL) return;
  const std::int16_t chosen = dlg.m_nActivity;
  // Without a new choice nothing is touched, so an energy already in the record is not recomputed.
  if (chosen == 0 || chosen == w.Activity) return;
  const bool strength = m_model.IsStrength();
  // A workout keeps its kind: a strength workout takes strength activities and an aerobic one
  // takes the others. The message asks for the kind the workout has, not the kind just picked.
  if ((m_pDoc->IsStrengthTrainingActivity(chosen) != FALSE) != strength) {
    UiMessageBox(LoadResString(strength ? kStrChooseStrength : kStrChooseAerobic), MB_OK | MB_ICONEXCLAMATION, "",
                 this);
    return;
  }
  w.Activity = chosen;
  m_pGeneral->SetActivityName(ToWx(m_pDoc->GetActivityName(chosen)));
  // Custom activities have negative numbers, and OnEditActivity accepts no others. The layout
  // follows because the button may have appeared or gone.
  m_pGeneral->m_wndEditActivity->Show(chosen < 0);
  m_pGeneral->Layout();
  RecomputeEnergy(GetShownDuration());
}

void CDailyWorkoutDlg::OnEditActivity() {
  CWorkout& w = m_model.workout;
  // A custom activity is the negated id of its typed name: -12 in the workout is record 12. Zero
  // and positive numbers have no such record to edit.
  if (w.Activity >= 0) return;
  CTypedName activity(kTypeActivity);
  {
    // The inner block ends the record set's life before the edit dialog opens and before the
    // update below is written.
    CTypedNameRS names(m_pDoc->m_Database);
    if (!names.FindExactTypedName(static_cast<WORD>(-w.Activity), kTypeActivity, activity)) return;
  }
  // The stored form: Name_Data the icon and colour, the low 16 bits of
  // Name_Data_Ex the energy factor x 10.
  SActivityEditFields fields;
  fields.document = m_pDoc;
  fields.name = activity.Name;
  fields.flags = activity.Name_Flags;
  fields.iconColor = static_cast<COLORREF>(activity.Name_Data);
  fields.typedNameId = static_cast<std::int16_t>(activity.Id);
  // The low half holds tenths: 85 becomes a factor of 8.5. The high half is masked off here and
  // carried over when the value is written back.
  fields.energyFactor = static_cast<float>(static_cast<DWORD>(activity.Name_Data_Ex) & 0xFFFF) / 10.0f;
  if (m_calls.editActivity(this, fields) != IDOK) return;
  activity.Name = fields.name;
  // Bit 0 alone comes from the dialog; the record's other flags are kept.
  activity.Name_Flags = (activity.Name_Flags & ~DWORD{1}) | (fields.flags & 1);
  activity.Name_Data = static_cast<LONG>(fields.iconColor);
  // Clamped before the cast, since the factor has just 16 bits: 8.5 is stored as 85, while 7000
  // would be 70000 and is held at 65535. Anything finer than a tenth is cut off.
  const DWORD factor = static_cast<DWORD>(std::clamp(fields.energyFactor * 10.0f, 0.0f, 65535.0f)) & 0xFFFF;
  activity.Name_Data_Ex = static_cast<LONG>((static_cast<DWORD>(activity.Name_Data_Ex) & 0xFFFF0000u) | factor);
  if (!m_pDoc->m_Database.StampAndUpdateTypedName(activity, kMaskActivity)) {
    UiMessageBox(LoadResString(248), MB_OK | MB_ICONERROR, "", this);
    return;
  }
  // The page shows the new name after the update has succeeded; a failed one returns above and
  // leaves the old name standing.
  m_pGeneral->SetActivityName(ToWx(activity.Name));
}

// --- Places and courses ---------------------------------------------------------------

void CDailyWorkoutDlg::OnPlaceOrCourseMenu(int buttonId) {
  const bool place = buttonId == G::kIdLocation;
  const int first = place ? kCmdAddPlace : kCmdAddCourse;
  wxMenu menu;
  menu.Append(first, "Add");
  menu.Append(first + 1, "Edit");
  menu.Append(first + 2, "Delete");
  UpdateMenu(menu);
  m_showMenu(menu, m_pGeneral->FindWindow(buttonId));
}

void CDailyWorkoutDlg::OnNamedItemCommand(int id) {
  const bool place = id <= kCmdDeletePlace;
  const int action = id - (place ? kCmdAddPlace : kCmdAddCourse);  // 0 add, 1 edit, 2 delete
  CCachedComboBox* combo = place ? m_pGeneral->m_wndPlace : m_pGeneral->m_wndCourse;
  const int index = combo->GetSelection();
  const LPARAM itemId = index == wxNOT_FOUND ? 0 : GetComboItemData(*combo, static_cast<unsigned>(index));
  // Edit and Delete need a stored item; Add works without a selection.
  if (action != 0 && itemId == 0) return;
  if (action == 2) {
    const std::string text = Format(place ? "Are you sure you want to delete the location \"%s\"?"
                                          : "Are you sure you want to delete the course \"%s\"?",
                                    FromWx(combo->GetString(static_cast<unsigned>(index))));
    if (UiMessageBox(text, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "", this) != IDYES) return;
    m_pDoc->m_Database.DeleteTypedName(static_cast<WORD>(itemId));
    combo->Delete(static_cast<unsigned>(index));
    return;
  }
  // Id 0 tells the dialog that there is no record yet.
  const WORD editId = action == 0 ? 0 : static_cast<WORD>(itemId);
  std::unique_ptr<CTypedNameDlg> dlg;
  if (place)
    dlg = std::make_unique<CTypedNameDlg>(CTypedNameDlg::IDD, kTypePlace, editId, m_pDoc, this);
  else
    dlg = std::make_unique<CTypedNameCourseDlg>(m_pDoc, editId, this);
  dlg->SetTitle(action == 0 ? (place ? "Add Location" : "Add Course") : (place ? "Edit Location" : "Edit Course"));
  if (dlg->ShowModal() != IDOK) return;
  // An edited name may sort elsewhere, so the old entry is removed and the item inserted anew. The
  // old index is of no use after this; the one returned by the insertion is used instead.
  if (action == 1) combo->Delete(static_cast<unsigned>(index));
  const int inserted = combo->InsertSortedString(dlg->m_typedName.Name);
  if (inserted == wxNOT_FOUND) return;
  // The record's id goes with the entry, because later Edit and Delete commands find the record
  // through it.
  SetComboItemData(*combo, static_cast<unsigned>(inserted), dlg->m_typedName.Id);
  // Chosen by a command: the course's distance is not taken over.
  combo->SetSelection(inserted);
}

// --- Calculators ----------------------------------------------------------------------

void CDailyWorkoutDlg::OnShowZone() { m_calls.trainingZones(this, m_pDoc); }

void CDailyWorkoutDlg::OnCalculator() {
  // Takes the typed fields into the record first. The UpdateData(false) at the end refills the
  // page from the record and would otherwise overwrite edits not yet taken over.
  UpdateData(true);
  CPctCalculatorDlg dlg(this);
  dlg.m_nTotalSeconds = GetShownDuration();
  if (dlg.ShowModal() != IDOK) return;
  m_model.workout.Pct = static_cast<float>(CPctCalculatorDlg::ComputePercent(dlg.m_nZoneSeconds, dlg.m_nTotalSeconds));
  UpdateData(false);
}

// --- Printing and export ------------------------------------------------------------------

void CDailyWorkoutDlg::OnPrint() {
  const WorkoutPrinter& printer = GetWorkoutPrinter();
  if (!printer) return;
  // A failed check does not stop the print: the record is printed as edited.
  UpdateData(true);
  const std::vector<CWorkoutSet> sets = GetSets();
  // A workout without sets passes null, not an empty list. The list is a local, so the pointer
  // holds just for the length of this call.
  printer(this, *m_pDoc, m_model.workout, sets.empty() ? nullptr : &sets);
}

void CDailyWorkoutDlg::OnExport() {
  UpdateData(true);
  const CWorkout& w = m_model.workout;
  // Both 0 and -1 count as no activity chosen; other negative numbers are custom activities and
  // can be exported.
  if (w.Activity == -1 || w.Activity == 0) {
    UiMessageBox(kSelectActivity, MB_OK | MB_ICONEXCLAMATION, "", this);
    return;
  }
  const int result = m_calls.exportRoutine(*m_pDoc, w, this, GetSets());
  // A result of 0 shows no message: neither success nor failure is reported.
  if (result > 0)
    UiMessageBox(LoadResString(kStrExported), MB_OK | MB_ICONINFORMATION, "", this);
  else if (result < 0)
    UiMessageBox(LoadResString(kStrNotExported), MB_OK | MB_ICONERROR, "", this);
}

// --- Gear rows ------------------------------------------------------------------------------

std::int16_t& CDailyWorkoutDlg::GearIdOf(int slot) {
  CWorkout& w = m_model.workout;
  switch (slot) {
    case 0: return w.Gear_ID_1;
    case 1: return w.Gear_ID_2;
    case 2: return w.Gear_ID_3;
    default: return w.Gear_ID_4;
  }
}

void CDailyWorkoutDlg::InitGearRows() {
  CTypedNameRS names(m_pDoc->m_Database);
  for (int slot = 0; slot < 4; ++slot) {
    CTypedName& gear = m_gearSlots.at(static_cast<std::size_t>(slot));
    // Each slot starts blank and is filled if its gear is found with a blob of the expected size,
    // which the fixed offsets rely on. Otherwise the row shows as empty while the id in the
    // workout stays as it was.
    gear = CTypedName(kTypeGear);
    const std::int16_t id = GearIdOf(slot);
    CTypedName found(kTypeGear);
    if (id != 0 && names.FindExactTypedName(static_cast<WORD>(id), kTypeGear, found) &&
        found.Blob.size() == kGearDataSize)
      gear = found;
    m_pDetails->GetGearButton(slot)->Enable();
    m_pDetails->GetGearButton(slot)->SetToolTip("Edit Field");
  }
  UpdateGearSlots();
}

void CDailyWorkoutDlg::UpdateGearSlots() {
  for (int slot = 0; slot < 4; ++slot) {
    if (m_gearSlots.at(static_cast<std::size_t>(slot)).Id != 0) {
      UpdateGearSlot(slot);
    } else {
      m_pDetails->GetGearLabel(slot)->SetLabel(kEmptyRow);
      m_pDetails->GetGearUsage(slot)->SetLabel(wxString());
    }
  }
}

void CDailyWorkoutDlg::UpdateGearSlot(int slot) {
  CWorkout& w = m_model.workout;
  const CTypedName& gear = m_gearSlots.at(static_cast<std::size_t>(slot));
  // The usage follows the unit chosen, not yet stored.
  const std::int16_t unit = w.Distance_Unit;
  // The list's first entry stands for unit -1, so entry 0 gives -1 and entry 2 gives 1. A strength
  // workout keeps the unit in its record.
  if (!m_model.IsStrength() && m_pGeneral->m_wndDistanceUnit->GetSelection() != wxNOT_FOUND)
    w.Distance_Unit = static_cast<std::int16_t>(std::max(-1, m_pGeneral->m_wndDistanceUnit->GetSelection() - 1));
  m_pDetails->GetGearLabel(slot)->SetLabel(ToWx(gear.Name));
  float& usage = m_gearUsage.at(static_cast<std::size_t>(slot));
  std::string text = kCannotTrack;
  // The usage is written straight into m_gearUsage through the reference. If it cannot be
  // computed, the "Cannot be tracked" text set above remains.
  if (ComputeGearUsage(m_pDoc->m_Database, usage, gear, w.Date)) FormatGearUsageHtml(w, text, gear, usage);
  m_pDetails->GetGearUsage(slot)->SetLabel(ToWx(text));
  // The unit was borrowed for the formatting; restoring it keeps a mere redraw from changing the
  // record.
  w.Distance_Unit = unit;
  // A gear chosen once open may have a longer name: the page and the
  // dialog make room for it.
  if (IsShown()) {
    m_pDetails->Layout();
    GrowToItsContent();
  }
}

// Also leaves behind the state OnGearCommand needs: the slot the menu belongs to and the gears it
// offers. It must therefore run before a gear command is handled.
std::unique_ptr<wxMenu> CDailyWorkoutDlg::BuildGearMenu(int slot) {
  m_nCurrentSlot = slot;
  m_menuChoices.clear();
  const CWorkout& w = m_model.workout;
  {
    CTypedNameRS names(m_pDoc->m_Database);
    CTypedName gear(kTypeGear);
    for (BOOL more = names.FindFirstTypedNameByType(kTypeGear, "Name", gear); more;
         more = names.FindNextTypedName(gear)) {
      if ((gear.Name_Flags & kNameFlagInUse) == 0 || gear.Blob.size() != kGearDataSize) continue;
      // Leaves out gear whose start is later than the workout; a start at the very same time is
      // accepted.
      if (ReadU32(gear.Blob, kGearStartOffset) > TimeBits(w.Date)) continue;
      // A gear held in one of the four slots, this one included, is not offered again.
      const bool held = std::any_of(m_gearSlots.begin(), m_gearSlots.end(),
                                    [&](const CTypedName& s) { return s.Id != 0 && s.Id == gear.Id; });
      if (!held) m_menuChoices.push_back(gear);
    }
  }
  std::stable_sort(m_menuChoices.begin(), m_menuChoices.end(),
                   [](const CTypedName& a, const CTypedName& b) { return CompareTypedNamesByName(a, b) < 0; });
  auto menu = std::make_unique<wxMenu>();
  // Item i gets the id kCmdFirstGear + i, which OnGearCommand turns back into an index, so the
  // list must keep its order after this. Gears beyond kCmdLastGear are not shown, as their ids
  // would leave the bound range.
  for (std::size_t i = 0; i < m_menuChoices.size() && i <= kCmdLastGear - kCmdFirstGear; ++i)
    menu->Append(kCmdFirstGear + static_cast<int>(i), ToWx(m_menuChoices[i].Name));
  const CTypedName& held = m_gearSlots.at(static_cast<std::size_t>(slot));
  if (held.Id != 0) {
    if (!m_menuChoices.empty()) menu->AppendSeparator();
    menu->Append(kCmdClearGear, "Clear Field");
  }
  if (menu->GetMenuItemCount() > 0) menu->AppendSeparator();
  menu->Append(kCmdAddGear, "Add Gear");
  // With an empty slot the two items below have no name after the verb, and UpdateMenu disables
  // them.
  const std::string name = held.Id != 0 ? held.Name : std::string();
  menu->Append(kCmdEditGear, ToWx(Format("Edit %s", name)));
  menu->Append(kCmdDeleteGear, ToWx(Format("Delete %s", name)));
  UpdateMenu(*menu);
  return menu;
}

void CDailyWorkoutDlg::OnGearMenu(int buttonId) {
  // The button's position in the id list is the slot number, so both must keep the same order.
  const auto* row = std::find(D::kIdGearButton.begin(), D::kIdGearButton.end(), buttonId);
  if (row == D::kIdGearButton.end()) return;
  std::unique_ptr<wxMenu> menu = BuildGearMenu(static_cast<int>(row - D::kIdGearButton.begin()));
  m_showMenu(*menu, m_pDetails->GetGearButton(m_nCurrentSlot));
}

// The gear, its id in the workout and the row on the page change together here; setting one alone
// would let the display and the saved record drift apart.
void CDailyWorkoutDlg::PutGearInSlot(int slot, const CTypedName& gear) {
  m_gearSlots.at(static_cast<std::size_t>(slot)) = gear;
  GearIdOf(slot) = static_cast<std::int16_t>(gear.Id);
  UpdateGearSlot(slot);
}

void CDailyWorkoutDlg::ClearGearSlot(int slot) {
  CTypedName& gear = m_gearSlots.at(static_cast<std::size_t>(slot));
  // A usage cached at or after this workout included it: sum it again.
  if (gear.Id != 0 && gear.Blob.size() == kGearDataSize &&
      ReadU32(gear.Blob, kGearCacheTimeOffset) >= TimeBits(m_model.workout.Date)) {
    // For a workout at time 900, a total cached at 1000 is dropped and one cached at 800 stays.
    // The blob is stored before the slot is blanked below, as the gear's id is needed for the
    // update.
    WriteZeroU32(gear.Blob, kGearCacheTimeOffset);
    WriteZeroU32(gear.Blob, kGearCacheValueOffset);
    m_pDoc->m_Database.StampAndUpdateTypedName(gear, kMaskBlob);
  }
  gear = CTypedName(kTypeGear);
  GearIdOf(slot) = 0;
  m_gearUsage.at(static_cast<std::size_t>(slot)) = 0;
  m_pDetails->GetGearLabel(slot)->SetLabel(kEmptyRow);
  m_pDetails->GetGearUsage(slot)->SetLabel(wxString());
}

void CDailyWorkoutDlg::OnGearCommand(int id) {
  const int slot = m_nCurrentSlot;
  CTypedName& held = m_gearSlots.at(static_cast<std::size_t>(slot));
  if (id >= kCmdFirstGear && id <= kCmdLastGear) {
    const std::size_t n = static_cast<std::size_t>(id - kCmdFirstGear);
    if (n >= m_menuChoices.size()) return;
    // A copy, because the list it comes from is emptied on the next line.
    const CTypedName gear = m_menuChoices[n];
    m_menuChoices.clear();
    float usage = 0;
    // A trial run whose figure is not kept: PutGearInSlot computes the usage again for the row. If
    // the trial fails, the slot keeps the gear it had.
    if (ComputeGearUsage(m_pDoc->m_Database, usage, gear, m_model.workout.Date)) {
      PutGearInSlot(slot, gear);
    } else {
      UiMessageBox(kGearAfterWorkout, MB_OK | MB_ICONEXCLAMATION, "", this);
      m_pDetails->GetGearUsage(slot)->SetLabel(wxString());
    }
    return;
  }
  switch (id) {
    case kCmdAddGear:
    case kCmdEditGear: {
      if (id == kCmdEditGear && held.Id == 0) return;
      std::unique_ptr<CTrackableGearDlg> dlg = id == kCmdAddGear
                                                   ? std::make_unique<CTrackableGearDlg>(m_pDoc, this)
                                                   : std::make_unique<CTrackableGearDlg>(m_pDoc, held, this);
      if (dlg->ShowModal() != IDOK) return;
      // Serves both commands: a new gear takes the slot, and an edited one replaces the slot's
      // older copy so that name and usage are shown afresh.
      PutGearInSlot(slot, dlg->m_gear);
      break;
    }
    case kCmdDeleteGear:
      if (held.Id == 0) return;
      if (UiMessageBox(Format(LoadResString(IDS_CONFIRM_DELETE_NAMED).c_str(), held.Name),
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "", this) == IDNO)
        return;
      // The record is deleted first because held refers to the slot itself, and ClearGearSlot
      // resets its id.
      m_pDoc->m_Database.DeleteTypedName(held.Id);
      ClearGearSlot(slot);
      break;
    case kCmdClearGear:
      ClearGearSlot(slot);
      break;
    default:
      break;
  }
}

// The workout editor's commands on a diary the test makes: the gear rows and
// their menu, the set list's commands, the place menu, the activity, the
// calculator, printing and export, the custom-field rows on OK, and the
// attached files with their actions.
#include <gtest/gtest.h>

#include <wx/menu.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "controls/ButtonEx.h"
#include "controls/CachedComboBox.h"
#include "controls/HtmlStatic.h"
#include "core/records/ByteStream.h"
#include "core/db/TypedNameRS.h"
#include "core/gui/ControlHelpers.h"
#include "platform/Clipboard.h"
#include "platform/Launcher.h"
#include "platform/gui/WxText.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TimeFieldInput.h"
#include "tests/workouts/GearsFixture.h"
#include "workouts/CustomFieldRows.h"
#include "workouts/TrackableGearDlg.h"
#include "workouts/activity/ChooseActivityDlg.h"
#include "workouts/editor/DailyWorkoutDlg.h"
#include "workouts/editor/FilesListCtrl.h"
#include "workouts/editor/PctCalculatorDlg.h"
#include "workouts/editor/WorkoutDetailsDlg.h"
#include "workouts/editor/WorkoutGeneralDlg.h"
#include "workouts/editor/WorkoutSetList.h"
#include "workouts/items/gui/TypedNameDlg.h"
#include "workouts/tracking/WorkoutChartDlg.h"

namespace {

using G = CWorkoutGeneralDlg;
// Activity numbers as a workout stores them. Workout() sets bit 0x01 of Workout_Data for 8 and not
// for 4, and a workout of 4 refuses a change to 8.
constexpr std::int16_t kRunning = 4;
constexpr std::int16_t kStrength = 8;

// Runs the editor without user input: Open() shows it non-modally and replaces its menu display,
// while message boxes take their answers from a queue that must be filled before the command runs.
// Tests call command handlers directly, then compare the dialog's record, its controls, the
// database row from Read() and the box texts from Messages().
class EditorCommands : public GearsTest {
 protected:
  // The settings are made after the base set-up, so nothing it does to the profile can override
  // them, and the expected texts and times rest on known values.
  void SetUp() override {
    GearsTest::SetUp();
    g_currentProfile.UseEmoticons = 0;
    g_currentProfile.UseSeconds = 1;
    g_currentProfile.Use2DecWithDist = 0;
    g_currentProfile.Weight = 70;
  }
  // The printer and the launch hook outlive the dialog, and the tests register lambdas that hold
  // references to their local variables. Both are reset here so that nothing can call into a
  // finished test. The dialog goes first, while the document it points to still exists.
  void TearDown() override {
    if (dlg_) dlg_->Destroy();
    wxYield();
    RegisterWorkoutPrinter(nullptr);
    SetLaunchHookForTest(nullptr);
    GearsTest::TearDown();
  }
  // Builds a record for the current profile without storing it. The 45 minutes matter to the
  // calculator test, which expects them as the prefilled total.
  CWorkout Workout(std::int16_t activity, const CTime& date) {
    CWorkout w;
    w.ProfileId = static_cast<std::int16_t>(g_currentProfileId);
    w.Date = date;
    w.Activity = activity;
    if (activity == kStrength) w.Workout_Data |= 0x01;
    w.Duration = CTimeSpan(0, 0, 45, 0);
    return w;
  }
  // Call it once per test: dlg_ is overwritten without destroying an earlier dialog, and
  // TearDown() destroys just the last one.
  CDailyWorkoutDlg* Open(const CWorkout& workout) {
    dlg_ = new CDailyWorkoutDlg(workout, FALSE, nullptr, &doc());
    // Menus are read, never shown.
    dlg_->m_showMenu = [this](wxMenu& menu, wxWindow*) { shownMenus_.push_back(menu.GetMenuItemCount()); };
    dlg_->Show();
    PumpIdle();
    return dlg_;
  }
  // Hands over the texts and empties the record, so each comparison covers the boxes since the
  // previous call. Answers still queued are left alone.
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& box : ui().boxes) texts.push_back(box.text);
    ui().boxes.clear();
    return texts;
  }
  // Lists the labels without mnemonics or accelerators, with "-" for a separator. With
  // enabledOnly, disabled items are left out but separators stay.
  static std::vector<std::string> Items(wxMenu& menu, bool enabledOnly = false) {
    std::vector<std::string> texts;
    for (wxMenuItem* item : menu.GetMenuItems())
      if (!enabledOnly || item->IsSeparator() || item->IsEnabled())
        texts.push_back(item->IsSeparator() ? "-" : FromWx(item->GetItemLabelText()));
    return texts;
  }
  // Answers the next n message boxes with OK.
  void Ok(int n = 1) {
    for (int i = 0; i < n; ++i) ui().QueueAnswer(IDOK);
  }
  // Reads from the database and not from the dialog, which proves that a change was stored. A
  // missing record fails the test but does not stop it, and the caller then gets whatever the row
  // holds.
  CTypedName Read(WORD id, WORD type) {
    CTypedName row(type);
    CTypedNameRS names(db());
    EXPECT_TRUE(names.FindExactTypedName(id, type, row));
    return row;
  }

  CDailyWorkoutDlg* dlg_ = nullptr;
  // One entry per menu the dialog wanted to show: its number of items, separators and disabled
  // items included.
  std::vector<std::size_t> shownMenus_;
};

TEST_F(EditorCommands, GearRowsShowUsageAndTheMenuOffersOnlyFreeGearsStartedBefore) {
  const CTime workoutDay(2024, 5, 8, 7, 15, 0);
  const CTypedName shoes = StoreGear("Trail shoes", false, 5, 0, CTime(2024, 5, 1, 0, 0, 0));
  const CTypedName bike = StoreGear("bike", false, 0, 0, CTime(2024, 4, 1, 0, 0, 0));
  // Starts the day after the workout, so the row that holds it shows "Cannot be tracked" in place
  // of a usage.
  const CTypedName late = StoreGear("Late gear", false, 0, 0, CTime(2024, 5, 9, 0, 0, 0));
  StoreGear("Retired", false, 0, 0, CTime(2024, 4, 1, 0, 0, 0), 0);
  CWorkout w = Workout(kRunning, workoutDay);
  w.Gear_ID_1 = static_cast<std::int16_t>(shoes.Id);
  // An id without a record shows as an empty row, yet the id itself stays in the workout until
  // another gear is put into that row.
  w.Gear_ID_2 = 999;  // no such gear
  w.Gear_ID_3 = static_cast<std::int16_t>(late.Id);
  auto* dlg = Open(w);
  CWorkoutDetailsDlg* page = dlg->GetDetailsPage();
  EXPECT_EQ("Trail shoes", FromWx(page->GetGearLabel(0)->GetLabel()));
  const std::string usage = FromWx(page->GetGearUsage(0)->GetLabel());
  EXPECT_NE(std::string::npos, usage.find("5")) << usage;
  EXPECT_EQ("<...>", FromWx(page->GetGearLabel(1)->GetLabel()));
  EXPECT_EQ("<i><font color=\"gray\">Cannot be tracked</font></i>", FromWx(page->GetGearUsage(2)->GetLabel()));
  EXPECT_TRUE(page->GetGearButton(0)->IsEnabled());

  // Row 3's menu: only the in-use gear no row holds and started by the
  // workout's day, by name; an empty row cannot be edited or deleted.
  std::unique_ptr<wxMenu> menu = dlg->BuildGearMenu(3);
  // Rows count from 0, so this is the fourth row, kept in Gear_ID_4. "Edit " and "Delete " end in
  // a blank because there is no gear name to add.
  EXPECT_EQ((std::vector<std::string>{"bike", "-", "Add Gear", "Edit ", "Delete "}), Items(*menu));
  EXPECT_EQ((std::vector<std::string>{"bike", "-", "Add Gear"}), Items(*menu, true));
  // The command carries no row number: it acts on the row whose menu was built last.
  // BuildGearMenu() therefore has to come before each OnGearCommand().
  dlg->OnGearCommand(CDailyWorkoutDlg::kCmdFirstGear);
  EXPECT_EQ("bike", FromWx(page->GetGearLabel(3)->GetLabel()));
  menu = dlg->BuildGearMenu(3);
  // With bike in this row no free gear is left to offer, so the menu starts at Clear Field without
  // a separator before it.
  EXPECT_EQ((std::vector<std::string>{"Clear Field", "-", "Add Gear", "Edit bike", "Delete bike"}), Items(*menu));

  // The distance typed changes the usage shown.
  dlg->GetGeneralPage()->m_wndDistanceUnit->SetSelection(1);
  // SetValue() sends a text event, which ChangeValue() would not, so the usage is refreshed as if
  // the user had typed. The unit is chosen first because the distance is read in it.
  dlg->GetGeneralPage()->m_wndDistance->SetValue("12");
  EXPECT_NE(usage, FromWx(page->GetGearUsage(0)->GetLabel()));

  // Clear Field resets a usage cache of the workout's day or later, and only
  // that; the missing gear's id stays until its row changes.
  dlg->BuildGearMenu(3);
  dlg->OnGearCommand(CDailyWorkoutDlg::kCmdClearGear);
  EXPECT_EQ("<...>", FromWx(page->GetGearLabel(3)->GetLabel()));
  EXPECT_EQ(0, dlg->GetWorkout().Gear_ID_4);
  // Two cache times: the workout's own time, which clearing must reset to 0, and the day before,
  // which must survive together with its usage of 42.
  for (const CTime& cacheDay : {workoutDay, CTime(2024, 5, 7, 0, 0, 0)}) {
    SCOPED_TRACE(cacheDay.GetDay());
    CTypedName cached = Read(bike.Id, kTypeGear);
    SGEARDATA data;
    ASSERT_TRUE(data.Unpack(cached.Blob.data(), cached.Blob.size()));
    data.CacheTime = static_cast<std::uint32_t>(cacheDay.GetTime());
    data.CachedUsage = 42;
    cached.Blob = BLOBEX(data.Pack());
    // The cache is written straight to the database, behind the open dialog. The gear is then put
    // into the row and cleared again, which has to work on the stored data.
    ASSERT_TRUE(db().StampAndUpdateTypedName(cached, 0x100));
    dlg->BuildGearMenu(3);
    // Bike is the one free gear again after the previous clearing, so the first entry is bike in
    // both rounds.
    dlg->OnGearCommand(CDailyWorkoutDlg::kCmdFirstGear);
    dlg->BuildGearMenu(3);
    dlg->OnGearCommand(CDailyWorkoutDlg::kCmdClearGear);
    SGEARDATA stored;
    const CTypedName after = Read(bike.Id, kTypeGear);
    ASSERT_TRUE(stored.Unpack(after.Blob.data(), after.Blob.size()));
    EXPECT_EQ(cacheDay == workoutDay ? 0u : data.CacheTime, stored.CacheTime);
    EXPECT_FLOAT_EQ(cacheDay == workoutDay ? 0.0f : 42.0f, stored.CachedUsage);
  }
  EXPECT_EQ(999, dlg->GetWorkout().Gear_ID_2);

  // Delete asks, then takes the gear out of use and clears the row.
  dlg->BuildGearMenu(0);
  ui().QueueAnswer(IDYES);
  dlg->OnGearCommand(CDailyWorkoutDlg::kCmdDeleteGear);
  EXPECT_EQ((std::vector<std::string>{"Are you sure you want to delete \"Trail shoes\"?"}), Messages());
  // The record can still be read after the deletion; what goes is its in-use bit.
  EXPECT_EQ(0u, Read(shoes.Id, kTypeGear).Name_Flags & kNameFlagInUse);
  EXPECT_EQ(0, dlg->GetWorkout().Gear_ID_1);

  // Add Gear puts the stored gear into the row.
  {
    // Answers the modal dialog in place of a user while this block lasts. A dialog of another type
    // gets wxID_NONE, and the gear dialog's own return code is passed on, so a refused OK would
    // not count as a success.
    CAnswerDialogs answer([](wxDialog* dialog) {
      auto* gear = dynamic_cast<CTrackableGearDlg*>(dialog);
      if (!gear) return static_cast<int>(wxID_NONE);
      gear->Show();
      gear->m_wndName->SetValue("Rain jacket");
      gear->OnOK();
      gear->Hide();
      return gear->GetReturnCode();
    });
    dlg->BuildGearMenu(1);
    dlg->OnGearCommand(CDailyWorkoutDlg::kCmdAddGear);
  }
  EXPECT_EQ("Rain jacket", FromWx(page->GetGearLabel(1)->GetLabel()));
  EXPECT_NE(0, dlg->GetWorkout().Gear_ID_2);
  // The stored gear's id replaces the missing 999, which had survived the commands on the other
  // rows.
  EXPECT_NE(999, dlg->GetWorkout().Gear_ID_2);
}

TEST_F(EditorCommands, SetListCommandsFollowTheUpdateRules) {
  const std::int16_t bench = StoreItem(kTypeExercise, "Bench press");
  const std::int16_t squat = StoreItem(kTypeExercise, "Squat");
  auto* dlg = Open(Workout(kStrength, CTime(2024, 5, 8, 7, 15, 0)));
  CWorkoutDetailsDlg* page = dlg->GetDetailsPage();
  CWorkoutSetList* list = page->GetCurrentList();
  // The same exercise stands first and last with another between them, so the chart checks can
  // tell sets chosen by exercise from sets chosen by position.
  for (std::int16_t id : {bench, squat, bench}) {
    auto* set = new CWorkoutSet;
    set->ID = id;
    set->Sets = 1;
    // The list is given the raw pointer, and the test does not delete the set.
    list->AppendSet(set);
  }
  // Reads the exercises in list order at each call, so one comparison covers both the content and
  // the order.
  auto ids = [&] {
    std::vector<int> out;
    for (int i = 0; i < list->GetSetCount(); ++i) out.push_back(list->GetSet(i)->ID);
    return out;
  };
  list->SelectRow(0);
  EXPECT_FALSE(page->IsSetCommandEnabled(kCmdMoveSetUp));
  EXPECT_TRUE(page->IsSetCommandEnabled(kCmdMoveSetDown));
  list->SelectRow(2);
  EXPECT_TRUE(page->IsSetCommandEnabled(kCmdMoveSetUp));
  EXPECT_FALSE(page->IsSetCommandEnabled(kCmdMoveSetDown));
  // Three sets fill rows 0 to 2; the row after them adds a new set and is not one itself, so
  // commands that need a set are off.
  list->SelectRow(3);  // "Add"
  for (int id : {kCmdChartSet, kCmdCutSet, kCmdCopySet, kCmdDeleteSet, kCmdMoveSetUp, kCmdMoveSetDown})
    EXPECT_FALSE(page->IsSetCommandEnabled(id)) << id;

  // Scratch flips the bit; a scratched set is left out of the chart.
  list->SelectRow(0);
  page->OnSetCommand(kCmdScratchSet);
  // Bit 0 of Field_Int_2 marks a scratched set; such a set cannot be edited until it is
  // unscratched.
  EXPECT_EQ(1, list->GetSet(0)->Field_Int_2 & 1);
  EXPECT_FALSE(page->IsSetCommandEnabled(kCmdEditSet));
  std::vector<CWorkoutSet> charted;
  // Takes the chart's templates and returns without running the dialog.
  page->m_runChartDlg = [&](wxDialog& chart) {
    charted = static_cast<CWorkoutChartDlg&>(chart).m_templates;
    return static_cast<int>(IDCANCEL);
  };
  list->SelectRow(2);
  page->OnSetCommand(kCmdChartSet);
  // Charting the last bench set gathers the sets of that exercise. Row 0 is scratched, so one
  // remains; once it is unscratched there are two, and the squat set is not counted in either
  // case.
  EXPECT_EQ(1u, charted.size());
  list->SelectRow(0);
  page->OnSetCommand(kCmdUnscratchSet);
  list->SelectRow(2);
  page->OnSetCommand(kCmdChartSet);
  EXPECT_EQ(2u, charted.size());

  // Move, cut, paste (above "Add"), delete without a question.
  page->OnSetCommand(kCmdMoveSetUp);
  // The bench set in row 2 changes places with the squat above it, so bench, squat, bench becomes
  // bench, bench, squat.
  EXPECT_EQ((std::vector<int>{bench, bench, squat}), ids());
  list->SelectRow(2);
  page->OnSetCommand(kCmdCutSet);
  EXPECT_EQ((std::vector<int>{bench, bench}), ids());
  EXPECT_TRUE(page->IsSetCommandEnabled(kCmdPasteSet));
  // The first row is selected on purpose: the pasted squat must still land at the end and not at
  // the selection.
  list->SelectRow(0);
  page->OnSetCommand(kCmdPasteSet);
  EXPECT_EQ((std::vector<int>{bench, bench, squat}), ids());
  list->SelectRow(1);
  page->OnSetCommand(kCmdDeleteSet);
  EXPECT_EQ((std::vector<int>{bench, squat}), ids());
  EXPECT_TRUE(Messages().empty());

  // A set whose exercise is gone cannot be charted.
  auto* lost = new CWorkoutSet;
  lost->ID = 777;
  // AppendSet() returns the new set's row, which is selected so that the chart command works on
  // it.
  list->SelectRow(list->AppendSet(lost));
  Ok();
  page->OnSetCommand(kCmdChartSet);
  EXPECT_EQ((std::vector<std::string>{
                "This exercise cannot be charted. Please review it prior to charting it."}),
            Messages());

  // Erase asks; No keeps the sets, Yes leaves only "Add".
  ui().QueueAnswer(IDNO);
  page->OnErase();
  // The three sets are bench, squat and the one whose exercise is missing.
  EXPECT_EQ(3, list->GetSetCount());
  ui().QueueAnswer(IDYES);
  page->OnErase();
  EXPECT_EQ((std::vector<std::string>{"Do you want to delete all the entries?",
                                      "Do you want to delete all the entries?"}),
            Messages());
  EXPECT_EQ(0, list->GetSetCount());
  // The row for adding a set remains, so the list has one more row than it has sets.
  EXPECT_EQ(1, list->GetItemCount());
}

TEST_F(EditorCommands, PlaceMenuAddsEditsAndDeletesTheNamedItem) {
  auto* dlg = Open(Workout(kStrength, CTime(2024, 5, 8, 7, 15, 0)));
  CCachedComboBox* places = dlg->GetGeneralPage()->m_wndPlace;
  // Without a selected place there is nothing to edit or delete, so those two commands must be
  // off.
  places->SetSelection(wxNOT_FOUND);
  EXPECT_FALSE(dlg->IsCommandEnabled(CDailyWorkoutDlg::kCmdEditPlace));
  EXPECT_FALSE(dlg->IsCommandEnabled(CDailyWorkoutDlg::kCmdDeletePlace));
  dlg->OnPlaceOrCourseMenu(G::kIdLocation);
  EXPECT_EQ(std::vector<std::size_t>{3}, shownMenus_);
  std::vector<std::string> captions;
  // Makes a handler that notes the editor's title, types the name and presses OK. The titles
  // gather in one vector, so the later comparison checks their order too.
  auto answerName = [&](const char* name) {
    return [&captions, name](wxDialog* dialog) {
      auto* editor = dynamic_cast<CTypedNameDlg*>(dialog);
      if (!editor) return static_cast<int>(wxID_NONE);
      captions.push_back(FromWx(editor->GetTitle()));
      editor->Show();
      editor->m_wndName->SetValue(name);
      editor->OnOK();
      editor->Hide();
      return editor->GetReturnCode();
    };
  };
  {
    CAnswerDialogs answer(answerName("Gym"));
    dlg->OnNamedItemCommand(CDailyWorkoutDlg::kCmdAddPlace);
  }
  // An assertion, since the next lines convert the selection to unsigned and wxNOT_FOUND is -1.
  ASSERT_NE(wxNOT_FOUND, places->GetSelection());
  EXPECT_EQ("Gym", FromWx(places->GetString(static_cast<unsigned>(places->GetSelection()))));
  // The combo box keeps the record's id as item data, which leads from the shown name to the
  // stored row.
  const auto id = static_cast<WORD>(GetComboItemData(*places, static_cast<unsigned>(places->GetSelection())));
  EXPECT_EQ("Gym", Read(id, 5).Name);
  EXPECT_TRUE(dlg->IsCommandEnabled(CDailyWorkoutDlg::kCmdEditPlace));
  {
    CAnswerDialogs answer(answerName("Home gym"));
    dlg->OnNamedItemCommand(CDailyWorkoutDlg::kCmdEditPlace);
  }
  EXPECT_EQ((std::vector<std::string>{"Add Location", "Edit Location"}), captions);
  EXPECT_EQ("Home gym", FromWx(places->GetString(static_cast<unsigned>(places->GetSelection()))));
  // FindString() compares whole entries, so "Home gym" does not match "Gym". The renamed place
  // must have replaced the old entry and not joined it.
  EXPECT_EQ(wxNOT_FOUND, places->FindString("Gym"));
  ui().QueueAnswer(IDYES);
  dlg->OnNamedItemCommand(CDailyWorkoutDlg::kCmdDeletePlace);
  EXPECT_EQ((std::vector<std::string>{"Are you sure you want to delete the location \"Home gym\"?"}), Messages());
  EXPECT_EQ(wxNOT_FOUND, places->FindString("Home gym"));
  // As with gears, deletion clears the in-use bit and keeps the record, while the combo box drops
  // the name.
  EXPECT_EQ(0u, Read(id, 5).Name_Flags & kNameFlagInUse);
}

TEST_F(EditorCommands, ActivityChoiceKeepsTheKindAndEditStoresTheActivityForm) {
  CTypedName walking(kTypeActivity);
  walking.Name = "Nordic walking";
  walking.Name_Data = 0x04FF00;
  // The low 16 bits hold the energy factor times ten: 4762 is the 476.2 the edit form must show.
  // The upper half is a separate value that editing has to leave alone.
  walking.Name_Data_Ex = 0x00070000 | 4762;
  ASSERT_TRUE(doc().AddNewTypedName(walking));
  // A workout refers to a user-defined activity by its negated record id; the built-in ones above
  // are positive.
  const auto custom = static_cast<std::int16_t>(-static_cast<int>(walking.Id));
  auto* dlg = Open(Workout(kRunning, CTime(2024, 5, 8, 7, 15, 0)));
  // Sets the chooser's result and reports OK without showing it, so the checks that follow are
  // those of OnChooseActivity().
  auto choose = [&](std::int16_t activity) {
    CAnswerDialogs answer([activity](wxDialog* dialog) {
      auto* chooser = dynamic_cast<CChooseActivityDlg*>(dialog);
      if (!chooser) return static_cast<int>(wxID_NONE);
      chooser->m_nActivity = activity;
      return static_cast<int>(IDOK);
    });
    dlg->OnChooseActivity();
  };
  Ok();
  choose(kStrength);
  EXPECT_EQ((std::vector<std::string>{"Please choose an aerobic activity."}), Messages());
  // A refused choice must leave the workout as it was. The queued OK above closes the message.
  EXPECT_EQ(kRunning, dlg->GetWorkout().Activity);
  choose(custom);
  EXPECT_EQ(custom, dlg->GetWorkout().Activity);
  EXPECT_EQ("Nordic walking", FromWx(dlg->GetGeneralPage()->m_wndActivityName->GetLabel()));
  EXPECT_TRUE(dlg->GetGeneralPage()->m_wndEditActivity->IsShown());

  SActivityEditFields seen;
  // Copies the fields before changing them, so one call checks both what the form is given and
  // what is stored afterwards.
  dlg->m_calls.editActivity = [&](wxWindow*, SActivityEditFields& fields) {
    seen = fields;
    fields.name = "Nordic walking fast";
    fields.flags |= 1;
    fields.energyFactor = 500.0f;
    return static_cast<int>(IDOK);
  };
  dlg->OnEditActivity();
  EXPECT_EQ("Nordic walking", seen.name);
  EXPECT_EQ(0x04FF00u, seen.iconColor);
  EXPECT_FLOAT_EQ(476.2f, seen.energyFactor);
  const CTypedName stored = Read(walking.Id, kTypeActivity);
  EXPECT_EQ("Nordic walking fast", stored.Name);
  EXPECT_EQ(0x04FF00, stored.Name_Data);
  // The factor 500.0 is stored as 5000 in the low half, with 0x0007 still in the upper half.
  EXPECT_EQ(0x00070000 | 5000, stored.Name_Data_Ex);
  EXPECT_EQ(1u, stored.Name_Flags & 1);
  // Bit 0 was set on the activity's record by the edit; the open workout's own bit must not follow
  // it.
  EXPECT_EQ(0u, dlg->GetWorkout().Workout_Data & 1);  // the workout keeps its kind
  EXPECT_EQ("Nordic walking fast", FromWx(dlg->GetGeneralPage()->m_wndActivityName->GetLabel()));
}

TEST_F(EditorCommands, CalculatorZonesPrintAndExport) {
  const struct {
    std::int64_t zone, total;
    int percent;
  } cases[] = {{1200, 3600, 33}, {1200, 0, 0}, {2700, 2700, 100}, {1, 200, 1}};
  for (const auto& c : cases) EXPECT_EQ(c.percent, CPctCalculatorDlg::ComputePercent(c.zone, c.total));

  auto* dlg = Open(Workout(kRunning, CTime(2024, 5, 8, 7, 15, 0)));
  {
    CAnswerDialogs answer([](wxDialog* dialog) {
      auto* calc = dynamic_cast<CPctCalculatorDlg*>(dialog);
      if (!calc) return static_cast<int>(wxID_NONE);
      calc->Show();
      // The total comes from the workout's duration of 45 minutes.
      EXPECT_EQ("0:45:00", calc->m_wndTotal->GetText());
      TypeIntoTimeField(calc->m_wndZone, "0:50:00");
      // At 50 of 45 minutes the calculator shows the message that takes the one queued OK, and it
      // stays open so that the second time can be entered.
      calc->OnClose();  // longer than the total: refused
      TypeIntoTimeField(calc->m_wndZone, "0:20:00");
      calc->OnClose();
      calc->Hide();
      return calc->GetReturnCode();
    });
    Ok();
    dlg->OnCalculator();
  }
  EXPECT_EQ((std::vector<std::string>{
                "The time spent in the training zone must be less or equal to the total time."}),
            Messages());
  // 20 of 45 minutes is 44.4 percent, rounded to 44.
  EXPECT_FLOAT_EQ(44.0f, dlg->GetWorkout().Pct);

  int zones = 0;
  dlg->m_calls.trainingZones = [&](wxWindow*, CZynDoc* document) {
    EXPECT_EQ(&doc(), document);
    ++zones;
    return static_cast<int>(IDCANCEL);
  };
  dlg->OnShowZone();
  EXPECT_EQ(1, zones);

  // Print: disabled without a printer; with one, the record as edited and
  // the sets only when there are any. (The program registers the views'
  // printer as it starts.)
  RegisterWorkoutPrinter(nullptr);
  EXPECT_FALSE(dlg->IsCommandEnabled(CDailyWorkoutDlg::kIdPrint));
  std::vector<std::pair<float, bool>> printed;
  // A null pointer stands for a workout without sets. The percentage is recorded too, because 44
  // exists just in the open editor and shows that the edited record is printed.
  RegisterWorkoutPrinter([&](wxWindow*, CZynDoc&, const CWorkout& w, const std::vector<CWorkoutSet>* sets) {
    printed.emplace_back(w.Pct, sets != nullptr);
  });
  EXPECT_TRUE(dlg->IsCommandEnabled(CDailyWorkoutDlg::kIdPrint));
  dlg->OnPrint();
  // One set is enough to change the second printout; it stays in the list and is counted again by
  // the export below.
  dlg->GetDetailsPage()->GetCurrentList()->AppendSet(new CWorkoutSet);
  dlg->OnPrint();
  EXPECT_EQ((std::vector<std::pair<float, bool>>{{44.0f, false}, {44.0f, true}}), printed);

  // Export: each result's message; 0 (cancelled) says nothing.
  std::vector<int> results{1, -1, 0};
  // Starts at a number the export cannot yield here, so a hook that did not run would be noticed.
  std::size_t exportedSets = 9;
  dlg->m_calls.exportRoutine = [&](CZynDoc&, const CWorkout&, wxWindow*, const std::vector<CWorkoutSet>& sets) {
    exportedSets = sets.size();
    const int result = results.front();
    results.erase(results.begin());
    return result;
  };
  // Two answers for three exports: the cancelled one shows no box.
  Ok(2);
  for (int i = 0; i < 3; ++i) dlg->OnExport();
  EXPECT_EQ(1u, exportedSets);
  EXPECT_EQ((std::vector<std::string>{"The workout was successfully exported.",
                                      "The workout could not be exported due to an unexpected error."}),
            Messages());
}

TEST_F(EditorCommands, CustomFieldRowsAreStoredOnOk) {
  CTypedName feeling(kTypeCustomField);
  feeling.Name = "Feeling";
  feeling.Name_Flags = 0x10;
  // Each line of Notes is one choice, and the stored value is the number of the line, counted from
  // 1.
  feeling.Notes = "good\nbad";
  ASSERT_TRUE(doc().AddNewTypedName(feeling));
  CWorkout w = Workout(kRunning, CTime(2024, 5, 8, 7, 15, 0));
  w.Field_Int_1 = static_cast<std::int16_t>(feeling.Id);
  // Value 2 means "bad". It is also index 2 in the control, because index 0 is the blank entry.
  w.Field_Double_1 = 2;
  auto* dlg = Open(w);
  CWorkoutDetailsDlg* page = dlg->GetDetailsPage();
  EXPECT_EQ("Feeling:", FromWx(page->GetFieldLabel(0)->GetLabel()));
  EXPECT_EQ(2, page->GetFieldChoice(0)->GetSelection());
  EXPECT_FALSE(page->GetFieldChoice(1)->IsEnabled());
  page->GetFieldChoice(0)->SetSelection(1);
  // Moves the controls' contents into the dialog's record, which is what gets compared; the
  // database is not read here.
  ASSERT_TRUE(dlg->UpdateData(true));
  EXPECT_EQ(feeling.Id, static_cast<WORD>(dlg->GetWorkout().Field_Int_1));
  // Index 1 is "good", so the value changes from 2 to 1 while the field's id stays.
  EXPECT_FLOAT_EQ(1.0f, dlg->GetWorkout().Field_Double_1);
  // A row without a definition stores id 0.
  EXPECT_EQ(0, dlg->GetWorkout().Field_Int_2);
}

// A workout of 2009-03-07 06:05:00 with a heart-rate, a .gpb and a .gpbx
// file attached; which of them exist on disk is up to each case.
class AttachedFiles : public EditorCommands {
 protected:
  // Sets the bits alone and writes nothing to disk. A test that needs a file has to create it with
  // Write() at the path from PathOf().
  CWorkout FileWorkout() {
    CWorkout w = Workout(kRunning, CTime(2009, 3, 7, 6, 5, 0));
    w.Workout_Data |= 0x0100 | 0x10 | 0x01000000;  // .hrm number 1, .gpb, .gpbx
    return w;
  }
  // Kind 0 is used here for the heart-rate file and kind 3 for the .gpbx file. The name depends on
  // the workout, so the path has to be built from the same record that is opened.
  std::string PathOf(const CWorkout& w, int kind) {
    std::string path;
    w.BuildAttachedFilePath(kind, path);
    return path;
  }
  // Makes the folders first, as opening the stream would not create them. An existing file is
  // replaced, so a test can put new content at the same path.
  static void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Builds a small route file. A bound of 0 stands for a file without a route, and a lastPoint
  // beyond the number of points makes the file inconsistent.
  static std::vector<std::uint8_t> Gpbx(float bound, std::int32_t lastPoint = 0, std::size_t points = 1) {
    std::vector<std::uint8_t> bytes;
    CByteWriter out(bytes);
    out.WriteI32(1);
    for (std::int32_t v : {0, 0, 0, 0, lastPoint}) out.WriteI32(v);
    for (int i = 0; i < 4; ++i) out.WriteF32(bound);
    while (bytes.size() < 68) out.WriteU8(0);
    // Six integers and four floats take 40 bytes, the padding brings them to 68, and 40 more plus
    // 32 per point follow. One point makes a file of 140 bytes.
    bytes.resize(bytes.size() + 40 + 32 * points, 0);
    return bytes;
  }
};

// The editor opens at its final width, with or without files, strength or
// not: it does not widen once it shows (the toolkit paints the first frame
// at the size it opens at), "Show Calculator" shows whole from the start,
// and the files list has its designed height at once. (The tabs' frame, which
// the toolkit measures only once a book of tabs shows, can still add a few
// pixels of height after the first such show.)
TEST_F(AttachedFiles, EditorOpensAtItsFinalSize) {
  struct Case {
    const char* name;
    CWorkout workout;
  };
  const CWorkout withFiles = FileWorkout();
  CWorkout strengthWithFiles = withFiles;
  strengthWithFiles.Activity = kStrength;
  strengthWithFiles.Workout_Data |= 0x01;
  const Case cases[] = {{"run with files", withFiles},
                        {"strength with files", strengthWithFiles},
                        {"run", Workout(kRunning, CTime(2024, 5, 8, 7, 15, 0))}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Three dialogs follow one another, so each belongs to its loop round and is deleted at its
    // end. dlg_ stays null and TearDown() has nothing to destroy.
    std::unique_ptr<CDailyWorkoutDlg> dlg(new CDailyWorkoutDlg(c.workout, FALSE, nullptr, &doc()));
    dlg->m_showMenu = [](wxMenu&, wxWindow*) {};
    dlg->Show();
    // The sizes are taken right after Show(), before pending events are handled; read later, they
    // would already include a change made on showing.
    const wxSize opened = dlg->GetClientSize();
    CWorkoutGeneralDlg* page = dlg->GetGeneralPage();
    const int filesHeight = page->m_wndFiles->GetSize().y;
    const int calculatorWidth = page->m_wndCalculator->GetSize().x;
    ASSERT_TRUE(PumpShown(dlg.get()));
    EXPECT_EQ(opened.x, dlg->GetClientSize().x);
    EXPECT_GE(calculatorWidth, page->m_wndCalculator->GetBestSize().x);
    // The plain run has no attached file, so its list may be hidden and its height means nothing.
    if (page->m_wndFiles->IsShown()) {
      EXPECT_GE(filesHeight, 100);
      EXPECT_EQ(filesHeight, page->m_wndFiles->GetSize().y);
    }
    dlg->Show(false);
    PumpIdle();
  }
}

TEST_F(AttachedFiles, ListShowsEachFileWithItsMenuAndMissingOnesGrey) {
  const CWorkout w = FileWorkout();
  // Three arbitrary bytes will do, since the viewer is replaced below and the content is not read
  // here. The .gpbx file must be readable, because its double-click loads the route. The .gpb file
  // is left out to get a missing row.
  Write(PathOf(w, 0), {1, 2, 3});
  Write(PathOf(w, 3), Gpbx(45.0f));
  auto* dlg = Open(w);
  CFilesListCtrl* list = dlg->GetFilesList();
  ASSERT_NE(nullptr, list);
  EXPECT_TRUE(list->IsShown());
  ASSERT_EQ(3, list->GetItemCount());
  EXPECT_EQ("Files", list->GetColumnText(0));
  // The upper half of the item data counts 0, 1, 2 down the rows, and bit 0 is set for a file that
  // exists: the missing .gpb file has 0x10000, the found .gpbx file 0x20001.
  const std::pair<int, LPARAM> rows[] = {{0, 0x00001}, {1, 0x10000}, {1, 0x20001}};
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(rows[row].first, list->GetItemImage(row));
    EXPECT_EQ(rows[row].second, list->GetItemData(row));
  }
  EXPECT_EQ(std::filesystem::path(PathOf(w, 3)).filename().string(), list->GetItemText(2, 0));

  // Menus by kind; a missing file's row says so instead.
  list->SelectSingleItem(0);
  EXPECT_EQ((std::vector<std::string>{"View", "Email", "-", "Open File Location"}), Items(*list->BuildContextMenu()));
  list->SelectSingleItem(2);
  EXPECT_EQ((std::vector<std::string>{"View Route on Map", "View Heart Rate", "-", "Export as GPX file",
                                      "Export as HTML file", "Email", "-", "Open File Location"}),
            Items(*list->BuildContextMenu()));
  list->SelectSingleItem(1);
  Ok();
  // A missing file yields the message and no menu, so callers have to expect null.
  EXPECT_EQ(nullptr, list->BuildContextMenu());
  EXPECT_EQ((std::vector<std::string>{list->GetItemText(1, 0) + "\n\nThe file cannot be located."}), Messages());

  // Double-clicks: the main action of a found file, nothing below the rows.
  std::vector<std::string> viewed;
  dlg->m_calls.viewHrmFile = [&](const CWorkout&) { viewed.push_back("hrm"); };
  // The number of points goes into the text, which shows that the route was really loaded from the
  // file.
  dlg->m_calls.routeDialog = [&](wxWindow*, const SGpbxRoute& route) {
    viewed.push_back("route " + std::to_string(route.points));
  };
  wxRect rect;
  for (int row : {0, 2}) {
    // The row is scrolled into view first, so its rectangle gives a position inside the list.
    list->EnsureVisible(row, false);
    ASSERT_TRUE(list->GetItemRect(row, rect, LVIR_BOUNDS));
    wxMouseEvent dbl(wxEVT_LEFT_DCLICK);
    dbl.SetPosition(wxPoint(rect.x + 4, rect.y + rect.height / 2));
    list->OnLButtonDblClk(dbl);
  }
  wxMouseEvent below(wxEVT_LEFT_DCLICK);
  // The rectangle is still that of row 2, the last one, so 40 pixels further down is below the
  // rows.
  below.SetPosition(wxPoint(4, rect.GetBottom() + 40));
  list->OnLButtonDblClk(below);
  EXPECT_EQ((std::vector<std::string>{"hrm", "route 1"}), viewed);

  // Mail: the .gpbx file alone with its subject.
  std::vector<std::string> mail;
  dlg->m_calls.sendMail = [&](const std::string& to, const std::string& subject,
                              const std::vector<std::string>& paths) {
    // Recipient and subject come first, then the paths, so the comparison also shows that a single
    // file is attached.
    mail = {to, subject};
    mail.insert(mail.end(), paths.begin(), paths.end());
  };
  dlg->OnFileCommand(CDailyWorkoutDlg::kCmdMailGpbx);
  EXPECT_EQ((std::vector<std::string>{"", "GPBX exercise file on 2009-03-07 06:05:00", PathOf(w, 3)}), mail);

  // The .gpb file is missing: its viewer says so.
  Ok();
  dlg->OnFileCommand(CDailyWorkoutDlg::kCmdViewGps);
  EXPECT_EQ((std::vector<std::string>{"The GPS file could not be found."}), Messages());

  // Open File Location: the opener with the folder as its one argument.
  std::vector<std::string> launched;
  SetLaunchHookForTest([&](const std::string& program, const std::vector<std::string>& args, int*) {
    launched = {program};
    launched.insert(launched.end(), args.begin(), args.end());
    // Returning false reports a failed start, which is what brings up the error message checked
    // below.
    return false;
  });
  list->SelectSingleItem(0);
  Ok();
  dlg->OnFileCommand(CDailyWorkoutDlg::kCmdOpenFolder);
  EXPECT_EQ((std::vector<std::string>{"xdg-open", std::filesystem::path(PathOf(w, 0)).parent_path().string()}),
            launched);
  EXPECT_EQ((std::vector<std::string>{
                "The file location could not be opened due to an unexpected system error."}),
            Messages());
}

TEST_F(AttachedFiles, RouteExportAndDamagedFiles) {
  const CWorkout w = FileWorkout();
  const std::string gpbx = PathOf(w, 3);
  Write(gpbx, Gpbx(45.0f));
  auto* dlg = Open(w);
  std::vector<std::string> written;
  // The writers read this variable when they are called, so changing it between the exports makes
  // the first succeed and the second fail.
  BOOL result = TRUE;
  dlg->m_calls.writeGpx = [&](const SGpbxRoute&, const std::string& path) {
    written.push_back("gpx " + path);
    return result;
  };
  dlg->m_calls.writeMapPage = [&](const SGpbxRoute&, const std::string& path) {
    written.push_back("html " + path);
    return result;
  };
  Ok(2);
  // The queued name answers the save dialog. The writers are replaced, so the test does not create
  // the route file there.
  ui().QueueSaveFile("/tmp/route.gpx");
  dlg->OnFileCommand(CDailyWorkoutDlg::kCmdExportGpx);
  result = FALSE;
  ui().QueueSaveFile("/tmp/route.html");
  dlg->OnFileCommand(CDailyWorkoutDlg::kCmdExportHtml);
  EXPECT_EQ((std::vector<std::string>{"gpx /tmp/route.gpx", "html /tmp/route.html"}), written);
  ASSERT_EQ(2u, ui().pickers.size());
  // The proposed name is the workout's date and time, 2009-03-07 06:05:00, with an underscore for
  // the blank and hyphens for the colons.
  EXPECT_EQ("2009-03-07_06-05-00.gpx", ui().pickers[0].fileName);
  EXPECT_EQ("2009-03-07_06-05-00.html", ui().pickers[1].fileName);
  EXPECT_EQ((std::vector<std::string>{
                "The route has successfully been exported to\n/tmp/route.gpx",
                "/tmp/route.html\n\nAn unexpected error occurred. Please try with another file name and/or in a "
                "different folder."}),
            Messages());

  // No route, an empty file, a damaged file: a message and no save dialog.
  const struct {
    // The contents are in turn: a complete file whose bounds are 0, no bytes, a last point of 5
    // with one point stored, and 40 bytes, fewer than the 68 that come before the points block.
    std::vector<std::uint8_t> bytes;
    std::string message;
  } cases[] = {
      {Gpbx(0.0f), "There is no GPS route data for this workout."},
      {{}, gpbx + "\n\nThe file does not contain any data."},
      {Gpbx(45.0f, 5, 1), gpbx + "\n\nThe file could not be read due to an unexpected error."},
      {std::vector<std::uint8_t>(40, 1), gpbx + "\n\nThe file could not be read due to an unexpected error."},
  };
  for (const auto& c : cases) {
    // Written while the editor is open: each command has to read the file anew to give the message
    // for this content.
    Write(gpbx, c.bytes);
    // One answer for the export and one for the map, which must report the same message.
    Ok(2);
    dlg->OnFileCommand(CDailyWorkoutDlg::kCmdExportGpx);
    dlg->OnFileCommand(CDailyWorkoutDlg::kCmdRouteMap);
    EXPECT_EQ((std::vector<std::string>{c.message, c.message}), Messages());
  }
  // The two save dialogs are those of the exports above; the unreadable files did not open
  // another.
  EXPECT_EQ(2u, ui().pickers.size());
  // A file that is gone gets its own message, different from that for an empty one.
  std::filesystem::remove(gpbx);
  Ok();
  dlg->OnFileCommand(CDailyWorkoutDlg::kCmdRouteMap);
  EXPECT_EQ((std::vector<std::string>{gpbx + "\n\nThe file could not be located for this workout."}), Messages());
}

}  // namespace

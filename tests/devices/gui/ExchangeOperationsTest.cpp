// The exchange-file operations on a real diary: the pickers answered by the
// UI responder, the clash question by a script; and the "Import" question
// dialog itself.
#include <gtest/gtest.h>

#include <wx/checkbox.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/records/ActivityImages.h"
#include "core/system/AppSettings.h"
#include "core/records/ByteStream.h"
#include "core/db/TypedNameRS.h"
#include "devices/ExchangeFile.h"
#include "devices/gui/ExchangeOperations.h"
#include "devices/gui/ImportExistingDlg.h"
#include "diet/foods/AddNewCustomFood.h"
#include "platform/AtomicFile.h"
#include "platform/gui/WxText.h"
#include "tests/core/DocDataFixture.h"
#include "tests/support/GuiPump.h"
#include "workouts/items/WorkoutEditModel.h"

namespace {

// Answers the clash question from a queue; records the items asked about.
class CScriptedQuestion : public IImportExistingQuestion {
 public:
  struct Answer {
    int result;
    BOOL applyToAll;
  };
  int Ask(const CTypedName& existing, BOOL& applyToAll, wxWindow*) override {
    asked.push_back(existing.Name);
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected question for " << existing.Name;
      return IDCANCEL;
    }
    const Answer a = answers.front();
    answers.pop_front();
    if (a.result != IDCANCEL) applyToAll = a.applyToAll;
    return a.result;
  }
  std::deque<Answer> answers;
  std::vector<std::string> asked;
};

class ExchangeOperationsTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    SetImportExistingQuestion(&question_);
  }
  void TearDown() override {
    SetImportExistingQuestion(nullptr);
    SetExchangeCommitFaultForTest(false);
    DocDataTest::TearDown();
  }
  std::string Path(const std::string& name) { return home().Root() + "/" + name; }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  WORD AddItem(WORD type, const std::string& name, LONG data = 0, const std::string& notes = "",
               DWORD flags = 0) {
    CTypedName item(type);
    item.Name = name;
    item.Name_Data = data;
    item.Notes = notes;
    item.Name_Flags = flags;
    EXPECT_TRUE(doc().AddNewTypedName(item));
    return item.Id;
  }
  WORD AddFood(WORD type, const std::string& name, LONG data = 0, LONG dataEx = 0,
               const std::string& notes = "") {
    CTypedName item(type);
    item.Name = name;
    item.Name_Data = data;
    item.Name_Data_Ex = dataEx;
    item.Notes = notes;
    item.Name_Flags = 0x30;
    EXPECT_TRUE(AddNewCustomFood(doc(), item));
    return item.Id;
  }
  CTypedName Find(WORD type, const std::string& name) {
    CTypedName item;
    const BOOL found = type == kTypeCustomFood || type == kTypeCustomFoodCategory
                           ? doc().m_CustomFoodRS.FindTypedNameByTypeAndName(name, type, item)
                           : doc().m_TypedNameRS.FindTypedNameByTypeAndName(name, type, item);
    EXPECT_TRUE(found) << name;
    return item;
  }
  int Count(const char* table, const std::string& condition) {
    return db().GetRecordCount(table, condition.c_str());
  }
  std::string DumpAll() { return DumpDiary() + "Custom_Food:\n" + Dump("Custom_Food"); }

  // A food file of `count` items named "Food 1" ...; the item `bad` (1-based)
  // has no serving unit.
  std::string FoodFile(int count, int bad = 0) {
    std::string items;
    for (int i = 1; i <= count; ++i)
      items += "<Item Name=\"Food " + std::to_string(i) + "\"><Serving Size=\"1\" Unit=\"" +
               (i == bad ? "" : "g") + "\" Cal=\"" + std::to_string(i) + "\" /></Item>";
    return "<Quorvel><Category Name=\"Snacks\" /><Food>" + items + "</Food></Quorvel>";
  }

  CScriptedQuestion question_;
};

CWorkoutSet Row(WORD id, WORD sets, BYTE reps, float weight) {
  CWorkoutSet set;
  set.ID = static_cast<std::int16_t>(id);
  set.Sets = sets;
  set.Reps[0] = reps;
  set.Weights[0] = weight;
  set.Weight_Unit = 1;
  set.Recovery = CTimeSpan(60);
  return set;
}

}  // namespace

TEST_F(ExchangeOperationsTest, RoutineTravelsAndClashesAskOrCopy) {
  const WORD bench = AddItem(kTypeExercise, "Bench Press", 0, "Elbows in");
  const WORD curl = AddItem(kTypeExercise, "Curl");
  const WORD activity = AddItem(kTypeActivity, "Upper Body", (3 << 24) | 0x123, "My notes", 0x37);
  CWorkout routine;
  routine.Reset();
  routine.Activity = static_cast<std::int16_t>(-activity);
  routine.Workout_Data = 1;
  const std::vector<CWorkoutSet> rows = {Row(bench, 3, 10, 60), Row(curl, 2, 12, 15), Row(999, 1, 5, 0)};

  // Cancelling the picker writes nothing; the box starts checked without a stored value.
  ui().QueuePickerCancel();
  EXPECT_EQ(ExportRoutine(doc(), routine, nullptr, rows), 0);
  ASSERT_EQ(ui().pickers.size(), 1u);
  EXPECT_EQ(ui().pickers[0].kind, "save");
  EXPECT_EQ(ui().pickers[0].title, "Export");
  EXPECT_EQ(ui().pickers[0].fileName, "Upper Body.qxe");
  EXPECT_EQ(ui().pickers[0].filter, "Quorvel Exchange Files (*.qxe)|*.qxe||");
  EXPECT_EQ(ui().pickers[0].checkBoxLabel, "Export exercises reps and weights");
  EXPECT_TRUE(ui().pickers[0].checkBoxShown);

  const std::string file = Path("upper.qxe");
  ui().QueueSaveFile(file);
  ASSERT_EQ(ExportRoutine(doc(), routine, nullptr, rows), 1);
  EXPECT_NE(Read(file).find("<Exercise Name=\"(Unknown)\">"), std::string::npos);

  // Import: every name exists. Copy with the box on copies the rest unasked.
  const std::string before = DumpAll();
  question_.answers = {{IDNO, TRUE}};
  ui().QueueFiles({file});
  CTypedName imported;
  ASSERT_EQ(ImportRoutine(doc(), imported, nullptr), 1);
  EXPECT_EQ(question_.asked, std::vector<std::string>{"Upper Body"});
  EXPECT_EQ(imported.Name, "Upper Body (2)");
  EXPECT_EQ(imported.Name_Flags & 0xFF, 0x37u);
  EXPECT_EQ(imported.Name_Data, (3 << 24) | 0x123);  // the copied activity's icon and colour
  Find(kTypeExercise, "Bench Press (2)");
  Find(kTypeExercise, "Curl (2)");
  Find(kTypeExercise, "(Unknown)");  // a new name: added without asking

  // The stored routine unpacks into the rows, with the copies' Ids.
  CWorkout unpacked;
  std::vector<CWorkoutSet> sets;
  CTypedName stored;
  ASSERT_TRUE(doc().m_TypedNameRS.FindExactTypedName(imported.Id, kTypeActivity, stored));
  CByteReader reader(stored.Blob.data(), stored.Blob.size());
  ASSERT_TRUE(unpacked.UnpackW(reader, sets));
  EXPECT_EQ(unpacked.Activity, -static_cast<int>(imported.Id));
  EXPECT_EQ(unpacked.Workout_Data, 1u);
  ASSERT_EQ(sets.size(), 3u);
  EXPECT_EQ(int{sets[0].ID}, int{Find(kTypeExercise, "Bench Press (2)").Id});
  EXPECT_EQ(sets[0].Sets, 3);
  EXPECT_EQ(sets[0].Reps[0], 10);
  EXPECT_EQ(sets[1].Weights[0], 15.0f);

  // Copy again with the box cleared: "(3)", and a question per exercise.
  question_.asked.clear();
  question_.answers = {{IDNO, FALSE}, {IDYES, FALSE}, {IDNO, FALSE}, {IDYES, FALSE}};
  ui().QueueFiles({file});
  ASSERT_EQ(ImportRoutine(doc(), imported, nullptr), 1);
  EXPECT_EQ(imported.Name, "Upper Body (3)");
  EXPECT_EQ(question_.asked.size(), 4u);
  Find(kTypeExercise, "Curl (3)");

  // Merge of the activity keeps its icon, colour and notes.
  question_.answers = {{IDYES, TRUE}};
  ui().QueueFiles({file});
  ASSERT_EQ(ImportRoutine(doc(), imported, nullptr), 1);
  EXPECT_EQ(imported.Id, activity);
  EXPECT_EQ(imported.Name_Data, (3 << 24) | 0x123);
  EXPECT_EQ(imported.Notes, "My notes");
  EXPECT_EQ(Find(kTypeExercise, "Bench Press").Notes, "Elbows in");

  // Cancelling the question or the picker leaves everything as it was.
  const std::string after = DumpAll();
  question_.answers = {{IDCANCEL, TRUE}};
  ui().QueueFiles({file});
  EXPECT_EQ(ImportRoutine(doc(), imported, nullptr), 0);
  ui().QueuePickerCancel();
  EXPECT_EQ(ImportRoutine(doc(), imported, nullptr), 0);
  EXPECT_EQ(DumpAll(), after);
  EXPECT_NE(before, after);
}

TEST_F(ExchangeOperationsTest, ExportSetsChoiceIsKeptPerProfile) {
  const WORD bench = AddItem(kTypeExercise, "Bench Press");
  CWorkout routine;
  routine.Reset();
  routine.Activity = 8;
  routine.Workout_Data = 1;
  HKEY key = g_currentProfile.GetKey();
  ASSERT_NE(key, nullptr);

  const std::string file = Path("names.qxe");
  ui().QueueSaveFile(file, 0);  // the box turned off
  ASSERT_EQ(ExportRoutine(doc(), routine, nullptr, {Row(bench, 3, 10, 60)}), 1);
  EXPECT_EQ(ReadRegistryDword(key, "Profile", "ExportSets", 1), 0u);
  EXPECT_NE(Read(file).find("<Exercise Name=\"Bench Press\" />"), std::string::npos);

  ui().QueueSaveFile(file);
  ui().QueueAnswer(IDYES);  // replace the file written just before
  ASSERT_EQ(ExportRoutine(doc(), routine, nullptr, {Row(bench, 3, 10, 60)}), 1);
  EXPECT_FALSE(ui().pickers.back().checkBoxShown);

  // An interval routine's box has its own text.
  routine.Workout_Data = 0;
  ui().QueuePickerCancel();
  EXPECT_EQ(ExportRoutine(doc(), routine, nullptr, {}), 0);
  EXPECT_EQ(ui().pickers.back().checkBoxLabel, "Export intervals duration and recovery");

  // Importing the names-only file gives rows without sets (an activity of
  // the built-in strength activity's name).
  question_.answers = {{IDYES, TRUE}};
  ui().QueueFiles({file});
  CTypedName imported;
  ASSERT_EQ(ImportRoutine(doc(), imported, nullptr), 1);
  CWorkout unpacked;
  std::vector<CWorkoutSet> sets;
  ASSERT_NE(imported.Id, 0);
  const std::vector<BYTE> packed(imported.Blob.data(), imported.Blob.data() + imported.Blob.size());
  CByteReader reader(packed.data(), packed.size());
  ASSERT_TRUE(unpacked.UnpackW(reader, sets));
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(int{sets[0].ID}, int{bench});
  EXPECT_EQ(sets[0].Sets, 0);
}

TEST_F(ExchangeOperationsTest, NewRoutineActivityGetsAnIconAndAColourThatShows) {
  // Colour 0 would draw the icon as a black square.
  const LONG blue = static_cast<LONG>(kBuiltinActivityColor);
  const struct {
    const char* name;
    bool strength;
    LONG nameData;
  } cases[] = {
      {"Hill Intervals", false, blue},             // a name the diary does not know
      {"Upper Body", true, (8 << 24) | blue},      // the strength routines' icon
      // A built-in activity's name, of its kind or not: a custom activity
      // with that activity's picture, seen in the organizer.
      {"Running", true, (4 << 24) | blue},
      {"Strength Training", false, (8 << 24) | blue},
      {"Swimming", false, (5 << 24) | blue},
  };
  for (const auto& c : cases) {
    const std::string file = Path("new.qxe");
    const std::string list = c.strength ? std::string("<Exercises><Exercise Name=\"") + c.name +
                                              " move\" /></Exercises>"
                                        : std::string("<Intervals />");
    Write(file, std::string("<Quorvel><Routine Name=\"") + c.name + "\" />" + list + "</Quorvel>");
    ui().QueueFiles({file});
    CTypedName imported;
    ASSERT_EQ(ImportRoutine(doc(), imported, nullptr), 1) << c.name;
    EXPECT_EQ(imported.Name, c.name);
    EXPECT_EQ(imported.Name_Data, c.nameData) << c.name;
  }
  // A copy of one of them keeps that activity's icon and colour.
  CTypedName hill = Find(kTypeActivity, "Hill Intervals");
  hill.Name_Data = (4 << 24) | 0x00C08000;
  ASSERT_TRUE(doc().m_Database.StampAndUpdateTypedName(hill, -1));
  Write(Path("new.qxe"), "<Quorvel><Routine Name=\"Hill Intervals\" /><Intervals /></Quorvel>");
  question_.answers = {{IDNO, TRUE}};
  ui().QueueFiles({Path("new.qxe")});
  CTypedName copy;
  ASSERT_EQ(ImportRoutine(doc(), copy, nullptr), 1);
  EXPECT_EQ(copy.Name, "Hill Intervals (2)");
  EXPECT_EQ(copy.Name_Data, (4 << 24) | 0x00C08000);
}

// A workout's laps exported from the editor and read into a diary that
// has none of its names come back as laps: a routine of laps, and each lap
// with every value the format has a field for (duration, recovery, effort,
// notes) the same, in order, without an interval type; no "(Unknown)" type
// is added to the diary. The workout the laps fill lasts as they do. A
// lap's heart rate, distance, speed and heights have no field
// (docs/ARCHITECTURE.md).
TEST_F(ExchangeOperationsTest, ExportedLapsImportAsTheSameLaps) {
  CWorkout workout;
  workout.Reset();
  workout.Activity = 4;  // a built-in activity
  workout.Workout_Data = 0x40;
  const struct {
    int duration, recovery, effort;
    const char* notes;
  } laps[] = {{419, 0, 0, "climb"}, {1123, 30, 7, ""}, {0, 45, 0, "<col> & \"descent\""}};
  std::vector<CWorkoutSet> rows;
  for (const auto& l : laps) {
    CWorkoutSet lap;
    lap.Set_Index = static_cast<std::int16_t>(rows.size());
    lap.Duration = CTimeSpan(l.duration);
    lap.Recovery = CTimeSpan(l.recovery);
    lap.Field_Int_2 = l.effort << 16;
    lap.Notes = l.notes;
    lap.Reps[0] = 150;
    lap.Weights[1] = 8.3f;
    SetLapHeights(lap, 1913, 312);
    rows.push_back(lap);
  }
  const std::string file = Path("laps.qxe");
  ui().QueueSaveFile(file);
  ASSERT_EQ(ExportRoutine(doc(), workout, nullptr, rows), 1);

  const int types = Count("Typed_Name", "Type=4");
  ui().QueueFiles({file});
  CTypedName imported;
  ASSERT_EQ(ImportRoutine(doc(), imported, nullptr), 1);
  EXPECT_TRUE(question_.asked.empty());
  EXPECT_EQ(Count("Typed_Name", "Type=4"), types);
  // An activity of its own, seen in the organizer, with the laps in its
  // routine and the built-in activity's picture.
  ASSERT_NE(imported.Id, 0);
  EXPECT_EQ(imported.Name, "Running");
  EXPECT_EQ(Count("Typed_Name", "Type=1"), 1);
  EXPECT_EQ(imported.Name_Data >> 24, 4);
  const auto activity = static_cast<std::int16_t>(-static_cast<int>(imported.Id));

  CWorkout unpacked;
  std::vector<CWorkoutSet> sets;
  const std::vector<BYTE> packed(imported.Blob.data(), imported.Blob.data() + imported.Blob.size());
  CByteReader reader(packed.data(), packed.size());
  ASSERT_TRUE(unpacked.UnpackW(reader, sets));
  EXPECT_EQ(unpacked.Activity, activity);
  EXPECT_EQ(unpacked.Workout_Data & 0x41u, 0x40u);
  // A workout of laps lasts as its laps: 419 + 1123 + 0 s.
  EXPECT_EQ(unpacked.Duration.GetTotalSeconds(), 1542);
  ASSERT_EQ(sets.size(), std::size(laps));
  for (std::size_t i = 0; i < std::size(laps); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(int{sets[i].ID}, 0);
    EXPECT_EQ(sets[i].Sets, 0);
    EXPECT_EQ(sets[i].Set_Index, static_cast<std::int16_t>(i));
    EXPECT_EQ(sets[i].Duration.GetTotalSeconds(), laps[i].duration);
    EXPECT_EQ(sets[i].Recovery.GetTotalSeconds(), laps[i].recovery);
    EXPECT_EQ(sets[i].Field_Int_2, laps[i].effort << 16);
    EXPECT_EQ(sets[i].Notes, laps[i].notes);
  }

  // Nothing waits for the built-in activity: its next new run starts
  // without laps.
  CWorkoutEditModel run(doc(), CTime(2026, 5, 1, 7, 0, 0), 4);
  EXPECT_TRUE(run.LoadSets().empty());
  // A new workout of the imported activity takes the laps, as laps, once.
  CWorkoutEditModel routine(doc(), CTime(2026, 5, 2, 7, 0, 0), activity);
  std::vector<CWorkoutSet> taken = routine.LoadSets();
  EXPECT_EQ(routine.GetSetKind(), EWorkoutSetKind::kLaps);
  ASSERT_EQ(taken.size(), std::size(laps));
  EXPECT_EQ(taken[1].Duration.GetTotalSeconds(), 1123);
  EXPECT_EQ(routine.workout.Duration.GetTotalSeconds(), 1542);
  ASSERT_EQ(routine.Store(taken), EWorkoutStore::kStored);
  CWorkoutEditModel again(doc(), CTime(2026, 5, 3, 7, 0, 0), activity);
  // Taken once: the next one starts without it (this profile does not copy
  // the previous workout's sets).
  ASSERT_FALSE(g_currentProfile.UsePrevSets);
  EXPECT_TRUE(again.LoadSets().empty());
  EXPECT_EQ(Find(kTypeActivity, "Running").Name_Flags & 0x20u, 0u);  // the one-time routine used up
}

TEST_F(ExchangeOperationsTest, FoodImportIsAllOrNothing) {
  const std::string file = Path("snacks.qxe");
  const WORD existing = AddFood(kTypeCustomFood, "Food 10", (5 << 16) | 10, 1);
  const std::string before = DumpAll();

  // Cancel at the tenth food rolls back the category and the nine before it.
  Write(file, FoodFile(12));
  question_.answers = {{IDCANCEL, TRUE}};
  ui().QueueFiles({file});
  CTypedName category;
  EXPECT_EQ(ImportFood(doc(), category, nullptr), 0);
  EXPECT_EQ(question_.asked, std::vector<std::string>{"Food 10"});
  EXPECT_EQ(DumpAll(), before);

  // An invalid fifth item stores nothing.
  Write(file, FoodFile(8, 5));
  ui().QueueFiles({file});
  EXPECT_EQ(ImportFood(doc(), category, nullptr), -2);
  EXPECT_EQ(DumpAll(), before);

  // Not XML.
  Write(file, "not a food file");
  ui().QueueFiles({file});
  EXPECT_EQ(ImportFood(doc(), category, nullptr), -2);

  // A failed commit, and a failed add in the middle, keep nothing.
  Write(file, FoodFile(12));
  SetExchangeCommitFaultForTest(true);
  question_.answers = {{IDYES, TRUE}};
  ui().QueueFiles({file});
  EXPECT_EQ(ImportFood(doc(), category, nullptr), -1);
  SetExchangeCommitFaultForTest(false);
  EXPECT_EQ(DumpAll(), before);
  FailOn("INSERT", "Custom_Food", "NEW.Name = 'Food 7'");
  question_.answers = {{IDYES, TRUE}};
  ui().QueueFiles({file});
  EXPECT_EQ(ImportFood(doc(), category, nullptr), -1);
  EXPECT_EQ(DumpAll(), before);
  ASSERT_EQ(SQLITE_OK, Exec("DROP TRIGGER fail_Custom_Food"));

  // Merged: the food keeps its group and takes the file's serving and category.
  question_.answers = {{IDYES, TRUE}};
  ui().QueueFiles({file});
  ASSERT_EQ(ImportFood(doc(), category, nullptr), 1);
  EXPECT_EQ(category.Name, "Snacks");
  const CTypedName merged = Find(kTypeCustomFood, "Food 10");
  EXPECT_EQ(merged.Id, existing);
  EXPECT_EQ(merged.Name_Data, (1 << 24) | (5 << 16) | 10);
  EXPECT_EQ(merged.Name_Data_Ex, 10 | (category.Id << 16));
  EXPECT_EQ(Count("Custom_Food", "Type=11"), 12);
  const CTypedName first = Find(kTypeCustomFood, "Food 1");
  EXPECT_EQ(first.Name_Flags, 0x34u);
  EXPECT_EQ(first.Name_Data_Ex, 1 | (category.Id << 16));

  // Export of the category, and back in as a copy.
  std::vector<CTypedName> foods = {first, merged};
  const std::string out = Path("out.qxe");
  ui().QueueSaveFile(out);
  ASSERT_EQ(ExportFood(doc(), category, nullptr, foods), 1);
  EXPECT_EQ(ui().pickers.back().fileName, "Snacks.qxe");
  EXPECT_TRUE(ui().pickers.back().checkBoxLabel.empty());
  question_.answers = {{IDNO, TRUE}};
  ui().QueueFiles({out});
  CTypedName copy;
  ASSERT_EQ(ImportFood(doc(), copy, nullptr), 1);
  EXPECT_EQ(copy.Name, "Snacks (2)");
  EXPECT_EQ(Find(kTypeCustomFood, "Food 10 (2)").Name_Data_Ex, 10 | (copy.Id << 16));
}

TEST_F(ExchangeOperationsTest, NamesMatchWithoutCaseAndLiterally) {
  const WORD pushups = AddItem(kTypeExercise, "PushUps", 7, "Keep straight");
  AddItem(kTypeExercise, "1000");
  const std::string file = Path("r.qxe");
  Write(file, "<Quorvel><Routine Name=\"R\" /><Exercises><Exercise Name=\"pushups\" />"
              "<Exercise Name=\"100%\" /></Exercises></Quorvel>");
  question_.answers = {{IDYES, FALSE}};
  ui().QueueFiles({file});
  CTypedName routine;
  ASSERT_EQ(ImportRoutine(doc(), routine, nullptr), 1);
  EXPECT_EQ(question_.asked, std::vector<std::string>{"PushUps"});
  CTypedName stored;
  ASSERT_TRUE(doc().m_TypedNameRS.FindExactTypedName(pushups, kTypeExercise, stored));
  EXPECT_EQ(stored.Name, "pushups");
  EXPECT_EQ(stored.Notes, "Keep straight");
  EXPECT_EQ(stored.Name_Data, 7);
  Find(kTypeExercise, "100%");

  // Exports that cannot be written fail and leave an older file as it was.
  CTypedName category(kTypeCustomFoodCategory);
  category.Name = "C";
  // A name that is taken by something other than a file (here a folder) is
  // refused, not replaced.
  const std::string folder = Path("folder.qxe");
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  ui().QueueSaveFile(folder);
  ui().QueueAnswer(IDYES);  // the picker's question: the name exists
  EXPECT_EQ(ExportFood(doc(), category, nullptr, {}), -1);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  const std::string older = Path("older.qxe");
  Write(older, "older");
  SetAtomicFileFaultForTest(AtomicFileStep::Flush);
  ui().QueueSaveFile(older);
  ui().QueueAnswer(IDYES);
  EXPECT_EQ(ExportFood(doc(), category, nullptr, {}), -1);
  SetAtomicFileFaultForTest(AtomicFileStep::None);
  EXPECT_EQ(Read(older), "older");
  ui().QueueSaveFile(older);
  ui().QueueAnswer(IDYES);
  EXPECT_EQ(ExportFood(doc(), category, nullptr, {}), 1);
  EXPECT_NE(Read(older).find("<Category Name=\"C\" />"), std::string::npos);

  EXPECT_EQ(GetExchangeResultText(EExchangeOperation::ImportRoutine, -2),
            "The routine could not be imported due to some invalid data in the file.");
  EXPECT_EQ(GetExchangeResultText(EExchangeOperation::ExportFood, 1),
            "The food category was successfully exported.");
  EXPECT_EQ(GetExchangeResultText(EExchangeOperation::ImportFood, 0), "");
}

TEST(ImportExistingWords, ByType) {
  const struct {
    WORD type;
    DWORD flags;
    const char* kind;
    const char* plural;
  } cases[] = {{1, 1, "routine", "exercises"},      {1, 0, "routine", "intervals"},
               {3, 0, "exercises", "exercises"},    {4, 0, "intervals", "intervals"},
               {11, 0, "food items", "food items"}, {25, 0, "category", "food items"},
               {2, 0, "", ""}};
  for (const auto& c : cases) {
    CTypedName item(c.type);
    item.Name_Flags = c.flags;
    std::string kind, plural;
    GetImportExistingWords(item, kind, plural);
    EXPECT_EQ(kind, c.kind) << c.type;
    EXPECT_EQ(plural, c.plural) << c.type;
  }
}

TEST(ImportExistingDlgTest, TextsAndButtons) {
  CTypedName snacks(kTypeCustomFoodCategory);
  snacks.Name = "Snacks";
  const struct {
    int button;  // 0: Esc
    bool box;
    int result;
    BOOL flag;
  } cases[] = {{CImportExistingDlg::kIdMerge, false, IDYES, FALSE},
               {CImportExistingDlg::kIdCopy, true, IDNO, TRUE},
               {CImportExistingDlg::kIdCancel, false, IDCANCEL, TRUE},
               {0, false, IDCANCEL, TRUE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    auto* dlg = new CImportExistingDlg(snacks, nullptr);
    dlg->Show();
    ASSERT_TRUE(PumpShown(dlg));
    EXPECT_TRUE(dlg->m_wndApplyToAll->GetValue());
    EXPECT_EQ(FromWx(dlg->m_wndQuestion->GetLabel()),
              "A category named <b>Snacks</b> already exists. Choose what action to do.");
    EXPECT_EQ(FromWx(dlg->m_wndMergeText->GetLabel()), "Use the existing category when applicable.");
    EXPECT_EQ(FromWx(dlg->m_wndCopyText->GetLabel()),
              "Create and use a copy, leaving the existing category intact.");
    EXPECT_EQ(FromWx(dlg->m_wndCancelText->GetLabel()), "Do not import the category.");
    EXPECT_EQ(FromWx(dlg->m_wndApplyToAll->GetLabel()), "Apply the same action to existing food items.");
    EXPECT_TRUE(DrawImportExistingIcon(CImportExistingDlg::kIconCopy).IsOk());
    dlg->m_wndApplyToAll->SetValue(c.box);
    if (c.button == CImportExistingDlg::kIdMerge) dlg->OnMerge();
    else if (c.button == CImportExistingDlg::kIdCopy) dlg->OnCopy();
    else if (c.button == CImportExistingDlg::kIdCancel) dlg->OnCancel();
    else {
      wxKeyEvent esc(wxEVT_CHAR_HOOK);
      esc.m_keyCode = WXK_ESCAPE;
      esc.SetEventObject(dlg);
      dlg->GetEventHandler()->ProcessEvent(esc);
    }
    EXPECT_EQ(dlg->GetReturnCode(), c.result);
    EXPECT_EQ(dlg->m_bApplyToAll, c.flag);
    dlg->Destroy();
    PumpIdle();
  }
}

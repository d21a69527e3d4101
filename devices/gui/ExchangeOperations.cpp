#include "devices/gui/ExchangeOperations.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/records/ActivityImages.h"
#include "core/system/AppSettings.h"
#include "core/system/TraceLog.h"
#include "core/db/TypedNameRS.h"
#include "core/profile/UserProfile.h"
#include "core/db/ZynDatabase.h"
#include "core/doc/ZynDoc.h"
#include "devices/ExchangeFile.h"
#include "devices/gui/ImportExistingDlg.h"
#include "diet/foods/AddNewCustomFood.h"
#include "platform/AtomicFile.h"
#include "platform/UiService.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

namespace {

constexpr const char* kExchangeFilter = "Quorvel Exchange Files (*.qxe)|*.qxe||";
constexpr const char* kExchangeExtension = "qxe";
// An activity holding a routine: shown, in use, and the routine flags; bit 0
// marks a strength routine. New strength routines get icon 8.
constexpr DWORD kRoutineActivityFlags = 0x36;
constexpr DWORD kRoutineStrengthFlag = 0x01;
constexpr LONG kStrengthRoutineIcon = 8 << 24;
constexpr DWORD kWorkoutStrength = 0x01;
constexpr DWORD kWorkoutLaps = 0x40;
// Custom-food Name_Data: the food group in bits 16-23, which a file does not carry.
constexpr DWORD kFoodGroupBits = 0x00FF0000;

IImportExistingQuestion* g_question = nullptr;
bool g_commitFault = false;

void Trace(const std::string& line) { g_traceLog.Trace("%s\r\n", line.c_str()); }

bool IsCustomFoodTable(WORD type) {
  return type == kTypeCustomFood || type == kTypeCustomFoodCategory;
}

BOOL FindByName(CZynDoc& document, WORD type, const std::string& name, CTypedName& found) {
  if (IsCustomFoodTable(type)) return document.m_CustomFoodRS.FindTypedNameByTypeAndName(name, type, found);
  return document.m_TypedNameRS.FindTypedNameByTypeAndName(name, type, found);
}

// The icon and colour of a routine's new activity: those of the diary's
// activity of the file's name when there is one (the import made a copy of
// it), a built-in activity's picture when the name is a built-in's, else the
// routine icon; the last two in the built-in activities' blue.
LONG NewRoutineIcon(CZynDoc& document, const CTypedName& stored, const std::string& name,
                    bool strength) {
  CTypedName existing;
  if (FindByName(document, kTypeActivity, name, existing) && existing.Id != stored.Id)
    return existing.Name_Data;
  const std::vector<std::string>& builtins = document.m_astrActivityNames;
  for (size_t i = 1; i < builtins.size(); ++i)
    if (builtins[i] == name) return static_cast<LONG>((i << 24) | kBuiltinActivityColor);
  return (strength ? kStrengthRoutineIcon : 0) | static_cast<LONG>(kBuiltinActivityColor);
}

int AskExisting(const CTypedName& existing, BOOL& applyToAll, wxWindow* parent) {
  if (g_question != nullptr) return g_question->Ask(existing, applyToAll, parent);
  CImportExistingDlg dialog(existing, parent);
  const int answer = dialog.ShowModal();
  applyToAll = dialog.m_bApplyToAll;
  return answer;
}

// A file name made of a record's name: no folder separators.
std::string ProposedFileName(std::string name) {
  for (char& c : name)
    if (c == '/') c = '_';
  return name + "." + kExchangeExtension;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return false;
  bytes = text.str();
  return true;
}

// The open picker of imports; false on Cancel.
bool PickImportFile(wxWindow* parent, std::string& path) {
  OpenFilesRequest request;
  request.title = "Import";
  request.filter = kExchangeFilter;
  request.defaultExtension = std::string(".") + kExchangeExtension;
  request.multiple = false;
  request.mustExist = true;
  request.owner = parent;
  std::vector<std::string> paths;
  if (!Ui().PickOpenFiles(request, paths) || paths.empty()) return false;
  path = paths.front();
  return true;
}

// The save picker of exports; false on Cancel.
bool PickExportFile(wxWindow* parent, const std::string& name, BOOL* exportSets, bool strength,
                    std::string& path) {
  SaveFileRequest request;
  request.title = "Export";
  request.filter = kExchangeFilter;
  request.defaultExtension = kExchangeExtension;
  request.fileName = ProposedFileName(name);
  request.acceptLabel = "Export";
  request.owner = parent;
  if (exportSets != nullptr) {
    request.checkBoxLabel = LoadResString(strength ? IDS_EXPORT_EXERCISE_SETS : IDS_EXPORT_INTERVAL_SETS);
    request.checkBox = exportSets;
  }
  return Ui().PickSaveFile(request, path);
}

// The document replaces the file whole; a target that exists and is not a
// regular file (a device, a folder) is refused rather than replaced.
int SaveDocument(const std::string& path, const std::string& text) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return -1;
  return ReplaceFileContents(path, text.data(), text.size()) == 0 ? 1 : -1;
}

// Commits the import's change: 1, or -1 with the trace.
int CommitImport(CDiaryChange& change, const char* operation) {
  if (g_commitFault || !change.Commit()) {
    change.Rollback();
    Trace(std::string(operation) + "(): cannot commit");
    return -1;
  }
  return 1;
}

// An item that could not be stored: the change rolls back as it goes.
int Failed(const char* operation, const std::string& name) {
  Trace(std::string(operation) + "(): '" + name + "' could not be stored");
  return -1;
}

}  // namespace

void SetImportExistingQuestion(IImportExistingQuestion* question) { g_question = question; }
void SetExchangeCommitFaultForTest(bool fail) { g_commitFault = fail; }

int StoreImportedItem(CZynDoc& document, WORD type, const std::string& name, CTypedName& item,
                      int& decision, wxWindow* parent, bool* added) {
  if (added != nullptr) *added = false;
  CTypedName found;
  bool merge = false;
  std::string storedName = name;
  if (FindByName(document, type, name, found)) {
    int answer = decision == kImportMergeAll ? IDYES : decision == kImportCopyAll ? IDNO : 0;
    if (answer == 0) {
      BOOL applyToAll = TRUE;
      answer = AskExisting(found, applyToAll, parent);
      if (answer == IDCANCEL) return 0;
      if (applyToAll) decision = answer == IDNO ? kImportCopyAll : kImportMergeAll;
    }
    merge = answer != IDNO;
    if (!merge) {
      CTypedName other;
      for (int n = 2;; ++n) {
        storedName = name + " (" + std::to_string(n) + ")";
        if (!FindByName(document, type, storedName, other)) break;
      }
    }
  }

  if (!merge) {
    item.Id = 0;
    item.Type = type;
    item.Name = storedName;
    const BOOL ok = IsCustomFoodTable(type) ? AddNewCustomFood(document, item)
                                            : document.AddNewTypedName(item);
    if (!ok) return -1;
    if (added != nullptr) *added = true;
    return 1;
  }

  // Merge: the existing row, with what the file carries put over it.
  CTypedName merged = found;
  merged.Type = type;
  merged.Name = name;
  merged.Name_Flags |= kNameFlagInUse;
  if (type == kTypeCustomFood) {
    merged.Name_Flags |= item.Name_Flags & (kFoodFlagNutrientBlob | kFoodFlagUnitCode);
    merged.Name_Data = static_cast<LONG>((static_cast<DWORD>(found.Name_Data) & kFoodGroupBits) |
                                         (static_cast<DWORD>(item.Name_Data) & ~kFoodGroupBits));
    merged.Name_Data_Ex = item.Name_Data_Ex;
    merged.Blob = item.Blob;
    merged.Notes = item.Notes;
  }
  const BOOL updated = IsCustomFoodTable(type) ? document.m_Database.UpdateCustomFood(merged)
                                               : document.m_Database.StampAndUpdateTypedName(merged, -1);
  if (!updated) return -1;
  item = merged;
  return 1;
}

int ExportRoutine(CZynDoc& document, const CWorkout& routine, wxWindow* parent,
                  const std::vector<CWorkoutSet>& rows) {
  const bool strength = (routine.Workout_Data & kWorkoutStrength) != 0;
  const std::string name = document.GetActivityName(routine.Activity);
  HKEY key = g_currentProfile.GetKey();
  BOOL exportSets = key != nullptr ? ReadRegistryDword(key, "Profile", "ExportSets", 1) != 0 : TRUE;
  std::string path;
  if (!PickExportFile(parent, name, &exportSets, strength, path)) return 0;
  if (key != nullptr) WriteRegistryDword(key, "Profile", "ExportSets", exportSets ? 1 : 0);

  SExchangeRoutine document_;
  document_.name = name;
  document_.strength = strength;
  for (const CWorkoutSet& set : rows) {
    CTypedName item;
    const WORD type = strength ? kTypeExercise : kTypeWorkoutType;
    const bool known = set.ID != 0 &&
                       document.m_TypedNameRS.FindExactTypedName(static_cast<WORD>(set.ID), type, item);
    document_.rows.push_back({known ? item.Name : std::string(), set});
  }
  return SaveDocument(path, WriteRoutineDocument(document_, exportSets != FALSE));
}

int ExportFood(CZynDoc&, const CTypedName& category, wxWindow* parent,
               const std::vector<CTypedName>& foods) {
  std::string path;
  if (!PickExportFile(parent, category.Name, nullptr, false, path)) return 0;
  return SaveDocument(path, WriteFoodDocument(category, foods, g_currentProfile.EnergyUnit == 1));
}

int ImportRoutine(CZynDoc& document, CTypedName& routine, wxWindow* parent) {
  std::string path, bytes;
  if (!PickImportFile(parent, path)) return 0;
  SExchangeRoutine file;
  if (!ReadWholeFile(path, bytes)) {
    Trace("ImportRoutine(): doc.LoadFile() failed");
    return -2;
  }
  const SExchangeReadResult read = ReadRoutineDocument(bytes, file);
  if (read.result != 1) {
    Trace(read.trace);
    return read.result;
  }

  CDiaryChange change(document.m_Database, "import_routine");
  if (!change.IsStarted()) return -1;
  int decision = kImportAsk;
  CTypedName head(kTypeActivity);
  auto cancelled = [&] {
    Trace("ImportRoutine(): cancelled by user");
    change.Rollback();
    return 0;
  };
  // Every routine is an activity of its own in the organizer, a built-in
  // activity's name included (with that activity's picture): nothing of an
  // import waits unseen for a later workout.
  bool isNew = false;
  int stored = StoreImportedItem(document, kTypeActivity, file.name, head, decision, parent, &isNew);
  if (stored == 0) return cancelled();
  if (stored < 0) return Failed("ImportRoutine", file.name);

  // A workout's laps come back as laps: an interval routine whose every row
  // is a lap is a routine of laps.
  const bool laps = !file.strength && !file.rows.empty() &&
                    std::all_of(file.rows.begin(), file.rows.end(),
                                [](const SExchangeRow& row) { return row.name.empty(); });
  std::vector<CWorkoutSet> sets;
  for (SExchangeRow& row : file.rows) {
    if (row.name.empty()) {  // a lap: no interval type to store
      row.set.ID = 0;
      sets.push_back(row.set);
      continue;
    }
    CTypedName item(file.strength ? kTypeExercise : kTypeWorkoutType);
    stored = StoreImportedItem(document, item.Type, row.name, item, decision, parent);
    if (stored == 0) return cancelled();
    if (stored < 0) return Failed("ImportRoutine", row.name);
    row.set.ID = static_cast<std::int16_t>(item.Id);
    sets.push_back(row.set);
  }

  CWorkout workout;
  workout.Reset();
  workout.Workout_Data = file.strength ? kWorkoutStrength : laps ? kWorkoutLaps : 0;
  workout.Activity = static_cast<std::int16_t>(-static_cast<int>(head.Id));
  workout.Workout_Set_Count = static_cast<std::int16_t>(sets.size());
  // The file has no field for a workout's own duration; a workout of laps
  // lasts as its laps do (their durations add up to it when they leave),
  // so the workout the routine fills comes back with its duration.
  if (laps) {
    std::int64_t seconds = 0;
    for (const CWorkoutSet& set : sets) seconds += set.Duration.GetTotalSeconds();
    workout.Duration = CTimeSpan(seconds);
  }
  head.Blob = workout.PackW(sets);
  head.Name_Flags = kRoutineActivityFlags | (file.strength ? kRoutineStrengthFlag : 0);
  // A new activity gets an icon and colour; a merged one keeps its own.
  if (isNew) head.Name_Data = NewRoutineIcon(document, head, file.name, file.strength);
  if (!document.m_Database.StampAndUpdateTypedName(head, -1)) return Failed("ImportRoutine", file.name);
  const int committed = CommitImport(change, "ImportRoutine");
  if (committed == 1) routine = head;
  return committed;
}

int ImportFood(CZynDoc& document, CTypedName& category, wxWindow* parent) {
  std::string path, bytes;
  if (!PickImportFile(parent, path)) return 0;
  SExchangeCategory file;
  if (!ReadWholeFile(path, bytes)) {
    Trace("ImportFood(): doc.LoadFile() failed");
    return -2;
  }
  const SExchangeReadResult read = ReadFoodDocument(bytes, file);
  if (read.result != 1) {
    Trace(read.trace);
    return read.result;
  }

  CDiaryChange change(document.m_Database, "import_food");
  if (!change.IsStarted()) return -1;
  int decision = kImportAsk;
  auto cancelled = [&] {
    Trace("ImportFood(): cancelled by user");
    change.Rollback();
    return 0;
  };
  CTypedName head(kTypeCustomFoodCategory);
  int stored = StoreImportedItem(document, kTypeCustomFoodCategory, file.name, head, decision, parent);
  if (stored == 0) return cancelled();
  if (stored < 0) return Failed("ImportFood", file.name);
  for (CTypedName& food : file.foods) {
    food.Name_Data_Ex = static_cast<LONG>((static_cast<DWORD>(food.Name_Data_Ex) & 0xFFFF) |
                                          (static_cast<DWORD>(head.Id) << 16));
    const std::string name = food.Name;
    stored = StoreImportedItem(document, kTypeCustomFood, name, food, decision, parent);
    if (stored == 0) return cancelled();
    if (stored < 0) return Failed("ImportFood", name);
  }
  const int committed = CommitImport(change, "ImportFood");
  if (committed == 1) category = head;
  return committed;
}

std::string GetExchangeResultText(EExchangeOperation operation, int result) {
  unsigned id = 0;
  switch (operation) {
    case EExchangeOperation::ExportRoutine:
      id = result == 1 ? IDS_ROUTINE_EXPORTED : result == -1 ? IDS_ROUTINE_EXPORT_FAILED : 0;
      break;
    case EExchangeOperation::ImportRoutine:
      id = result == 1    ? IDS_ROUTINE_IMPORTED
           : result == -1 ? IDS_ROUTINE_IMPORT_FAILED
           : result == -2 ? IDS_ROUTINE_IMPORT_INVALID
                          : 0;
      break;
    case EExchangeOperation::ExportFood:
      id = result == 1 ? IDS_FOOD_EXPORTED : result == -1 ? IDS_FOOD_EXPORT_FAILED : 0;
      break;
    case EExchangeOperation::ImportFood:
      id = result == -1 ? IDS_FOOD_IMPORT_FAILED : result == -2 ? IDS_FOOD_IMPORT_INVALID : 0;
      break;
  }
  return id != 0 ? LoadResString(id) : std::string();
}

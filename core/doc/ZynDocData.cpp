// The document's data operations: moves of records to another time, the
// workout writes with their personal-best list and attached files, sets and
// lookups, the purge of old data, and the small questions the screens ask
// (activity names, filter, sleep texts, energy, icons).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/records/ActivityEnergy.h"
#include "core/system/GlobalState.h"
#include "core/profile/HrmFolders.h"
#include "core/profile/PersonalBests.h"
#include "core/profile/ProfileSettings.h"
#include "core/db/SyncJournal.h"
#include "core/system/TraceLog.h"
#include "core/doc/ZynDoc.h"
#include "platform/UiService.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

namespace {

constexpr DWORD kNameFlagStrength = 0x1;  // a custom activity is strength training
constexpr DWORD kNameFlagInFilter = 0x2;  // a custom activity is shown
constexpr DWORD kNameFlagsShown = 0x6;    // in use and shown
constexpr int kMatchWindowSeconds = 3600;

// The typed-name Id of a custom activity; 0 when the number cannot be one
// (a built-in activity, or beyond the 16-bit Ids).
WORD CustomActivityId(int activity) {
  if (activity > 0 || -activity > 0xFFFF) return 0;
  return static_cast<WORD>(-activity);
}

// The date as yyyymmdd, the way the heart-rate file names count days.
int DayNumber(const CTime& t) { return t.GetYear() * 10000 + t.GetMonth() * 100 + t.GetDay(); }

// True when both paths name one file (a copy would truncate it).
bool IsSameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

// Copies over an existing file, never onto the file itself.
bool CopyAttachedFile(const std::string& from, const std::string& to) {
  if (IsSameFile(from, to)) return true;
  std::error_code ec;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) g_traceLog.Trace("CopyWorkoutFiles(): \"%s\" not copied (%d)\r\n", from.c_str(), ec.value());
  return !ec;
}

// Writes the hrm number (1-99) into bits 8-15 of Workout_Data.
void SetHrmNumber(CWorkout& workout, int number) {
  workout.Workout_Data = (workout.Workout_Data & ~kWorkoutHrmNumberMask) |
                         (static_cast<DWORD>(number) << 8 & kWorkoutHrmNumberMask);
}

// The .hrm number the workout gets at its new time: its own number while
// that name is free or is its own file; otherwise the day's first free
// number; -1 when none is free. `before` is the workout at its old time.
// A workout whose own file is missing is renumbered too: keeping a taken
// name would make another workout's recording its own (and a delete with
// its files would remove that recording).
int PlanHrmNumber(const CWorkout& before, const CWorkout& after) {
  const int current = static_cast<int>((after.Workout_Data & kWorkoutHrmNumberMask) >> 8);
  if (before.GetHeartRateFileKind() != 1) return current;
  std::string to;
  if (!after.BuildAttachedFilePath(0, to)) return current;
  std::string from;
  if (before.GetHeartRateFilePath(from) && IsSameFile(from, to)) return current;
  int number = -1;
  FindFreeHrmFileName(DayNumber(after.Date), number);
  return number;
}

// Copies the files `before` has to the names of `after` (the same workout at
// its new time). A .hrm name taken by another file gets the day's first free
// number, written into `after` and its row. False when a file was not copied.
bool CopyAttachedFiles(CZynDatabase& database, const CWorkout& before, CWorkout& after) {
  bool ok = true;
  std::string from;
  std::string to;
  if (before.GetGpsFilePath(from)) {
    after.BuildAttachedFilePath(2, to);
    ok = CopyAttachedFile(from, to) && ok;
  }
  if (before.GetGpbxFilePath(from)) {
    after.BuildAttachedFilePath(3, to);
    ok = CopyAttachedFile(from, to) && ok;
  }
  const int kind = before.GetHeartRateFileKind();
  if (kind == 0) return ok;
  if (kind == 2) {
    if (!before.GetHeartRateFilePath(from)) return ok;
    after.BuildAttachedFilePath(1, to);
    return CopyAttachedFile(from, to) && ok;
  }
  const int number = PlanHrmNumber(before, after);
  if (number < 1 || number > 99) {
    g_traceLog.Trace("CZynDoc::CopyWorkoutFiles(): no free heart-rate file name\r\n");
    return false;
  }
  if (number != static_cast<int>((after.Workout_Data & kWorkoutHrmNumberMask) >> 8)) {
    // The stored workout must name the file it will find.
    CWorkout renumbered = after;
    SetHrmNumber(renumbered, number);
    if (!database.UpdateWorkout(renumbered)) return false;
    after = renumbered;
  }
  if (!before.GetHeartRateFilePath(from)) return ok;
  after.BuildAttachedFilePath(0, to);
  return CopyAttachedFile(from, to) && ok;
}

// Keeps a date change's writes when all went well; otherwise rolls them back
// and gives the caller its record as it was.
template <class Record>
BOOL CommitOrRestore(CDiaryChange& change, BOOL ok, Record& record, const Record& saved) {
  if (ok) ok = change.Commit();
  if (!ok) {
    change.Rollback();
    record = saved;
  }
  return ok;
}

// Hands each record of the recordset dated before time to onRecord, oldest
// first, and closes the recordset.
template <class RS, class Record, class OnRecord>
void ForEachBefore(RS& rs, BOOL (RS::*first)(Record&), BOOL (RS::*next)(Record&),
                   const CTime& time, OnRecord onRecord) {
  Record record;
  for (BOOL found = (rs.*first)(record); found && record.Date < time; found = (rs.*next)(record))
    onRecord(record);
  rs.Close();
}

}  // namespace

// ---------------------------------------------------------------------------
// Activities

BOOL CZynDoc::IsActivityInFilter(int activity) {
  if (activity >= 32) return 0;
  if (activity > 0) {
    SACTIVITYFILTER filter;
    ReadActivityFilter(g_activityFilterRecord.Blob, filter);
    return (static_cast<std::uint32_t>(filter.nMask) & (1u << activity)) != 0;
  }
  DWORD flags = 0;
  if (!GetTypedNameFlags(CustomActivityId(activity), flags)) return 0;
  return (flags & kNameFlagInFilter) != 0;
}

void CZynDoc::SetActivityInFilter(BOOL save, int activity, BOOL on) {
  if (activity > 0) {
    SACTIVITYFILTER filter;
    ReadActivityFilter(g_activityFilterRecord.Blob, filter);
    const std::uint32_t bit = 1u << (activity & 31);
    auto mask = static_cast<std::uint32_t>(filter.nMask);
    mask = on ? (mask | bit) : (mask & ~bit);
    filter.nMask = static_cast<std::int32_t>(mask);
    WriteActivityFilter(filter, g_activityFilterRecord.Blob);
    if (save) SaveActivityFilter(g_activityFilterRecord);
    return;
  }
  const WORD id = CustomActivityId(activity);
  DWORD flags = 0;
  if (!GetTypedNameFlags(id, flags)) return;
  if (on) {
    if ((flags & kNameFlagsShown) != kNameFlagsShown)
      m_Database.SetTypedNameFlags(id, flags | kNameFlagsShown);
  } else if (flags & kNameFlagInFilter) {
    m_Database.SetTypedNameFlags(id, flags & ~kNameFlagInFilter);
  }
}

BOOL CZynDoc::IsStrengthTrainingActivity(int activity) {
  if (activity > 0) return activity == m_nStrengthTrainingActivity;
  DWORD flags = 0;
  if (!GetTypedNameFlags(CustomActivityId(activity), flags)) return 0;
  return (flags & kNameFlagStrength) != 0;
}

std::string CZynDoc::GetActivityName(int activity) {
  if (activity > 0 && static_cast<std::size_t>(activity) < m_astrActivityNames.size())
    return m_astrActivityNames[static_cast<std::size_t>(activity)];
  const WORD id = CustomActivityId(activity);
  CTypedName record;
  if (activity <= 0 && id != 0 && m_TypedNameRS.FindExactTypedName(id, kTypeActivity, record))
    return record.Name;
  return LoadResString(IDS_UNKNOWN_FOOD);
}

std::string CZynDoc::FormatSleep(int value) const {
  const int quality = value & 0xFF;
  const int hours = (value >> 8) & 0xFF;
  const bool validQuality = static_cast<std::size_t>(quality) < m_astrSleepQualityNames.size();
  const bool validHours = hours >= 1 && hours <= 24;
  char hoursText[32] = "";
  if (validHours) std::snprintf(hoursText, sizeof hoursText, "%d %s", hours, hours < 2 ? "hour" : "hours");
  if (validQuality) {
    const std::string& name = m_astrSleepQualityNames[static_cast<std::size_t>(quality)];
    return validHours ? name + " (" + hoursText + ")" : name;
  }
  return validHours ? std::string(hoursText) : std::string();
}

float CZynDoc::EstimateActivityCalories(int activity, std::int64_t seconds, int effort) {
  int row = activity;
  if (activity < 0) {
    CTypedName record;
    const WORD id = CustomActivityId(activity);
    const bool found = id != 0 && m_TypedNameRS.FindExactTypedName(id, kTypeActivity, record);
    const float factor =
        static_cast<float>(static_cast<std::uint32_t>(record.Name_Data_Ex) & 0xFFFF) / 10.0f;
    if (found && factor != 0.0f) {
      float e = ComputeActivityCalories(factor, seconds, false);
      switch (effort) {
        case 0: e *= 1.3456f; break;
        case 1: e *= 1.16f; break;
        case 3: e /= 1.16f; break;
        case 4: e /= 1.3456f; break;
        default: break;
      }
      return e;
    }
    row = 0;
  }
  return ComputeActivityCalories(static_cast<float>(GetActivityEnergyFactor(row, effort)), seconds,
                                 true);
}

std::vector<CZynDoc::STypedNameComboItem> CZynDoc::GetTypedNameComboItems(WORD type,
                                                                          bool addEmpty) {
  std::vector<STypedNameComboItem> items;
  if (addEmpty) items.push_back({std::string(), 0});
  CTypedName record;
  for (BOOL found = m_TypedNameRS.FindFirstTypedNameByType(type, nullptr, record); found;
       found = m_TypedNameRS.FindNextTypedName(record)) {
    if (record.Name_Flags & kNameFlagInUse) items.push_back({record.Name, record.Id});
  }
  m_TypedNameRS.Close();
  return items;
}

// ---------------------------------------------------------------------------
// Moves

BOOL CZynDoc::ChangeHealthDate(CHealth& record, const CTime& newTime) {
  const CHealth saved = record;
  CDiaryChange change(m_Database, "ChangeHealthDate");
  BOOL ok = change.IsStarted() && m_Database.DeleteHealthAndJournal(record);
  if (ok) {
    record.Date = newTime;
    ok = m_Database.StampAndAddHealth(record);
  }
  return CommitOrRestore(change, ok, record, saved);
}

BOOL CZynDoc::ChangeMealDate(CMeal& record, const CTime& newTime) {
  const CMeal saved = record;
  std::vector<CMealItem> items;
  CMealItem item;
  for (BOOL found = m_MealItemRS.FindMealItemsOnDate(record.Date, item);
       found && item.Date == record.Date; found = m_MealItemRS.ReadMealItemNext(item))
    items.push_back(item);
  m_MealItemRS.Close();

  CDiaryChange change(m_Database, "ChangeMealDate");
  BOOL ok = change.IsStarted() && m_Database.DeleteMealAndJournal(record);
  if (ok) {
    record.Date = newTime;
    ok = m_Database.StampAndAddMeal(record);
  }
  for (std::size_t i = 0; ok && i < items.size(); ++i) {
    items[i].Date = newTime;
    ok = m_Database.StampAndAddMealItem(items[i]);
  }
  return CommitOrRestore(change, ok, record, saved);
}

BOOL CZynDoc::ChangeWorkoutDate(CWorkout& record, const CTime& newTime) {
  const CWorkout saved = record;
  const CTime oldTime = record.Date;
  std::vector<CWorkoutSet> sets;
  LoadWorkoutSets(record, sets);

  CDiaryChange change(m_Database, "ChangeWorkoutDate");
  BOOL ok = change.IsStarted() && m_Database.DeleteWorkoutAndJournal(record);
  if (ok) {
    record.Date = newTime;
    // Another workout's recording on the new day keeps its name; this one
    // takes the day's next free number.
    if (saved.GetHeartRateFileKind() == 1) {
      const int number = PlanHrmNumber(saved, record);
      if (number < 1 || number > 99) {
        g_traceLog.Trace("CZynDoc::ChangeWorkoutDate(): no free heart-rate file name\r\n");
        ok = 0;
      } else {
        SetHrmNumber(record, number);
      }
    }
  }
  if (ok) ok = m_Database.StampAndAddWorkout(record);
  for (std::size_t i = 0; ok && i < sets.size(); ++i) {
    // The gaps LoadWorkoutSets filled were never rows.
    if (sets[i].Set_Index < 0) continue;
    sets[i].Date = newTime;
    ok = m_Database.StampAndAddWorkoutSet(sets[i]);
  }
  if (!CommitOrRestore(change, ok, record, saved)) return 0;
  if (saved.Workout_Data & kWorkoutPersonalBest) {
    RemovePersonalBest(oldTime);
    AddPersonalBest(newTime);
  }
  CopyAttachedFiles(m_Database, saved, record);
  return 1;
}

BOOL CZynDoc::AddWorkout(CWorkout& record) {
  if (!m_Database.StampAndAddWorkout(record)) return 0;
  if (record.Workout_Data & kWorkoutPersonalBest) AddPersonalBest(record.Date);
  return 1;
}

BOOL CZynDoc::UpdateWorkout(CWorkout& record) {
  if (!m_Database.StampAndUpdateWorkout(record)) return 0;
  if (record.Workout_Data & kWorkoutPersonalBest)
    AddPersonalBest(record.Date);
  else
    RemovePersonalBest(record.Date);
  return 1;
}

BOOL CZynDoc::CopyWorkoutFiles(const CTime& oldTime, CWorkout& workout, const CTime& newTime) {
  CWorkout before = workout;
  before.Date = oldTime;
  workout.Date = newTime;
  return CopyAttachedFiles(m_Database, before, workout);
}

BOOL CZynDoc::DeleteWorkout(CWorkout& record, BOOL deleteFiles) {
  if (!m_Database.DeleteWorkoutAndJournal(record)) return 0;
  if (deleteFiles) record.DeleteAttachedFiles();
  if (record.Workout_Data & kWorkoutPersonalBest) RemovePersonalBest(record.Date);
  return 1;
}

// ---------------------------------------------------------------------------
// Finds and sets

BOOL CZynDoc::GetLastWorkoutOfActivity(int activity, CWorkout& out) {
  CWorkout found;
  if (!m_WorkoutRS.FindLastWorkoutByActivity(activity, found)) return 0;
  m_WorkoutRS.Close();
  out = found;
  return 1;
}

BOOL CZynDoc::FindMatchingWorkout(const CTime& a, const CTime& b, CWorkout& out) {
  CWorkout w;
  bool match = false;
  if (m_WorkoutRS.FindLastWorkoutFromDate(a, w)) {
    const std::int64_t end = w.Date.GetTime() + w.Duration.GetTimeSpan();
    match = a.GetTime() - end <= kMatchWindowSeconds;
  }
  if (!match) {
    m_WorkoutRS.Close();
    if (!m_WorkoutRS.FindFirstWorkoutAfterDate(b, w)) return 0;
    match = w.Date.GetTime() - b.GetTime() <= kMatchWindowSeconds;
  }
  m_WorkoutRS.Close();
  if (!match) return 0;
  out = w;
  return 1;
}

namespace {

// Puts the set at its Set_Index in the workout's array; a negative index has
// no place (the index comes from the file).
void PlaceWorkoutSet(const CWorkoutSet& set, std::vector<CWorkoutSet>& sets) {
  if (set.Set_Index < 0) {
    g_traceLog.Trace("CZynDoc::LoadWorkoutSets(): set with index %d skipped\r\n",
                     static_cast<int>(set.Set_Index));
    return;
  }
  const auto index = static_cast<std::size_t>(set.Set_Index);
  if (index >= sets.size()) sets.resize(index + 1);
  sets[index] = set;
}

}  // namespace

int CZynDoc::LoadWorkoutSets(const CWorkout& workout, std::vector<CWorkoutSet>& sets) {
  sets.clear();
  if (workout.Workout_Set_Count == 0) return 0;
  CWorkoutSet set;
  for (BOOL found = m_WorkoutSetRS.FindWorkoutSets(workout.Date, set); found;
       found = m_WorkoutSetRS.ReadWorkoutSetNext(set))
    PlaceWorkoutSet(set, sets);
  m_WorkoutSetRS.Close();
  return static_cast<int>(sets.size());
}

void CZynDoc::LoadWorkoutSetsOfWorkouts(const std::vector<CWorkout>& workouts,
                                        std::vector<std::vector<CWorkoutSet>>& sets) {
  sets.assign(workouts.size(), {});
  // The workouts with sets by moment (one workout a moment: the table's key).
  std::unordered_map<std::int64_t, std::size_t> byMoment;
  const CWorkout* first = nullptr;
  const CWorkout* last = nullptr;
  for (std::size_t i = 0; i < workouts.size(); ++i) {
    const CWorkout& workout = workouts[i];
    if (workout.Workout_Set_Count == 0) continue;
    byMoment.emplace(workout.Date.GetTime(), i);
    if (!first || workout.Date < first->Date) first = &workout;
    if (!last || last->Date < workout.Date) last = &workout;
  }
  if (!first) return;
  CWorkoutSet set;
  for (BOOL found = m_WorkoutSetRS.FindWorkoutSetsOfWorkouts(first->Date, last->Date, set); found;
       found = m_WorkoutSetRS.ReadWorkoutSetNext(set)) {
    const auto it = byMoment.find(set.Date.GetTime());
    if (it != byMoment.end() && set.Date == workouts[it->second].Date) PlaceWorkoutSet(set, sets[it->second]);
  }
  m_WorkoutSetRS.Close();
}

BOOL CZynDoc::ReloadWorkoutSets(CWorkout& workout, std::vector<CWorkoutSet>& sets) {
  workout.Workout_Set_Count = static_cast<std::int16_t>(LoadWorkoutSets(workout, sets));
  return 1;
}

// ---------------------------------------------------------------------------
// Icons and flags

int CZynDoc::GetActivityImage(int activity, COLORREF* color) {
  if (activity >= 0) {
    if (color) *color = kBuiltinActivityColor;
    // A number beyond the strip has no image of its own.
    return activity < kBuiltinActivityImages ? activity : 0;
  }
  CTypedName record;
  if (!m_TypedNameRS.FindExactTypedName(CustomActivityId(activity), kTypeActivity, record))
    record = CTypedName();
  return GetTypedNameImage(record, color);
}

int CZynDoc::GetTypedNameImage(const CTypedName& record, COLORREF* color) {
  const DWORD key = GetTypedNameIconKey(record);
  if (color) *color = key & 0xFFFFFF;
  return m_activityImages.GetImageForKey(key);
}

BOOL CZynDoc::GetTypedNameFlags(WORD id, DWORD& flags) {
  CTypedName record;
  if (id == 0 || !m_TypedNameRS.FindExactTypedName(id, 0, record)) return 0;
  flags = record.Name_Flags;
  return 1;
}

// ---------------------------------------------------------------------------
// Purge

// The handhelds are told about the deleted rows only when the rows are gone:
// the walk collects the records and they are written after the purge.
BOOL CZynDoc::PurgeOldData(const CTime& time) {
  CWaitCursorGuard wait;
  const bool hotSync = g_hotSyncEnabled != 0;
  const bool journal = HasSyncPartnerships();
  CSyncRecordHold hold;
  if (hotSync || journal) {
    auto holdRow = [&](WORD kind, DWORD palmId, const CTime& date,
                       std::optional<SyncJournalKind> journalKind) {
      if (hotSync) hold.HoldHotSyncDeletion(kind, palmId);
      if (journal && journalKind)
        hold.HoldJournalDeletion(static_cast<std::uint32_t>(date.GetTime()), *journalKind);
    };
    ForEachBefore(m_HealthRS, &CHealthRS::FindFirstHealth, &CHealthRS::ReadHealthByDateNext, time,
                  [&](const CHealth& r) {
                    holdRow(kHotSyncHealth, r.Palm_Rec_ID, r.Date, SyncJournalKind::Health);
                  });
    ForEachBefore(m_WorkoutRS, &CWorkoutRS::FindFirstWorkout, &CWorkoutRS::ReadWorkoutByDateNext,
                  time, [&](const CWorkout& r) {
                    holdRow(kHotSyncWorkout, r.Palm_Rec_ID, r.Date, SyncJournalKind::Workout);
                  });
    ForEachBefore(m_MealRS, &CMealRS::FindFirstMeal, &CMealRS::ReadMealByDateNext, time,
                  [&](const CMeal& r) { holdRow(kHotSyncMeal, r.Palm_Rec_Id, r.Date, std::nullopt); });
  }
  const BOOL purged = m_Database.Purge(time);
  if (purged)
    hold.Release();
  else
    hold.Drop();
  return purged;
}

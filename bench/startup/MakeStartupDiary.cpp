// Writes the diary the start-up benchmark opens: a complete profile with
// security off, "RunTime"\"LastRun" set, and `days` days of records ending
// yesterday, through the core's data layer. Each day holds one workout with
// three sets, three meals of four items and one health record.
//
// It works in the home the caller set up (HOME, the XDG variables and
// ZOLM_MACHINE_HIVE), and finds the food table as the program does.
//
//   make_startup_diary <days>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "bench/startup/BenchDiaryWriter.h"
#include "core/system/AppSettings.h"
#include "core/db/DiaryAccess.h"
#include "core/records/Health.h"
#include "core/records/Meal.h"
#include "core/records/MealItem.h"
#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "core/db/ZynDatabase.h"
#include "core/doc/ZynDoc.h"
#include "platform/Clock.h"
#include "platform/Registry.h"
#include "platform/Time.h"

namespace {

bool Fail(const char* what) {
  std::fprintf(stderr, "make_startup_diary: %s\n", what);
  return false;
}

bool MakeDiary(int days) {
  SetAppRegistryNames("Quorvel", "ZOLM");
  if (!g_currentProfile.CreateProfile("Bench")) return Fail("the profile could not be created");
  // Opening it by id records it as the profile of the next start.
  const int id = g_currentProfile.Id;
  if (!g_currentProfile.OpenProfile(id)) return Fail("the profile could not be opened");
  g_currentProfile.Name = "Bench";
  g_currentProfile.Gender = 1;
  g_currentProfile.Height = 180.0f;
  g_currentProfile.Year = 1975;
  g_currentProfile.Weight = 78.0f;
  g_currentProfile.PrefUnits = 1;

  // As on a first start: the file is new.
  SetPreviousProgramVersion(0);
  CZynDoc doc;
  if (!doc.OnNewDocument()) return Fail("the diary could not be opened");
  CZynDatabase* db = GetDiaryDatabase();
  bool ok = db != nullptr && WriteBenchDiaryDays(*db, days);
  g_currentProfile.SavePersonalData();
  doc.OnCloseDocument();
  g_currentProfile.SaveSettings();
  g_currentProfile.CloseKey();

  if (SetRegistryVersion() != 0) ok = Fail("the version could not be written");
  if (WriteRegistryDword(OpenAppUserKey(), "RunTime", "LastRun",
                         static_cast<DWORD>(CTime::GetCurrentTime().GetTime())) != 0)
    ok = Fail("the last run could not be written");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const int days = argc == 2 ? std::atoi(argv[1]) : 0;
  if (days < 1 || days > 40000) {
    std::fprintf(stderr, "usage: %s <days (1-40000)>\n", argc > 0 ? argv[0] : "make_startup_diary");
    return 2;
  }
  return MakeDiary(days) ? 0 : 1;
}

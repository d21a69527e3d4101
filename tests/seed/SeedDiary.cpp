// Adds chosen records to a profile of the diary, through the document's own
// operations, for try-outs and tests that need records on a fresh home.
// It works in the home the caller set up (HOME, the XDG variables), as the
// program does, and is run while the diary program is closed.
//
//   seed_diary <profile name> workout <YYYY-MM-DD> <HH:MM> <activity 1-30>
//              <seconds> <kcal> <km> [pb]
//
// "pb" rates the workout personal best (it then joins the profile's list).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/system/AppSettings.h"
#include "core/profile/PersonalBests.h"
#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "core/doc/ZynDoc.h"
#include "platform/Time.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: seed_diary <profile name> workout <YYYY-MM-DD> <HH:MM> <activity 1-30> "
               "<seconds> <kcal> <km> [pb]\n");
  return 2;
}

bool ReadInt(const char* text, int low, int high, int& value) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < low || v > high) return false;
  value = static_cast<int>(v);
  return true;
}

int FindProfile(const std::string& wanted) {
  for (int id = 1; id < 10000; ++id) {
    std::string name;
    if (GetProfileName(id, name) && name == wanted) return id;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 9 || argc > 10 || std::string(argv[2]) != "workout") return Usage();
  int year, month, day, hour, minute, activity, seconds, kcal;
  if (std::sscanf(argv[3], "%d-%d-%d", &year, &month, &day) != 3 ||
      std::sscanf(argv[4], "%d:%d", &hour, &minute) != 2 || !ReadInt(argv[5], 1, 30, activity) ||
      !ReadInt(argv[6], 0, 24 * 3600, seconds) || !ReadInt(argv[7], 0, 30000, kcal))
    return Usage();
  char* end = nullptr;
  const double km = std::strtod(argv[8], &end);
  if (end == argv[8] || *end != '\0' || km < 0 || km > 100000) return Usage();
  const bool personalBest = argc == 10 && std::string(argv[9]) == "pb";
  if (argc == 10 && !personalBest) return Usage();

  SetAppRegistryNames("Quorvel", "ZOLM");
  const int id = FindProfile(argv[1]);
  if (id < 0) {
    std::fprintf(stderr, "seed_diary: no profile named \"%s\"\n", argv[1]);
    return 1;
  }
  if (!g_currentProfile.OpenProfile(id)) {
    std::fprintf(stderr, "seed_diary: the profile could not be opened\n");
    return 1;
  }
  g_currentProfile.LoadSettings();
  CZynDoc doc;
  if (!doc.OnNewDocument()) {
    std::fprintf(stderr, "seed_diary: the diary could not be opened\n");
    return 1;
  }
  LoadPersonalBests();

  CWorkout workout;
  workout.Date = CTime(year, month, day, hour, minute, 0);
  workout.Activity = static_cast<std::int16_t>(activity);
  workout.Duration = CTimeSpan(seconds);
  workout.Calories = static_cast<std::int16_t>(kcal);
  workout.Distance = static_cast<float>(km);
  workout.Distance_Unit = km > 0 ? 1 : -1;
  if (personalBest) workout.Workout_Data |= kWorkoutPersonalBest;
  const bool ok = doc.AddWorkout(workout) != 0;
  doc.OnCloseDocument();
  g_currentProfile.CloseKey();
  if (!ok) {
    std::fprintf(stderr, "seed_diary: the workout could not be added\n");
    return 1;
  }
  return 0;
}

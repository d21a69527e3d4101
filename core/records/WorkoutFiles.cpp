// The files attached to a workout: where they are, what they are called, and
// deleting them with the workout.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/system/AppFolders.h"
#include "core/profile/HrmFolders.h"
#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"

namespace {

// The file kinds of BuildAttachedFilePath.
constexpr int kKindHrm = 0;
constexpr int kKindHrb = 1;
constexpr int kKindGpb = 2;
constexpr int kKindGpbx = 3;

// "ZYN" + the local date and time + ".hrb" (kind 1) or ".gpb" (kind 2).
std::string RawFileName(const CTime& date, int kind) {
  char name[64];
  std::snprintf(name, sizeof name, "ZYN%04d%02d%02d%02d%02d%02d.%s", date.GetYear(),
                date.GetMonth(), date.GetDay(), date.GetHour(), date.GetMinute(),
                date.GetSecond(), kind == kKindHrb ? "hrb" : "gpb");
  return name;
}

// Removes a file a lookup found. A folder of that name is not the file and
// stays; a file that has gone meanwhile is no failure.
bool RemoveFoundFile(const std::string& path) {
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(path, ec);
  if (!std::filesystem::exists(status)) return true;
  if (std::filesystem::is_directory(status)) return false;
  std::filesystem::remove(path, ec);
  return !ec;
}

}  // namespace

BOOL CWorkout::HasAttachedFiles() const { return (Workout_Data & kWorkoutAttachedFilesMask) != 0; }

void CWorkout::ClearAttachedFiles() { Workout_Data &= ~kWorkoutAttachedFilesMask; }

int CWorkout::GetHeartRateFileKind() const {
  if (Workout_Data & kWorkoutHrmNumberMask) return 1;
  if (Workout_Data & kWorkoutHrbFile) return 2;
  return 0;
}

BOOL CWorkout::HasHeartRateFile() const { return GetHeartRateFileKind() != 0; }

std::string CWorkout::AttachedFileName(int kind) const {
  if (!Date.IsValid()) return {};
  char name[64];
  switch (kind) {
    case kKindHrm:
      std::snprintf(name, sizeof name, "%02d%02d%02d%02d.hrm", Date.GetYear() % 100,
                    Date.GetMonth(), Date.GetDay(),
                    static_cast<int>((Workout_Data & kWorkoutHrmNumberMask) >> 8));
      return name;
    case kKindHrb:
    case kKindGpb:
      return RawFileName(Date, kind);
    case kKindGpbx:
      std::snprintf(name, sizeof name, "%04d-%02d-%02d_%02d-%02d-%02d.gpbx", Date.GetYear(),
                    Date.GetMonth(), Date.GetDay(), Date.GetHour(), Date.GetMinute(),
                    Date.GetSecond());
      return name;
    default:
      return {};
  }
}

BOOL CWorkout::BuildAttachedFilePath(int kind, std::string& path) const {
  path.clear();
  // Without a date there is no name; no folder is made for it either.
  const std::string name = AttachedFileName(kind);
  if (name.empty()) return FALSE;
  const bool heartRate = kind == kKindHrm || kind == kKindHrb;
  path = (heartRate ? GetHrmYearFolder(Date.GetYear()) : GetGpsFolder()) + "/" + name;
  return FileExists(path) ? TRUE : FALSE;
}

BOOL CWorkout::GetProfileFilePath(int kind, std::string& path) const {
  if ((kind != kKindHrb && kind != kKindGpb) || !Date.IsValid()) return FALSE;
  char year[16];
  std::snprintf(year, sizeof year, "/%04d", Date.GetYear());
  const std::string folder = g_currentProfile.GetDataFolder() + year;
  std::error_code ec;
  std::filesystem::create_directory(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) return FALSE;
  path = folder + "/" + RawFileName(Date, kind);
  return TRUE;
}

BOOL CWorkout::GetHandheldSyncFilePath(int kind, std::string& path) const {
  if ((kind != kKindHrb && kind != kKindGpb) || !Date.IsValid()) return FALSE;
  const std::string name = RawFileName(Date, kind);
  std::string found;
  if (FindBriefcaseFile("Pelvanto/" + name, found)) {
    path = found;
    return TRUE;
  }
  path = name;
  return FALSE;
}

BOOL CWorkout::GetHeartRateFilePath(std::string& path) const {
  switch (GetHeartRateFileKind()) {
    case 1:
      return BuildAttachedFilePath(kKindHrm, path);
    case 2: {
      // A handheld's recording is copied into the profile folder first.
      std::string profilePath;
      if (Palm_Rec_ID != 0 && GetProfileFilePath(kKindHrb, profilePath) &&
          FileExists(profilePath)) {
        path = profilePath;
        return TRUE;
      }
      if (BuildAttachedFilePath(kKindHrb, path)) return TRUE;
      return GetHandheldSyncFilePath(kKindHrb, path);
    }
    default:
      return FALSE;
  }
}

BOOL CWorkout::GetGpsFilePath(std::string& path) const {
  if (!(Workout_Data & kWorkoutGpsFile)) return FALSE;
  if (BuildAttachedFilePath(kKindGpb, path)) return TRUE;
  std::string profilePath;
  if (Palm_Rec_ID != 0 && GetProfileFilePath(kKindGpb, profilePath) && FileExists(profilePath)) {
    path = profilePath;
    return TRUE;
  }
  return GetHandheldSyncFilePath(kKindGpb, path);
}

BOOL CWorkout::GetGpbxFilePath(std::string& path) const {
  if (!(Workout_Data & kWorkoutGpbxFile)) return FALSE;
  return BuildAttachedFilePath(kKindGpbx, path);
}

// Only a path a lookup found is deleted: a lookup that finds nothing hands
// back a bare file name, which would name a file in the working folder.
BOOL CWorkout::DeleteHeartRateFile() const {
  std::string path;
  if (!GetHeartRateFilePath(path)) return TRUE;
  return RemoveFoundFile(path) ? TRUE : FALSE;
}

BOOL CWorkout::DeleteAttachedFiles() const {
  bool ok = DeleteHeartRateFile() != FALSE;
  std::string path;
  if (GetGpsFilePath(path) && !RemoveFoundFile(path)) ok = false;
  if (GetGpbxFilePath(path) && !RemoveFoundFile(path)) ok = false;
  return ok ? TRUE : FALSE;
}

// The map page of a workout's older .gpb track, opened in the user's browser
// (workouts/WorkoutServices.h).
#include <sys/stat.h>

#include <cstdio>
#include <vector>

#include "core/text/LocaleFormat.h"
#include "core/system/ProgramInfo.h"
#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "core/doc/ZynDoc.h"
#include "devices/GarminData.h"
#include "devices/RouteMapPage.h"
#include "devices/gui/DeviceFeatures.h"
#include "platform/Launcher.h"
#include "platform/UiService.h"
#include "workouts/items/GpbxRoute.h"

namespace {

constexpr char kGpsNotFound[] = "The GPS file could not be found.";
constexpr char kGpsNotOpened[] = "The GPS file could not be opened.";
constexpr char kPageNotCreated[] = "Could not create HTML file.";

// Text of the diary (an activity's name) as HTML text.
std::string EscapeHtml(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string FormatFooter(CZynDoc& document, const CWorkout& workout) {
  const std::string activity = EscapeHtml(document.GetActivityName(workout.Activity));
  const std::string date = FormatShortDate(workout.Date);
  const std::string time = FormatTimeOfDay(workout.Date, true);
  const std::string duration =
      FormatTimeSpan(workout.Duration.GetTotalSeconds(), g_currentProfile.UseSeconds != 0);
  std::string footer = "<p><b>" + activity + "</b><br>On " + date + " at " + time + " for " + duration +
                       "</p>\r\n<div id=\"map\" style=\"width: 600px; height: 400px\"></div>\r\n";
  footer += "<p>Made with Halvetra by <a href=\"" + std::string(kMakerWebSite) + "\">Quorvel</a>.</p>\r\n";
  footer += "</body>\r\n</html>";
  return footer;
}

}  // namespace

void ShowWorkoutGpsMap(wxWindow* parent, CZynDoc& document, const CWorkout& workout) {
  std::string gpsPath;
  if (!workout.GetGpsFilePath(gpsPath)) {
    UiMessageBox(kGpsNotFound, MB_OK | MB_ICONERROR, "", parent);
    return;
  }
  // Only a regular file is a track (a folder opens, but reads nothing).
  FILE* track = std::fopen(gpsPath.c_str(), "rb");
  struct stat st {};
  if (track && (::fstat(::fileno(track), &st) != 0 || !S_ISREG(st.st_mode))) {
    std::fclose(track);
    track = nullptr;
  }
  if (!track) {
    UiMessageBox(kGpsNotOpened, MB_OK | MB_ICONERROR, "", parent);
    return;
  }
  // Every whole record, in file order, until a read comes up short.
  std::vector<SGPSRECORD> records;
  std::uint8_t buffer[kGpsRecordSize];
  while (std::fread(buffer, 1, sizeof buffer, track) == sizeof buffer) {
    CByteReader in(buffer, sizeof buffer);
    SGPSRECORD record;
    if (ReadGpsRecord(in, record)) records.push_back(record);
  }
  std::fclose(track);

  // The page lies alone in a new private folder; it stays after the browser
  // opened it.
  std::string folder, page;
  FILE* file = nullptr;
  if (!CreatePrivatePage("ZYN", "GpsMap.html", folder, page, &file)) {
    UiMessageBox(kPageNotCreated, MB_OK | MB_ICONERROR, "", parent);
    return;
  }
  const std::string text =
      FormatGpsTrackHtml(records, GetPageFilesName(page), GetMapTiles(), FormatFooter(document, workout));
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  if (std::fclose(file) != 0 || !written) {
    RemoveFolderTree(folder);
    UiMessageBox(kPageNotCreated, MB_OK | MB_ICONERROR, "", parent);
    return;
  }
  CopyLeafletBeside(page);
  LaunchDefault(page);
}

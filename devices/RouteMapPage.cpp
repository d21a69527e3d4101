// The route-map pages and their library folder (devices/RouteMapPage.h).
#include "devices/RouteMapPage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/system/AppSettings.h"
#include "platform/Folders.h"

namespace {

// Builds HTML pages that draw a recorded track on a Leaflet map, and places a copy of the library
// beside a saved page. Both formatters write the same head, view and point lines through shared
// helpers and differ in markers and page ending. A page refers to its library by a relative folder
// name, so the name put in the HTML and the folder filled by CopyLeafletBeside must match. Further
// functions read the tile settings and create and remove private temporary folders for pages.
std::string g_leafletFolderForTest;

void Append(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Meant for short pieces: anything beyond 511 characters is cut off, so text of unknown length is
// added with += instead.
void Append(std::string& out, const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  // vsnprintf returns the length the full text would have had, which can exceed the buffer, hence
  // the limit. A negative result, meaning an error, adds nothing.
  if (n > 0) out.append(buffer, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buffer - 1));
}

// A folder name as a relative address inside an attribute: everything but
// the unreserved characters percent-encoded.
std::string EncodeUrlPart(const std::string& name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Going through unsigned char keeps bytes above 127 valid for isalnum and for the table index. A
  // space becomes %20, and each byte of a UTF-8 character is encoded separately.
  for (unsigned char c : name) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// The head up to the creation of the map and its controls; `withStyle`
// adds the block that lets the map fill the whole page.
void AppendHead(std::string& out, const std::string& title, bool withStyle, const std::string& filesName,
                const SMapTiles& tiles) {
  const std::string folder = EncodeUrlPart(filesName);
  out +=
      "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
      "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n"
      "<!-- saved from url=(0014)about:internet -->\r\n"
      "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:v=\"urn:schemas-microsoft-com:vml\">\r\n"
      "<head>\r\n"
      "\t<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\"/>\r\n";
  out += "\t<title>" + title + "</title>\r\n\r\n";
  if (withStyle) {
    out +=
        "\t<!-- Make the document body take up the full screen -->\r\n"
        "\t<style type=\"text/css\">\r\n"
        "\tv\\:* {behavior:url(#default#VML);}\r\n"
        "\thtml, body {width: 100%; height: 100%}\r\n"
        "\tbody {margin-top: 0px; margin-right: 0px; margin-left: 0px; margin-bottom: 0px}\r\n"
        "\t</style>\r\n"
        "\r\n";
  }
  out += "\t<link rel=\"stylesheet\" type=\"text/css\" href=\"" + folder + "/leaflet.css\"/>\r\n";
  out += "\t<script src=\"" + folder + "/leaflet.js\" type=\"text/javascript\"></script>\r\n";
  out +=
      "\r\n"
      "\t<script type=\"text/javascript\">\r\n"
      "\t//<![CDATA[\r\n"
      "\tfunction load() {\r\n"
      "\t\tif (window.L) {\r\n"
      "\t\t\tvar map = L.map(\"map\");\r\n";
  // Tile settings can hold any text. Escaping keeps them inside the string literals and, as '>' is
  // escaped too, they cannot end the surrounding CDATA section.
  out += "\t\t\tL.tileLayer(\"" + EscapeJsString(tiles.url) + "\", {maxZoom: 19, attribution: \"" +
         EscapeJsString(tiles.attribution) + "\"}).addTo(map);\r\n";
  out += "\t\t\tL.control.scale().addTo(map);\r\n";
}

// The centre, the bounds and the "// Points" line.
void AppendView(std::string& out, double minLat, double minLon, double maxLat, double maxLon) {
  Append(out, "\t\t\tmap.setView(L.latLng(%f, %f), 13);\r\n\t\t\tvar points = [];\r\n", (minLat + maxLat) * 0.5,
         (minLon + maxLon) * 0.5);
  Append(out, "\t\t\tmap.fitBounds(L.latLngBounds(L.latLng(%f, %f), L.latLng(%f, %f)));\r\n", minLat, minLon,
         maxLat, maxLon);
  out += "\r\n\t\t\t// Points\r\n";
}

void AppendPoint(std::string& out, double latitude, double longitude) {
  Append(out, "\t\t\tpoints.push(L.latLng(%f,%f));\r\n", latitude, longitude);
}

// Takes over the file and closes it whatever happens. The close comes first in the return
// expression so that a failed write cannot skip it, and its result counts because buffered data
// may only fail to reach the disk then.
bool WriteWholeFile(FILE* file, const std::string& text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

// Each setting replaces its default only when it is not empty, so address and attribution can be
// overridden separately.
SMapTiles GetMapTiles() {
  SMapTiles tiles;
  const HKEY app = OpenAppUserKey();
  if (!app) return tiles;
  std::string value = GetRegistryString(app, kMapSettingsSection, kMapTileUrlKey);
  if (!value.empty()) tiles.url = value;
  value = GetRegistryString(app, kMapSettingsSection, kMapTileAttributionKey);
  if (!value.empty()) {
    // The usual sign of a tile service's notice, as a reference the page's
    // XML parsing accepts.
    for (std::size_t at = value.find("&copy;"); at != std::string::npos; at = value.find("&copy;", at))
      value.replace(at, 6, "&#169;");
    tiles.attribution = value;
  }
  return tiles;
}

std::string EscapeJsString(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '<':
      case '>':
      case '&':
      case '\'':
        Append(out, "\\u%04X", c);
        break;
      default:
        if (c < 0x20 || c == 0x7F)
          Append(out, "\\u%04X", c);
        else
          out += static_cast<char>(c);
    }
  }
  return out;
}

std::string GetLeafletFolder() {
  if (!g_leafletFolderForTest.empty()) return g_leafletFolderForTest;
  return FindProgramFile("leaflet");
}

void SetLeafletFolderForTest(const std::string& folder) { g_leafletFolderForTest = folder; }

// Only the last extension is dropped: maps/run.html gives maps/run_files, and a.b.html gives
// a.b_files. The suffix must stay the same as in GetPageFilesName, or the page will not find its
// library.
std::string GetPageFilesFolder(const std::string& pagePath) {
  const std::filesystem::path page(pagePath);
  return (page.parent_path() / (page.stem().string() + "_files")).string();
}

std::string GetPageFilesName(const std::string& pagePath) {
  return std::filesystem::path(pagePath).stem().string() + "_files";
}

// Fails when the library folder is not found or a copy step reports an error; files already copied
// then stay in place.
bool CopyLeafletBeside(const std::string& pagePath) {
  const std::string source = GetLeafletFolder();
  if (source.empty() || !IsDirectory(source)) return false;
  std::error_code error;
  const std::filesystem::path target = GetPageFilesFolder(pagePath);
  std::filesystem::create_directories(target, error);
  if (error) return false;
  // Overwriting lets the same page be saved again; without it, files left from the first save
  // would count as errors.
  std::filesystem::copy(source, target,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                        error);
  return !error;
}

std::string FormatRouteMapHtml(const std::vector<SGARMINSAMPLE>& samples, const SGARMINRUN& run,
                               const std::vector<SGARMINLAP>& laps, const std::string& filesName,
                               const SMapTiles& tiles) {
  std::string out;
  AppendHead(out, "Quorvel on OpenStreetMap", true, filesName, tiles);
  AppendView(out, run.minLatitude, run.minLongitude, run.maxLatitude, run.maxLongitude);
  // Ranges outside the arrays count as empty.
  const auto inside = [](std::int32_t first, std::int32_t last, std::size_t size) {
    // The order matters: once first is known to be at least 0 and last no smaller, the cast of
    // last to an unsigned type cannot wrap. With 5 entries, 0 to 4 passes and 0 to 5 does not.
    return first >= 0 && first <= last && static_cast<std::size_t>(last) < size;
  };
  if (inside(run.firstSample, run.lastSample, samples.size())) {
    for (std::int32_t i = run.firstSample; i <= run.lastSample; ++i) {
      const SGARMINSAMPLE& sample = samples[static_cast<std::size_t>(i)];
      // Samples without a valid position are left out, so the line joins the neighbours on either
      // side.
      if (IsValidPosition(sample)) AppendPoint(out, sample.latitude, sample.longitude);
    }
  }
  out += "\t\t\tL.polyline(points).addTo(map);\r\n";
  // The strict comparison means that a run with a single lap gets no markers.
  if (run.firstLap < run.lastLap && inside(run.firstLap, run.lastLap, laps.size())) {
    out += "\r\n\t\t\t// Laps\r\n";
    int number = 1;
    for (std::int32_t i = run.firstLap; i <= run.lastLap; ++i, ++number) {
      const SGARMINLAP& lap = laps[static_cast<std::size_t>(i)];
      // totalTime is in hundredths of a second: 372512 gives 3725 s, split into 1 h, 62 - 60 = 2
      // min and 3725 - 3720 = 5 s, and shown as 1:02:05.12.
      const std::uint32_t s = lap.totalTime / 100;
      const std::uint32_t hours = s / 3600;
      const std::uint32_t minutes = s / 60 - hours * 60;
      const std::uint32_t seconds = s - (s / 60) * 60;
      Append(out, "\t\t\tL.marker(L.latLng(%f,%f), {title:\"Lap #%d: %u:%02u:%02u.%02u\"}).addTo(map);\r\n",
             static_cast<double>(lap.endLatitude), static_cast<double>(lap.endLongitude), number, hours,
             minutes, seconds, lap.totalTime % 100);
    }
  }
  out +=
      "\r\n"
      "\t\t\t// Monitor the window resize event and let the map know when it occurs\r\n"
      "\t\t\twindow.addEventListener(\"resize\", function() {map.invalidateSize()}, false);\r\n"
      "\r\n"
      "\t\t}\r\n"
      "\t}\r\n"
      "\t//]]>\r\n"
      "\t</script>\r\n"
      "</head>\r\n"
      "<body onload=\"load()\">\r\n"
      "\r\n"
      "\t<!-- Declare the div, make it take up the full document body -->\r\n"
      "\t<div id=\"map\" style=\"width: 100%; height: 100%\"></div>\r\n"
      "\r\n"
      "</body>\r\n"
      "</html>\r\n";
  return out;
}

// TRUE needs both the page and its library copy. The page is written first, so it remains on disk
// when only the copying fails.
BOOL WriteRouteMapHtml(const std::vector<SGARMINSAMPLE>& samples, const SGARMINRUN& run,
                       const std::vector<SGARMINLAP>& laps, const std::string& path) {
  const std::string text = FormatRouteMapHtml(samples, run, laps, GetPageFilesName(path), GetMapTiles());
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return FALSE;
  if (!WriteWholeFile(file, text)) return FALSE;
  return CopyLeafletBeside(path) ? TRUE : FALSE;
}

// Ends just after the opening body tag, so the footer has to supply the map element that load()
// looks for and all closing tags.
std::string FormatGpsTrackHtml(const std::vector<SGPSRECORD>& records, const std::string& filesName,
                               const SMapTiles& tiles, const std::string& footer) {
  std::string out;
  AppendHead(out, "Quorvel GPS on OpenStreetMap", false, filesName, tiles);
  // Each minimum starts at the top of the range and each maximum at the bottom, so the first
  // record replaces them. The bounds need their own pass because the view is written ahead of the
  // points.
  double minLat = 180, minLon = 180, maxLat = -180, maxLon = -180;
  for (const SGPSRECORD& r : records) {
    minLat = std::min(minLat, r.latitude);
    maxLat = std::max(maxLat, r.latitude);
    minLon = std::min(minLon, r.longitude);
    maxLon = std::max(maxLon, r.longitude);
  }
  AppendView(out, minLat, minLon, maxLat, maxLon);
  for (const SGPSRECORD& r : records) AppendPoint(out, r.latitude, r.longitude);
  out +=
      "\t\t\tL.polyline(points).addTo(map);\r\n"
      "\t\t}\r\n"
      "\t}\r\n"
      "\t//]]>\r\n"
      "\t</script>\r\n"
      "</head>\r\n"
      "<body onload=\"load()\">\r\n";
  out += footer;
  return out;
}

// On success the caller owns the open stream and the folder, to be closed and removed later. On
// failure the three outputs are left untouched and nothing stays behind from the folder unless its
// removal fails.
bool CreatePrivatePage(const std::string& prefix, const std::string& pageName, std::string& folder,
                       std::string& pagePath, FILE** file) {
  const char* tmp = std::getenv("TMPDIR");
  // A relative TMPDIR is ignored, as it would depend on the current directory.
  std::string base = tmp && *tmp == '/' ? tmp : P_tmpdir;
  std::string pattern = JoinPath(base, prefix + "XXXXXX");
  // Replaces the six X characters in place, so from here on pattern holds the real folder name.
  if (!mkdtemp(pattern.data())) return false;  // mkdtemp makes it with mode 0700
  const std::string page = JoinPath(pattern, pageName);
  // O_EXCL insists on creating the file itself, and mode 0600 limits it to the current user.
  const int fd = ::open(page.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  FILE* stream = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
  if (!stream) {
    // When fdopen fails the descriptor still belongs to this function and must be closed
    // separately.
    if (fd >= 0) ::close(fd);
    RemoveFolderTree(pattern);
    return false;
  }
  folder = pattern;
  pagePath = page;
  *file = stream;
  return true;
}

// Removing a folder that is already gone, or an empty name, counts as success.
bool RemoveFolderTree(const std::string& folder) {
  if (folder.empty()) return true;
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  // The error is tested before symlink_status can overwrite it. Checking the link itself, not its
  // target, makes a dangling link count as still there.
  return !error && !std::filesystem::exists(std::filesystem::symlink_status(folder, error));
}

// The route-map page of a run: an XHTML page that draws the run's track and
// a marker per lap end with the Leaflet map library over map tiles, and the
// page of an older .gpb track. The library's files lie beside the program
// (the program folder, then ../share/zolm, folder "leaflet") and are copied
// into the folder "<page name without extension>_files" beside every page,
// so a page needs nothing but its tiles from the network.
//
// The tile address and its attribution are settings of the application key
// ("Map" \ "TileUrl", "TileAttribution"); OpenStreetMap's by default.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "devices/GarminData.h"
#include "platform/WinTypes.h"

inline constexpr char kMapSettingsSection[] = "Map";
inline constexpr char kMapTileUrlKey[] = "TileUrl";
inline constexpr char kMapTileAttributionKey[] = "TileAttribution";
inline constexpr char kDefaultTileUrl[] = "https://tile.openstreetmap.org/{z}/{x}/{y}.png";
// The attribution is set into the page with innerHTML, which the embedded
// browser parses as XML for these pages: only numeric character references
// are safe there ("&copy;" would stop the script before the track is drawn).
inline constexpr char kDefaultTileAttribution[] =
    "&#169; <a href=\"https://www.openstreetmap.org/copyright\">OpenStreetMap</a> contributors";

// The tile layer a page uses: the settings, or their defaults.
struct SMapTiles {
  std::string url = kDefaultTileUrl;
  std::string attribution = kDefaultTileAttribution;
};
SMapTiles GetMapTiles();

// Text as the inside of a JavaScript string in double quotes within an
// XHTML script block: quotes, backslashes, control characters, '<', '>' and
// '&' escaped.
std::string EscapeJsString(const std::string& text);

// The folder of the installed library (holding leaflet.js, leaflet.css and
// images/); empty when none is installed. Tests point it elsewhere.
std::string GetLeafletFolder();
void SetLeafletFolderForTest(const std::string& folder);  // empty: the installed one

// "<name without extension>_files" for a page path, and the name of that
// folder alone as the page refers to it.
std::string GetPageFilesFolder(const std::string& pagePath);
std::string GetPageFilesName(const std::string& pagePath);
// Copies the library into the page's files folder (created when missing).
bool CopyLeafletBeside(const std::string& pagePath);

// The route-map page's text for the run (its lap and sample ranges index
// the arrays; ranges outside them count as empty), with the library folder
// `filesName` and the tiles.
std::string FormatRouteMapHtml(const std::vector<SGARMINSAMPLE>& samples, const SGARMINRUN& run,
                               const std::vector<SGARMINLAP>& laps, const std::string& filesName,
                               const SMapTiles& tiles);

// Writes the page (replacing a file) and its library folder beside it.
// FALSE when the page or the library could not be written.
BOOL WriteRouteMapHtml(const std::vector<SGARMINSAMPLE>& samples, const SGARMINRUN& run,
                       const std::vector<SGARMINLAP>& laps, const std::string& path);

// The page of an older .gpb track (its records in file order) with its
// footer line (activity, date, time, duration) already formatted.
std::string FormatGpsTrackHtml(const std::vector<SGPSRECORD>& records, const std::string& filesName,
                               const SMapTiles& tiles, const std::string& footer);

// A private folder (mode 0700) made in the temporary folder ($TMPDIR, else
// the system's) with the name prefix, and a page created in it with
// O_EXCL: true with both paths set; false leaves nothing behind.
bool CreatePrivatePage(const std::string& prefix, const std::string& pageName, std::string& folder,
                       std::string& pagePath, FILE** file);
// Removes a folder and everything below it; true when it is gone.
bool RemoveFolderTree(const std::string& folder);

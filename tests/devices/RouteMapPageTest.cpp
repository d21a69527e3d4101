// The route-map page of a run: its text against a page written by hand, the
// cases of laps and positions, the library folder beside each page, the
// settings of the tile layer and the private folders of temporary pages.
#include "devices/RouteMapPage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/system/AppSettings.h"
#include "tests/support/TestEnv.h"

namespace {

// Binary mode keeps every \r\n as written, which the comparisons below depend on. A file that
// can't be opened gives an empty string, so a test must check that the write succeeded before it
// reads.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The run's coordinates in these tests are multiples of 1/16 degree, such as 52.5625, which a
// float holds exactly. That is why six printed decimals can be compared as text without rounding
// trouble.
SGARMINSAMPLE Point(std::uint32_t time, float latitude, float longitude) {
  SGARMINSAMPLE sample;
  sample.time = time;
  sample.latitude = latitude;
  sample.longitude = longitude;
  return sample;
}

// Two laps and five samples, the third without a position; the run's
// ranges start at 1 in arrays that hold one more lap and sample before it.
struct STwoLapRun {
  // The ranges in run are inclusive and index straight into laps and samples, so lastSample = 5
  // names the last of six elements.
  SGARMINRUN run;
  std::vector<SGARMINLAP> laps;
  std::vector<SGARMINSAMPLE> samples;
  STwoLapRun() {
    run.firstLap = 1;
    run.lastLap = 2;
    run.firstSample = 1;
    run.lastSample = 5;
    // The bounds are set by hand and not worked out from the samples. An edit to the samples
    // therefore leaves the map's centre alone: (52.5 + 52.75) / 2 = 52.625 and (13.25 + 13.5) / 2
    // = 13.375.
    run.minLatitude = 52.5f;
    run.minLongitude = 13.25f;
    run.maxLatitude = 52.75f;
    run.maxLongitude = 13.5f;
    laps.resize(3);
    laps[0].endLatitude = 1;  // another run's lap
    // Lap times are in hundredths of a second: 180000 is 1800 s, shown as 0:30:00.00, and 185050
    // further down is 1850.5 s, shown as 0:30:50.50.
    laps[1].totalTime = 180000;
    laps[1].endLatitude = 52.625f;
    laps[1].endLongitude = 13.375f;
    laps[2].totalTime = 185050;
    laps[2].endLatitude = 52.75f;
    laps[2].endLongitude = 13.5f;
    // Element 0 lies outside the run, so its position 1, 1 must not reach the page. A latitude and
    // longitude of 180 mark a sample without a position, which leaves four points from the five
    // samples.
    samples = {Point(0, 1, 1), Point(10, 52.5f, 13.25f), Point(20, 52.5625f, 13.3125f), Point(30, 180, 180),
               Point(40, 52.625f, 13.375f), Point(50, 52.75f, 13.5f)};
  }
};

const char kGoldenPage[] =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n"
    "<!-- saved from url=(0014)about:internet -->\r\n"
    "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:v=\"urn:schemas-microsoft-com:vml\">\r\n"
    "<head>\r\n"
    "\t<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\"/>\r\n"
    "\t<title>Quorvel on OpenStreetMap</title>\r\n"
    "\r\n"
    "\t<!-- Make the document body take up the full screen -->\r\n"
    "\t<style type=\"text/css\">\r\n"
    "\tv\\:* {behavior:url(#default#VML);}\r\n"
    "\thtml, body {width: 100%; height: 100%}\r\n"
    "\tbody {margin-top: 0px; margin-right: 0px; margin-left: 0px; margin-bottom: 0px}\r\n"
    "\t</style>\r\n"
    "\r\n"
    "\t<link rel=\"stylesheet\" type=\"text/css\" href=\"route_files/leaflet.css\"/>\r\n"
    "\t<script src=\"route_files/leaflet.js\" type=\"text/javascript\"></script>\r\n"
    "\r\n"
    "\t<script type=\"text/javascript\">\r\n"
    "\t//<![CDATA[\r\n"
    "\tfunction load() {\r\n"
    "\t\tif (window.L) {\r\n"
    "\t\t\tvar map = L.map(\"map\");\r\n"
    "\t\t\tL.tileLayer(\"https://tile.openstreetmap.org/{z}/{x}/{y}.png\", {maxZoom: 19, attribution: "
    "\"\\u0026#169; \\u003Ca href=\\\"https://www.openstreetmap.org/copyright\\\"\\u003EOpenStreetMap"
    "\\u003C/a\\u003E contributors\"}).addTo(map);\r\n"
    "\t\t\tL.control.scale().addTo(map);\r\n"
    "\t\t\tmap.setView(L.latLng(52.625000, 13.375000), 13);\r\n"
    "\t\t\tvar points = [];\r\n"
    "\t\t\tmap.fitBounds(L.latLngBounds(L.latLng(52.500000, 13.250000), L.latLng(52.750000, 13.500000)));\r\n"
    "\r\n"
    "\t\t\t// Points\r\n"
    "\t\t\tpoints.push(L.latLng(52.500000,13.250000));\r\n"
    "\t\t\tpoints.push(L.latLng(52.562500,13.312500));\r\n"
    "\t\t\tpoints.push(L.latLng(52.625000,13.375000));\r\n"
    "\t\t\tpoints.push(L.latLng(52.750000,13.500000));\r\n"
    "\t\t\tL.polyline(points).addTo(map);\r\n"
    "\r\n"
    "\t\t\t// Laps\r\n"
    "\t\t\tL.marker(L.latLng(52.625000,13.375000), {title:\"Lap #1: 0:30:00.00\"}).addTo(map);\r\n"
    "\t\t\tL.marker(L.latLng(52.750000,13.500000), {title:\"Lap #2: 0:30:50.50\"}).addTo(map);\r\n"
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

class RouteMapPageTest : public ZolmTest {
 protected:
  // The base class goes first because it sets up the home folder that Page() builds on. A failed
  // ASSERT here keeps the test body from running, so a missing library shows up as one clear
  // failure.
  void SetUp() override {
    ZolmTest::SetUp();
    // The library as the build places it beside the test program.
    ASSERT_FALSE(GetLeafletFolder().empty());
  }
  // Tests change the registry names and the library folder through free functions, so the changes
  // would outlive the fixture object. GoogleTest calls TearDown even after a failed ASSERT in the
  // body, so they are reset here on that path too.
  void TearDown() override {
    SetAppRegistryNames("", "");
    SetLeafletFolderForTest("");
    ZolmTest::TearDown();
  }
  // Only builds a path under the test's home folder and creates nothing. The name may contain a
  // folder part, which the failure test uses.
  std::string Page(const std::string& name) { return home().Root() + "/" + name; }
};

TEST_F(RouteMapPageTest, PageOfTwoLapsEqualsTheHandWrittenPage) {
  const STwoLapRun r;
  const std::string path = Page("route.html");
  ASSERT_TRUE(WriteRouteMapHtml(r.samples, r.run, r.laps, path));
  EXPECT_EQ(kGoldenPage, ReadText(path));
}

TEST_F(RouteMapPageTest, LapsAndPositionsDecideTheGeneratedLines) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*edit)(STwoLapRun&);
    int points, markers;
    bool lapsBlock;
  };
  // Markers need at least two laps in a valid range. A range that runs past its array counts as
  // empty and is not cut short: lastSample = 6 with six elements is one too far and gives 0
  // points, not 4. Laps and samples are judged apart, so losing one leaves the other on the page.
  const Case cases[] = {
      {"two laps", [](STwoLapRun&) {}, 4, 2, true},
      {"one lap", [](STwoLapRun& r) { r.run.lastLap = 1; }, 4, 0, false},
      {"no lap", [](STwoLapRun& r) { r.run.lastLap = 0; }, 4, 0, false},
      {"laps outside the array", [](STwoLapRun& r) { r.run.lastLap = 7; }, 4, 0, false},
      {"no position", [](STwoLapRun& r) {
         // Only the samples lose their positions. The laps keep their own end positions, so both
         // markers stay.
         for (SGARMINSAMPLE& s : r.samples) s.latitude = s.longitude = 180;
       }, 0, 2, true},
      {"no sample", [](STwoLapRun& r) { r.run.lastSample = 0; }, 0, 2, true},
      {"samples outside the array", [](STwoLapRun& r) { r.run.lastSample = 6; }, 0, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case edits a fresh run, so no edit carries over to the next one.
    STwoLapRun r;
    c.edit(r);
    // Every case writes to the same path, so the counts also show that a page replaces the earlier
    // one and is not appended to it.
    const std::string path = Page("case.html");
    ASSERT_TRUE(WriteRouteMapHtml(r.samples, r.run, r.laps, path));
    const std::string text = ReadText(path);
    const auto count = [&](const std::string& what) {
      int n = 0;
      for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
      return n;
    };
    EXPECT_EQ(c.points, count("points.push("));
    EXPECT_EQ(c.markers, count("L.marker("));
    EXPECT_EQ(c.lapsBlock ? 1 : 0, count("// Laps"));
    // The polyline is drawn even when no point was pushed, and exactly once.
    EXPECT_EQ(1, count("\t\t\tL.polyline(points).addTo(map);\r\n"));
    // Centre and zoom come from the stored bounds whatever the points are.
    EXPECT_EQ(1, count("map.setView(L.latLng(52.625000, 13.375000), 13);"));
    EXPECT_EQ(1, count("L.latLng(52.500000, 13.250000), L.latLng(52.750000, 13.500000)"));
    // The page has to be well-formed XML. Exit status 0 is required, so the test also fails where
    // xmllint isn't installed. The single quotes guard the path in the shell and would break on a
    // path that contains one.
    EXPECT_EQ(0, std::system(("xmllint --noout --nonet '" + path + "' 2>/dev/null").c_str()));
  }
}

TEST_F(RouteMapPageTest, EveryPageGetsTheLibraryBesideIt) {
  const STwoLapRun r;
  const std::string path = Page("2009-06-01_12-00-00.html");
  ASSERT_TRUE(WriteRouteMapHtml(r.samples, r.run, r.laps, path));
  // The folder takes the page's name without .html, plus _files, so pages in one folder don't
  // share a library.
  const std::string files = Page("2009-06-01_12-00-00_files");
  for (const char* name : {"leaflet.js", "leaflet.css", "LICENSE", "images/marker-icon.png",
                           "images/marker-shadow.png", "images/layers.png"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(std::filesystem::is_regular_file(files + "/" + name));
  }
  // Equal sizes catch a copy that was cut short or left empty, though not one with different
  // content of the same length.
  EXPECT_EQ(std::filesystem::file_size(GetLeafletFolder() + "/leaflet.js"),
            std::filesystem::file_size(files + "/leaflet.js"));
  // The address is relative to the page, so the page and its folder can be moved together.
  EXPECT_NE(std::string::npos, ReadText(path).find("href=\"2009-06-01_12-00-00_files/leaflet.css\""));

  // A name that needs encoding in an address is encoded in the page.
  const std::string odd = Page("run & \"walk\".html");
  ASSERT_TRUE(WriteRouteMapHtml(r.samples, r.run, r.laps, odd));
  // Space, ampersand and quote become %20, %26 and %22 in the address, while the folder on disk
  // keeps the plain characters, as the next check shows.
  EXPECT_NE(std::string::npos, ReadText(odd).find("src=\"run%20%26%20%22walk%22_files/leaflet.js\""));
  EXPECT_TRUE(std::filesystem::is_regular_file(Page("run & \"walk\"_files/leaflet.js")));
  EXPECT_EQ(0, std::system(("xmllint --noout --nonet '" + odd + "' 2>/dev/null").c_str()));
}

TEST_F(RouteMapPageTest, APageThatCannotBeWrittenGivesFalse) {
  const STwoLapRun r;
  // The folder's place is taken by a regular file; then a missing folder.
  std::ofstream(Page("plain")) << "x";
  // The stream above is a temporary and closes at the end of its statement, so the regular file is
  // already there when the page is tried below it.
  EXPECT_FALSE(WriteRouteMapHtml(r.samples, r.run, r.laps, Page("plain/route.html")));
  EXPECT_FALSE(WriteRouteMapHtml(r.samples, r.run, r.laps, Page("gone/route.html")));
  // A page without its library is no page either.
  SetLeafletFolderForTest(Page("no-library"));
  // The home folder itself can be written to, as the other tests show, so the missing library is
  // what makes this call fail.
  EXPECT_FALSE(WriteRouteMapHtml(r.samples, r.run, r.laps, Page("bare.html")));
}

TEST_F(RouteMapPageTest, TileSettingsReachThePageEscaped) {
  // The names come before any read or write of the settings, which go through the application's
  // user key.
  SetAppRegistryNames("Quorvel", "ZOLM");
  // Nothing has been stored yet, so both values must be the built-in defaults.
  EXPECT_EQ(kDefaultTileUrl, GetMapTiles().url);
  EXPECT_EQ(kDefaultTileAttribution, GetMapTiles().attribution);
  ASSERT_EQ(0, WriteRegistryString("file:///srv/tiles/tile.png", kMapSettingsSection, OpenAppUserKey(),
                                   kMapTileUrlKey));
  // A notice written with the named sign gets the numeric reference.
  ASSERT_EQ(0, WriteRegistryString("&copy; Ours &copy;", kMapSettingsSection, OpenAppUserKey(),
                                   kMapTileAttributionKey));
  // Both occurrences are replaced, not just the first.
  EXPECT_EQ("&#169; Ours &#169;", GetMapTiles().attribution);
  // Overwrites the notice with the characters that matter inside a script string: quotes, a
  // closing script tag, the end of a CDATA section and a lone backslash.
  ASSERT_EQ(0, WriteRegistryString("Ours \"local\" </script> ]]> \\", kMapSettingsSection, OpenAppUserKey(),
                                   kMapTileAttributionKey));
  const SMapTiles tiles = GetMapTiles();
  EXPECT_EQ("file:///srv/tiles/tile.png", tiles.url);
  const STwoLapRun r;
  const std::string text = FormatRouteMapHtml(r.samples, r.run, r.laps, "x_files", tiles);
  EXPECT_NE(std::string::npos,
            text.find("L.tileLayer(\"file:///srv/tiles/tile.png\", {maxZoom: 19, attribution: \"Ours "
                      "\\\"local\\\" \\u003C/script\\u003E ]]\\u003E \\\\\"}).addTo(map);"));

  const struct {
    const char* in;
    const char* out;
  } escapes[] = {{"plain", "plain"}, {"a\"b", "a\\\"b"}, {"a\\b", "a\\\\b"}, {"l1\nl2\r", "l1\\nl2\\r"},
                 {"'<&>'", "\\u0027\\u003C\\u0026\\u003E\\u0027"}, {"\x01", "\\u0001"}, {"é", "é"}};
  for (const auto& e : escapes) EXPECT_EQ(e.out, EscapeJsString(e.in)) << e.in;
}

TEST_F(RouteMapPageTest, TrackPageOfRecordsInFileOrder) {
  // The smallest latitude comes from a and the smallest longitude from b, so bounds taken from a
  // single record would fail. The centre is 52.625, 13.125.
  SGPSRECORD a{52.5, 13.25, {}}, b{52.75, 13.0, {}};
  const std::string footer = "<p>footer</p>\r\n</body>\r\n</html>";
  // Record a is passed twice and must appear twice: the track is drawn in the order given, without
  // dropping repeats.
  const std::string two = FormatGpsTrackHtml({a, b, a}, "GpsMap_files", SMapTiles(), footer);
  EXPECT_NE(std::string::npos, two.find("<title>Quorvel GPS on OpenStreetMap</title>"));
  EXPECT_EQ(std::string::npos, two.find("<style"));
  EXPECT_NE(std::string::npos,
            two.find("\t\t\tmap.setView(L.latLng(52.625000, 13.125000), 13);\r\n\t\t\tvar points = [];\r\n"
                     "\t\t\tmap.fitBounds(L.latLngBounds(L.latLng(52.500000, 13.000000), "
                     "L.latLng(52.750000, 13.250000)));\r\n\r\n\t\t\t// Points\r\n"
                     "\t\t\tpoints.push(L.latLng(52.500000,13.250000));\r\n"
                     "\t\t\tpoints.push(L.latLng(52.750000,13.000000));\r\n"
                     "\t\t\tpoints.push(L.latLng(52.500000,13.250000));\r\n"
                     "\t\t\tL.polyline(points).addTo(map);\r\n\t\t}\r\n\t}\r\n\t//]]>\r\n\t</script>\r\n"
                     "</head>\r\n<body onload=\"load()\">\r\n<p>footer</p>\r\n</body>\r\n</html>"));
  // The footer's last occurrence has to end exactly where the page ends, so nothing may follow it.
  EXPECT_EQ(two.size() - footer.size(), two.rfind(footer));

  // One record: centre and both bounds at it; none: the initial bounds.
  const std::string one = FormatGpsTrackHtml({a}, "f", SMapTiles(), "");
  EXPECT_NE(std::string::npos, one.find("map.setView(L.latLng(52.500000, 13.250000), 13);"));
  EXPECT_NE(std::string::npos, one.find("L.latLng(52.500000, 13.250000), L.latLng(52.500000, 13.250000)"));
  const std::string none = FormatGpsTrackHtml({}, "f", SMapTiles(), "");
  // The minimum starts at 180 and the maximum at -180, so without records the centre is (180 -
  // 180) / 2 = 0.
  EXPECT_NE(std::string::npos, none.find("map.setView(L.latLng(0.000000, 0.000000), 13);"));
  EXPECT_NE(std::string::npos,
            none.find("L.latLng(180.000000, 180.000000), L.latLng(-180.000000, -180.000000)"));
  EXPECT_EQ(std::string::npos, none.find("points.push"));
}

TEST_F(RouteMapPageTest, TemporaryPagesLieInPrivateFolders) {
  const std::string tmp = home().Root() + "/tmp";
  ASSERT_TRUE(std::filesystem::create_directory(tmp));
  const char* old = std::getenv("TMPDIR");
  // The value is copied because setenv may invalidate the pointer that getenv returned. After
  // that, old only tells whether the variable was set.
  const std::string saved = old ? old : "";
  setenv("TMPDIR", tmp.c_str(), 1);
  std::string folder1, page1, folder2, page2;
  FILE* f1 = nullptr;
  FILE* f2 = nullptr;
  ASSERT_TRUE(CreatePrivatePage("ZYN", "GpsMap.html", folder1, page1, &f1));
  // The same prefix and file name are used again on purpose: the second call must succeed and give
  // a folder of its own.
  ASSERT_TRUE(CreatePrivatePage("ZYN", "GpsMap.html", folder2, page2, &f2));
  // The caller owns the open files and has to close them.
  std::fclose(f1);
  std::fclose(f2);
  // The variable is put back before the checks that follow, so a failed ASSERT among them doesn't
  // leave it changed for later tests. If it was unset before, it is unset again.
  if (old) setenv("TMPDIR", saved.c_str(), 1); else unsetenv("TMPDIR");
  EXPECT_NE(folder1, folder2);
  // The 4 is the length of "/ZYN". What follows the prefix differs from call to call and isn't
  // compared.
  EXPECT_EQ(tmp + "/ZYN", folder1.substr(0, tmp.size() + 4));
  EXPECT_EQ(folder1 + "/GpsMap.html", page1);
  struct stat st {};
  ASSERT_EQ(0, ::stat(folder1.c_str(), &st));
  // The mask drops the file type bits from st_mode. Only the owner may enter the folder, and only
  // the owner may read or write the page.
  EXPECT_EQ(0700u, st.st_mode & 0777);
  ASSERT_EQ(0, ::stat(page1.c_str(), &st));
  EXPECT_EQ(0600u, st.st_mode & 0777);
  // The folder still holds its page, so removal has to work on a folder that isn't empty. The
  // second page must survive it.
  EXPECT_TRUE(RemoveFolderTree(folder1));
  EXPECT_FALSE(std::filesystem::exists(folder1));
  EXPECT_TRUE(std::filesystem::exists(page2));
}

}  // namespace

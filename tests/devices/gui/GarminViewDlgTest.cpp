// The route-map dialog (title, temporary page, exports, print, runs without
// laps or samples) and the page of a workout's older .gpb track opened in
// the user's browser.
#include "devices/gui/GarminViewDlg.h"

#include <wx/frame.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/system/AppSettings.h"
#include "core/text/LocaleFormat.h"
#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "devices/RouteMapPage.h"
#include "devices/gui/DeviceFeatures.h"
#include "platform/Launcher.h"
#include "platform/LocaleProvider.h"
#include "platform/gui/WxText.h"
#include "tests/core/DocDataFixture.h"
#include "tests/support/GuiPump.h"
#include "workouts/items/GpbxRoute.h"

namespace {

// Reads in binary, so the "\r\n" line ends that the tests look for stay as they were written. A
// file that cannot be opened gives an empty string, not an error.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

SGARMINSAMPLE Point(std::uint32_t time, float latitude, float longitude) {
  SGARMINSAMPLE sample;
  sample.time = time;
  sample.latitude = latitude;
  sample.longitude = longitude;
  return sample;
}

// 2009-06-01 10:00:00 UTC as device time.
constexpr std::uint32_t kStart = 1243850400 - 631065600;

// A run of two laps and five samples (the third without a position) in a
// container.
void FillTwoLapRun(CGarminData& data) {
  // The run points to its laps and samples by index with both ends included: 0 to 1 is two laps, 0
  // to 4 is five samples.
  SGARMINRUN run;
  run.firstLap = 0;
  run.lastLap = 1;
  run.firstSample = 0;
  run.lastSample = 4;
  // These positions are sums of powers of two, so a float holds them exactly and no rounding gets
  // into the texts made from them.
  run.minLatitude = 52.5f;
  run.minLongitude = 13.25f;
  run.maxLatitude = 52.75f;
  run.maxLongitude = 13.5f;
  // The run's start is in Unix seconds, while the laps and samples count in device time, which is
  // smaller by the 631065600 taken off in kStart.
  run.startTime = 1243850400;
  data.m_arrRuns = {run};
  data.m_arrLaps.resize(2);
  data.m_arrLaps[0].startTime = kStart;
  // Lap times are in hundredths of a second: 180000 is 30 minutes, and the second lap's 185050 is
  // 1850.50 s, shown as 0:30:50.50.
  data.m_arrLaps[0].totalTime = 180000;
  data.m_arrLaps[0].endLatitude = 52.625f;
  data.m_arrLaps[0].endLongitude = 13.375f;
  data.m_arrLaps[1].startTime = kStart + 1800;
  data.m_arrLaps[1].totalTime = 185050;
  data.m_arrLaps[1].endLatitude = 52.75f;
  data.m_arrLaps[1].endLongitude = 13.5f;
  // A latitude and longitude of 180 stand for a sample without a position. The last sample lies at
  // 3651 s, the first whole second after the laps end at 1800 + 1850.5 s.
  data.m_arrSamples = {Point(kStart, 52.5f, 13.25f), Point(kStart + 900, 52.5625f, 13.3125f),
                       Point(kStart + 1800, 180, 180), Point(kStart + 2700, 52.625f, 13.375f),
                       Point(kStart + 3651, 52.75f, 13.5f)};
}

}  // namespace

// Gives a test its own temporary folder, German formats, a local map tile and a log of launched
// programs, and puts the process-wide settings back afterwards. The tests open the dialog without
// a modal loop, so they can call its handlers directly.
class GarminViewDlgTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    locale_.answers = SLocaleAnswers::Germany();
    SetLocaleProvider(&locale_);
    InitLocaleFormats();
    // The folder is fresh and used by nothing else, so a test can prove that the dialog cleaned up
    // by finding it empty.
    tmp_ = home().Root() + "/tmp";
    std::filesystem::create_directory(tmp_);
    const char* old = std::getenv("TMPDIR");
    hadTmp_ = old != nullptr;
    // The value is copied before setenv, which may make the pointer from getenv invalid. hadTmp_
    // tells an unset variable from an empty one, so TearDown can restore either.
    if (old) oldTmp_ = old;
    setenv("TMPDIR", tmp_.c_str(), 1);
    // The tiles come from an image of ours: nothing leaves the machine.
    tile_ = home().Root() + "/tile.png";
    std::filesystem::copy_file(GetLeafletFolder() + "/images/layers.png", tile_);
    SetAppRegistryNames("Quorvel", "ZOLM");
    // A failed write ends SetUp here. Google Test then skips the test body but still runs
    // TearDown, which copes with a dlg_ that is null.
    ASSERT_EQ(0, WriteRegistryString("file://" + tile_, kMapSettingsSection, OpenAppUserKey(), kMapTileUrlKey));
    // Program and arguments go into one flat list, so opening a page adds two entries: the opener,
    // then the page. Returning true reports a successful launch without starting a program.
    SetLaunchHookForTest([this](const std::string& program, const std::vector<std::string>& args, int*) {
      launches_.push_back(program);
      launches_.insert(launches_.end(), args.begin(), args.end());
      return true;
    });
    FillTwoLapRun(data_);
  }
  void TearDown() override {
    // A test that destroys the dialog itself must set dlg_ to null, or it would be destroyed a
    // second time here.
    if (dlg_) dlg_->Destroy();
    dlg_ = nullptr;
    // wxWidgets deletes a top-level window some time after Destroy, so its pending work is run
    // while TMPDIR and the hooks are still those of the test.
    wxYield();
    CExplorer::SetPrintHookForTest({});
    CExplorer::SetWebViewEnabledForTest(true);
    SetLaunchHookForTest(nullptr);
    if (hadTmp_) setenv("TMPDIR", oldTmp_.c_str(), 1); else unsetenv("TMPDIR");
    SetAppRegistryNames("", "");
    SetLocaleProvider(nullptr);
    ResetLocaleFormats();
    DocDataTest::TearDown();
  }
  // The fixture remembers one dialog at a time: destroy the previous one before opening the next,
  // or TearDown will miss it.
  void Open(CGarminViewDlg* dlg) {
    dlg_ = dlg;
    dlg_->Show();
  }
  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& box : ui().boxes) texts.push_back(box.text);
    return texts;
  }

  CFixedLocaleProvider locale_;
  CGarminData data_;
  CGarminViewDlg* dlg_ = nullptr;
  std::string tmp_, tile_, oldTmp_;
  bool hadTmp_ = false;
  std::vector<std::string> launches_;
};

TEST_F(GarminViewDlgTest, OpensOnItsTemporaryPageAndRemovesItOnClose) {
  // Switched off before the dialog is made, so that its page goes to the launcher, where the hook
  // records it.
  CExplorer::SetWebViewEnabledForTest(false);
  Open(new CGarminViewDlg(0, data_));
  // The start of 10:00 UTC is shown in local time, here two hours ahead. The export name below has
  // the same time with hyphens, as colons do not suit file names.
  EXPECT_EQ("Garmin Run on 01.06.2009 at 12:00:00", FromWx(dlg_->GetTitle()));
  EXPECT_EQ("2009-06-01_12-00-00", dlg_->FormatExportName());
  EXPECT_EQ(CGarminViewDlg::kIdBrowser, dlg_->m_wndBrowser->GetId());
  for (wxButton* b : {dlg_->m_btnExportHtml, dlg_->m_btnExportGpx, dlg_->m_btnPrint}) EXPECT_TRUE(b->IsEnabled());

  // The page and its library in a private folder of the temporary folder.
  const std::string folder = dlg_->GetTemporaryFolder();
  const std::string page = dlg_->GetTemporaryPage();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(tmp_, std::filesystem::path(folder).parent_path().string());
  EXPECT_EQ(folder, std::filesystem::path(page).parent_path().string());
  EXPECT_EQ(".html", std::filesystem::path(page).extension().string());
  struct stat st {};
  ASSERT_EQ(0, ::stat(folder.c_str(), &st));
  // The mask drops the file type bits. What remains must be access for the owner alone.
  EXPECT_EQ(0700u, st.st_mode & 0777);
  EXPECT_TRUE(std::filesystem::is_regular_file(GetPageFilesFolder(page) + "/leaflet.js"));
  const std::string text = ReadText(page);
  EXPECT_NE(std::string::npos, text.find("{title:\"Lap #2: 0:30:50.50\"}"));
  EXPECT_NE(std::string::npos, text.find("L.tileLayer(\"file://" + tile_ + "\""));
  // Without a web view the page went to the user's browser.
  ASSERT_EQ(2u, launches_.size());
  EXPECT_EQ(CExplorer::ToUrl(page), launches_[1]);

  wxCommandEvent close(wxEVT_BUTTON, wxID_OK);
  dlg_->ProcessWindowEvent(close);
  // Checked without pumping events first: the button's handler itself removes the folder, not the
  // later deletion of the window.
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_TRUE(std::filesystem::is_empty(tmp_));
}

TEST_F(GarminViewDlgTest, ExportsAskForANameAndReportTheResult) {
  CExplorer::SetWebViewEnabledForTest(false);
  // The other constructor takes the run, laps and samples directly instead of a container and a
  // run index.
  Open(new CGarminViewDlg(data_.m_arrRuns[0], data_.m_arrLaps, data_.m_arrSamples));

  const std::string html = home().Root() + "/out/route.html";
  std::filesystem::create_directory(home().Root() + "/out");
  // The picker and the message box come up inside OnExportHtml, so both answers must be queued
  // before the call, in the order they are asked for.
  ui().QueueSaveFile(html);
  ui().QueueAnswer(IDOK);
  dlg_->OnExportHtml();
  ASSERT_EQ(1u, ui().pickers.size());
  EXPECT_EQ("2009-06-01_12-00-00.html", ui().pickers[0].fileName);
  EXPECT_EQ("html", ui().pickers[0].defaultExtension);
  EXPECT_EQ(ConvertFileFilter("HTML Files (*.html)|*.html||"), ui().pickers[0].filter);
  // Just the start is compared, since a page's library folder is named after the page: route.html
  // gets route_files, the temporary page another name.
  EXPECT_EQ(ReadText(dlg_->GetTemporaryPage()).substr(0, 200), ReadText(html).substr(0, 200));
  EXPECT_TRUE(std::filesystem::is_regular_file(home().Root() + "/out/route_files/leaflet.css"));

  const std::string gpx = home().Root() + "/out/route.gpx";
  ui().QueueSaveFile(gpx);
  ui().QueueAnswer(IDOK);
  dlg_->OnExportGpx();
  ASSERT_EQ(2u, ui().pickers.size());
  EXPECT_EQ("2009-06-01_12-00-00.gpx", ui().pickers[1].fileName);
  EXPECT_EQ("gpx", ui().pickers[1].defaultExtension);
  EXPECT_EQ(ConvertFileFilter("GPX Files (*.gpx)|*.gpx||"), ui().pickers[1].filter);
  EXPECT_EQ(FormatGpxText(data_.m_arrRuns[0], data_.m_arrLaps, data_.m_arrSamples, "route.gpx"), ReadText(gpx));

  // A folder that cannot hold the file: the path and the failure text.
  std::ofstream(home().Root() + "/plain") << "x";
  // "plain" is a regular file, so nothing can be created below it, whatever rights the user
  // running the test has.
  const std::string bad = home().Root() + "/plain/route.gpx";
  ui().QueueSaveFile(bad);
  ui().QueueAnswer(IDOK);
  dlg_->OnExportGpx();
  const std::string badHtml = home().Root() + "/plain/route.html";
  ui().QueueSaveFile(badHtml);
  ui().QueueAnswer(IDOK);
  dlg_->OnExportHtml();
  // Cancel writes nothing and says nothing.
  ui().QueuePickerCancel();
  dlg_->OnExportHtml();

  // The order is that of the calls: two successes, then the failed GPX and HTML exports. The
  // cancelled picker must add no fifth box.
  EXPECT_EQ((std::vector<std::string>{
                "The route has successfully been exported to\n" + html,
                "The route has successfully been exported to\n" + gpx,
                bad + "\n\nAn unexpected error occurred. Please try with another file name and/or in a different "
                      "folder.",
                badHtml + "\n\nAn unexpected error occurred. Please try with another file name and/or in a "
                          "different folder."}),
            Boxes());
  ASSERT_EQ(4u, ui().boxes.size());
  // MB_ICONMASK leaves the icon bits alone, so the check does not depend on the box's buttons.
  EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), ui().boxes[0].flags & MB_ICONMASK);
  EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), ui().boxes[2].flags & MB_ICONMASK);
}

TEST_F(GarminViewDlgTest, PrintReachesTheBrowserAndEmptyRunsOpen) {
  CExplorer::SetWebViewEnabledForTest(false);
  int printed = 0;
  CExplorer::SetPrintHookForTest([&](CExplorer& explorer) {
    EXPECT_EQ(CGarminViewDlg::kIdBrowser, explorer.GetId());
    ++printed;
  });
  Open(new CGarminViewDlg(0, data_));
  wxCommandEvent print(wxEVT_BUTTON, CGarminViewDlg::kIdPrint);
  dlg_->ProcessWindowEvent(print);
  EXPECT_EQ(1, printed);
  dlg_->Destroy();
  dlg_ = nullptr;

  // No lap, no sample, no run at all: each opens on a page without markers.
  CGarminData empty;
  empty.m_arrRuns.resize(1);
  empty.m_arrRuns[0].startTime = 1243850400;
  // Index 0 is a run without laps or samples, while 3 and -1 lie outside the list of one run. None
  // of them may fail or draw a marker.
  for (int index : {0, 3, -1}) {
    SCOPED_TRACE(index);
    Open(new CGarminViewDlg(index, empty));
    const std::string text = ReadText(dlg_->GetTemporaryPage());
    EXPECT_NE(std::string::npos, text.find("\t\t\tL.polyline(points).addTo(map);\r\n"));
    EXPECT_EQ(std::string::npos, text.find("L.marker("));
    dlg_->Destroy();
    dlg_ = nullptr;
  }
  PumpIdle();  // the dialogs go once the toolkit is idle
  // Four dialogs were opened and destroyed without their OK button, so the folder must be removed
  // on that way out too.
  EXPECT_TRUE(std::filesystem::is_empty(tmp_));
}

// --- The page of an older .gpb track ---------------------------------------

TEST_F(GarminViewDlgTest, GpsTrackPageOpensInTheUsersBrowser) {
  g_currentProfile.UseSeconds = 1;
  CWorkout workout;
  workout.ProfileId = static_cast<std::int16_t>(kProfile);
  workout.Date = CTime(2009, 6, 1, 12, 0, 0);
  workout.Duration = CTimeSpan(3651);
  workout.Activity = 1;
  workout.Workout_Data = kWorkoutGpsFile;

  // No file: not found; a file that cannot be read: not opened.
  ui().QueueAnswer(IDOK);
  // No file has been attached yet, so this call ends with the first message.
  ShowWorkoutGpsMap(nullptr, doc(), workout);
  std::string path;
  workout.BuildAttachedFilePath(2, path);
  ASSERT_FALSE(path.empty());
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // A folder exists under the name but cannot be read as a file, which tells "not opened" from
  // "not found". It is removed below to make room for the real file.
  std::filesystem::create_directory(path);  // a folder under the file's name
  ui().QueueAnswer(IDOK);
  ShowWorkoutGpsMap(nullptr, doc(), workout);
  std::filesystem::remove(path);
  EXPECT_EQ((std::vector<std::string>{"The GPS file could not be found.", "The GPS file could not be opened."}),
            Boxes());

  // Three records and a cut one, which is not read.
  std::vector<std::uint8_t> records;
  CByteWriter rec(records);
  const double coords[3][2] = {{52.5, 13.25}, {52.75, 13.0}, {52.625, 13.5}};
  for (const auto& c : coords) {
    // A record is 24 bytes: latitude and longitude as doubles, then eight more bytes, zero here.
    rec.WriteF64(c[0]);
    rec.WriteF64(c[1]);
    for (int i = 0; i < 8; ++i) rec.WriteU8(0);
  }
  // Three records make 72 bytes. The ten added ones are too few for a fourth, so the page must
  // show three points.
  records.resize(records.size() + 10, 0);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(records.data()), static_cast<std::streamsize>(records.size()));
  ShowWorkoutGpsMap(nullptr, doc(), workout);
  EXPECT_EQ(2u, ui().boxes.size());

  // The opener got the page, which lies in a new private folder "ZYN...".
  ASSERT_EQ(2u, launches_.size());
  EXPECT_EQ("xdg-open", launches_[0]);
  const std::string page = launches_[1];
  const std::filesystem::path folder = std::filesystem::path(page).parent_path();
  EXPECT_EQ(tmp_, folder.parent_path().string());
  // rfind with position 0 tests for a prefix, as the rest of the folder's name is not known
  // beforehand.
  EXPECT_EQ(0u, folder.filename().string().rfind("ZYN", 0));
  struct stat st {};
  ASSERT_EQ(0, ::stat(folder.c_str(), &st));
  EXPECT_EQ(0700u, st.st_mode & 0777);
  EXPECT_TRUE(std::filesystem::is_regular_file(GetPageFilesFolder(page) + "/leaflet.js"));
  const std::string text = ReadText(page);
  EXPECT_NE(std::string::npos,
            text.find("\t\t\tpoints.push(L.latLng(52.500000,13.250000));\r\n"
                      "\t\t\tpoints.push(L.latLng(52.750000,13.000000));\r\n"
                      "\t\t\tpoints.push(L.latLng(52.625000,13.500000));\r\n"
                      "\t\t\tL.polyline(points).addTo(map);\r\n"));
  // The map is centred at 52.625, 13.25. For these points the middle of their range and their
  // average are the same.
  EXPECT_NE(std::string::npos, text.find("map.setView(L.latLng(52.625000, 13.250000), 13);"));
  const std::string footer = "<p><b>" + doc().GetActivityName(1) + "</b><br>On " +
                             FormatShortDate(workout.Date) + " at " + FormatTimeOfDay(workout.Date, true) +
                             " for " + FormatTimeSpan(3651, true) +
                             "</p>\r\n<div id=\"map\" style=\"width: 600px; height: 400px\"></div>\r\n";
  EXPECT_NE(std::string::npos, text.find(footer)) << text.substr(text.size() - 300);
  EXPECT_NE(std::string::npos, text.find("Halvetra"));
  // The closing tags with their line break are 16 characters, so the page must end right after
  // them.
  EXPECT_EQ(text.size() - 16, text.rfind("</body>\r\n</html>"));

  // Without seconds by the profile; the page stays where it was.
  g_currentProfile.UseSeconds = 0;
  ShowWorkoutGpsMap(nullptr, doc(), workout);
  ASSERT_EQ(4u, launches_.size());
  // The second call makes a page of its own. The first one is left in place, as a browser may
  // still be showing it.
  EXPECT_NE(launches_[1], launches_[3]);
  EXPECT_TRUE(std::filesystem::exists(page));
  EXPECT_NE(std::string::npos, ReadText(launches_[3]).find(" for " + FormatTimeSpan(3651, false) + "</p>"));

  // A temporary folder that cannot take the page.
  setenv("TMPDIR", (home().Root() + "/gone").c_str(), 1);
  // The folder "gone" was not created, so the page cannot be written. The user gets one message
  // and the launch count stays at four.
  ui().QueueAnswer(IDOK);
  ShowWorkoutGpsMap(nullptr, doc(), workout);
  EXPECT_EQ("Could not create HTML file.", Boxes().back());
  EXPECT_EQ(4u, launches_.size());
}

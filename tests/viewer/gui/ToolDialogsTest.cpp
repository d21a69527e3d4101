// The laps, snapshot and time-in-zones windows beside a workout page: what
// they show, where they open, and how the user closes them.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/frame.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "controls/ListCtrlEx.h"
#include "core/text/LocaleFormat.h"
#include "core/profile/TrainingZones.h"
#include "core/gui/GdiCompat.h"
#include "platform/LocaleProvider.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TestInput.h"
#include "viewer/GpbxDoc.h"
#include "viewer/HRMDoc.h"
#include "viewer/ToolWindowMath.h"
#include "viewer/ViewerState.h"
#include "viewer/gui/FileView.h"
#include "viewer/gui/HRChartCtrl.h"
#include "viewer/gui/ToolDialogs.h"
#include "viewer/gui/ViewerIds.h"

using namespace viewer;

namespace {

SLocaleAnswers NoHourZero() {
  SLocaleAnswers answers = SLocaleAnswers::Germany();
  answers.hourLeadingZero = false;
  return answers;
}

class ToolDialogsTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    SetLocaleProvider(&locale_);
    InitLocaleFormats();
    ViewerState() = CViewerState();
    RegisterViewerToolWindows();
    frame_ = new wxFrame(nullptr, wxID_ANY, "view", wxPoint(0, 0), wxSize(1000, 700));
    frame_->Show();
    PumpShown(frame_);
    doc_ = std::make_unique<CHRMDoc>();
    ASSERT_TRUE(doc_->OnOpenDocument(std::string(ZOLM_SOURCE_DIR) +
                                     "/tests/data/hrm/s710-cycling-metric.hrm"));
    view_ = new CFileView(frame_, doc_.get());
    view_->SetSize(0, 0, 1000, 700);
    view_->LayoutChart();
  }
  void TearDown() override {
    frame_->Destroy();
    PumpIdle();
    SetToolWindowFactory({});
    SetSnapshotHook({});
    ViewerState() = CViewerState();
    ResetLocaleFormats();
    SetLocaleProvider(nullptr);
    ZolmTest::TearDown();
  }
  template <typename T>
  T* Window(EToolWindow kind) {
    IViewerToolWindow* window = view_->GetToolWindow(kind);
    return window ? dynamic_cast<T*>(window->GetWindow()) : nullptr;
  }

  CFixedLocaleProvider locale_{NoHourZero()};
  wxFrame* frame_ = nullptr;
  std::unique_ptr<CHRMDoc> doc_;
  CFileView* view_ = nullptr;
};

TEST_F(ToolDialogsTest, TheWindowsShowTheWorkout) {
  // Laps.
  view_->OnCommand(ID_SHOW_LAPS);
  CLapsDlg* laps = Window<CLapsDlg>(EToolWindow::Laps);
  ASSERT_NE(laps, nullptr);
  ASSERT_TRUE(PumpShown(laps));
  EXPECT_EQ(laps->GetTitle(), "s710-cycling-metric.hrm");
  CListCtrlEx& list = *laps->GetList();
  EXPECT_EQ(list.GetId(), CLapsDlg::kListId);
  ASSERT_EQ(list.GetColumnCount(), 8);
  // Each figure's unit, as the file's own distance shows it (a metric file).
  const char* headings[] = {"#",        "Lap Time",     "Split Time",    "HR (bpm)",
                            "Speed (km/h)", "Distance (km)", "Cadence (rpm)", "Ascent (m)"};
  for (int c = 0; c < 8; ++c) {
    EXPECT_EQ(list.GetColumnText(c), headings[c]);
    // The designed width at least, and the title and every lap's text whole.
    EXPECT_GE(list.GetColumnWidth(c), c == 0 ? 24 : c < 3 ? 70 : 60) << c;
    EXPECT_GE(list.GetColumnWidth(c), list.HeadingWidth(c)) << c;
    for (int row = 0; row < list.GetItemCount(); ++row)
      EXPECT_GE(list.GetColumnWidth(c), list.GetTextExtent(wxString::FromUTF8(list.GetItemText(row, c))).x + 12)
          << c << " " << list.GetItemText(row, c);
    EXPECT_EQ(list.GetColumnFormat(c), c == 0 ? LVCFMT_LEFT : LVCFMT_CENTER) << c;
  }
  ASSERT_EQ(list.GetItemCount(), 5);
  EXPECT_EQ(list.GetItemText(1, 2), "0:25:42.4");
  // The last lap's row: 64 m in 29.3 s, and its one sample climbs nothing:
  // an ascent of 0 in a file with altitudes, shown as the diary shows it.
  EXPECT_EQ(list.GetItemText(4, 4), "7,9");
  EXPECT_EQ(list.GetItemText(4, 5), "0,1");
  EXPECT_EQ(list.GetItemText(4, 7), "0");
  EXPECT_EQ(list.m_clrAltRow, RGB(212, 212, 255));
  EXPECT_EQ(list.m_nFillStyle, 1);
  bool fixedText = false;
  for (wxWindow* child : laps->GetChildren())
    fixedText |= child->GetLabel() == "Heart Rate (HR), Speed and Cadence display average values.";
  EXPECT_TRUE(fixedText);

  // Snapshot: empty at first, then the range dragged in snapshot mode.
  view_->OnCommand(ID_SNAPSHOT);
  CSnapshotDlg* snapshot = Window<CSnapshotDlg>(EToolWindow::Snapshot);
  ASSERT_NE(snapshot, nullptr);
  EXPECT_TRUE(view_->GetChart()->GetSnapshotMode());
  EXPECT_EQ(snapshot->GetFigure(CSnapshotDlg::kDurationId), "");
  view_->OnChartCursor(39, kCursorDown);
  view_->OnChartCursor(0, kCursorDrag);
  EXPECT_EQ(snapshot->GetFigure(CSnapshotDlg::kDurationId), "0:10:00");
  EXPECT_EQ(snapshot->GetFigure(CSnapshotDlg::kMinHRId), "101 bpm");
  EXPECT_EQ(snapshot->GetFigure(CSnapshotDlg::kMaxHRId), "151 bpm");
  EXPECT_EQ(snapshot->GetFigure(CSnapshotDlg::kAvgHRId), "129 bpm");
  EXPECT_EQ(snapshot->GetFigure(CSnapshotDlg::kAscentId), "38 m");  // a metric file, as its distance in km
  EXPECT_NE(snapshot->GetFigure(CSnapshotDlg::kDistanceId).find(" km"), std::string::npos);

  // Time in zones: the bars, zone 5 at the top.
  view_->OnCommand(ID_TIME_IN_ZONES);
  CTimeInZonesDlg* zones = Window<CTimeInZonesDlg>(EToolWindow::TimeInZones);
  ASSERT_NE(zones, nullptr);
  ASSERT_TRUE(PumpShown(zones));
  CTimeInZoneChartCtrl& chart = *zones->GetChart();
  EXPECT_EQ(chart.GetId(), CTimeInZonesDlg::kChartId);
  EXPECT_EQ(chart.RowTop(5), 4);
  EXPECT_EQ(chart.RowText(2), "0:44 (60%)");  // with the 8 samples at its high, 138 bpm
  // Each bar names the bounds its time is counted by: a heart rate at either
  // bound counts in the zone, one beat beyond in the next. They stand
  // between the zone's number and its bar.
  for (int zone = 1; zone <= 5; ++zone) {
    SCOPED_TRACE(zone);
    int low = 0, high = 0;
    char unit[8] = {};
    ASSERT_EQ(std::sscanf(chart.BoundsText(zone).c_str(), "%d-%d %7s", &low, &high, unit), 3)
        << chart.BoundsText(zone);
    EXPECT_STREQ(unit, "bpm");
    EXPECT_EQ(ViewerState().Zones().FindZoneOfHeartRate(low), zone);
    EXPECT_EQ(ViewerState().Zones().FindZoneOfHeartRate(high), zone);
    EXPECT_EQ(ViewerState().Zones().FindZoneOfHeartRate(high + 1), zone + 1);
    if (zone > 1) {
      EXPECT_NE(ViewerState().Zones().FindZoneOfHeartRate(low - 1), zone);
    }
    int width = 0, height = 0;
    chart.GetTextExtent(wxString::FromUTF8(chart.BoundsText(zone)), &width, &height, nullptr, nullptr,
                        &chart.GetLabelFont());
    EXPECT_LE(chart.BoundsLeft() + width, chart.BarAreaLeft());
    chart.GetTextExtent(std::to_string(zone), &width, &height, nullptr, nullptr, &chart.GetLabelFont());
    EXPECT_LT(chart.NumberLeft() + width, chart.BoundsLeft());
  }
  EXPECT_EQ(chart.BoundsText(2).substr(chart.BoundsText(2).find('-')), "-138 bpm");
  const wxSize size = chart.GetClientSize();
  wxBitmap bitmap(size);
  {
    wxMemoryDC dc(bitmap);
    chart.Draw(dc);
  }
  const wxImage image = bitmap.ConvertToImage();
  const CTrainingZones& set = ViewerState().Zones();
  for (int zone = 1; zone <= 4; ++zone) {
    const int width = chart.BarWidth(zone);
    EXPECT_EQ(width, static_cast<int>(std::lround((chart.BarAreaRight() - chart.BarAreaLeft()) *
                                                  static_cast<double>(zones->GetTimes().shares[static_cast<size_t>(zone)]))));
    const int x = chart.BarAreaLeft() + width / 2;
    const int y = chart.RowTop(zone) + (chart.RowHeight() - 4) / 2;
    const COLORREF colour = set.GetZoneByNumber(zone)->clrZone;
    EXPECT_EQ(RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)), colour) << zone;
  }
  EXPECT_EQ(chart.BarWidth(5), 0);
}

// A long exercise in one zone: its row's text ("100:00 (100%)") is wider
// than the designed 64 pixels right of the bars, as every text is in a larger
// font; the chart widens and shows each text whole.
TEST_F(ToolDialogsTest, ZoneRowTextsFitRightOfTheBars) {
  STimeInZones times;
  times.seconds = {0, 360000, 0, 0, 0, 0};
  times.shares = {0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  auto* chart = new CTimeInZoneChartCtrl(frame_, wxID_ANY, wxSize(300, 170));
  chart->SetData(&ViewerState().Zones(), times);
  chart->SetSize(chart->GetMinSize());  // as its window's sizer lays it out
  EXPECT_GE(chart->GetMinSize().x, 300);
  ASSERT_EQ(ViewerState().Zones().GetZoneCount(), 5);
  for (int zone = 1; zone <= 5; ++zone) {
    int text = 0, height = 0;
    chart->GetTextExtent(wxString::FromUTF8(chart->RowText(zone)), &text, &height, nullptr, nullptr,
                         &chart->GetLabelFont());
    EXPECT_LE(chart->BarAreaRight() + 2 + text, chart->GetClientSize().x) << chart->RowText(zone);
  }
  EXPECT_GT(chart->BarWidth(1), 150);
}

TEST_F(ToolDialogsTest, PositionsAreKeptAndTheUserClosesThem) {
  view_->OnCommand(ID_SHOW_LAPS);
  CLapsDlg* laps = Window<CLapsDlg>(EToolWindow::Laps);
  ASSERT_NE(laps, nullptr);
  ASSERT_TRUE(PumpShown(laps));
  // First opening: centred on the view.
  const wxRect over = view_->GetScreenRect();
  const wxRect rect = laps->GetScreenRect();
  EXPECT_NEAR(rect.x + rect.width / 2, over.x + over.width / 2, 2);
  EXPECT_NEAR(rect.y + rect.height / 2, over.y + over.height / 2, 2);

  // Moved, then closed with Escape: the command is unticked and the corner
  // stored.
  laps->Move(40, 60);
  PumpIdle();
  const wxPoint corner = laps->GetScreenPosition();
  laps->Raise();
  laps->SetFocus();
  PumpIdle();
  CTestInput input;
  ASSERT_TRUE(input.Char(WXK_ESCAPE));
  ASSERT_TRUE(PumpUntil([&] { return view_->GetToolWindow(EToolWindow::Laps) == nullptr; }));
  EXPECT_FALSE(view_->IsCommandChecked(ID_SHOW_LAPS));
  const SStoredPosition stored = LoadWindowPosition("LapWnd");
  EXPECT_EQ(stored.x, corner.x);
  EXPECT_EQ(stored.y, corner.y);

  // The next opening puts it there.
  view_->OnCommand(ID_SHOW_LAPS);
  laps = Window<CLapsDlg>(EToolWindow::Laps);
  ASSERT_NE(laps, nullptr);
  ASSERT_TRUE(PumpShown(laps));
  EXPECT_EQ(laps->GetScreenPosition(), corner);

  // The close box of the snapshot window, and the view's own toggle for the
  // zones window, store their sections too.
  view_->OnCommand(ID_SNAPSHOT);
  CSnapshotDlg* snapshot = Window<CSnapshotDlg>(EToolWindow::Snapshot);
  ASSERT_NE(snapshot, nullptr);
  ASSERT_TRUE(PumpShown(snapshot));
  snapshot->Close();
  EXPECT_EQ(view_->GetToolWindow(EToolWindow::Snapshot), nullptr);
  EXPECT_FALSE(view_->GetChart()->GetSnapshotMode());
  EXPECT_TRUE(LoadWindowPosition("SnapshotWnd").IsSet());
  view_->OnCommand(ID_TIME_IN_ZONES);
  view_->OnCommand(ID_TIME_IN_ZONES);
  EXPECT_TRUE(LoadWindowPosition("TimeInZonesWnd").IsSet());
}

// Opened one after another with nothing stored, the three windows lie
// side by side on the screen; a stored corner still wins over that.
TEST_F(ToolDialogsTest, FirstOpeningsCoverNoOtherToolWindowAStoredCornerWins) {
  for (int command : {ID_SHOW_LAPS, ID_SNAPSHOT, ID_TIME_IN_ZONES}) view_->OnCommand(command);
  const std::vector<wxWindow*> windows = {Window<CLapsDlg>(EToolWindow::Laps),
                                          Window<CSnapshotDlg>(EToolWindow::Snapshot),
                                          Window<CTimeInZonesDlg>(EToolWindow::TimeInZones)};
  for (wxWindow* window : windows) {
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(PumpShown(window));
  }
  const wxRect work = wxDisplay(0u).GetClientArea();
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const wxRect rect = windows[i]->GetScreenRect();
    EXPECT_TRUE(work.Contains(rect)) << i;
    for (std::size_t j = i + 1; j < windows.size(); ++j)
      EXPECT_FALSE(rect.Intersects(windows[j]->GetScreenRect())) << i << " and " << j;
  }
  // The first one opened stands over the view's centre.
  const wxRect over = view_->GetScreenRect(), laps = windows[0]->GetScreenRect();
  EXPECT_NEAR(laps.x + laps.width / 2, over.x + over.width / 2, 2);

  // The snapshot window stored over the laps window opens there all the same.
  view_->OnCommand(ID_SNAPSHOT);
  ASSERT_EQ(view_->GetToolWindow(EToolWindow::Snapshot), nullptr);
  SaveWindowPosition("SnapshotWnd", laps.x, laps.y);
  view_->OnCommand(ID_SNAPSHOT);
  CSnapshotDlg* snapshot = Window<CSnapshotDlg>(EToolWindow::Snapshot);
  ASSERT_NE(snapshot, nullptr);
  ASSERT_TRUE(PumpShown(snapshot));
  EXPECT_EQ(snapshot->GetScreenPosition(), laps.GetPosition());

  // Hidden while another view is active and shown again: where the user
  // left it.
  windows[0]->Move(40, 60);
  PumpIdle();
  const wxPoint moved = windows[0]->GetScreenPosition();
  ASSERT_NE(moved, laps.GetPosition());
  view_->ShowToolWindows(false);
  PumpIdle();
  view_->ShowToolWindows(true);
  ASSERT_TRUE(PumpShown(windows[0]));
  EXPECT_EQ(windows[0]->GetScreenPosition(), moved);
}

}  // namespace

namespace {

TEST_F(ToolDialogsTest, AGpsPageShowsLikeAHeartRatePage) {
  CGpbxDoc gps;
  ASSERT_TRUE(gps.OnOpenDocument(std::string(ZOLM_SOURCE_DIR) + "/tests/data/gpbx/thirty-minutes.gpbx"));
  auto* view = new CFileView(frame_, &gps);
  view->SetSize(0, 0, 1000, 700);
  view->LayoutChart();
  // Heart rate, speed, cadence and altitude are drawn.
  for (int kind : {kCurveHR, kCurveSpeed, kCurveCadence, kCurveAltitude})
    EXPECT_TRUE(view->GetChart()->m_series[kind].m_visible) << kind;
  EXPECT_FALSE(view->GetChart()->m_series[kCurvePower].m_visible);
  EXPECT_EQ(view->GetCurves()[kCurveSpeed].nMax, 100);  // 10.0 km/h
  ASSERT_TRUE(view->IsCommandEnabled(ID_SHOW_LAPS));
  view->OnCommand(ID_SHOW_LAPS);
  IViewerToolWindow* window = view->GetToolWindow(EToolWindow::Laps);
  ASSERT_NE(window, nullptr);
  auto* laps = dynamic_cast<CLapsDlg*>(window->GetWindow());
  ASSERT_NE(laps, nullptr);
  ASSERT_EQ(laps->GetList()->GetItemCount(), 2);
  EXPECT_EQ(laps->GetList()->GetItemText(0, 1), "0:15:00.0");
  EXPECT_EQ(laps->GetList()->GetItemText(1, 1), "0:15:00.0");
  EXPECT_EQ(laps->GetList()->GetItemText(1, 2), "0:30:00.0");
  // Export to CSV File does nothing for a GPS run: no picker, no box.
  gps.OnExportCsv(nullptr);
  EXPECT_TRUE(ui().pickers.empty());
  EXPECT_TRUE(ui().boxes.empty());
  view->Destroy();
}

}  // namespace

// The workout chart view: the chart it sets up, zoom and the scroll bar, its
// commands and small windows, the cursor, updates after Options, the
// statistics list and the property store.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/propgrid/propgrid.h>
#include <wx/scrolbar.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/text/Colors.h"
#include "core/text/LocaleFormat.h"
#include "charts/gui/MaskPen.h"
#include "core/gui/GdiCompat.h"
#include "platform/LocaleProvider.h"
#include "platform/Registry.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"
#include "tests/viewer/gui/ViewerGuiTest.h"
#include "tests/viewer/FakeDoc.h"
#include "viewer/HRMDoc.h"
#include "viewer/ViewerState.h"
#include "viewer/gui/FileView.h"
#include "viewer/gui/MainFrame.h"
#include "viewer/gui/StatsListCtrl.h"
#include "viewer/gui/ViewerIds.h"

using namespace viewer;

namespace {

// 24-hour time with ":" and no leading zero on hours.
SLocaleAnswers NoHourZero() {
  SLocaleAnswers answers = SLocaleAnswers::Germany();
  answers.hourLeadingZero = false;
  return answers;
}

std::string Sample(const std::string& name) {
  return std::string(ZOLM_SOURCE_DIR) + "/tests/data/hrm/" + name;
}

// A small window that records what the view asks of it.
class CFakeToolWindow : public IViewerToolWindow {
 public:
  CFakeToolWindow(std::vector<std::string>& log, std::string name)
      : m_log(log), m_name(std::move(name)) {}
  void Show() override { m_log.push_back(m_name + " show"); }
  void BringForward() override { m_log.push_back(m_name + " forward"); }
  void StorePosition() override { m_log.push_back(m_name + " store"); }
  void Destroy() override {
    m_log.push_back(m_name + " destroy");
    delete this;
  }

 private:
  std::vector<std::string>& m_log;
  std::string m_name;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Row(CStatsListCtrl& list, int row) {
  std::vector<std::string> out;
  for (int column = 0; column < 5; ++column) out.push_back(list.GetItemText(row, column));
  return out;
}

}  // namespace

class FileViewTest : public ViewerGuiTest {
 protected:
  FileViewTest() : ViewerGuiTest(NoHourZero()) {}
  void SetUp() override {
    ViewerGuiTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "view", wxDefaultPosition, wxSize(1000, 700));
    list_ = new CStatsListCtrl(frame_, 1022);
    list_->InsertColumns();
    list_->SetSize(0, 0, 260, 200);
    frame_->Show();
    PumpShown(frame_);
    SetToolWindowFactory([this](EToolWindow kind, CFileView&, const std::string& caption,
                                std::function<void()> closed) -> IViewerToolWindow* {
      const std::string name = std::to_string(static_cast<int>(kind));
      log_.push_back(name + " create " + caption);
      closers_[static_cast<int>(kind)] = std::move(closed);
      return new CFakeToolWindow(log_, name);
    });
    SetSnapshotHook([this](CFileView&, int start, int end) {
      log_.push_back("snapshot " + std::to_string(start) + "-" + std::to_string(end));
    });
  }
  void TearDown() override {
    views_.clear();
    frame_->Destroy();
    wxYield();
    SetToolWindowFactory({});
    SetSnapshotHook({});
    ViewerGuiTest::TearDown();
  }

  // A view of a document in the frame, 700 x 500 (the plot 640 wide).
  CFileView* Open(std::unique_ptr<CFileDoc> doc) {
    CFileView* view = new CFileView(frame_, doc.get());
    view->SetSize(300, 0, 700, 500);
    view->LayoutChart();
    docs_.push_back(std::move(doc));
    return view;
  }
  CFileView* OpenSample(const std::string& name) {
    auto doc = std::make_unique<CHRMDoc>();
    EXPECT_TRUE(doc->OnOpenDocument(Sample(name)));
    return Open(std::move(doc));
  }

  wxFrame* frame_ = nullptr;
  CStatsListCtrl* list_ = nullptr;
  std::vector<std::unique_ptr<CFileDoc>> docs_;
  std::vector<CFileView*> views_;
  std::vector<std::string> log_;
  std::function<void()> closers_[3];
};

TEST_F(FileViewTest, ChartSetUpFromTheWorkoutAndTheSettings) {
  CViewerProfile& profile = ViewerState().Profile();
  profile.m_bUseThickLines = 1;
  profile.m_bCorrectCurves = 1;
  profile.m_nCurveToFill = 0;
  CFileView* view = OpenSample("s710-cycling-metric.hrm");
  CHRChartCtrl& chart = *view->GetChart();
  EXPECT_EQ(chart.GetId(), CFileView::kChartId);
  EXPECT_EQ(view->GetScrollBar()->GetId(), CFileView::kScrollBarId);
  EXPECT_FALSE(view->GetScrollBar()->IsEnabled());
  EXPECT_EQ(chart.m_markerSize, 0);
  EXPECT_EQ(chart.m_lineWidth, 2);
  EXPECT_EQ(chart.m_smoothing, 11);
  EXPECT_EQ(chart.m_series[kCurveHR].m_fillColor, LightenColor(profile.m_clrHR));
  EXPECT_EQ(chart.m_series[kCurveSpeed].m_fillColor, kChartAutoColor);
  EXPECT_EQ(chart.m_series[kCurveAltitude].m_color, profile.m_clrAltitude);
  EXPECT_EQ(chart.m_pZones, &ViewerState().Zones());
  // 294 samples and 27 fillers on a 4800 s axis of 10-minute labels.
  EXPECT_EQ(view->GetFillerCount(), 27);
  for (int kind = 0; kind < kCurveCount; ++kind) EXPECT_EQ(chart.m_series[kind].m_points.GetSize(), 321);
  EXPECT_EQ(chart.m_nTotalTime, 4800);
  EXPECT_DOUBLE_EQ(chart.m_xAxis.m_max, 4800 / 3600.0);
  std::vector<std::string> labels;
  for (int i = 0; i < chart.m_xAxis.m_ownLabels.GetSize(); ++i)
    labels.push_back(chart.m_xAxis.m_ownLabels[i].GetText());
  EXPECT_EQ(labels, (std::vector<std::string>{"0:00", "0:10", "0:20", "0:30", "0:40", "0:50",
                                              "1:00", "1:10", "1:20"}));
  EXPECT_EQ(chart.m_yAxis.m_max, 250);
  EXPECT_EQ(chart.m_yAxis.m_step, 10);
  EXPECT_FALSE(chart.m_series[kCurvePower].m_visible);
  EXPECT_EQ(view->GetMinSize(), wxSize(525, 400));
}

// Long workouts as the user zooms through them: the last label stands at or
// past the workout's end, no two ticks carry the same label at any zoom, and
// a lap's end stands at the tick of its own time (the lap marks and the
// points place a time at its share of m_nTotalTime, the ticks at their share
// of the axis).
TEST_F(FileViewTest, TheTimeAxisReachesTheEndAndLabelsEveryTickApartAtEveryZoom) {
  struct Case {
    const char* name;
    std::int64_t duration;
    const char* last;         // the last label
    unsigned lapEnd;          // tenths; 0: no laps
    const char* lapLabel;     // the label at the lap's end, at the deepest zoom
  };
  const Case cases[] = {
      {"111:06:40", 400000, "112:00", 0, nullptr},
      {"100 hours, lap 5 ending at 50:00:00", 360000, "104:00", 1800000, "50:00"},
      {"8.5 hours", 30600, "9:00", 0, nullptr},
      {"20 minutes", 1200, "0:20", 9000, "0:15:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = std::make_unique<CFakeDoc>();
    doc->duration = c.duration;
    SSAMPLE sample;
    sample.HR = 120;
    doc->samples.assign(100, sample);
    if (c.lapEnd != 0) {
      for (unsigned lap = 1; lap <= 4; ++lap) doc->laps.push_back(c.lapEnd * lap / 5);
      doc->laps.push_back(c.lapEnd);
      doc->laps.push_back(static_cast<unsigned>(c.duration * 10));
    }
    CFileView* view = Open(std::move(doc));
    CHRChartCtrl& chart = *view->GetChart();
    auto labels = [&] {
      std::vector<std::string> texts;
      for (int i = 0; i < chart.m_xAxis.m_ownLabels.GetSize(); ++i)
        texts.push_back(chart.m_xAxis.m_ownLabels[i].GetText());
      return texts;
    };
    ASSERT_FALSE(labels().empty());
    EXPECT_EQ(labels().back(), c.last);
    EXPECT_GE(chart.m_nTotalTime, c.duration);
    EXPECT_DOUBLE_EQ(chart.m_xAxis.m_max * 3600, static_cast<double>(chart.m_nTotalTime));
    for (int level = 0;; ++level) {
      const std::vector<std::string> texts = labels();
      const auto repeat = std::adjacent_find(texts.begin(), texts.end());
      EXPECT_EQ(repeat, texts.end()) << "level " << level << ": " << *repeat;
      if (!view->GetZoom().CanZoomIn()) break;
      view->OnZoomIn();
    }
    if (c.lapLabel) {
      const std::vector<std::string> texts = labels();
      const double share = (c.lapEnd / 10.0) / static_cast<double>(chart.m_nTotalTime);
      const auto tick = static_cast<std::size_t>(std::lround(share * (texts.size() - 1)));
      ASSERT_LT(tick, texts.size());
      EXPECT_EQ(texts[tick], c.lapLabel);
    }
  }
}

TEST_F(FileViewTest, HeartRateInPercentKeepsTheScale) {
  ViewerState().Profile().m_bHRinPct = 1;
  CFileView* view = OpenSample("s410-sample.hrm");
  CHRChartCtrl& chart = *view->GetChart();
  EXPECT_EQ(chart.m_yAxis.m_min, 0);
  EXPECT_EQ(chart.m_yAxis.m_max, 250);
  std::vector<std::string> labels;
  for (int i = 0; i < chart.m_yAxis.m_ownLabels.GetSize(); ++i)
    labels.push_back(chart.m_yAxis.m_ownLabels[i].GetText());
  EXPECT_EQ(labels, (std::vector<std::string>{"10", "20", "30", "40", "50", "60", "70", "80",
                                              "90", "100"}));
  // Every heart rate stays inside the plot.
  ASSERT_FALSE(chart.m_positions[kCurveHR].empty());
  for (const SChartPoint& p : chart.m_positions[kCurveHR]) {
    EXPECT_GE(p.y, chart.m_plotRect.top);
    EXPECT_LE(p.y, chart.m_plotRect.bottom);
  }
}

// What the window shows after each change a user makes (the smoothing, a
// zoom step, a resize, a scroll) is, pixel for pixel, the picture of a chart
// that places every point afresh on every draw, and each change shows.
TEST_F(FileViewTest, KeptPlacesDrawThePictureOfAFreshPlacingAfterEveryChange) {
  CFileView* kept = OpenSample("s710-cycling-metric.hrm");
  CFileView* fresh = OpenSample("s710-cycling-metric.hrm");
  fresh->GetChart()->KeepPlotValues(false);
  for (CFileView* view : {kept, fresh}) {
    view->SetSmoothCurves(false);
    view->SetFillCurve(kCurveHR);
    view->SetBackground(CHRChartCtrl::kBackgroundZones);
    view->SetShowLaps(true);
  }
  auto picture = [](CFileView& view) {
    CHRChartCtrl& chart = *view.GetChart();
    const wxSize size = chart.GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
      wxMemoryDC dc(bitmap);
      chart.PaintTo(dc);
    }
    return bitmap.ConvertToImage();
  };
  auto resize = [](CFileView& view, int width, int height) {
    view.SetSize(300, 0, width, height);
    view.LayoutChart();
  };
  const std::pair<const char*, std::function<void(CFileView&)>> steps[] = {
      {"smoothing on", [](CFileView& v) { v.SetSmoothCurves(true); }},
      {"zoom in", [](CFileView& v) { v.OnCommand(ID_ZOOM_IN); }},
      {"narrower", [&](CFileView& v) { resize(v, 610, 500); }},
      {"lower", [&](CFileView& v) { resize(v, 610, 430); }},
      {"scrolled to the end", [](CFileView& v) { v.OnScroll(CZoomScroll::EScroll::RightEnd); }},
      {"zoom in again", [](CFileView& v) { v.OnCommand(ID_ZOOM_IN); }},
      {"smoothing off", [](CFileView& v) { v.SetSmoothCurves(false); }},
      {"zoom out", [](CFileView& v) { v.OnCommand(ID_ZOOM_OUT); }},
      {"larger", [&](CFileView& v) { resize(v, 700, 500); }},
      {"zoom out again", [](CFileView& v) { v.OnCommand(ID_ZOOM_OUT); }},
  };
  wxImage before = picture(*kept);
  for (const auto& [what, step] : steps) {
    SCOPED_TRACE(what);
    step(*kept);
    step(*fresh);
    const wxImage shown = picture(*kept);
    const wxImage expected = picture(*fresh);
    ASSERT_EQ(shown.GetSize(), expected.GetSize());
    const auto bytes = static_cast<std::size_t>(shown.GetWidth()) * shown.GetHeight() * 3;
    EXPECT_TRUE(std::equal(shown.GetData(), shown.GetData() + bytes, expected.GetData()));
    EXPECT_FALSE(shown.GetSize() == before.GetSize() &&
                 std::equal(shown.GetData(), shown.GetData() + bytes, before.GetData()));
    before = shown;
  }
}

// A zoom step or a resize draws the chart's buffer once: the user waits for
// one draw of a long recording, not two.
TEST_F(FileViewTest, AZoomStepOrAResizeDrawsTheChartOnce) {
  CFileView* view = OpenSample("s710-cycling-metric.hrm");
  CHRChartCtrl& chart = *view->GetChart();
  // The toolkit sends the view its size event as it resizes it.
  auto resize = [view](int width, int height) { view->SetSize(300, 0, width, height); };
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"zoom in", [view] { view->OnCommand(ID_ZOOM_IN); }},
      {"zoom in again", [view] { view->OnCommand(ID_ZOOM_IN); }},
      {"narrower", [&] { resize(640, 500); }},
      {"lower", [&] { resize(640, 440); }},
      {"zoom out", [view] { view->OnCommand(ID_ZOOM_OUT); }},
      {"larger", [&] { resize(700, 500); }},
  };
  for (const auto& [what, step] : steps) {
    SCOPED_TRACE(what);
    const long before = chart.GetBufferDrawCount();
    step();
    EXPECT_EQ(chart.GetBufferDrawCount() - before, 1);
  }
}

// After each resize and zoom step the window shows, pixel for pixel, what a
// view opened afresh at that size, zoom and scroll position draws directly
// (no buffer of its own kept): the buffer the chart keeps from a larger size
// and the places it keeps from before leave nothing of the old picture.
TEST_F(FileViewTest, AfterAResizeOrZoomTheWindowShowsWhatAFreshViewDrawsThere) {
  auto setUp = [](CFileView& view) {
    view.SetSmoothCurves(true);
    view.SetFillCurve(kCurveHR);
    view.SetBackground(CHRChartCtrl::kBackgroundZones);
    view.SetShowLaps(true);
  };
  CFileView* view = OpenSample("s710-cycling-metric.hrm");
  setUp(*view);
  // The toolkit sends the view its size event as it resizes it.
  auto resize = [view](int width, int height) { view->SetSize(300, 0, width, height); };
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"larger", [&] { resize(760, 540); }},
      {"smaller both ways", [&] { resize(640, 460); }},
      {"zoom in", [view] { view->OnCommand(ID_ZOOM_IN); }},
      {"scrolled to the end", [view] { view->OnScroll(CZoomScroll::EScroll::RightEnd); }},
      {"lower only", [&] { resize(640, 420); }},
      {"zoom in again", [view] { view->OnCommand(ID_ZOOM_IN); }},
      {"wider, not as large as before", [&] { resize(720, 420); }},
      {"zoom out", [view] { view->OnCommand(ID_ZOOM_OUT); }},
      {"larger than ever", [&] { resize(800, 560); }},
      {"zoom out again", [view] { view->OnCommand(ID_ZOOM_OUT); }},
  };
  auto bytesOf = [](const wxImage& image) {
    return std::vector<unsigned char>(image.GetData(),
                                      image.GetData() + static_cast<std::size_t>(image.GetWidth()) * image.GetHeight() * 3);
  };
  for (const auto& [what, step] : steps) {
    SCOPED_TRACE(what);
    step();
    CHRChartCtrl& chart = *view->GetChart();
    const wxSize size = chart.GetClientSize();
    wxBitmap shown(size.x, size.y, 24);
    {
      wxMemoryDC dc(shown);
      chart.PaintTo(dc);
    }
    // A view made at this size, zoomed and scrolled there, drawn directly.
    auto doc = std::make_unique<CHRMDoc>();
    ASSERT_TRUE(doc->OnOpenDocument(Sample("s710-cycling-metric.hrm")));
    auto* fresh = new CFileView(frame_, doc.get());
    docs_.push_back(std::move(doc));
    fresh->SetSize(300, 0, view->GetSize().x, view->GetSize().y);
    setUp(*fresh);
    for (int level = 0; level < view->GetZoom().Level(); ++level) fresh->OnCommand(ID_ZOOM_IN);
    fresh->OnScroll(CZoomScroll::EScroll::Thumb, view->GetZoom().Position());
    CHRChartCtrl& freshChart = *fresh->GetChart();
    ASSERT_EQ(freshChart.GetClientSize(), size);
    ASSERT_EQ(freshChart.m_scrollX, chart.m_scrollX);
    freshChart.ComputeChart();
    wxBitmap expected(size.x, size.y, 24);
    {
      wxMemoryDC dc(expected);
      freshChart.DrawBackground(dc);
      freshChart.DrawChart(dc);
    }
    EXPECT_TRUE(bytesOf(shown.ConvertToImage()) == bytesOf(expected.ConvertToImage()));
    fresh->Destroy();
  }
}

// The chart keeps its curves' values and rows between draws: after Options
// change the values (a new speed scale) the curves are placed from the new
// ones, as a view opened afresh places them, through a zoom and back.
TEST_F(FileViewTest, CurvesFollowValuesChangedByOptions) {
  CFileView* view = OpenSample("s710-cycling-metric.hrm");
  view->SetSmoothCurves(true);
  CHRChartCtrl& chart = *view->GetChart();
  view->OnZoomIn();
  const std::vector<SChartPoint> before = chart.m_positions[kCurveSpeed];
  ASSERT_FALSE(before.empty());

  ViewerState().Profile().m_nSpeedScaleMax = 1250;
  view->OnUpdate(1);
  CFileView* fresh = OpenSample("s710-cycling-metric.hrm");
  fresh->SetSmoothCurves(true);
  fresh->OnZoomIn();
  EXPECT_NE(chart.m_positions[kCurveSpeed], before);
  EXPECT_EQ(chart.m_positions[kCurveSpeed], fresh->GetChart()->m_positions[kCurveSpeed]);
  EXPECT_EQ(chart.m_positions[kCurveHR], fresh->GetChart()->m_positions[kCurveHR]);
}

TEST_F(FileViewTest, ZoomAndScrollBar) {
  CFileView* view = OpenSample("s710-cycling-metric.hrm");
  CHRChartCtrl& chart = *view->GetChart();
  wxScrollBar& bar = *view->GetScrollBar();
  const int w = chart.m_plotRect.right - chart.m_plotRect.left - 1;
  EXPECT_FALSE(view->IsCommandEnabled(ID_ZOOM_OUT));
  view->OnCommand(ID_ZOOM_IN);
  EXPECT_EQ(view->GetZoom().Level(), 1);
  EXPECT_EQ(view->GetZoom().Position(), w / 2);
  EXPECT_EQ(chart.m_xZoom, 200);
  EXPECT_EQ(chart.m_scrollX, w / 2);
  EXPECT_TRUE(bar.IsEnabled());
  EXPECT_EQ(bar.GetRange(), 2 * w);
  EXPECT_EQ(bar.GetThumbSize(), w);
  EXPECT_EQ(bar.GetPageSize(), w);
  EXPECT_EQ(bar.GetThumbPosition(), w / 2);
  view->OnCommand(ID_ZOOM_OUT);
  EXPECT_EQ(view->GetZoom().Position(), 0);
  EXPECT_FALSE(bar.IsEnabled());
  EXPECT_EQ(chart.m_xZoom, 100);

  view->OnCommand(ID_ZOOM_IN);
  view->OnCommand(ID_ZOOM_IN);
  view->OnScroll(CZoomScroll::EScroll::RightEnd);
  EXPECT_EQ(chart.m_scrollX, 3 * w);
  EXPECT_EQ(bar.GetThumbPosition(), 3 * w);
  // The scroll bar's own events move the chart.
  wxScrollEvent event(wxEVT_SCROLL_THUMBTRACK, CFileView::kScrollBarId, w);
  event.SetEventObject(&bar);
  bar.GetEventHandler()->ProcessEvent(event);
  EXPECT_EQ(chart.m_scrollX, w);
  // A wider window keeps the same part in view.
  const float fraction = view->GetZoom().Fraction();
  view->SetSize(300, 0, 900, 500);
  view->LayoutChart();
  const int w2 = chart.m_plotRect.right - chart.m_plotRect.left - 1;
  EXPECT_EQ(view->GetZoom().Position(), static_cast<int>(std::lround(fraction * 3 * w2)));
  EXPECT_EQ(chart.m_scrollX, view->GetZoom().Position());
  for (int i = 0; i < 5; ++i) view->OnCommand(ID_ZOOM_IN);
  EXPECT_EQ(view->GetZoom().Level(), 5);
  EXPECT_FALSE(view->IsCommandEnabled(ID_ZOOM_IN));
}

TEST_F(FileViewTest, CommandsOpenAndCloseTheirWindows) {
  CFileView* view = OpenSample("s710-cycling-metric.hrm");
  EXPECT_TRUE(view->IsCommandEnabled(ID_SHOW_LAPS));
  view->OnCommand(ID_SHOW_LAPS);
  EXPECT_TRUE(view->IsCommandChecked(ID_SHOW_LAPS));
  view->OnCommand(ID_SHOW_LAPS);
  EXPECT_FALSE(view->IsCommandChecked(ID_SHOW_LAPS));
  view->OnCommand(ID_SHOW_LAPS);
  EXPECT_EQ(log_, (std::vector<std::string>{"0 create s710-cycling-metric.hrm", "0 show", "0 store",
                                            "0 destroy", "0 create s710-cycling-metric.hrm",
                                            "0 show"}));
  log_.clear();

  // Snapshot: the chart's mode follows the window.
  view->OnCommand(ID_SNAPSHOT);
  EXPECT_TRUE(view->GetChart()->GetSnapshotMode());
  EXPECT_TRUE(view->IsCommandChecked(ID_SNAPSHOT));
  // The user closes it with its own button: gone, unticked, mode off.
  closers_[1]();
  EXPECT_FALSE(view->IsCommandChecked(ID_SNAPSHOT));
  EXPECT_FALSE(view->GetChart()->GetSnapshotMode());
  EXPECT_EQ(view->GetToolWindow(EToolWindow::Snapshot), nullptr);
  view->OnCommand(ID_SNAPSHOT);  // the next use opens it again
  EXPECT_TRUE(view->IsCommandChecked(ID_SNAPSHOT));
  view->OnCommand(ID_TIME_IN_ZONES);
  EXPECT_EQ(log_, (std::vector<std::string>{"1 create s710-cycling-metric.hrm", "1 show", "1 store",
                                            "1 destroy", "1 create s710-cycling-metric.hrm",
                                            "1 show", "2 create s710-cycling-metric.hrm",
                                            "2 show"}));
  log_.clear();

  // Destroying the view stores and destroys every open window.
  view->Destroy();
  wxYield();
  std::sort(log_.begin(), log_.end());
  EXPECT_EQ(log_, (std::vector<std::string>{"0 destroy", "0 store", "1 destroy", "1 store",
                                            "2 destroy", "2 store"}));

  // A workout without laps cannot show the laps window.
  auto doc = std::make_unique<CFakeDoc>();
  doc->samples.resize(10);
  doc->duration = 10;
  CFileView* plain = Open(std::move(doc));
  EXPECT_FALSE(plain->IsCommandEnabled(ID_SHOW_LAPS));
  EXPECT_TRUE(plain->IsCommandEnabled(ID_TIME_IN_ZONES));
}

TEST_F(FileViewTest, CursorShowsValuesOrHandsTheRangeOn) {
  CFileView* view = OpenSample("s710-cycling-metric.hrm");
  view->UpdateStatsPane(true, list_);
  SSAMPLE sample;
  view->GetDocument()->GetSample(10, sample);
  view->OnChartCursor(10, kCursorDrag);
  EXPECT_EQ(list_->GetItemText(0, 4), std::to_string(sample.HR));
  view->OnChartCursor(-1, kCursorUp);
  EXPECT_EQ(list_->GetItemText(0, 4), "");
  view->OnChartCursor(10, kCursorDrag);
  view->OnChartCursor(300, kCursorDrag);  // a filler point
  EXPECT_EQ(list_->GetItemText(0, 4), "");

  view->OnCommand(ID_SNAPSHOT);
  log_.clear();
  view->OnChartCursor(40, kCursorDown);
  view->OnChartCursor(20, kCursorDrag);
  view->OnChartCursor(-1, kCursorUp);
  EXPECT_EQ(log_, (std::vector<std::string>{"snapshot 40-20"}));
  EXPECT_EQ(list_->GetItemText(0, 4), "");
}

TEST_F(FileViewTest, StatisticsListRowsTicksAndUpdates) {
  CFileView* view = OpenSample("s710-cycling-metric.hrm");
  view->UpdateStatsPane(true, list_);
  ASSERT_EQ(list_->GetItemCount(), 3);
  // Averages rounded to the nearest: the samples' 134.93 bpm is 135.
  // Each row names the unit of its figures.
  EXPECT_EQ(Row(*list_, 0), (std::vector<std::string>{"HR (bpm)", "101", "218", "135", ""}));
  // Tenths with the user's separator, as the distances beside them.
  EXPECT_EQ(Row(*list_, 1), (std::vector<std::string>{"Speed (km/h)", "0,0", "96,9", "24,8", ""}));
  EXPECT_EQ(Row(*list_, 2), (std::vector<std::string>{"Altitude (m)", "215", "300", "254", ""}));
  for (int row = 0; row < 3; ++row) EXPECT_TRUE(list_->GetCheck(row)) << row;
  const auto* hr = reinterpret_cast<const SCURVEPARAMS*>(list_->GetItemData(0));
  ASSERT_TRUE(hr);
  EXPECT_EQ(hr->clrColor, ViewerState().Profile().m_clrHR);

  // A curve unticked stays unticked and hidden after the window is left
  // and activated again.
  view->OnCurveChecked(kCurveAltitude, 0);
  list_->SetCheck(2, false);
  view->UpdateStatsPane(false, list_);
  EXPECT_EQ(list_->GetItemCount(), 0);
  view->UpdateStatsPane(true, list_);
  EXPECT_FALSE(list_->GetCheck(2));
  EXPECT_TRUE(list_->GetCheck(0));
  EXPECT_FALSE(view->GetChart()->m_series[kCurveAltitude].m_visible);

  // After Options: new colours and scales, rows, ticks and display choices kept.
  view->SetBackground(2);
  view->SetFillCurve(1);
  ViewerState().Profile().m_clrSpeed = 0x00FF00;
  ViewerState().Profile().m_nSpeedScaleMax = 1250;
  const double before = view->GetChart()->m_series[kCurveSpeed].m_points[100].m_value;
  view->OnUpdate(1);
  EXPECT_EQ(list_->GetItemCount(), 3);
  EXPECT_FALSE(list_->GetCheck(2));
  EXPECT_FALSE(view->GetChart()->m_series[kCurveAltitude].m_visible);
  EXPECT_EQ(view->GetChart()->m_series[kCurveSpeed].m_color, 0x00FF00u);
  EXPECT_EQ(view->GetChart()->m_series[kCurveSpeed].m_fillColor, LightenColor(0x00FF00));
  EXPECT_DOUBLE_EQ(view->GetChart()->m_series[kCurveSpeed].m_points[100].m_value, before * 2);
  EXPECT_EQ(view->GetBackground(), 2);
  EXPECT_EQ(view->GetChart()->m_nBackground, 2);
  EXPECT_EQ(Row(*list_, 1)[1], "0,0");
  // Any other hint refills the list from the channels.
  view->OnUpdate(0);
  EXPECT_TRUE(list_->GetCheck(2));

  CFileView* other = OpenSample("s410-sample.hrm");
  view->UpdateStatsPane(false, list_);
  other->UpdateStatsPane(true, list_);
  ASSERT_EQ(list_->GetItemCount(), 1);
  // The samples' 147.76 bpm.
  EXPECT_EQ(Row(*list_, 0), (std::vector<std::string>{"HR (bpm)", "72", "178", "148", ""}));

  // A file in miles (its samples at 18.6 and 12.4 mph), under a profile in
  // miles and under a metric one: the speeds and the unit named agree.
  HKEY profiles, profile, units;
  RegCreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM\\Profiles", profiles);
  RegSetDword(profiles, "ProfileID", 3);
  RegCreateKey(profiles, "0003", profile);
  RegSetString(profile, "Name", "Ann");
  RegCreateKey(profile, "Profile", units);
  for (const auto& [prefUnits, label, max] : {std::tuple{0, "Speed (mi/h)", "18,6"}, std::tuple{1, "Speed (km/h)", "29,9"}}) {
    SCOPED_TRACE(label);
    RegSetDword(units, "PrefUnits", static_cast<DWORD>(prefUnits));
    ViewerState().LoadProfile();
    CFileView* miles = OpenSample("us-two-laps.hrm");
    other->UpdateStatsPane(false, list_);
    miles->UpdateStatsPane(true, list_);
    ASSERT_EQ(list_->GetItemCount(), 2);
    EXPECT_EQ(list_->GetItemText(1, 0), label);
    EXPECT_EQ(list_->GetItemText(1, 2), max);
    other = miles;
  }
}

TEST_F(FileViewTest, PropertyStoreValuesActOnTheirOwnView) {
  const std::string settings = ReadFile(RegHivePath(RegRoot::CurrentUser));
  CFileView* view = OpenSample("s710-cycling-metric.hrm");
  CFileView* other = OpenSample("s410-sample.hrm");
  CPropertyStore& store = *view->GetPropertyStore();
  EXPECT_EQ(&store, view->GetPropertyStore());
  ASSERT_EQ(store.m_categories.size(), 2u);
  EXPECT_EQ(store.m_categories[0].caption, "Workout");
  EXPECT_EQ(store.m_categories[0].description, "Workout description.");
  EXPECT_EQ(store.m_categories[1].caption, "Display");
  EXPECT_EQ(store.m_categories[1].description, "Display options.");
  struct Expect {
    const char* caption;
    const char* description;
    std::string text;
  };
  const Expect facts[] = {
      {"Name", "Profile name.", view->GetDocument()->GetNameText()},
      {"Date", "Workout date.", view->GetDocument()->GetDateText()},
      {"Time", "Workout time.", view->GetDocument()->GetTimeText()},
      {"Duration", "Workout duration.", "1:13:15.0"},
      {"Distance", "Workout distance.", "29,9 km"},  // the locale's separator
      {"Laps", "Workout laps.", "5"},
  };
  ASSERT_EQ(store.m_categories[0].values.size(), std::size(facts));
  for (size_t i = 0; i < std::size(facts); ++i) {
    const CPropertyStore::SValue& value = store.m_categories[0].values[i];
    EXPECT_EQ(value.caption, facts[i].caption);
    EXPECT_EQ(value.description, facts[i].description);
    EXPECT_EQ(value.text, facts[i].text) << facts[i].caption;
    EXPECT_FALSE(value.apply) << "read-only " << facts[i].caption;
  }
  EXPECT_EQ(store.Find("Smooth Curves")->description, "Specifies whether the curves are smoothen.");
  EXPECT_EQ(store.Find("Show Laps")->description, "Specifies whether the laps are shown.");
  EXPECT_EQ(store.Find("Background")->description, "Specifies the chart background.");
  EXPECT_EQ(store.Find("Fill Curve")->description, "Specifies which curve to fill under.");
  EXPECT_EQ(store.Find("Background")->choices,
            (std::vector<std::pair<std::string, int>>{{"None", 0}, {"Lines", 1}, {"Training zones", 2}}));
  EXPECT_EQ(store.Find("Fill Curve")->choices,
            (std::vector<std::pair<std::string, int>>{{"None", -1}, {"Heart Rate", 0}, {"Speed", 1},
                                                      {"Cadence", 2}, {"Altitude", 3}, {"Power", 4}}));

  // Each change acts on its own view at once; the other view keeps its own.
  EXPECT_TRUE(store.SetChecked("Smooth Curves", true));
  EXPECT_EQ(view->GetChart()->m_smoothing, 11);
  EXPECT_TRUE(store.SetChecked("Show Laps", false));
  EXPECT_FALSE(view->GetChart()->m_bShowLaps);
  EXPECT_TRUE(store.SetChoice("Background", 2));
  EXPECT_EQ(view->GetChart()->m_nBackground, 2);
  EXPECT_TRUE(store.SetChoice("Fill Curve", 0));
  EXPECT_EQ(view->GetChart()->m_series[kCurveHR].m_fillColor, LightenColor(ViewerState().Profile().m_clrHR));
  EXPECT_FALSE(store.SetChoice("Duration", 1));
  EXPECT_EQ(other->GetChart()->m_smoothing, 0);
  EXPECT_TRUE(other->GetChart()->m_bShowLaps);
  EXPECT_EQ(other->GetChart()->m_nBackground, 0);
  EXPECT_EQ(other->GetChart()->m_series[kCurveHR].m_fillColor, kChartAutoColor);
  // Nothing of it reaches the settings.
  EXPECT_EQ(ReadFile(RegHivePath(RegRoot::CurrentUser)), settings);

  // The grid shows the store and hands its changes back.
  auto* grid = new wxPropertyGrid(frame_, wxID_ANY, wxPoint(0, 210), wxSize(260, 400));
  store.ShowIn(*grid);
  EXPECT_EQ(grid->GetPropertyByName("Distance")->GetValueAsString(), "29,9 km");
  EXPECT_TRUE(grid->GetPropertyByName("Duration")->HasFlag(wxPG_PROP_READONLY));
  EXPECT_EQ(grid->GetPropertyByName("Background")->GetValueAsString(), "Training zones");
  EXPECT_TRUE(store.ApplyChange("Background", wxVariant(1L)));
  EXPECT_EQ(view->GetBackground(), 1);
}

// Unknown distance, US units, no-lap and one-lap workouts.
TEST_F(FileViewTest, DistanceAndLapsTexts) {
  struct Case {
    std::string distance;
    BOOL metric;
    std::vector<unsigned> laps;
    std::string distanceText, lapsText;
  };
  const Case cases[] = {
      {"12.5", FALSE, {}, "12.5 mi", "None"},
      {"", TRUE, {100}, "", "None"},
      {"3.0", TRUE, {100, 200}, "3.0 km", "2"},
  };
  for (const Case& c : cases) {
    auto doc = std::make_unique<CFakeDoc>();
    doc->distance = c.distance;
    doc->metric = c.metric;
    doc->laps = c.laps;
    doc->samples.resize(4);
    doc->duration = 4;
    CFileView* view = Open(std::move(doc));
    EXPECT_EQ(view->GetPropertyStore()->Find("Distance")->text, c.distanceText);
    EXPECT_EQ(view->GetPropertyStore()->Find("Laps")->text, c.lapsText);
  }
}

// A workout of no length and no samples: an axis from 0 to 0, no fillers,
// and neither the cursor nor zoom divides by zero.
TEST_F(FileViewTest, AnEmptyWorkoutOpensWithoutDividingByZero) {
  auto doc = std::make_unique<CFakeDoc>();
  doc->laps = {0, 0};
  CFileView* view = Open(std::move(doc));
  CHRChartCtrl& chart = *view->GetChart();
  EXPECT_EQ(view->GetFillerCount(), 0);
  EXPECT_EQ(chart.m_xAxis.m_max, 0);
  EXPECT_EQ(chart.m_nTotalTime, 0);
  view->UpdateStatsPane(true, list_);
  EXPECT_EQ(list_->GetItemCount(), 1);
  EXPECT_EQ(Row(*list_, 0), (std::vector<std::string>{"HR (bpm)", "", "", "", ""}));
  const wxPoint centre((chart.m_plotRect.left + chart.m_plotRect.right) / 2,
                       (chart.m_plotRect.top + chart.m_plotRect.bottom) / 2);
  chart.HandleButtonDown(centre);
  EXPECT_FALSE(chart.m_bDragging);
  view->OnChartCursor(0, kCursorDrag);
  EXPECT_EQ(list_->GetItemText(0, 4), "");
  view->OnCommand(ID_ZOOM_IN);
  wxBitmap bitmap(200, 100, 24);
  wxMemoryDC dc(bitmap);
  chart.PaintWithOverlay(dc);
  EXPECT_EQ(view->GetZoom().Level(), 1);
}

// A row is painted on the window colour with its check box in the first 16
// pixels and its texts in the curve's colour.
TEST_F(FileViewTest, StatisticsRowIsPaintedInItsCurvesColour) {
  CFileView* view = OpenSample("s710-cycling-metric.hrm");
  view->UpdateStatsPane(true, list_);
  view->OnChartCursor(10, kCursorDrag);
  wxRect row;
  ASSERT_TRUE(list_->GetItemRect(0, row, LVIR_BOUNDS));
  wxBitmap bitmap(list_->GetClientSize().x, row.y + row.height, 24);
  wxImage image;
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    DRAWITEMSTRUCT dis;
    dis.itemID = 0;
    dis.hwndItem = list_;
    dis.hDC = &dc;
    dis.rcItem = row;
    dis.itemData = list_->GetItemData(0);
    list_->DrawItem(&dis);
  }
  image = bitmap.ConvertToImage();
  const COLORREF hr = ViewerState().Profile().m_clrHR;
  auto countColour = [&](int left, int right, COLORREF colour) {
    int count = 0;
    for (int y = row.y; y < row.y + row.height; ++y)
      for (int x = std::max(left, 0); x < std::min(right, image.GetWidth()); ++x)
        if (image.GetRed(x, y) == GetRValue(colour) && image.GetGreen(x, y) == GetGValue(colour) &&
            image.GetBlue(x, y) == GetBValue(colour))
          ++count;
    return count;
  };
  wxRect name, current;
  ASSERT_TRUE(list_->GetSubItemRect(0, 0, LVIR_BOUNDS, name));
  ASSERT_TRUE(list_->GetSubItemRect(0, 4, LVIR_BOUNDS, current));
  EXPECT_GT(countColour(name.x + 16, name.x + name.width, hr), 0);    // "HR"
  EXPECT_GT(countColour(current.x, current.x + current.width, hr), 0);  // the "Cur" value
  // The whole row is painted over the black it was drawn on: the box's
  // area at most keeps a few dark pixels of the box itself.
  EXPECT_LT(countColour(row.x, row.x + 16, 0x000000), 16 * row.height / 2);
  EXPECT_GT(countColour(row.x + 16, row.x + row.width, GetSysColor(COLOR_WINDOW)), 0);
}

// The fill under the heart rate is ANDed into the chart's own pixels: the
// picture is the one the read-back copy gives, on a recording with zone
// bands, laps and smoothing (a few pixels of difference at most, where an
// edge could fall otherwise).
TEST_F(FileViewTest, FillUnderTheCurveDrawsTheSamePictureInPlace) {
  CFileView* view = OpenSample("s710-cycling-metric.hrm");
  view->SetSmoothCurves(true);
  view->SetFillCurve(kCurveHR);
  view->SetBackground(CHRChartCtrl::kBackgroundZones);
  view->SetShowLaps(true);
  CHRChartCtrl& chart = *view->GetChart();
  const wxSize size = chart.GetClientSize();
  auto render = [&](bool inPlace) {
    SetMaskPenInPlace(inPlace);
    wxBitmap bitmap(size.x, size.y, 24);
    {
      wxMemoryDC dc(bitmap);
      EXPECT_TRUE(MaskPenReachesPixels(dc));
      chart.ComputeChart();
      chart.DrawBackground(dc);
      chart.DrawChart(dc);
    }
    SetMaskPenInPlace(true);
    return bitmap.ConvertToImage();
  };
  const wxImage readBack = render(false);
  const wxImage inPlace = render(true);
  ASSERT_EQ(readBack.GetSize(), inPlace.GetSize());
  const unsigned char* a = readBack.GetData();
  const unsigned char* b = inPlace.GetData();
  const int pixels = readBack.GetWidth() * readBack.GetHeight();
  int differ = 0, filled = 0;
  for (int i = 0; i < pixels; ++i) {
    if (a[3 * i] != b[3 * i] || a[3 * i + 1] != b[3 * i + 1] || a[3 * i + 2] != b[3 * i + 2]) ++differ;
    // Pixels the fill changed from white or a band: neither white nor black.
    if (a[3 * i] != a[3 * i + 1] || a[3 * i + 1] != a[3 * i + 2]) ++filled;
  }
  EXPECT_GT(filled, pixels / 20);  // the picture has its bands and fill
  EXPECT_LE(differ, pixels / 1000);
}

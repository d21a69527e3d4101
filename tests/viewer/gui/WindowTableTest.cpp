// Every window of the viewer, opened on a sample exercise file and looked at
// by the layout check (tests/support/LayoutCheck.h): no clipped text, no
// control outside its parent, no overlapping siblings, no column narrower
// than its text. ctest runs these cases a second time at a 1.25 times larger
// font (GDK_DPI_SCALE=1.25), as it does the diary's table
// (tests/layout/WindowTableTest.cpp).
//
// With ZOLM_SCREENSHOTS=<folder> each case also writes
// <folder>/viewer-<name>.png (`make screenshots`, at both fonts).
//
// To add a window: add a row to kViewerWindows with a lambda that opens it
// over the fixture's main window (`t.frame()`, a file opened with
// `t.Open(...)`) and returns it; the case shows it.
#include <gtest/gtest.h>
#include <wx/prntbase.h>

#include <functional>
#include <string>

#include "core/gui/PrintCanvas.h"
#include "tests/support/GuiPump.h"
#include "tests/support/LayoutCheck.h"
#include "tests/viewer/gui/ViewerGuiTest.h"
#include "viewer/gui/FileView.h"
#include "viewer/gui/HRChartCtrl.h"
#include "viewer/gui/MainFrame.h"
#include "viewer/gui/OptionsDlg.h"
#include "viewer/gui/ToolDialogs.h"
#include "viewer/gui/ViewerDialogs.h"
#include "viewer/gui/ViewerIds.h"
#include "viewer/FileDoc.h"
#include "viewer/OptionsModel.h"
#include "viewer/ViewerState.h"

using namespace viewer;

namespace {

class ViewerWindowTable;
using ViewerOpener = std::function<wxWindow*(ViewerWindowTable&)>;

struct SViewerWindowCase {
  const char* name;  // also the screenshot's file name, after "viewer-"
  ViewerOpener open;
  // Not yet laid out for its text at both fonts: what is still wrong. Its
  // faults are printed and the case is skipped instead of failed.
  const char* pending = nullptr;
};

void PrintTo(const SViewerWindowCase& row, std::ostream* out) { *out << row.name; }

class ViewerWindowTable : public ViewerGuiTest, public ::testing::WithParamInterface<SViewerWindowCase> {
 public:
  CMainFrame* frame() { return frame_; }
  // Opens a sample of tests/data in the main window; its view, or null.
  CFileView* Open(const std::string& sample) {
    if (!frame_->OpenDocumentFile(std::string(ZOLM_SOURCE_DIR) + "/tests/data/" + sample)) return nullptr;
    return frame_->GetActiveView();
  }
  // The main window shown at the size it first opens with, a file open.
  wxWindow* MainWindow(const std::string& sample) {
    if (Open(sample) == nullptr) return nullptr;
    return frame_;
  }
  // The tool window a command of the view opens beside the main window.
  wxWindow* ToolWindow(const std::string& sample, int command, EToolWindow kind) {
    CFileView* view = Open(sample);
    if (view == nullptr) return nullptr;
    frame_->Show();
    PumpShown(frame_);
    view->OnCommand(command);
    IViewerToolWindow* tool = view->GetToolWindow(kind);
    return tool != nullptr ? tool->GetWindow() : nullptr;
  }
  // The print preview of a file's page, as the print dialog's Preview opens
  // it with the printing settings of the viewer.
  wxWindow* PrintPreview(const std::string& sample) {
    CFileView* view = Open(sample);
    if (view == nullptr) return nullptr;
    frame_->Show();
    PumpShown(frame_);
    GetPrintDialogData().SetPrintData(ViewerPrintData());
    return ShowPreviewFrame(*view, frame_, wxString::FromUTF8(view->GetDocument()->GetTitle()));
  }

 protected:
  void SetUp() override {
    ViewerGuiTest::SetUp();
    RegisterViewerToolWindows();
    frame_ = new CMainFrame();
  }
  void TearDown() override {
    // A tool window goes with its view; a dialog goes first.
    // The preview gives the other windows back as it closes.
    if (auto* preview = dynamic_cast<wxPreviewFrame*>(window_))
      preview->Close(true);
    else if (window_ != nullptr && window_ != frame_ && dynamic_cast<CToolDialog*>(window_) == nullptr)
      window_->Destroy();
    frame_->Destroy();
    PumpIdle();
    SetToolWindowFactory({});
    ViewerGuiTest::TearDown();
  }

  CMainFrame* frame_ = nullptr;
  wxWindow* window_ = nullptr;
};

const SViewerWindowCase kViewerWindows[] = {
    // The main window: the chart page with the statistics pane (Min, Avg,
    // Max) and the file's properties, and a GPS file's page.
    {"main-window", [](ViewerWindowTable& t) { return t.MainWindow("hrm/s710-cycling-metric.hrm"); }},
    {"main-window-gps", [](ViewerWindowTable& t) { return t.MainWindow("gpbx/thirty-minutes.gpbx"); }},
    // The tool windows beside a page: laps (a file of many laps, heart rate
    // alone; a ride's laps with speed, distance and ascent), snapshot (a
    // range dragged over the ride) and time in zones.
    {"laps", [](ViewerWindowTable& t) {
       return t.ToolWindow("hrm/s410-sample.hrm", ID_SHOW_LAPS, EToolWindow::Laps);
     }},
    {"laps-ride", [](ViewerWindowTable& t) {
       return t.ToolWindow("hrm/s710-cycling-metric.hrm", ID_SHOW_LAPS, EToolWindow::Laps);
     }},
    {"snapshot", [](ViewerWindowTable& t) {
       wxWindow* window = t.ToolWindow("hrm/s710-cycling-metric.hrm", ID_SNAPSHOT, EToolWindow::Snapshot);
       if (CFileView* view = t.frame()->GetActiveView()) {
         view->OnChartCursor(20, kCursorDown);
         view->OnChartCursor(140, kCursorDrag);
       }
       return window;
     }},
    {"time-in-zones", [](ViewerWindowTable& t) {
       return t.ToolWindow("hrm/s710-cycling-metric.hrm", ID_TIME_IN_ZONES, EToolWindow::TimeInZones);
     }},
    // The dialogs.
    {"options", [](ViewerWindowTable& t) { return new COptionsDlg(t.frame()); }},
    // As a user has set it: every choice on, the longest background name.
    {"options-set", [](ViewerWindowTable& t) {
       SOptionsState state;
       state.smooth = true;
       state.background = 2;
       state.magnifySpeed = true;
       state.speedFactor = 3;
       state.altitudeEntry = static_cast<int>(AltitudeScales().size()) - 1;
       state.powerEntry = static_cast<int>(PowerScales().size()) - 1;
       state.thickLines = true;
       ApplyOptions(state, ViewerState().Profile());
       return new COptionsDlg(t.frame());
     }},
    {"print-preview", [](ViewerWindowTable& t) { return t.PrintPreview("hrm/s710-cycling-metric.hrm"); }},
    {"print-preview-gps", [](ViewerWindowTable& t) { return t.PrintPreview("gpbx/thirty-minutes.gpbx"); }},
    {"about", [](ViewerWindowTable& t) { return CreateAboutDialog(t.frame()); }},
};

// Each window is opened once for both its checks: its text as it opens,
// then, for a tool window the user can resize (laps, snapshot, time in
// zones), its layout widened and put back at its least size, as the
// diary's dialogs are.
TEST_P(ViewerWindowTable, PassesEveryCheckOnOneOpening) {
  const SViewerWindowCase& row = GetParam();
  const std::string name = std::string("viewer-") + row.name;
  window_ = row.open(*this);
  ASSERT_NE(nullptr, window_);
  window_->Show();
  ASSERT_TRUE(PumpShown(window_));
  PumpIdle();
  {
    SCOPED_TRACE("shows all its text");
    EXPECT_EQ("", JoinLayoutFaults(FindWindowsRepaintingWhenIdle(window_))) << row.name;
    ExpectLaidOutForItsText(window_, name, row.pending);
  }
  SCOPED_TRACE("keeps its layout when resized");
  ExpectKeepsLayoutWhenResized(window_, name, row.pending);
}

INSTANTIATE_TEST_SUITE_P(Viewer, ViewerWindowTable, ::testing::ValuesIn(kViewerWindows), WindowCaseName<SViewerWindowCase>);

}  // namespace

// The viewer's main window: menus, toolbar and prompts, opening documents
// from every source, the child activation pair, recent files, mail, drop.
#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/propgrid/propgrid.h>
#include <wx/toolbar.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/text/LocaleFormat.h"
#include "platform/Launcher.h"
#include "platform/LocaleProvider.h"
#include "platform/Registry.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"
#include "tests/viewer/gui/ViewerGuiTest.h"
#include "viewer/FileDoc.h"
#include "viewer/Placement.h"
#include "viewer/ViewerState.h"
#include "viewer/gui/FileView.h"
#include "viewer/gui/MainFrame.h"
#include "viewer/gui/ViewerDialogs.h"
#include "viewer/gui/StatsListCtrl.h"
#include "viewer/gui/ViewerIds.h"

using namespace viewer;

namespace {

// Drives a real main window: the fixture makes a new frame for each test, the tests open sample
// files in it and read back its menus, title, pages, panes and registry entries. Message boxes,
// file pickers and launched programs are answered by queued replies or hooks, which must be in
// place before the call that needs them. Where the order of the frame's calls matters, views that
// log them are swapped in and the log is compared as a list of strings. Enabling and ticks are
// brought up to date by hand with UpdateWindowUI before they are read.
std::string Sample(const std::string& name) {
  return std::string(ZOLM_SOURCE_DIR) + "/tests/data/hrm/" + name;
}

// The labels of a menu bar's menus and of their items ("-" a separator).
std::vector<std::string> Describe(wxMenuBar* bar) {
  // A whole bar becomes one flat list: each menu's title with a colon, then its items in order.
  // The labels keep their "&" marks and the accelerator after the tab, so a changed shortcut fails
  // the comparison too.
  std::vector<std::string> out;
  for (size_t m = 0; m < bar->GetMenuCount(); ++m) {
    out.push_back(bar->GetMenuLabel(m).utf8_string() + ":");
    for (wxMenuItem* item : bar->GetMenu(m)->GetMenuItems())
      out.push_back(item->IsSeparator() ? "-" : item->GetItemLabel().utf8_string());
  }
  return out;
}

// A view that records the frame's calls.
class CRecordingView : public CFileView {
 public:
  // The log is held by reference and shared by the views of a test, which is what puts the calls
  // to different views into one order. It must outlive them.
  CRecordingView(wxWindow* parent, CFileDoc* doc, std::vector<std::string>& log)
      : CFileView(parent, doc, false), m_log(log) {}
  // Logs the call and then passes it on, so the frame still receives a real store for its grid.
  // UpdateStatsPane does the same for the list.
  CPropertyStore* GetPropertyStore() override {
    m_log.push_back(Name() + " store");
    return CFileView::GetPropertyStore();
  }
  void UpdateStatsPane(bool show, CStatsListCtrl* list) override {
    m_log.push_back(Name() + (show ? " stats on" : " stats off"));
    CFileView::UpdateStatsPane(show, list);
  }
  // Only recorded: the base class is not called, so an update or a curve's tick changes nothing in
  // a recording view's chart.
  void OnUpdate(int hint) override { m_log.push_back(Name() + " update " + std::to_string(hint)); }
  void OnCurveChecked(int entry, int state) override {
    m_log.push_back(Name() + " curve " + std::to_string(entry) + "=" + std::to_string(state));
  }
  // The document's title starts each entry, which is how "A.hrm store" is told from "B.hrm store".
  std::string Name() const { return GetDocument()->GetTitle(); }

 private:
  std::vector<std::string>& m_log;
};

class ViewerFrameTest : public ViewerGuiTest {
 protected:
  void SetUp() override {
    ViewerGuiTest::SetUp();
    // The base class sets up first, because the frame is built in the environment it prepares.
    frame_ = new CMainFrame();
  }
  void TearDown() override {
    // The frame goes first, and the yield gives its deferred destruction a chance to run while the
    // environment is still there. The hooks are set outside the fixture, so they are emptied here
    // or they would carry over into the next test. The base class comes last.
    if (frame_) frame_->Destroy();
    wxYield();
    SetToolWindowFactory({});
    SetLaunchHookForTest({});
    SetRunHookForTest({});
    ViewerGuiTest::TearDown();
  }
  // Copies a sample into the temporary folder under a name.
  std::string Copy(const std::string& sample, const std::string& name) {
    const std::string path = home().Root() + "/" + name;
    // copy_file throws when the target exists, so a test can use each name only once.
    std::filesystem::copy_file(Sample(sample), path);
    return path;
  }
  void UseRecordingViews() {
    // Call this before opening the documents that are to be recorded: the factory makes a view
    // when a document needs one and leaves existing views alone.
    frame_->SetViewFactoryForTest([this](wxWindow* parent, CFileDoc* doc) {
      return new CRecordingView(parent, doc, log_);
    });
  }

  // Tests that need a second start destroy this frame and put a new one in its place; TearDown
  // destroys whichever one is here at the end.
  CMainFrame* frame_ = nullptr;
  std::vector<std::string> log_;
};

TEST_F(ViewerFrameTest, MenuBarsFollowTheDocuments) {
  const std::vector<std::string> none = {"&File:", "&Open...\tCtrl+O", "P&rint Setup...", "-",
                                         "E&xit", "&Help:", "&About Quorvel Viewer..."};
  EXPECT_EQ(none, Describe(frame_->GetMenuBar()));
  EXPECT_EQ("Quorvel Viewer", frame_->GetTitle());

  ASSERT_TRUE(frame_->OpenDocumentFile(Sample("s710-cycling-metric.hrm")));
  // Opening one document adds Close, Print and the recent file to the File menu, and puts a Tools
  // menu between File and Help.
  const std::vector<std::string> one = {
      "&File:", "&Open...\tCtrl+O", "&Close", "&Print...\tCtrl+P", "P&rint Setup...", "-",
      "&1 s710-cycling-metric.hrm", "-", "E&xit", "&Tools:", "&Tile", "Show &Laps",
      "Select &Snapshot", "&Time in Zones", "Send to &Mail Recipient...",
      "&Export to CSV File...", "&Options...", "&Help:", "&About Quorvel Viewer..."};
  EXPECT_EQ(one, Describe(frame_->GetMenuBar()));
  EXPECT_EQ("Quorvel Viewer - s710-cycling-metric.hrm", frame_->GetTitle());
  EXPECT_EQ("s710-cycling-metric.hrm", frame_->GetNotebook()->GetPageText(0));

  // The chart view handles its windows' commands and printing.
  frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  wxMenuBar* bar = frame_->GetMenuBar();
  for (int id : {ID_FILE_PRINT, ID_SHOW_LAPS, ID_SNAPSHOT, ID_TIME_IN_ZONES, ID_EXPORT_CSV, ID_OPTIONS,
                 ID_FILE_SEND_MAIL, ID_FILE_CLOSE})
    EXPECT_TRUE(bar->IsEnabled(id)) << id;

  // Closing the last document takes the Tools menu and the file's name in the title away again.
  EXPECT_TRUE(frame_->CloseActiveDocument());
  EXPECT_EQ("&File:", Describe(frame_->GetMenuBar()).front());
  EXPECT_EQ(wxNOT_FOUND, frame_->GetMenuBar()->FindMenu("&Tools"));
  EXPECT_EQ("Quorvel Viewer", frame_->GetTitle());
}

// Export to CSV File writes a heart-rate file's samples; a GPS run has none
// to write, and the command is greyed on its page rather than doing nothing.
TEST_F(ViewerFrameTest, ExportToCsvIsOfferedForHeartRateFilesAlone) {
  ASSERT_TRUE(frame_->OpenDocumentFile(Sample("s710-cycling-metric.hrm")));
  ASSERT_TRUE(frame_->OpenDocumentFile(std::string(ZOLM_SOURCE_DIR) +
                                       "/tests/data/gpbx/thirty-minutes.gpbx"));
  wxMenuBar* bar = frame_->GetMenuBar();
  wxToolBar* tools = frame_->GetToolBar();
  // Page 0 is the heart-rate file, opened first, and page 1 the GPS run. Going 1, 0, 1 makes the
  // command turn on and then off again, so a state set once at opening would not pass.
  for (size_t page : {size_t{1}, size_t{0}, size_t{1}}) {
    frame_->GetNotebook()->SetSelection(page);
    // Changing the page does not by itself promise fresh enabling; the handlers are run before the
    // menu and the toolbar are compared.
    frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    const bool heartRate = page == 0;
    SCOPED_TRACE(heartRate ? "heart-rate file" : "GPS run");
    EXPECT_EQ(heartRate, bar->IsEnabled(ID_EXPORT_CSV));
    EXPECT_EQ(heartRate, tools->GetToolEnabled(ID_EXPORT_CSV));
    // The other commands of a page stay as they were.
    EXPECT_TRUE(bar->IsEnabled(ID_FILE_SEND_MAIL));
    EXPECT_TRUE(bar->IsEnabled(ID_FILE_PRINT));
  }
}

TEST_F(ViewerFrameTest, AFileCutShortSaysSoAndDrawsItsSamplesAtTheirTimes) {
  // 100 samples of 15 s (its cut part line dropped) of a 1:13:15 exercise.
  ASSERT_TRUE(frame_->OpenDocumentFile(Sample("s710-cut.hrm")));
  // The mark in the title is how the user learns that the file ended early; the samples that were
  // read are still shown.
  EXPECT_EQ("Quorvel Viewer - s710-cut.hrm (incomplete)", frame_->GetTitle());
  CFileView* cut = frame_->GetActiveView();
  ASSERT_NE(nullptr, cut);
  EXPECT_EQ(100, cut->GetDocument()->GetSampleCount());
  // 1500 s of an axis of 4800 s: before, the 100 samples took all of it.
  EXPECT_EQ(220, cut->GetFillerCount());

  ASSERT_TRUE(frame_->OpenDocumentFile(Sample("s710-cycling-metric.hrm")));
  EXPECT_EQ("Quorvel Viewer - s710-cycling-metric.hrm", frame_->GetTitle());
  // The uncut file carries no mark, and far fewer fillers are needed to reach the end of its axis.
  // The cut file above has 4800 / 15 = 320 places on its axis, and its 100 samples leave 220 of
  // them to fill.
  EXPECT_EQ(27, frame_->GetActiveView()->GetFillerCount());
}

TEST_F(ViewerFrameTest, ToolBarAndPrompts) {
  wxToolBar* bar = frame_->GetToolBar();
  ASSERT_TRUE(bar);
  // The bar from left to right, with -1 for a separator.
  const int expected[] = {ID_FILE_OPEN, -1, ID_FILE_PRINT, -1, ID_FILE_SEND_MAIL, ID_EXPORT_CSV,
                          -1, ID_ZOOM_IN, ID_ZOOM_OUT, -1, ID_SHOW_LAPS, ID_SNAPSHOT,
                          ID_TIME_IN_ZONES};
  // The count is asserted first, so that each position asked for in the loop exists.
  ASSERT_EQ(std::size(expected), bar->GetToolsCount());
  for (size_t i = 0; i < std::size(expected); ++i) {
    const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(i));
    if (expected[i] < 0) {
      EXPECT_TRUE(tool->IsSeparator()) << i;
      continue;
    }
    EXPECT_EQ(expected[i], tool->GetId()) << i;
    // Positions 10 to 12 are the laps, snapshot and time in zones tools, the ones that show a
    // tick. A tool added before them moves this limit.
    EXPECT_EQ(i >= 10, tool->CanBeToggled()) << i;
  }
  const struct {
    int id;
    const char* tip;
  } tips[] = {{ID_EXPORT_CSV, "Export"},    {ID_ZOOM_IN, "Zoom In"},
              {ID_ZOOM_OUT, "Zoom Out"},    {ID_SHOW_LAPS, "Lap Times"},
              {ID_SNAPSHOT, "Snapshot"},    {ID_TIME_IN_ZONES, "Time in Zones"}};
  for (const auto& t : tips) EXPECT_EQ(t.tip, bar->GetToolShortHelp(t.id)) << t.id;
  EXPECT_EQ("Ready", frame_->GetStatusBar()->GetStatusText());

  // The help strings checked next belong to items of the Tools menu, which is there only while a
  // document is open.
  ASSERT_TRUE(frame_->OpenDocumentFile(Sample("s410-sample.hrm")));
  wxMenuBar* menus = frame_->GetMenuBar();
  EXPECT_EQ("Change options\\Options", menus->GetHelpString(ID_OPTIONS));
  EXPECT_EQ("Export to .CSV file.", menus->GetHelpString(ID_EXPORT_CSV));
  EXPECT_EQ("Show the time in the heart rate zones", menus->GetHelpString(ID_TIME_IN_ZONES));
}

// One document per file, however its path is written.
TEST_F(ViewerFrameTest, APathAlreadyOpenActivatesItsPage) {
  const std::string a = Copy("s410-sample.hrm", "a.hrm");
  // A second document is needed so that there is another page to come back from.
  Copy("s710-cycling-metric.hrm", "b.hrm");
  ASSERT_TRUE(frame_->OpenDocumentFile(a));
  ASSERT_TRUE(frame_->OpenDocumentFile(home().Root() + "/b.hrm"));
  EXPECT_EQ(1, frame_->GetNotebook()->GetSelection());
  const std::filesystem::path saved = std::filesystem::current_path();
  // The bare name "a.hrm" is resolved against the current folder, so that folder has to be the one
  // holding the copy.
  std::filesystem::current_path(home().Root());
  for (const std::string& same : {a, home().Root() + "/./a.hrm", std::string("a.hrm")}) {
    SCOPED_TRACE(same);
    // Page 1 is put in front before each try; otherwise page 0 would already be selected from the
    // last one and the check would prove nothing.
    frame_->GetNotebook()->SetSelection(1);
    EXPECT_TRUE(frame_->OpenDocumentFile(same));
    // Still two documents: the spelling "/./a.hrm" and the relative name are both recognised as
    // the file already open.
    EXPECT_EQ(2, frame_->GetDocumentCount());
    EXPECT_EQ(0, frame_->GetNotebook()->GetSelection());
  }
  // The current folder belongs to the whole process, so it is put back for the tests that follow.
  std::filesystem::current_path(saved);
}

TEST_F(ViewerFrameTest, ActivationDeactivatesFirstAndForwardsToTheActiveViewOnly) {
  // Must come before the first document is opened, or A would get an ordinary view and be absent
  // from the log.
  UseRecordingViews();
  ASSERT_TRUE(frame_->OpenDocumentFile(Copy("s410-sample.hrm", "A.hrm")));
  // Kept to show later that coming back to A shows the same store object, not a new one.
  CPropertyStore* storeA = frame_->GetShownStore();
  ASSERT_TRUE(frame_->OpenDocumentFile(Copy("s410-sample.hrm", "B.hrm")));
  // A is switched off before B's store is asked for. In the other order, the leaving view would
  // act on a pane that already shows the new one.
  EXPECT_EQ((std::vector<std::string>{"A.hrm store", "A.hrm stats on", "A.hrm stats off",
                                      "B.hrm store", "B.hrm stats on"}),
            log_);
  log_.clear();
  frame_->GetNotebook()->SetSelection(0);
  // Changing the page gives the same sequence as opening a file: the old view off, then the new
  // view's store, then its list.
  EXPECT_EQ((std::vector<std::string>{"B.hrm stats off", "A.hrm store", "A.hrm stats on"}), log_);
  EXPECT_EQ(storeA, frame_->GetShownStore());

  log_.clear();
  wxCommandEvent checked(EVT_CURVE_CHECKED);
  // The curve's index travels in the extra long and its new state in the int, so entry 2 with
  // state 1 is logged as "curve 2=1". B, which is behind, logs nothing.
  checked.SetExtraLong(2);
  checked.SetInt(1);
  frame_->GetEventHandler()->ProcessEvent(checked);
  EXPECT_EQ((std::vector<std::string>{"A.hrm curve 2=1"}), log_);

  // Options: Cancel updates nothing; OK updates every view with hint 1.
  log_.clear();
  // The hook answers in place of the modal dialog, which would otherwise wait for a user.
  SetOptionsDialogForTest([](wxWindow*) { return static_cast<int>(wxID_CANCEL); });
  frame_->OnOptions();
  EXPECT_TRUE(log_.empty());
  SetOptionsDialogForTest([](wxWindow*) { return static_cast<int>(wxID_OK); });
  frame_->OnOptions();
  SetOptionsDialogForTest({});
  // Both views are told, the one behind as well, since the settings are common to them; compare
  // the curve event, which went to the active view only.
  EXPECT_EQ((std::vector<std::string>{"A.hrm update 1", "B.hrm update 1"}), log_);
  log_.clear();
  frame_->UpdateAllViews(1);
  EXPECT_EQ((std::vector<std::string>{"A.hrm update 1", "B.hrm update 1"}), log_);

  log_.clear();
  EXPECT_TRUE(frame_->CloseActiveDocument());
  EXPECT_TRUE(frame_->CloseActiveDocument());
  // With no document left, the frame must let go of the last view's store and empty the list, or
  // both would still show a file that is closed.
  EXPECT_EQ(nullptr, frame_->GetShownStore());
  EXPECT_EQ(0, frame_->GetStatsList()->GetItemCount());
  EXPECT_EQ(0, frame_->GetDocumentCount());
}

TEST_F(ViewerFrameTest, ToolWindowsShowOnlyWithTheirFilesChart) {
  RegisterViewerToolWindows();
  frame_->Show();
  ASSERT_TRUE(frame_->OpenDocumentFile(Copy("s410-sample.hrm", "A.hrm")));
  CFileView* a = frame_->GetActiveView();
  a->OnShowLaps();
  a->OnTimeInZones();
  ASSERT_TRUE(frame_->OpenDocumentFile(Copy("s410-sample.hrm", "B.hrm")));
  CFileView* b = frame_->GetActiveView();
  ASSERT_NE(a, b);
  b->OnShowLaps();
  // False both for a window that was never made and for one that is hidden, so the checks below
  // also ask IsToolWindowOn where the two must be told apart.
  auto shown = [](CFileView* view, EToolWindow kind) {
    IViewerToolWindow* window = view->GetToolWindow(kind);
    return window && window->GetWindow() && window->GetWindow()->IsShown();
  };
  // Goes through the pointers without a check, so ask it only about windows that have been opened.
  auto caption = [](CFileView* view, EToolWindow kind) {
    return view->GetToolWindow(kind)->GetWindow()->GetLabel().utf8_string();
  };
  // B in front: A's windows wait hidden, still open and ticked.
  EXPECT_FALSE(shown(a, EToolWindow::Laps));
  EXPECT_FALSE(shown(a, EToolWindow::TimeInZones));
  // Hidden is not closed: the view still counts the window as on, and that is what lets it return
  // with its page.
  EXPECT_TRUE(a->IsToolWindowOn(EToolWindow::Laps));
  EXPECT_TRUE(shown(b, EToolWindow::Laps));
  EXPECT_EQ("B.hrm", caption(b, EToolWindow::Laps));

  // Bringing A to the front shows both of its windows again and hides B's, without another command
  // to either view.
  frame_->GetNotebook()->SetSelection(0);
  EXPECT_TRUE(shown(a, EToolWindow::Laps));
  EXPECT_TRUE(shown(a, EToolWindow::TimeInZones));
  EXPECT_EQ("A.hrm", caption(a, EToolWindow::Laps));
  EXPECT_FALSE(shown(b, EToolWindow::Laps));

  // Closing the front file brings the other's windows back.
  EXPECT_TRUE(frame_->CloseActiveDocument());
  // A's page is gone, so its pointer is not used from here on.
  EXPECT_EQ(b, frame_->GetActiveView());
  EXPECT_TRUE(shown(b, EToolWindow::Laps));
  // A window opened while its view is behind waits hidden as well.
  ASSERT_TRUE(frame_->OpenDocumentFile(Copy("s410-sample.hrm", "C.hrm")));
  // The command goes straight to B's view while C is in front, which a user could not do from the
  // menu.
  b->OnSnapshot();
  EXPECT_FALSE(shown(b, EToolWindow::Snapshot));
}

TEST_F(ViewerFrameTest, RecentFilesAreKeptNewestFirst) {
  std::vector<std::string> paths;
  // Opened in the order f1 to f5, so the list from the newest should read f5, f4, f3, f2.
  for (int i = 1; i <= 5; ++i) paths.push_back(Copy("s410-sample.hrm", "f" + std::to_string(i) + ".hrm"));
  for (const std::string& path : paths) ASSERT_TRUE(frame_->OpenDocumentFile(path));
  HKEY key;
  ASSERT_EQ(0, RegOpenKey(HKEY_CURRENT_USER, "Software\\Quorvel\\Quorvel Viewer\\Recent File List",
                          key));
  for (int i = 1; i <= 4; ++i) {
    std::string stored;
    ASSERT_EQ(RegRead::Ok, RegGetString(key, "File" + std::to_string(i), stored));
    // File1 is paths[4], the last one opened, and File4 is paths[1]. f1 has dropped out, because
    // the list holds four names.
    EXPECT_EQ(paths[static_cast<size_t>(5 - i)], stored);
  }
  std::string fifth;
  EXPECT_NE(RegRead::Ok, RegGetString(key, "File5", fifth));

  // A new frame reads them back; an entry whose file is gone leaves the list.
  frame_->Destroy();
  // The new frame has opened nothing itself, so its four entries can only come from the registry.
  frame_ = new CMainFrame();
  ASSERT_EQ(4u, frame_->GetFileHistory().GetCount());
  // paths[4] is f5, the newest and therefore entry 0 of the list, the one asked for next.
  std::filesystem::remove(paths[4]);
  // The answer is queued before the call, because the message box appears inside it.
  ui().QueueAnswer(IDOK);
  frame_->OnRecentFile(0);
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ(paths[4] + "\n\nThe file could not be opened.\n\nThe file cannot be read.", ui().boxes[0].text);
  // The failed entry is removed and the rest move up, which leaves f4 first of three.
  EXPECT_EQ(3u, frame_->GetFileHistory().GetCount());
  EXPECT_EQ(paths[3], frame_->GetFileHistory().GetHistoryFile(0).utf8_string());
}

TEST_F(ViewerFrameTest, OpenPickerMailAndDrop) {
  // The first use starts in the profile's data folder.
  HKEY profiles, ann;
  // The profile number is written with four digits as the name of its key, so ProfileID 3 is found
  // under "0003". Its name, "Ann", becomes the last part of the picker's starting folder.
  RegCreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM\\Profiles", profiles);
  RegSetDword(profiles, "ProfileID", 3);
  RegCreateKey(profiles, "0003", ann);
  RegSetString(ann, "Name", "Ann");
  // The profile is read after the registry has been filled; loaded earlier, it would not have seen
  // Ann.
  ViewerState().LoadProfile();
  const std::string sample = Copy("s710-cycling-metric.hrm", "s710-cycling-metric.hrm");
  ui().QueueFiles({sample});
  frame_->OnFileOpen();
  ASSERT_EQ(1u, ui().pickers.size());
  EXPECT_EQ(home().DocumentsDir() + "/Quorvel/Ann", ui().pickers[0].initialFolder);
  EXPECT_EQ(ConvertFileFilter(kOpenFilter), ui().pickers[0].filter);
  EXPECT_FALSE(ui().pickers[0].multiple);
  EXPECT_TRUE(ui().pickers[0].mustExist);
  EXPECT_EQ(1, frame_->GetDocumentCount());
  ui().QueuePickerCancel();
  frame_->OnFileOpen();
  // The second picker starts where the first file was chosen, the temporary folder into which the
  // sample was copied, and no longer in the profile's folder.
  EXPECT_EQ(home().Root(), ui().pickers[1].initialFolder);

  std::vector<std::vector<std::string>> runs;
  // Records the program and its arguments as one list and reports success, so no mail program is
  // started.
  SetRunHookForTest([&runs](const std::string& program, const std::vector<std::string>& args,
                            int* status, int*) {
    std::vector<std::string> call{program};
    call.insert(call.end(), args.begin(), args.end());
    runs.push_back(call);
    if (status) *status = 0;
    return true;
  });
  // The active document's name becomes the subject and its full path the attachment.
  frame_->OnSendMail();
  ASSERT_EQ(1u, runs.size());
  EXPECT_EQ((std::vector<std::string>{"xdg-email", "--utf8", "--subject",
                                      "s710-cycling-metric.hrm", "--attach", sample}),
            runs[0]);

  // Dropping two files, one unreadable: its message, and the other opens.
  const std::string bad = home().Root() + "/bad.hrm";
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the file is dropped.
  std::ofstream(bad) << "not a workout";
  ui().QueueAnswer(IDOK);
  frame_->OpenDroppedFiles({bad, Copy("s410-sample.hrm", "good.hrm")});
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ(bad + "\n\nThe file could not be opened.\n\nThe file is not a heart-rate file (.hrm): it has no [Params] section.",
            ui().boxes[0].text);
  // One from the picker and one from the drop; the refused file adds no document, and it does not
  // stop the one after it.
  EXPECT_EQ(2, frame_->GetDocumentCount());

  // A GPS file has no reader yet: it is refused with the same message.
  ui().QueueAnswer(IDOK);
  // The content is the same sample that opens under an .hrm name, so it is the ending that decides
  // here, even in capital letters.
  EXPECT_FALSE(frame_->OpenDocumentFile(Copy("s410-sample.hrm", "run.GPBX")));
  EXPECT_EQ(2u, ui().boxes.size());
}

}  // namespace

// The pane with real views: a click on a row's check box hides the curve of
// the active view only, the tick survives switching windows, the grid acts
// on the view it shows, and the toolbar's commands reach the view.
TEST_F(ViewerFrameTest, PaneAndCommandsActOnTheActiveChartView) {
  // The frame gets a fixed size and is shown first, because the row rectangles and the list's
  // client height depend on a finished layout.
  frame_->SetSize(1200, 800);
  frame_->Show();
  PumpShown(frame_);
  ASSERT_TRUE(frame_->OpenDocumentFile(Sample("s710-cycling-metric.hrm")));
  CFileView* first = frame_->GetActiveView();
  CStatsListCtrl* list = frame_->GetStatsList();
  ASSERT_EQ(3, list->GetItemCount());
  // Seven rows fit the list without scrolling.
  wxRect row;
  ASSERT_TRUE(list->GetItemRect(0, row, LVIR_BOUNDS));
  EXPECT_GE(list->GetClientSize().y, list->GetHeaderHeight() + 7 * row.height);

  // Clicks at x from the row's left edge and halfway down the row, by calling the list's handler
  // directly. ASSERT_TRUE leaves only this lambda, so after a failed one the test itself goes on.
  // The pump lets the effects of the click arrive before they are checked.
  auto click = [&](int item, int x) {
    wxRect bounds;
    ASSERT_TRUE(list->GetItemRect(item, bounds, LVIR_BOUNDS));
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetPosition(wxPoint(bounds.x + x, bounds.y + bounds.height / 2));
    list->OnLButtonDown(down);
    PumpIdle();
  };
  click(2, 8);  // Altitude's check box
  EXPECT_FALSE(list->GetCheck(2));
  EXPECT_FALSE(first->GetChart()->m_series[kCurveAltitude].m_visible);
  click(1, 60);  // on Speed's name: nothing selected, nothing changed
  EXPECT_EQ(-1, list->GetNextItem(-1, LVNI_SELECTED));
  EXPECT_TRUE(list->GetCheck(1));
  EXPECT_TRUE(first->GetChart()->m_series[kCurveSpeed].m_visible);

  // The grid shows the active view's store; a change acts on that view.
  wxPropertyGrid* grid = frame_->GetPropertyGrid();
  ASSERT_TRUE(grid->GetPropertyByName("Background"));
  // Changes the value as a user would, with the grid's change event, so the frame has to carry it
  // to the view. The value 2 is the choice shown as "Training zones" further down.
  grid->ChangePropertyValue("Background", 2L);
  EXPECT_EQ(2, first->GetBackground());

  ASSERT_TRUE(frame_->OpenDocumentFile(Sample("s410-sample.hrm")));
  CFileView* second = frame_->GetActiveView();
  ASSERT_NE(first, second);
  ASSERT_EQ(1, list->GetItemCount());
  EXPECT_EQ("HR (bpm)", list->GetItemText(0, 0));
  // The second view starts with its own background; the change made in the grid a moment ago
  // stayed with the first.
  EXPECT_EQ("None", grid->GetPropertyByName("Background")->GetValueAsString());
  EXPECT_EQ(0, second->GetBackground());

  frame_->GetNotebook()->SetSelection(0);
  // Returning fills the list again with three rows, and the ticks come from the view: Altitude is
  // still off, although the list showed another file meanwhile.
  ASSERT_EQ(3, list->GetItemCount());
  EXPECT_FALSE(list->GetCheck(2));
  EXPECT_FALSE(first->GetChart()->m_series[kCurveAltitude].m_visible);
  EXPECT_EQ("Training zones", grid->GetPropertyByName("Background")->GetValueAsString());
  click(2, 8);  // one click shows it again
  EXPECT_TRUE(list->GetCheck(2));
  EXPECT_TRUE(first->GetChart()->m_series[kCurveAltitude].m_visible);

  // Toolbar commands go to the active view; their ticks follow it.
  wxCommandEvent zoom(wxEVT_MENU, ID_ZOOM_IN);
  // Sent to the frame, as a toolbar click would be, and passed by it to the active view; the other
  // view's zoom stays at 0.
  frame_->GetEventHandler()->ProcessEvent(zoom);
  EXPECT_EQ(1, first->GetZoom().Level());
  EXPECT_EQ(0, second->GetZoom().Level());
  wxCommandEvent snapshot(wxEVT_MENU, ID_SNAPSHOT);
  frame_->GetEventHandler()->ProcessEvent(snapshot);
  frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  // The first view is now zoomed in and has its snapshot window on, so the tool is ticked and Zoom
  // Out has a step to go back.
  EXPECT_TRUE(frame_->GetToolBar()->GetToolState(ID_SNAPSHOT));
  EXPECT_TRUE(frame_->GetToolBar()->GetToolEnabled(ID_ZOOM_OUT));
  frame_->GetNotebook()->SetSelection(1);
  frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  // The second view has neither, so the same two tools turn off when its page comes to the front.
  EXPECT_FALSE(frame_->GetToolBar()->GetToolState(ID_SNAPSHOT));
  EXPECT_FALSE(frame_->GetToolBar()->GetToolEnabled(ID_ZOOM_OUT));
}

// The frame comes back at the stored total size and place, and a later
// resize stays as it was made (the frame's wait for the window manager's
// decorations never takes it back).
TEST_F(ViewerFrameTest, TheStoredPlacementComesBackAndALaterResizeStays) {
  SPlacementValues stored;
  stored.hasRect = true;
  stored.x = 40;
  stored.y = 30;
  stored.cx = 900;
  stored.cy = 650;
  // Stored before the new frame is made, so that it finds these values and not those of the frame
  // from SetUp.
  ASSERT_EQ(0, SavePlacement(stored));
  frame_->Destroy();
  wxYield();
  frame_ = new CMainFrame();
  frame_->ShowWithStoredPlacement();
  // The window manager answers in its own time, so the test waits for the window to be on screen
  // and then lets the remaining events run before it measures.
  ASSERT_TRUE(PumpUntil([&] { return frame_->IsShownOnScreen(); }));
  PumpIdle();
  EXPECT_EQ(wxSize(900, 650), frame_->GetSize());
  EXPECT_EQ(wxPoint(40, 30), frame_->GetPosition());
  EXPECT_LT(frame_->GetClientSize().y, 650);  // the menu, tool and status bars lie outside it

  frame_->SetSize(wxSize(700, 500));
  // The wait only gives the resize time to arrive. The check that counts comes after the idle
  // pump, when a late correction of the size would already have been made.
  PumpUntil([&] { return frame_->GetSize() == wxSize(700, 500); });
  PumpIdle();
  EXPECT_EQ(wxSize(700, 500), frame_->GetSize());
}

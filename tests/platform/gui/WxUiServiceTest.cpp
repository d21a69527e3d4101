#include "platform/gui/WxUiService.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <memory>
#include <vector>

#include "platform/gui/WaitWindow.h"
#include "platform/gui/WxText.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"

namespace {

// Deletes the windows whose destruction is pending (an idle pass).
void DeletePendingWindows() { wxTheApp->ProcessIdle(); }

std::string LineText(wxWindow* waitWindow, const char* name) {
  auto* text = dynamic_cast<wxStaticText*>(waitWindow->FindWindow(name));
  return text ? FromWx(text->GetLabelText()) : std::string("<missing>");
}

bool LineShown(wxWindow* waitWindow, const char* name) {
  wxWindow* text = waitWindow->FindWindow(name);
  return text && text->IsShown();
}

}  // namespace

// A service of its own over a shown main frame; the responder ZolmTest
// installs stays the program's service.
class WxUiTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(100, 100), wxSize(800, 600));
    frame_->Show();
    service_ = std::make_unique<CWxUiService>();
    service_->SetMainWindow(frame_);
  }
  void TearDown() override {
    service_.reset();
    if (frame_) frame_->Destroy();
    DeletePendingWindows();
    ZolmTest::TearDown();
  }

  CWxUiService& service() { return *service_; }

  wxWeakRef<wxFrame> frame_;
  std::unique_ptr<CWxUiService> service_;
};

TEST_F(WxUiTest, WaitWindowOpensOverMainWindowUpdatesAndCloses) {
  const int id = service().OpenWaitWindow("Checking Database", "Grüße & Co. data", "Table 1 of 3");
  EXPECT_NE(id, 0);
  wxTopLevelWindow* w = service().WaitWindow(id);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->IsShown());
  EXPECT_EQ(FromWx(w->GetTitle()), "Checking Database");
  EXPECT_EQ(LineText(w, CWaitFrame::kLine1Name), "Grüße & Co. data");
  EXPECT_EQ(LineText(w, CWaitFrame::kLine2Name), "Table 1 of 3");
  EXPECT_TRUE(LineShown(w, CWaitFrame::kLine2Name));
  // The two lines start at the same margin, as a paragraph's lines do.
  EXPECT_EQ(w->FindWindow(CWaitFrame::kLine1Name)->GetScreenPosition().x,
            w->FindWindow(CWaitFrame::kLine2Name)->GetScreenPosition().x);
  // Over the main window: its child, floating on it, centred on it.
  EXPECT_EQ(w->GetParent(), frame_.get());
  EXPECT_TRUE(w->HasFlag(wxFRAME_FLOAT_ON_PARENT));
  EXPECT_FALSE(w->HasFlag(wxCLOSE_BOX));
  const wxRect main = frame_->GetRect();
  const wxRect wait = w->GetRect();
  EXPECT_TRUE(main.Contains(wxPoint(wait.x + wait.width / 2, wait.y + wait.height / 2)))
      << "wait window at " << wait.x << "," << wait.y;

  // Longer text widens the window; a missing second line hides it.
  const int width = w->GetClientSize().x;
  service().UpdateWaitWindow(id, "A much longer first line that needs a wider window than before",
                             "");
  EXPECT_EQ(LineText(w, CWaitFrame::kLine1Name),
            "A much longer first line that needs a wider window than before");
  EXPECT_FALSE(LineShown(w, CWaitFrame::kLine2Name));
  EXPECT_GT(w->GetClientSize().x, width);
  // Shorter text again: the window keeps its size.
  const wxSize wide = w->GetClientSize();
  service().UpdateWaitWindow(id, "Short", "Again two lines");
  EXPECT_EQ(w->GetClientSize(), wide);
  EXPECT_TRUE(LineShown(w, CWaitFrame::kLine2Name));

  // The window manager's close request is refused; the program's close works.
  EXPECT_FALSE(w->Close());
  EXPECT_TRUE(w->IsShown());
  wxWeakRef<wxTopLevelWindow> ref(w);
  service().CloseWaitWindow(id);
  EXPECT_EQ(service().WaitWindow(id), nullptr);
  ASSERT_TRUE(ref);
  EXPECT_FALSE(ref->IsShown());
  DeletePendingWindows();
  EXPECT_FALSE(ref) << "the wait window still exists";
}

TEST_F(WxUiTest, WaitWindowsHaveTheirOwnIdsAndUnknownIdsAreIgnored) {
  const int a = service().OpenWaitWindow("Please wait...", "first", "");
  const int b = service().OpenWaitWindow("Please wait...", "second", "");
  EXPECT_NE(a, b);
  EXPECT_NE(a, 0);
  EXPECT_NE(b, 0);
  service().CloseWaitWindow(a);
  service().CloseWaitWindow(a);  // twice: nothing more happens
  service().UpdateWaitWindow(a, "gone", "");
  service().UpdateWaitWindow(12345, "unknown", "");
  service().CloseWaitWindow(0);
  EXPECT_EQ(service().WaitWindow(a), nullptr);
  ASSERT_NE(service().WaitWindow(b), nullptr);
  EXPECT_EQ(LineText(service().WaitWindow(b), CWaitFrame::kLine1Name), "second");
  // A new window never reuses a closed one's id.
  const int c = service().OpenWaitWindow("Please wait...", "third", "");
  EXPECT_NE(c, a);
  service().CloseWaitWindow(b);
  service().CloseWaitWindow(c);
}

TEST_F(WxUiTest, WaitWindowWithoutMainWindowStaysOnTop) {
  service().SetMainWindow(nullptr);
  const int id = service().OpenWaitWindow("Please wait...", "line", "");
  wxTopLevelWindow* w = service().WaitWindow(id);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetParent(), nullptr);
  EXPECT_TRUE(w->HasFlag(wxSTAY_ON_TOP));
  EXPECT_TRUE(w->IsShown());
  service().CloseWaitWindow(id);
}

TEST_F(WxUiTest, WaitWindowGoneWithItsMainWindowIsForgotten) {
  const int id = service().OpenWaitWindow("Please wait...", "line", "");
  ASSERT_NE(service().WaitWindow(id), nullptr);
  // Destroying the main window takes its child windows with it.
  frame_->Destroy();
  DeletePendingWindows();
  ASSERT_FALSE(frame_);
  EXPECT_EQ(service().MainWindow(), nullptr);
  EXPECT_EQ(service().WaitWindow(id), nullptr);
  service().UpdateWaitWindow(id, "after", "");
  service().CloseWaitWindow(id);
  service().CloseMainWindow();
}

TEST_F(WxUiTest, ServiceClosesWaitWindowsAndEndsWaitCursorsLeftOpen) {
  const int id = service().OpenWaitWindow("Please wait...", "line", "");
  wxWeakRef<wxTopLevelWindow> ref(service().WaitWindow(id));
  service().BeginWaitCursor();
  ASSERT_TRUE(wxIsBusy());
  service_.reset();
  EXPECT_FALSE(wxIsBusy());
  DeletePendingWindows();
  EXPECT_FALSE(ref);
}

TEST_F(WxUiTest, NestedWaitCursorsEndWithTheNormalCursor) {
  ASSERT_FALSE(wxIsBusy());
  service().BeginWaitCursor();
  service().BeginWaitCursor();
  EXPECT_TRUE(wxIsBusy());
  service().EndWaitCursor();
  EXPECT_TRUE(wxIsBusy()) << "the outer wait cursor ended with the inner one";
  service().EndWaitCursor();
  EXPECT_FALSE(wxIsBusy());
  // An unmatched end changes nothing: the next begin still shows the cursor.
  service().EndWaitCursor();
  service().BeginWaitCursor();
  EXPECT_TRUE(wxIsBusy());
  service().EndWaitCursor();
  EXPECT_FALSE(wxIsBusy());
}

TEST_F(WxUiTest, WaitCursorGuardThroughTheInstalledService) {
  SetUiService(&service());
  {
    CWaitCursorGuard outer;
    {
      CWaitCursorGuard inner;
      EXPECT_TRUE(wxIsBusy());
    }
    EXPECT_TRUE(wxIsBusy());
  }
  EXPECT_FALSE(wxIsBusy());
}

TEST_F(WxUiTest, CloseMainWindowRunsTheWindowsCloseHandlers) {
  int closeRequests = 0;
  bool couldVeto = false;
  frame_->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
    ++closeRequests;
    couldVeto = event.CanVeto();
    event.Veto();
  });
  service().CloseMainWindow();
  EXPECT_EQ(closeRequests, 1);
  EXPECT_TRUE(couldVeto) << "closing was forced, not asked";
  EXPECT_TRUE(frame_);

  service().SetMainWindow(nullptr);
  service().CloseMainWindow();
  EXPECT_EQ(closeRequests, 1);
}

TEST_F(WxUiTest, InstalledServiceAnswersForTheProgram) {
  InstallWxUiService();
  auto* installed = dynamic_cast<CWxUiService*>(&Ui());
  ASSERT_NE(installed, nullptr);
  SetUiMainWindow(frame_);
  EXPECT_EQ(installed->MainWindow(), frame_.get());
  const int id = Ui().OpenWaitWindow("Please wait...", "line", "");
  ASSERT_NE(installed->WaitWindow(id), nullptr);
  EXPECT_EQ(installed->WaitWindow(id)->GetParent(), frame_.get());
  Ui().CloseWaitWindow(id);
  SetUiMainWindow(nullptr);
  EXPECT_EQ(installed->MainWindow(), nullptr);
}

// A box that names no owner stands over the program's window, centred on it,
// not at the corner of the screen; one that names its owner keeps it.
TEST_F(WxUiTest, BoxesWithoutOwnerBelongToTheProgramsWindow) {
  std::vector<wxWindow*> parents;
  CAnswerDialogs answer([&](wxDialog* dialog) {
    parents.push_back(dialog->GetParent());
    return wxID_OK;
  });
  auto* other = new wxFrame(nullptr, wxID_ANY, "Other", wxPoint(300, 300), wxSize(200, 100));
  other->Show();

  frame_->Raise();
  ASSERT_TRUE(PumpUntil([&] { return frame_->IsActive(); }));
  EXPECT_EQ(IDOK, service().MessageBox("Your profile is incomplete.", "", MB_OK, nullptr));
  // Raised without a window manager, a window takes the focus.
  other->Raise();
  ASSERT_TRUE(PumpUntil([&] { return other->IsActive(); }));
  EXPECT_EQ(IDOK, service().MessageBox("Owned", "", MB_OK, other));
  // A wait window is never a box's parent: it closes while the box is up.
  const int wait = service().OpenWaitWindow("Please wait...", "line", "");
  wxWindow* waitWindow = service().WaitWindow(wait);
  EXPECT_EQ(IDOK, service().MessageBox("During the wait", "", MB_OK, nullptr));
  service().CloseWaitWindow(wait);
  ASSERT_EQ(3u, parents.size());
  EXPECT_EQ(frame_.get(), parents[0]);
  EXPECT_EQ(other, parents[1]);
  EXPECT_NE(waitWindow, parents[2]);
  EXPECT_TRUE(parents[2] == frame_.get() || parents[2] == other);

  // A hidden main window is no parent.
  frame_->Hide();
  other->Destroy();
  DeletePendingWindows();
  EXPECT_EQ(nullptr, service().DefaultParent());
}

// A box opens over the window the user is in, whichever window asked for it:
// a box over the main window while a dialog is active there would open
// behind the dialog, and the program would look frozen. With none of the
// program's windows active (only a wait window, which closes while the box
// is up), the owner's window takes it, else the main window.
TEST_F(WxUiTest, BoxesOpenOverTheActiveWindowWhoeverAsks) {
  std::vector<wxWindow*> parents;
  CAnswerDialogs answer([&](wxDialog* dialog) {
    parents.push_back(dialog->GetParent());
    return wxID_OK;
  });
  auto* dialog = new wxDialog(frame_, wxID_ANY, "Options", wxPoint(300, 300), wxSize(300, 200));
  dialog->Show();
  ASSERT_TRUE(PumpShown(dialog));
  // Raised without a window manager, a window takes the focus.
  dialog->Raise();
  ASSERT_TRUE(PumpUntil([&] { return dialog->IsActive(); }));

  EXPECT_EQ(IDOK, service().MessageBox("No program to show the help.", "", MB_OK | MB_ICONERROR, frame_));
  EXPECT_EQ(IDOK, service().MessageBox("No owner", "", MB_OK, nullptr));
  ASSERT_EQ(2u, parents.size());
  EXPECT_EQ(dialog, parents[0]);
  EXPECT_EQ(dialog, parents[1]);
  EXPECT_EQ(dialog, ChooseModalParent(frame_));

  const int wait = service().OpenWaitWindow("Please wait...", "line", "");
  wxTopLevelWindow* waitWindow = service().WaitWindow(wait);
  ASSERT_NE(nullptr, waitWindow);
  waitWindow->Raise();
  ASSERT_TRUE(PumpUntil([&] { return waitWindow->IsActive(); }));
  EXPECT_EQ(IDOK, service().MessageBox("Owned", "", MB_OK, dialog));
  EXPECT_EQ(IDOK, service().MessageBox("No owner", "", MB_OK, nullptr));
  service().CloseWaitWindow(wait);
  ASSERT_EQ(4u, parents.size());
  EXPECT_EQ(dialog, parents[2]);
  EXPECT_EQ(frame_.get(), parents[3]);
  dialog->Destroy();
}

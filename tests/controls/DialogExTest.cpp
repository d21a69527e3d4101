/*
 * Opens real dialogs and a wizard page over a test frame and checks what opening does to them: the
 * title, the position, the initialising calls, the popup menus and the tooltips. Most cases set
 * something up first, then call Show and read the result back from the window. The popup cases
 * bind handlers, build a menu and send the menu-open event by hand, in that order, and then read
 * the item states from the menu itself.
 */
#include "controls/DialogEx.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/wizard.h>

#include "controls/PropertyPageExt.h"
#include "tests/support/TestEnv.h"

namespace {

const wxRect kParentRect(120, 80, 700, 500);

// Commands of the popup cases below.
enum : int {
  kCommandOnly = 2001,     // a command handler
  kUpdateEnables,          // an update handler that enables
  kNeither,                // no handler at all
  kUpdateDisables,         // a command handler and an update handler that disables
  kUpdateChecks,           // an update handler that checks the item
};

// A template because it serves both CDialogEx and CPropertyPageExt. kNeither is left unbound on
// purpose, and kUpdateDisables gets both kinds of handler, so its update handler has to win over
// the mere presence of a command handler.
template <class Window>
void BindPopupHandlers(Window& window) {
  window.BindCommand(kCommandOnly, [](wxCommandEvent&) {});
  window.BindCommand(kUpdateDisables, [](wxCommandEvent&) {});
  window.Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(true); }, kUpdateEnables);
  window.Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(false); }, kUpdateDisables);
  window.Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Check(true); }, kUpdateChecks);
}

// Each call builds a fresh menu, since opening one changes the states of its items. The caller
// owns it.
std::unique_ptr<wxMenu> MakePopup() {
  auto menu = std::make_unique<wxMenu>();
  menu->Append(kCommandOnly, "Copy");
  menu->Append(kUpdateEnables, "Paste");
  menu->Append(kNeither, "Delete");
  menu->AppendSeparator();
  menu->Append(kUpdateDisables, "Move");
  menu->AppendCheckItem(kUpdateChecks, "Show All");
  return menu;
}

// Sends the event synchronously without showing a menu, so the item states can be read as soon as
// this returns.
void OpenPopup(wxWindow& window, wxMenu& menu) {
  wxMenuEvent event(wxEVT_MENU_OPEN, 0, &menu);
  event.SetEventObject(&window);
  window.ProcessWindowEvent(event);
}

}  // namespace

class DialogEx : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "Diary", kParentRect.GetPosition(),
                         kParentRect.GetSize());
    frame_->Show();
  }
  // One case makes frame_ the top window, so that is undone before the frame goes. Destroy only
  // schedules a frame's deletion; the yield lets it happen before the base class tears down.
  void TearDown() override {
    wxTheApp->SetTopWindow(nullptr);
    frame_->Destroy();
    wxYield();
    ZolmTest::TearDown();
  }

  // For the 240 by 160 orphan over kParentRect: x is 120 + (700 - 240) / 2 = 350 and y is 80 +
  // (500 - 160) / 2 = 250.
  static wxPoint CentredOver(const wxRect& over, const wxSize& size) {
    return {over.x + (over.width - size.x) / 2, over.y + (over.height - size.y) / 2};
  }

  wxFrame* frame_ = nullptr;
};

TEST_F(DialogEx, CaptionSetBeforeOpeningIsShownAndBothReadingsAgree) {
  CDialogEx dialog(2116, frame_, "Enter Exercise");
  dialog.SetTitle("Enter Lap");
  // The title reaches the member at once, before any opening.
  EXPECT_EQ(dialog.m_strCaption, "Enter Lap");
  dialog.Show();
  EXPECT_EQ(dialog.GetTitle(), "Enter Lap");

  // A caption given through the member takes effect at the opening.
  CDialogEx other(2116, frame_, "Enter Exercise");
  other.m_strCaption = "Enter Interval";
  other.Show();
  EXPECT_EQ(other.GetTitle(), "Enter Interval");

  // Without a caption the design's title stays.
  CDialogEx plain(2116, frame_, "Enter Exercise");
  plain.Show();
  EXPECT_EQ(plain.GetTitle(), "Enter Exercise");
}

TEST_F(DialogEx, OpensCentredOverItsParentOrTheMainWindow) {
  auto* other = new wxFrame(nullptr, wxID_ANY, "Other", wxPoint(500, 400), wxSize(600, 500));
  other->Show();
  // Makes frame_ the main window, so the dialog without a parent is measured against it and not
  // against the other frame.
  wxTheApp->SetTopWindow(frame_);

  CDialogEx child(2116, other);
  child.SetSize(300, 200);
  child.Show();
  EXPECT_EQ(child.GetPosition(), CentredOver(other->GetScreenRect(), {300, 200}));

  CDialogEx orphan(2116, nullptr);
  orphan.SetSize(240, 160);
  orphan.Show();
  EXPECT_EQ(orphan.GetPosition(), CentredOver(kParentRect, {240, 160}));
  // TearDown knows only frame_, so this second frame is destroyed here.
  other->Destroy();
}

TEST_F(DialogEx, OpeningRunsOnceBeforeTheDialogShowsAndLoadsTheControls) {
  struct CCounting : CDialogEx {
    CCounting(wxWindow* parent) : CDialogEx(2116, parent) {}
    bool OnInitDialog() override {
      shownAtInit = IsShown();
      ++inits;
      return CDialogEx::OnInitDialog();
    }
    // Reached through the base class's OnInitDialog, so loads also shows that the base call loads
    // the controls.
    bool TransferDataToWindow() override {
      ++loads;
      return true;
    }
    int inits = 0, loads = 0;
    // Starts as true so that the check below fails if OnInitDialog does not run.
    bool shownAtInit = true;
  } dialog(frame_);
  dialog.Show();
  EXPECT_EQ(dialog.inits, 1);
  EXPECT_EQ(dialog.loads, 1);
  EXPECT_FALSE(dialog.shownAtInit);
  dialog.Show(false);
  dialog.Show();
  EXPECT_EQ(dialog.inits, 2);  // each opening
}

TEST_F(DialogEx, PopupItemsWithoutAnyHandlerAreGreyed) {
  struct Expect {
    int id;
    bool enabled;
  };
  const Expect updated[] = {{kCommandOnly, true},
                            {kUpdateEnables, true},
                            {kNeither, false},
                            {kUpdateDisables, false},
                            {kUpdateChecks, true}};

  CDialogEx dialog(2116, frame_);
  BindPopupHandlers(dialog);
  auto menu = MakePopup();
  OpenPopup(dialog, *menu);
  for (const Expect& e : updated) EXPECT_EQ(menu->IsEnabled(e.id), e.enabled) << e.id;
  EXPECT_TRUE(menu->IsChecked(kUpdateChecks));

  // Switched off, every item keeps its own state.
  dialog.m_bUpdateMenuUI = false;
  auto own = MakePopup();
  // Updating would enable this item, because it has a command handler; finding it still disabled
  // shows that the menu was left alone.
  own->Enable(kCommandOnly, false);
  OpenPopup(dialog, *own);
  EXPECT_FALSE(own->IsEnabled(kCommandOnly));
  for (int id : {kUpdateEnables, kNeither, kUpdateDisables, kUpdateChecks})
    EXPECT_TRUE(own->IsEnabled(id)) << id;
  EXPECT_FALSE(own->IsChecked(kUpdateChecks));
}

TEST_F(DialogEx, ToolTipsShowOnceCreatedWithTheTitleAsFirstLine) {
  CDialogEx dialog(2116, frame_);
  auto* add = new wxButton(&dialog, wxID_ADD, "Add");
  // A tool may be added before Create: its text is kept and is reported once the tooltip exists.
  dialog.m_wndToolTip.AddTool(add, "Add Exercise");
  EXPECT_EQ(dialog.m_wndToolTip.GetTipText(add), "");  // not created yet
  dialog.m_wndToolTip.Create(&dialog);
  EXPECT_EQ(dialog.m_wndToolTip.GetTipText(add), "Add Exercise");
  dialog.m_wndToolTip.SetTitle(TTI_INFO, "Tips");
  EXPECT_EQ(dialog.m_wndToolTip.GetTipText(add), "Tips\nAdd Exercise");
  dialog.m_wndToolTip.Activate(false);
  EXPECT_EQ(dialog.m_wndToolTip.GetTipText(add), "");
}

TEST_F(DialogEx, PropertyPageHasABoldFontItsCaptionAndAlwaysUpdatesPopups) {
  auto* wizard = new wxWizard(frame_, wxID_ANY, "Import");
  auto* page = new CPropertyPageExt(2070, wizard);
  page->m_strCaption = "Select Device";
  BindPopupHandlers(*page);

  // Stands for the wizard turning to this page, without running the wizard. The font, label and
  // title checked below are read after this event.
  wxWizardEvent shown(wxEVT_WIZARD_PAGE_CHANGED, wizard->GetId(), true, page);
  shown.SetEventObject(page);
  page->ProcessWindowEvent(shown);

  ASSERT_TRUE(page->m_fontBold.IsOk());
  EXPECT_EQ(page->m_fontBold.GetNumericWeight(), 700);
  EXPECT_EQ(page->m_fontBold.GetFaceName(), page->GetFont().GetFaceName());
  EXPECT_EQ(page->m_fontBold.GetPixelSize().y, page->GetFont().GetPixelSize().y);
  EXPECT_EQ(page->GetLabel(), "Select Device");
  // The caption goes to the wizard's title as well as to the page's own label.
  EXPECT_EQ(wizard->GetTitle(), "Select Device");

  auto menu = MakePopup();
  OpenPopup(*page, *menu);
  EXPECT_TRUE(menu->IsEnabled(kCommandOnly));
  EXPECT_FALSE(menu->IsEnabled(kNeither));
  EXPECT_FALSE(menu->IsEnabled(kUpdateDisables));
  wizard->Destroy();
}

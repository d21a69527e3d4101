// The ribbon as built: the tabs, groups, buttons and separators read back
// from the widgets; the quick-access strip, Help and the file button; clicks
// and enabled states through the frame's routing; the accelerators; the
// program's icons and the drawn bitmaps the furniture uses.
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/gui/DrawnBitmaps.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "platform/gui/FocusKeeper.h"
#include "shell/frame/MainFrameRibbon.h"
#include "shell/frame/Themes.h"
#include "tests/shell/TestFrame.h"
#include "tests/support/GalleryApp.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TestInput.h"

namespace {

// --- What the ribbon must show ---------------------------------------------------

// "L" large, "S" small, "|" separator.
struct Button {
  const char* size;
  int command;
  const char* text;
  int icon;
};
struct Group {
  int id;
  const char* caption;
  std::vector<Button> buttons;
};
struct Tab {
  const char* caption;
  std::vector<Group> groups;
};

const Button kSep{"|", 0, "", 0};

const std::vector<Tab> kTabs{
    {"Home",
     {{9000, "New",
       {{"L", 57600, "Add", 415}, {"S", 10066, "Meal", 351}, {"S", 10067, "Workout", 162},
        {"S", 10068, "Health Record", 163}}},
      {9001, "Records",
       {{"L", 10007, "Edit", 165}, {"S", 57635, "Cut", 418}, {"S", 57634, "Copy", 417},
        {"S", 57637, "Paste", 416}}},
      {9002, "Print", {{"L", 57607, "Print", 419}}},
      {9003, "Data",
       {{"L", 10022, "Backup", 422}, {"L", 10023, "Restore", 423}, {"S", 57636, "Find", 420},
        {"S", 10044, "Export", 421}, {"S", 10103, "Purge", 424}}}}},
    {"Diet",
     {{9010, "Diet",
       {{"L", 10079, "Goals", 427}, {"S", 10078, "Plan", 380}, {"S", 10085, "Results", 426}}},
      {9011, "Food", {{"L", 10061, "Organizer", 428}}}}},
    {"Fitness",
     {{9020, "Polar",
       {{"L", 10025, "Download", 429}, {"L", 10031, "Import XML Files\n(Beta)", 465}, kSep,
        {"S", 10028, "Upload General Settings", 431}, {"S", 10029, "Upload Exercise Settings", 431},
        {"S", 10142, "Connection Settings", 435}, {"S", 10030, "Import HRM Files", 433},
        {"S", 10046, "Convert HRB Files", 432}, {"S", 10143, "Files Locations", 434}}},
      {9021, "Garmin", {{"L", 10092, "Download", 436}, {"L", 10105, "Import TCX Files", 814}}},
      {9022, "Tools",
       {{"L", 10090, "Activity\nOrganizer", 437}, {"L", 10097, "Gears", 2139},
        {"S", 10040, "Goal", 427}, {"S", 10096, "Personal Best", 438},
        {"S", 10009, "Training Zones", 243}}}}},
    {"Profile",
     {{9030, "Profile",
       {{"L", 57601, "Select", 441}, {"S", 10131, "My Profile", 164},
        {"S", 10041, "Calculators", 112}}},
      {9004, "Synchronization",
       {{"L", 10104, "Android", 446}, {"L", 10106, "BlackBerry", 466},
        {"L", 10102, "iPhone, iPad\niPod Touch", 425}, {"L", 10141, "Windows Mobile\nPalm OS", 2199}}},
      {9031, "Preferences", {{"L", 10132, "Nutrients", 378}, {"L", 10133, "Markers", 439}}},
      {9032, "Personalize",
       {{"L", 10135, "Energy\nCalculation", 442}, {"S", 10144, "Meals", 351},
        {"S", 10134, "Workouts", 162}, {"S", 10145, "Health", 163}, kSep,
        {"L", 10146, "Theme", 2197}, {"S", 10137, "Charts", 232},
        {"S", 10138, "Start-up Image", 396}, {"S", 10139, "Show All Messages", 443}}},
      {9033, "Security", {{"L", 10140, "Passwords", 2198}}}}},
};

const std::vector<Button> kQuickAccess{{"S", 57601, "Select", 441}, {"S", 57600, "Add", 415},
                                       {"S", 57607, "Print", 419}, {"S", 10022, "Backup", 422},
                                       {"S", 57636, "Find", 420}};

// Every icon the furniture loads.
const int kIconIds[] = {101,  112,  162,  163,  164,  165,  232,  233,  243,  351,  355,  371,
                        372,  378,  380,  396,  415,  416,  417,  418,  419,  420,  421,  422,
                        423,  424,  425,  426,  427,  428,  429,  431,  432,  433,  434,  435,
                        436,  437,  438,  439,  441,  442,  443,  446,  465,  466,  814,  2120,
                        2124, 2127, 2129, 2130, 2139, 2147, 2197, 2198, 2199};

std::string Describe(const Button& b) {
  if (std::string(b.size) == "|") return "|";
  return std::string(b.size) + " " + std::to_string(b.command) + " " + b.text + " #" +
         std::to_string(b.icon);
}

bool SamePixels(const wxBitmap& a, const wxBitmap& b) {
  if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) return false;
  const wxImage ia = a.ConvertToImage(), ib = b.ConvertToImage();
  const size_t bytes = static_cast<size_t>(ia.GetWidth()) * ia.GetHeight() * 3;
  return std::equal(ia.GetData(), ia.GetData() + bytes, ib.GetData());
}

// What the window shows in its client area, read back from the toolkit's
// window (the tests' screen keeps a window's first picture only).
wxImage ClientPicture(wxWindow* window) {
  wxBitmap shot(window->GetClientSize());
  {
    wxClientDC client(window);
    wxMemoryDC dc(shot);
    dc.Blit(0, 0, shot.GetWidth(), shot.GetHeight(), &client, 0, 0);
  }
  return shot.ConvertToImage();
}

// The pixels in which two pictures of one window differ, leaving out those
// in the `skip` rectangles (in the pictures' coordinates).
int DifferingPixels(const wxImage& a, const wxImage& b, const std::vector<wxRect>& skip) {
  if (a.GetSize() != b.GetSize()) return a.GetWidth() * a.GetHeight();
  int differing = 0;
  for (int y = 0; y < a.GetHeight(); ++y)
    for (int x = 0; x < a.GetWidth(); ++x) {
      if (std::any_of(skip.begin(), skip.end(), [&](const wxRect& r) { return r.Contains(x, y); }))
        continue;
      differing += a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                   a.GetBlue(x, y) != b.GetBlue(x, y);
    }
  return differing;
}

size_t ColourCount(const wxImage& image) {
  std::set<unsigned long> colours;
  const unsigned char* data = image.GetData();
  for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, data += 3)
    colours.insert((static_cast<unsigned long>(data[0]) << 16) | (data[1] << 8) | data[2]);
  return colours.size();
}

// The button bars and separators of a group, in order.
std::vector<wxWindow*> GroupItems(wxRibbonPanel* panel) {
  std::vector<wxWindow*> items;
  for (wxWindow* child : panel->GetChildren())
    if (dynamic_cast<CRibbonButtonBarEx*>(child) || dynamic_cast<CRibbonSeparator*>(child))
      items.push_back(child);
  return items;
}

std::vector<wxRibbonPanel*> Groups(wxRibbonPage* page) {
  std::vector<wxRibbonPanel*> groups;
  for (wxWindow* child : page->GetChildren())
    if (auto* panel = dynamic_cast<wxRibbonPanel*>(child)) groups.push_back(panel);
  return groups;
}

CRibbonButtonBarEx* BarOf(wxRibbonBar* ribbon, int command) {
  ShowEveryRibbonPage(ribbon);
  for (size_t p = 0; p < ribbon->GetPageCount(); ++p)
    for (wxRibbonPanel* panel : Groups(ribbon->GetPage(p)))
      for (wxWindow* item : GroupItems(panel))
        if (auto* bar = dynamic_cast<CRibbonButtonBarEx*>(item); bar && bar->GetItemById(command))
          return bar;
  return nullptr;
}

}  // namespace

class RibbonTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    UninstallPaintManager();
    frame_ = CTestFrame::Make(true);
    ASSERT_TRUE(frame_);
    frame_->SetSize(1200, 800);
    PumpIdle();
    ribbon_ = frame_->GetRibbonBar();
    strip_ = dynamic_cast<CQuickAccessStrip*>(frame_->GetQuickAccessStrip());
    ASSERT_TRUE(ribbon_);
    ASSERT_TRUE(strip_);
  }
  void TearDown() override {
    CTestFrame::Close(frame_);
    ZolmTest::TearDown();
  }

  // Records the commands that reach the frame.
  void RecordOnFrame(int id) {
    frame_->Bind(
        wxEVT_MENU,
        [this](wxCommandEvent& e) {
          frameGot_.push_back(e.GetId());
          e.Skip();  // the frame's own handler runs too
        },
        id);
  }

  CTestFrame* frame_ = nullptr;
  wxRibbonBar* ribbon_ = nullptr;
  CQuickAccessStrip* strip_ = nullptr;
  std::vector<int> frameGot_;
};

TEST_F(RibbonTest, WidgetsShowThePartsTabsGroupsAndButtons) {
  ASSERT_EQ(ribbon_->GetPageCount(), kTabs.size());
  EXPECT_EQ(ribbon_->GetActivePage(), 0);
  ShowEveryRibbonPage(ribbon_);
  for (size_t t = 0; t < kTabs.size(); ++t) {
    wxRibbonPage* page = ribbon_->GetPage(t);
    EXPECT_EQ(page->GetLabel(), kTabs[t].caption);
    const std::vector<wxRibbonPanel*> groups = Groups(page);
    ASSERT_EQ(groups.size(), kTabs[t].groups.size()) << kTabs[t].caption;
    for (size_t g = 0; g < groups.size(); ++g) {
      const Group& want = kTabs[t].groups[g];
      SCOPED_TRACE(want.caption);
      EXPECT_EQ(groups[g]->GetId(), want.id);
      EXPECT_EQ(groups[g]->GetLabel(), want.caption);

      std::vector<std::string> expected, found;
      for (const Button& b : want.buttons) expected.push_back(Describe(b));
      for (wxWindow* item : GroupItems(groups[g])) {
        auto* bar = dynamic_cast<CRibbonButtonBarEx*>(item);
        if (!bar) {
          found.push_back("|");
          continue;
        }
        for (size_t i = 0; i < bar->GetButtonCount(); ++i) {
          const int id = bar->GetItemId(bar->GetItem(i));
          const CRibbonButtonInfo* info = bar->GetButtonInfo(i);
          ASSERT_TRUE(info && info->node);
          found.push_back(std::string(info->large ? "L" : "S") + " " + std::to_string(id) + " " +
                          info->node->text + " #" + std::to_string(info->node->icon));
          // The icon handed over is that resource, 32 x 32 for a large button
          // and 16 x 16 for a small one.
          const wxBitmap icon = info->large ? LoadIconResource(info->node->icon)
                                            : LoadIconResource(info->node->icon, wxSize(16, 16));
          EXPECT_TRUE(SamePixels(info->bitmap, icon)) << id;
        }
      }
      EXPECT_EQ(found, expected);
    }
  }
}

// The frame builds only the first page's groups; another page gets them as
// it is first shown, with its buttons' states already asked for, the
// ribbon's size unchanged, and its commands running.
TEST_F(RibbonTest, PagesAfterTheFirstAreBuiltWhenFirstShown) {
  ASSERT_EQ(ribbon_->GetPageCount(), kTabs.size());
  EXPECT_TRUE(frame_->IsRibbonPageBuilt(0));
  EXPECT_EQ(Groups(ribbon_->GetPage(0)).size(), kTabs[0].groups.size());
  for (size_t t = 1; t < kTabs.size(); ++t) {
    EXPECT_FALSE(frame_->IsRibbonPageBuilt(t)) << kTabs[t].caption;
    EXPECT_TRUE(Groups(ribbon_->GetPage(t)).empty()) << kTabs[t].caption;
  }
  const wxRect ribbonRect = ribbon_->GetRect();
  const wxSize ribbonMin = ribbon_->GetMinSize();

  // Fitness: Gears refused by its handler, Download handled by the frame.
  const size_t fitness = 2;
  ASSERT_EQ(kTabs[fitness].caption, std::string("Fitness"));
  frame_->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(false); }, 10097);
  RecordOnFrame(10025);
  frame_->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(true); }, 10025);
  ASSERT_TRUE(ribbon_->SetActivePage(fitness));
  EXPECT_TRUE(frame_->IsRibbonPageBuilt(fitness));
  EXPECT_FALSE(frame_->IsRibbonPageBuilt(1));
  const std::vector<wxRibbonPanel*> groups = Groups(ribbon_->GetPage(fitness));
  ASSERT_EQ(groups.size(), kTabs[fitness].groups.size());
  for (size_t g = 0; g < groups.size(); ++g) {
    EXPECT_EQ(groups[g]->GetId(), kTabs[fitness].groups[g].id);
    // Laid out inside the page, as the first page's groups are.
    EXPECT_GT(groups[g]->GetSize().x, 0);
    EXPECT_GT(groups[g]->GetSize().y, 0);
  }
  // The states show at once, before any idle time.
  CRibbonButtonBarEx* tools = nullptr;
  CRibbonButtonBarEx* polar = nullptr;
  for (wxRibbonPanel* group : groups)
    for (wxWindow* item : GroupItems(group))
      if (auto* bar = dynamic_cast<CRibbonButtonBarEx*>(item)) {
        if (bar->GetItemById(10097)) tools = bar;
        if (bar->GetItemById(10025)) polar = bar;
      }
  ASSERT_TRUE(tools && polar);
  EXPECT_FALSE(tools->IsButtonEnabled(10097));
  EXPECT_TRUE(polar->IsButtonEnabled(10025));
  EXPECT_EQ(ribbon_->GetRect(), ribbonRect);

  wxRibbonButtonBarEvent click(wxEVT_RIBBONBUTTONBAR_CLICKED, 10025, polar);
  click.SetEventObject(polar);
  polar->ProcessWindowEvent(click);
  EXPECT_EQ(frameGot_, std::vector<int>{10025});

  // Shown again, a page is not built twice; the rest follow, and the
  // ribbon keeps the size it had with the first page alone.
  ASSERT_TRUE(ribbon_->SetActivePage(static_cast<size_t>(0)));
  ASSERT_TRUE(ribbon_->SetActivePage(fitness));
  EXPECT_EQ(Groups(ribbon_->GetPage(fitness)).size(), kTabs[fitness].groups.size());
  EXPECT_FALSE(frame_->BuildRibbonPage(fitness));
  ShowEveryRibbonPage(ribbon_);
  for (size_t t = 0; t < kTabs.size(); ++t) EXPECT_TRUE(frame_->IsRibbonPageBuilt(t));
  EXPECT_EQ(ribbon_->GetMinSize().y, ribbonMin.y);
  EXPECT_EQ(ribbon_->GetRect(), ribbonRect);
}

TEST_F(RibbonTest, TwoLineCaptionsBreakOnlyAtTheLineBreak) {
  for (int command : {10031, 10090, 10102, 10141, 10135}) {
    CRibbonButtonBarEx* bar = BarOf(ribbon_, command);
    ASSERT_TRUE(bar) << command;
    for (size_t i = 0; i < bar->GetButtonCount(); ++i) {
      const CRibbonButtonInfo* info = bar->GetButtonInfo(i);
      if (info->node->id != command) continue;
      const std::string text = info->node->text;
      const std::string label = info->label.utf8_string();
      // The label has one ordinary space, where the caption has its "\n".
      EXPECT_EQ(std::count(label.begin(), label.end(), ' '), 1) << text;
      const std::string before = text.substr(0, text.find('\n'));
      std::string head = label.substr(0, label.find(' '));
      for (size_t p; (p = head.find("\xC2\xA0")) != std::string::npos;) head.replace(p, 2, " ");
      EXPECT_EQ(head, before);
    }
  }
  EXPECT_EQ(RibbonButtonLabel("Import TCX Files"), "Import TCX Files");
}

TEST_F(RibbonTest, LargeButtonsAreTallAndSmallButtonsStack) {
  // Read from the laid-out widgets: a large button takes the bar's height,
  // three small ones share it, and resizing keeps both.
  for (int width : {1200, 700}) {
    frame_->SetSize(width, 800);
    PumpIdle();
    CRibbonButtonBarEx* bar = BarOf(ribbon_, 57600);
    ASSERT_TRUE(bar);
    const wxRect add = bar->GetItemRect(57600);
    const wxRect meal = bar->GetItemRect(10066);
    const wxRect workout = bar->GetItemRect(10067);
    EXPECT_GT(add.height, 2 * meal.height) << width;
    EXPECT_EQ(meal.x, workout.x);
    EXPECT_GT(workout.y, meal.y);
    EXPECT_GT(meal.width, 16 + 8) << "a small button keeps its text";
  }
}

TEST_F(RibbonTest, QuickAccessHelpAndFileButton) {
  const auto& buttons = strip_->GetCommandButtons();
  ASSERT_EQ(buttons.size(), kQuickAccess.size());
  for (size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(strip_->GetCommand(i), kQuickAccess[i].command);
    EXPECT_EQ(buttons[i]->GetToolTipText(), kQuickAccess[i].text);
    EXPECT_TRUE(SamePixels(buttons[i]->GetBitmapLabel(),
                           LoadIconResource(kQuickAccess[i].icon, wxSize(16, 16))))
        << kQuickAccess[i].text;
  }

  // The file button shows bitmap 414; its menu holds "&About" alone.
  {
    // Bitmap 414 with its transparent colour as the mask.
    const wxImage shown = strip_->GetFileButton()->GetBitmapLabel().ConvertToImage();
    const wxImage drawn = LoadBitmapResource(IDB_FILE_BUTTON).ConvertToImage();
    ASSERT_EQ(shown.GetSize(), drawn.GetSize());
    int opaque = 0;
    for (int y = 0; y < drawn.GetHeight(); ++y)
      for (int x = 0; x < drawn.GetWidth(); ++x) {
        if (drawn.GetRed(x, y) == 0 && drawn.GetGreen(x, y) == 128 && drawn.GetBlue(x, y) == 128)
          continue;
        ++opaque;
        EXPECT_EQ(shown.GetRed(x, y), drawn.GetRed(x, y));
        EXPECT_EQ(shown.GetGreen(x, y), drawn.GetGreen(x, y));
        EXPECT_EQ(shown.GetBlue(x, y), drawn.GetBlue(x, y));
      }
    EXPECT_GT(opaque, 100);
  }
  std::unique_ptr<wxMenu> menu = strip_->CreateFileMenu();
  ASSERT_EQ(menu->GetMenuItemCount(), 1u);
  const wxMenuItem* about = menu->FindItemByPosition(0);
  EXPECT_EQ(about->GetId(), ID_APP_ABOUT);
  EXPECT_EQ(about->GetItemLabel(), "&About");
  EXPECT_TRUE(SamePixels(about->GetBitmap(), LoadIconResource(IDR_APPICON, wxSize(16, 16))));

  // Help: the ribbon's help button issues 10021 ("Help", icon 355).
  const CRibbonNode* root = frame_->GetRibbonRoot();
  ASSERT_TRUE(root);
  const CRibbonNode* right = nullptr;
  for (const auto& child : root->children)
    if (child->kind == CRibbonNode::Kind::RightButtons) right = child.get();
  ASSERT_TRUE(right);
  ASSERT_EQ(right->children.size(), 1u);
  EXPECT_EQ(right->children[0]->id, ID_HELP_FINDER);
  EXPECT_EQ(right->children[0]->text, "Help");
  EXPECT_EQ(right->children[0]->icon, 355);
  RecordOnFrame(ID_HELP_FINDER);
  wxRibbonBarEvent help(wxEVT_RIBBONBAR_HELP_CLICK, ribbon_->GetId());
  help.SetEventObject(ribbon_);
  ribbon_->ProcessWindowEvent(help);
  EXPECT_EQ(frameGot_, std::vector<int>{ID_HELP_FINDER});
}

TEST_F(RibbonTest, ClicksReachTheActiveViewBeforeTheFrame) {
  for (int id : {57600, 10022, 10085, ID_APP_ABOUT}) RecordOnFrame(id);

  // A real click on the ribbon's "Add" and on the strip's "Backup".
  CTestInput sim;
  CRibbonButtonBarEx* bar = BarOf(ribbon_, 57600);
  ASSERT_TRUE(bar);
  frame_->Raise();
  sim.MouseMove(bar->ClientToScreen(bar->GetItemRect(57600).GetPosition() + wxPoint(12, 12)));
  PumpIdle();
  sim.MouseClick();
  PumpUntil([&] { return !frameGot_.empty(); });
  wxBitmapButton* backup = strip_->GetCommandButtons()[3];
  sim.MouseMove(backup->GetScreenRect().GetPosition() + wxPoint(5, 5));
  PumpIdle();
  sim.MouseClick();
  PumpUntil([&] { return frameGot_.size() >= 2; });
  EXPECT_EQ(frameGot_, (std::vector<int>{57600, 10022}));

  // A click as the button bar reports it, on another tab, and the About item.
  frameGot_.clear();
  CRibbonButtonBarEx* diet = BarOf(ribbon_, 10085);
  ASSERT_TRUE(diet);
  wxRibbonButtonBarEvent click(wxEVT_RIBBONBUTTONBAR_CLICKED, 10085, diet);
  click.SetEventObject(diet);
  diet->ProcessWindowEvent(click);
  wxCommandEvent about(wxEVT_MENU, ID_APP_ABOUT);
  strip_->ProcessWindowEvent(about);
  EXPECT_EQ(frameGot_, (std::vector<int>{10085, ID_APP_ABOUT}));

  // With an active view that handles 57600, the view gets it and the frame not.
  frameGot_.clear();
  auto* view = new wxWindow(frame_->GetChildView(), 100);
  std::vector<int> viewGot;
  view->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { viewGot.push_back(e.GetId()); }, 57600);
  frame_->SetActiveViewWindow(view);
  strip_->RunCommand(57600, strip_->GetCommandButtons()[1]);
  wxRibbonButtonBarEvent add(wxEVT_RIBBONBUTTONBAR_CLICKED, 57600, bar);
  add.SetEventObject(bar);
  bar->ProcessWindowEvent(add);
  EXPECT_EQ(viewGot, (std::vector<int>{57600, 57600}));
  EXPECT_TRUE(frameGot_.empty());
  // What the view does not handle still reaches the frame.
  strip_->RunCommand(10022, strip_->GetCommandButtons()[3]);
  EXPECT_EQ(frameGot_, std::vector<int>{10022});
  frame_->SetActiveViewWindow(nullptr);
  view->Destroy();
}

TEST_F(RibbonTest, UpdateHandlersDecideTheStateEverywhere) {
  for (int id : {57600, 57607}) RecordOnFrame(id);
  bool printEnabled = false;
  frame_->Bind(wxEVT_UPDATE_UI, [&](wxUpdateUIEvent& e) { e.Enable(printEnabled); }, 57607);
  frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);

  CRibbonButtonBarEx* print = BarOf(ribbon_, 57607);
  CRibbonButtonBarEx* home = BarOf(ribbon_, 57600);
  CRibbonButtonBarEx* data = BarOf(ribbon_, 10103);
  ASSERT_TRUE(print && home && data);
  const auto& quick = strip_->GetCommandButtons();
  // Print: disabled by its handler, on the strip and on the Home tab.
  EXPECT_FALSE(print->IsButtonEnabled(57607));
  EXPECT_FALSE(quick[2]->IsEnabled());
  // Add: handled, no update handler: enabled in both places.
  EXPECT_TRUE(home->IsButtonEnabled(57600));
  EXPECT_TRUE(quick[1]->IsEnabled());
  // Purge and Backup: nobody handles them, so both show disabled.
  EXPECT_FALSE(data->IsButtonEnabled(10103));
  EXPECT_FALSE(quick[3]->IsEnabled());
  EXPECT_FALSE(data->IsButtonEnabled(10022));
  // Ctrl+P arrives as the accelerator sends it, and runs only while enabled.
  wxCommandEvent ctrlP(wxEVT_MENU, 57607);
  frame_->HandleWindowEvent(ctrlP);
  EXPECT_TRUE(frameGot_.empty());

  printEnabled = true;
  frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_TRUE(print->IsButtonEnabled(57607));
  EXPECT_TRUE(quick[2]->IsEnabled());
  wxCommandEvent ctrlPAgain(wxEVT_MENU, 57607);
  frame_->HandleWindowEvent(ctrlPAgain);
  EXPECT_EQ(frameGot_, std::vector<int>{57607});
}

TEST_F(RibbonTest, AcceleratorsAreExactlyTheTable) {
  const std::map<std::pair<int, int>, int> expected{
      {{wxACCEL_CTRL, 'C'}, 57634},        {{wxACCEL_CTRL, WXK_INSERT}, 57634},
      {{wxACCEL_CTRL, 'X'}, 57635},        {{wxACCEL_SHIFT, WXK_DELETE}, 57635},
      {{wxACCEL_CTRL, 'V'}, 57637},        {{wxACCEL_SHIFT, WXK_INSERT}, 57637},
      {{wxACCEL_CTRL, 'F'}, 57636},        {{wxACCEL_CTRL, 'Z'}, 57643},
      {{wxACCEL_ALT, WXK_BACK}, 57643},    {{wxACCEL_CTRL, 'N'}, 57600},
      {{wxACCEL_CTRL, 'O'}, 57601},        {{wxACCEL_CTRL, 'P'}, 57607},
      {{wxACCEL_CTRL, 'S'}, 57603},        {{wxACCEL_CTRL, 'G'}, 10079},
      {{wxACCEL_CTRL, 'H'}, 10068},        {{wxACCEL_CTRL, 'M'}, 10066},
      {{wxACCEL_CTRL, 'W'}, 10067},        {{wxACCEL_NORMAL, WXK_F6}, 57680},
      {{wxACCEL_SHIFT, WXK_F6}, 57681},    {{wxACCEL_CTRL, 'I'}, 10030},
      {{wxACCEL_CTRL, 'D'}, 10025},        {{wxACCEL_CTRL, 'T'}, 10009},
  };
  std::vector<int> keys;
  for (int k = 'A'; k <= 'Z'; ++k) keys.push_back(k);
  for (int k = '0'; k <= '9'; ++k) keys.push_back(k);
  for (int k = WXK_F1; k <= WXK_F12; ++k) keys.push_back(k);
  for (int k : {WXK_INSERT, WXK_DELETE, WXK_BACK, WXK_RETURN, WXK_ESCAPE, WXK_TAB, WXK_SPACE,
                WXK_HOME, WXK_END, WXK_PAGEUP, WXK_PAGEDOWN, WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN})
    keys.push_back(k);

  const wxAcceleratorTable* table = frame_->GetAcceleratorTable();
  ASSERT_TRUE(table && table->IsOk());
  std::map<std::pair<int, int>, int> found;
  for (int flags = 0; flags < 8; ++flags) {  // every mix of Alt, Ctrl and Shift
    for (int key : keys) {
      wxKeyEvent event(wxEVT_KEY_DOWN);
      event.m_keyCode = key;
      event.m_altDown = flags & wxACCEL_ALT;
      event.m_controlDown = flags & wxACCEL_CTRL;
      event.m_shiftDown = flags & wxACCEL_SHIFT;
      const int command = table->GetCommand(event);
      if (command != -1) found[{flags, key}] = command;
    }
  }
  EXPECT_EQ(found, expected);
  EXPECT_EQ(found.size(), 22u);
  EXPECT_EQ(found.count({wxACCEL_CTRL, 'A'}), 0u);
}

// A window run over the frame disables it for a while (the export yields to
// its own dialog alone; a window disabler): the toolkit then takes the focus
// from the frame's child, and a frame that holds no focused child hears no
// key. Ctrl+M, pressed as a user presses it, reaches the frame after each
// time, and the focus is back on the child that had it.
TEST_F(RibbonTest, TheAcceleratorsWorkAfterAWindowDisabledTheFrame) {
  std::vector<int> got;
  frame_->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { got.push_back(e.GetId()); }, 10066);
  frame_->Raise();
  PumpIdle();
  std::function<wxWindow*(wxWindow*)> firstTaker = [&](wxWindow* w) -> wxWindow* {
    if (w != frame_ && w->IsShownOnScreen() && w->CanAcceptFocus()) return w;
    for (wxWindow* child : w->GetChildren())
      if (wxWindow* found = firstTaker(child)) return found;
    return nullptr;
  };
  wxWindow* child = firstTaker(frame_);
  ASSERT_TRUE(child);
  child->SetFocus();
  CTestInput sim;
  ASSERT_TRUE(frame_->IsActive());
  ASSERT_TRUE(HoldsKeyboardFocus(*frame_));
  for (size_t round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    {
      wxWindowDisabler disabler;
      PumpIdle();
    }
    PumpIdle();
    ASSERT_TRUE(sim.Char('M', wxMOD_CONTROL));
    EXPECT_EQ(got.size(), round);
    EXPECT_EQ(wxWindow::FindFocus(), child);
  }
}

// A group's hover highlight, and its lit button's, follow the pointer: they
// end when a window opens over the group under the pointer (the toolkit
// tells the group only that the pointer left, from a place still inside
// it) and when the pointer goes.
TEST_F(RibbonTest, AGroupsHoverHighlightEndsWhenThePointerLeavesIt) {
  // The Theme button: its command is handled, so the button lights up.
  CRibbonButtonBarEx* bar = BarOf(ribbon_, ID_THEME_SILVER);
  ASSERT_TRUE(bar);
  auto* group = dynamic_cast<wxRibbonPanel*>(bar->GetParent());
  ASSERT_TRUE(group);
  ASSERT_TRUE(ribbon_->SetActivePage(dynamic_cast<wxRibbonPage*>(group->GetParent())));
  frame_->Raise();
  PumpIdle();
  CTestInput sim;
  const wxPoint over =
      bar->ClientToScreen(bar->GetItemRect(ID_THEME_SILVER).GetPosition() + wxPoint(12, 12));
  ASSERT_TRUE(sim.MouseMove(over));
  ASSERT_TRUE(sim.MouseMove(over + wxPoint(1, 0)));
  ASSERT_TRUE(PumpUntil([&] { return group->IsHovered() && bar->GetHoveredItem(); }));

  // A window over the pointer.
  auto* cover = new wxFrame(nullptr, wxID_ANY, "Cover", over - wxPoint(40, 40), wxSize(120, 120),
                            wxBORDER_NONE | wxSTAY_ON_TOP);
  cover->Show();
  EXPECT_TRUE(PumpUntil([&] { return !group->IsHovered() && !bar->GetHoveredItem(); }));
  cover->Destroy();
  PumpIdle();

  // Back over the group, then away to the view below the ribbon.
  const wxPoint away = frame_->GetChildView()->GetScreenRect().GetPosition() + wxPoint(40, 40);
  ASSERT_TRUE(sim.MouseMove(over + wxPoint(2, 0)));
  ASSERT_TRUE(PumpUntil([&] { return group->IsHovered(); }));
  ASSERT_TRUE(sim.MouseMove(away));
  EXPECT_TRUE(PumpUntil([&] { return !group->IsHovered(); }));

  // A dialog or preview the ribbon opened holds the frame disabled, and a
  // disabled group hears no leave: the pointer goes unseen. Once the frame
  // is back in use, the highlight ends (Data after Backup, Print after
  // Preview).
  ASSERT_TRUE(sim.MouseMove(over + wxPoint(3, 0)));
  ASSERT_TRUE(PumpUntil([&] { return group->IsHovered(); }));
  frame_->Disable();
  PumpIdle();
  ASSERT_TRUE(sim.MouseMove(away + wxPoint(1, 0)));
  PumpIdle();
  frame_->Enable();
  wxActivateEvent activate(wxEVT_ACTIVATE, true, frame_->GetId());
  activate.SetEventObject(frame_);
  frame_->ProcessWindowEvent(activate);
  EXPECT_TRUE(PumpUntil([&] { return !group->IsHovered() && !bar->GetHoveredItem(); }));
}

// A dialog opened from a ribbon button leaves the ribbon drawn while it is
// up: after the click, after the frame was resized, and after a window that
// covered the ribbon has gone, the ribbon shows what it showed before,
// wherever the dialog does not cover it (the button clicked, now enabled by
// its handler, may look otherwise).
TEST_F(RibbonTest, StaysDrawnBehindADialogItOpened) {
  CRibbonButtonBarEx* bar = BarOf(ribbon_, 10022);  // Backup
  ASSERT_TRUE(bar);
  ASSERT_TRUE(ribbon_->SetActivePage(static_cast<size_t>(0)));
  std::unique_ptr<wxDialog> dialog;
  frame_->Bind(
      wxEVT_MENU,
      [&](wxCommandEvent&) {
        // The command's dialog, shown as a modal one is, without its loop.
        dialog = std::make_unique<wxDialog>(frame_, wxID_ANY, "Backup", wxDefaultPosition,
                                            wxSize(360, 220));
        dialog->Show();
      },
      10022);
  frame_->Raise();
  CTestInput sim;
  ASSERT_TRUE(sim.MouseMove(frame_->GetChildView()->GetScreenRect().GetBottomRight() - wxPoint(30, 30)));
  PumpIdle();
  const wxImage before = ClientPicture(ribbon_);
  ASSERT_GE(ColourCount(before), 16u);  // faces, captions and icons

  ASSERT_TRUE(sim.MouseMove(bar->ClientToScreen(bar->GetItemRect(10022).GetPosition() + wxPoint(12, 12))));
  ASSERT_TRUE(sim.MouseClick());
  ASSERT_TRUE(PumpUntil([&] { return dialog && dialog->IsShownOnScreen(); }));
  PumpShown(dialog.get());
  // The pointer on the dialog, where a modal one keeps it.
  ASSERT_TRUE(sim.MouseMove(dialog->GetScreenRect().GetPosition() + wxPoint(40, 40)));
  const auto drawnAsBefore = [&] {
    wxRect covered = dialog->GetScreenRect();
    covered.SetPosition(ribbon_->ScreenToClient(covered.GetPosition()));
    wxRect clicked = bar->GetItemRect(10022);
    clicked.SetPosition(ribbon_->ScreenToClient(bar->ClientToScreen(clicked.GetPosition())));
    return DifferingPixels(before, ClientPicture(ribbon_), {covered, clicked}) == 0;
  };
  EXPECT_TRUE(PumpUntil(drawnAsBefore)) << "after the click";

  const wxSize size = frame_->GetSize();
  frame_->SetSize(size - wxSize(200, 0));
  PumpIdle();
  frame_->SetSize(size);
  EXPECT_TRUE(PumpUntil(drawnAsBefore)) << "after the frame was resized";

  const wxRect area = ribbon_->GetScreenRect();
  auto* cover = new wxFrame(nullptr, wxID_ANY, "Cover", area.GetPosition(), area.GetSize(),
                            wxBORDER_NONE | wxSTAY_ON_TOP);
  cover->Show();
  PumpShown(cover);
  cover->Destroy();
  EXPECT_TRUE(PumpUntil(drawnAsBefore)) << "after a window covered it";
  dialog.reset();
  PumpIdle();
}

// A new frame's ribbon shows Help and the toggle button unlit: the pointer
// has not been over them.
// A group folded in a narrow window opens its buttons in a pop-up; a new
// window size or another page closes it and gives the buttons back to the
// group, which had unfolded empty under the pop-up left standing.
TEST_F(RibbonTest, AFoldedGroupsPopUpClosesWhenTheWindowOrThePageChanges) {
  const auto foldedGroup = [&]() -> wxRibbonPanel* {
    for (size_t p = 0; p < ribbon_->GetPageCount(); ++p) {
      ribbon_->SetActivePage(p);
      PumpIdle();
      for (wxWindow* child : ribbon_->GetPage(p)->GetChildren()) {
        auto* group = dynamic_cast<wxRibbonPanel*>(child);
        if (group && group->IsMinimised()) return group;
      }
    }
    return nullptr;
  };
  for (const bool byPage : {false, true}) {
    frame_->SetSize(640, 800);
    PumpIdle();
    wxRibbonPanel* group = foldedGroup();
    ASSERT_NE(group, nullptr) << "no group folds at 640 px";
    const size_t buttons = group->GetChildren().size();
    ASSERT_GT(buttons, 0u);
    ASSERT_TRUE(group->ShowExpanded());
    PumpIdle();
    ASSERT_NE(group->GetExpandedPanel(), nullptr);
    ASSERT_TRUE(group->GetChildren().empty());  // lent to the pop-up

    if (byPage) {
      const size_t other = ribbon_->GetActivePage() == 0 ? 1 : 0;
      ASSERT_TRUE(ribbon_->SetActivePage(other));
      wxRibbonBarEvent changing(wxEVT_RIBBONBAR_PAGE_CHANGING, ribbon_->GetId(),
                                ribbon_->GetPage(other));
      changing.SetEventObject(ribbon_);
      ribbon_->ProcessWindowEvent(changing);
    } else {
      frame_->SetSize(1600, 800);
    }
    PumpIdle();
    EXPECT_EQ(group->GetExpandedPanel(), nullptr) << byPage;
    EXPECT_EQ(group->GetChildren().size(), buttons) << byPage;
    if (!byPage) {
      // Laid out again with its buttons: as wide as they need, not squeezed.
      EXPECT_FALSE(group->IsMinimised());
      EXPECT_GE(group->GetSize().x, group->GetBestSize().x);
    }
  }
}

TEST_F(RibbonTest, HelpAndToggleAreNotLitBeforeThePointerComes) {
  EXPECT_FALSE(ribbon_->IsHelpButtonHovered());
  EXPECT_FALSE(ribbon_->IsToggleButtonHovered());
}

TEST_F(RibbonTest, ARealCtrlGReachesGoalsNotGoal) {
  RecordOnFrame(10079);
  RecordOnFrame(10040);
  frame_->Raise();
  frame_->SetFocus();
  frame_->GetChildView()->SetFocus();
  PumpIdle();
  CTestInput sim;
  sim.Char('g', wxMOD_CONTROL);
  PumpUntil([&] { return !frameGot_.empty(); });
  EXPECT_EQ(frameGot_, std::vector<int>{10079});
}

TEST_F(RibbonTest, ThemeButtonOpensItsRadioItemsWhereverClicked) {
  const CRibbonNode* theme = FindRibbonButton(*frame_->GetRibbonRoot(), ID_THEME_SILVER);
  ASSERT_TRUE(theme);
  EXPECT_EQ(theme->text, "Theme");
  EXPECT_EQ(theme->icon, 2197);
  std::unique_ptr<wxMenu> menu = CreateThemeMenu(*theme);
  ASSERT_EQ(menu->GetMenuItemCount(), 3u);
  const std::pair<int, const char*> items[] = {
      {ID_THEME_SILVER, "&Silver"}, {ID_THEME_BLUE, "&Blue"}, {ID_THEME_BLACK, "&Black"}};
  for (size_t i = 0; i < 3; ++i) {
    const wxMenuItem* item = menu->FindItemByPosition(i);
    EXPECT_EQ(item->GetId(), items[i].first);
    EXPECT_EQ(item->GetItemLabel(), items[i].second);
    EXPECT_EQ(item->GetKind(), wxITEM_RADIO);
    EXPECT_EQ(item->IsChecked(), items[i].first == ID_THEME_BLUE);  // Blue is installed
  }
  // A click on the button's picture, as on its label, opens the items; it
  // never switches the theme by itself (a click on the picture of a split
  // button ran Silver at once). The bar tells which part was clicked by the
  // event it sends; this handler, bound last, sees it first and keeps the
  // menu from opening.
  RecordOnFrame(ID_THEME_SILVER);
  CRibbonButtonBarEx* bar = BarOf(ribbon_, ID_THEME_SILVER);
  ASSERT_TRUE(bar);
  auto* group = dynamic_cast<wxRibbonPanel*>(bar->GetParent());
  ASSERT_TRUE(group);
  ASSERT_TRUE(ribbon_->SetActivePage(dynamic_cast<wxRibbonPage*>(group->GetParent())));
  PumpIdle();
  std::vector<std::string> parts;
  bar->Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, [&](wxRibbonButtonBarEvent&) { parts.push_back("command"); });
  bar->Bind(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, [&](wxRibbonButtonBarEvent&) { parts.push_back("items"); });
  const wxRect button = bar->GetItemRect(ID_THEME_SILVER);
  ASSERT_FALSE(button.IsEmpty());
  const wxPoint picture(button.x + button.width / 2, button.y + button.height / 4);
  const wxPoint label(button.x + button.width / 2, button.y + button.height * 3 / 4);
  for (const wxPoint& at : {picture, label}) {
    SCOPED_TRACE(at == picture ? "picture" : "label");
    for (const wxEventType type : {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
      wxMouseEvent mouse(type);
      mouse.SetPosition(at);
      mouse.SetEventObject(bar);
      bar->ProcessWindowEvent(mouse);
    }
  }
  EXPECT_EQ(parts, (std::vector<std::string>{"items", "items"}));
  EXPECT_TRUE(frameGot_.empty());
  // The item "&Silver" issues 10146.
  wxCommandEvent item(wxEVT_MENU, menu->FindItemByPosition(0)->GetId());
  bar->ProcessWindowEvent(item);
  EXPECT_EQ(frameGot_, (std::vector<int>{ID_THEME_SILVER}));
  EXPECT_TRUE(IsPaintManagerInstalled(CPaintManagerEx_Silver::kClassName));
}

TEST_F(RibbonTest, SeparatorIsALineBetweenTwoButtonBars) {
  for (auto [tab, group] : {std::pair{2, 9020}, std::pair{3, 9032}}) {
    ribbon_->SetActivePage(static_cast<size_t>(tab));
    PumpIdle();
    auto* panel = dynamic_cast<wxRibbonPanel*>(ribbon_->FindWindow(group));
    ASSERT_TRUE(panel) << group;
    const std::vector<wxWindow*> items = GroupItems(panel);
    ASSERT_EQ(items.size(), 3u) << group;
    auto* separator = dynamic_cast<CRibbonSeparator*>(items[1]);
    ASSERT_TRUE(separator);
    // Laid out in a row: first bar, line, second bar.
    EXPECT_LE(items[0]->GetRect().GetRight(), separator->GetRect().GetLeft());
    EXPECT_LE(separator->GetRect().GetRight(), items[2]->GetRect().GetLeft());
    ASSERT_GT(separator->GetSize().y, 40);

    wxBitmap bitmap(separator->GetSize());
    {
      wxMemoryDC dc(bitmap);
      separator->Draw(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    const int mid = image.GetHeight() / 2;
    auto at = [&](int x) { return RGB(image.GetRed(x, mid), image.GetGreen(x, mid), image.GetBlue(x, mid)); };
    EXPECT_EQ(at(CRibbonSeparator::kWidth / 2), GetThemeColor(kThemeColorFrame));
    EXPECT_NE(at(0), GetThemeColor(kThemeColorFrame));
  }
}

// The Help button, which the toolkit's art draws, shows the program's help
// icon in every theme, though the art remakes its own sign on each change.
TEST_F(RibbonTest, HelpButtonShowsTheProgramsHelpIconInEveryTheme) {
  const wxImage icon =
      LoadIconResource(kRibbonHelpIcon, wxSize(kRibbonHelpIconSize, kRibbonHelpIconSize))
          .ConvertToImage();
  ASSERT_TRUE(icon.HasAlpha());
  for (int command : {ID_THEME_SILVER, ID_THEME_BLACK, ID_THEME_BLUE}) {
    SCOPED_TRACE(command);
    ASSERT_TRUE(frame_->RouteCommand(command));
    wxRibbonArtProvider* art = ribbon_->GetArtProvider();
    ASSERT_TRUE(art);
    const wxRect area = art->GetRibbonHelpButtonArea(ribbon_->GetSize());
    ASSERT_FALSE(area.IsEmpty());
    wxBitmap drawn(ribbon_->GetSize());
    {
      wxMemoryDC dc(drawn);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      art->DrawHelpButton(dc, ribbon_, area);
    }
    const wxImage image = drawn.ConvertToImage();
    // The icon's opaque pixels, found at one place inside the button.
    int best = 0, opaque = 0;
    for (int y = 0; y < icon.GetHeight(); ++y)
      for (int x = 0; x < icon.GetWidth(); ++x) opaque += icon.GetAlpha(x, y) == 255;
    for (int dy = 0; dy + icon.GetHeight() <= area.height; ++dy)
      for (int dx = 0; dx + icon.GetWidth() <= area.width; ++dx) {
        int same = 0;
        for (int y = 0; y < icon.GetHeight(); ++y)
          for (int x = 0; x < icon.GetWidth(); ++x) {
            if (icon.GetAlpha(x, y) != 255) continue;
            const int px = area.x + dx + x, py = area.y + dy + y;
            same += image.GetRed(px, py) == icon.GetRed(x, y) &&
                    image.GetGreen(px, py) == icon.GetGreen(x, y) &&
                    image.GetBlue(px, py) == icon.GetBlue(x, y);
          }
        best = std::max(best, same);
      }
    EXPECT_GT(opaque, 40);
    EXPECT_GE(best, opaque * 9 / 10) << best << " of " << opaque << " icon pixels shown";
  }
}

TEST_F(RibbonTest, Screenshot) {
  // A picture of the strip and the Home tab for the eye. Under the tests' X
  // server only a window's first picture reaches the screen, so nothing
  // later (another tab, another theme) would show in it.
  const wxFileName exe(wxStandardPaths::Get().GetExecutablePath());
  const wxString folder = exe.GetPath() + "/test-outputs";
  ASSERT_TRUE(wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL));
  const wxRect rect = strip_->GetScreenRect().Union(ribbon_->GetScreenRect());
  wxBitmap shot(rect.width, rect.height);
  {
    wxScreenDC screen;
    wxMemoryDC dc(shot);
    dc.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
  }
  const wxImage image = shot.ConvertToImage();
  EXPECT_TRUE(gallery_support::SavePng(image, folder + "/ribbon.png"));
}

// --- Icons and drawn bitmaps --------------------------------------------------------

class ProgramIconsTest : public ZolmTest {};

TEST_F(ProgramIconsTest, EveryIconIsDrawnAndLooksDifferent) {
  std::map<std::string, int> seen;
  for (int id : kIconIds) {
    const wxBitmap icon = LoadIconResource(id);
    ASSERT_TRUE(icon.IsOk()) << id;
    EXPECT_EQ(icon.GetSize(), wxSize(32, 32)) << id;
    const wxImage image = icon.ConvertToImage();
    ASSERT_TRUE(image.HasAlpha()) << id;
    int opaque = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) opaque += image.GetAlpha(x, y) != 0;
    EXPECT_GT(opaque, 60) << id << " draws almost nothing";
    EXPECT_LT(opaque, 32 * 32) << id << " leaves no transparent corner";
    const std::string pixels(reinterpret_cast<const char*>(image.GetData()), 32 * 32 * 3);
    const auto [it, added] = seen.emplace(pixels, id);
    EXPECT_TRUE(added) << id << " looks like " << it->second;
    EXPECT_TRUE(LoadIconResource(id, wxSize(16, 16)).IsOk());
  }
  EXPECT_FALSE(LoadIconResource(430).IsOk());
}

TEST_F(ProgramIconsTest, TreeStripHoldsNineDifferentImagesAndFileButtonIsDrawn) {
  const wxBitmap strip = LoadBitmapResource(IDB_TREE_IMAGES);
  ASSERT_TRUE(strip.IsOk());
  EXPECT_EQ(strip.GetHeight(), 16);
  EXPECT_EQ(strip.GetWidth() % 16, 0);
  EXPECT_GE(strip.GetWidth() / 16, 9);
  const wxImage image = strip.ConvertToImage();
  std::set<std::string> images;
  for (int i = 0; i < strip.GetWidth() / 16; ++i) {
    const wxImage one = image.GetSubImage(wxRect(i * 16, 0, 16, 16));
    int drawn = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        drawn += !(one.GetRed(x, y) == 0 && one.GetGreen(x, y) == 128 && one.GetBlue(x, y) == 128);
    EXPECT_GT(drawn, 30) << "image " << i;
    // The corner stays transparent for the image list's mask.
    EXPECT_EQ(one.GetGreen(0, 0), 128);
    images.insert(std::string(reinterpret_cast<const char*>(one.GetData()), 16 * 16 * 3));
  }
  EXPECT_EQ(images.size(), static_cast<size_t>(strip.GetWidth() / 16));

  const wxBitmap file = LoadBitmapResource(IDB_FILE_BUTTON);
  ASSERT_TRUE(file.IsOk());
  EXPECT_GE(file.GetWidth(), 16);
}

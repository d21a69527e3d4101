// The layout check itself, on small windows built to show one fault each.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/dc.h>
#include <wx/frame.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/datectrl.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/odcombo.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/vlbox.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <glib.h>

#include "controls/DrawnTexts.h"
#include "controls/EGridTimeEdit.h"
#include "controls/IExploreCtrl.h"
#include "controls/ListCtrlEx.h"
#include "controls/MonthGrid.h"
#include "controls/ReportListExtents.h"
#include "controls/SeparatorCtrl.h"
#include "controls/StaticEx.h"
#include "controls/TitleBar.h"
#include "controls/TreeFit.h"
#include "controls/WaitWnd.h"
#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"
#include "platform/gui/TabPath.h"
#include "tests/support/GuiPump.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/TabOrderCheck.h"
#include "tests/support/TestEnv.h"

namespace {

class LayoutCheckTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(100, 80), wxSize(400, 200));
  }
  void TearDown() override {
    if (frame_) frame_->Destroy();
    PumpIdle();
    ZolmTest::TearDown();
  }
  wxWeakRef<wxFrame> frame_;
};

TEST_F(LayoutCheckTest, NamesASeparatorWhoseCaptionIsCut) {
  // On a panel: a frame's only child would be sized to its client area.
  auto* panel = new wxPanel(frame_);
  auto* separator = new CSeparatorCtrl(panel, wxID_ANY, "Custom Fields ", wxPoint(0, 0), wxSize(200, 16));
  frame_->Show();
  ASSERT_TRUE(PumpShown(frame_));
  const wxSize best = separator->GetBestSize();
  struct Case {
    wxSize size;
    bool cut;
  } const cases[] = {
      {separator->GetSize(), false},      // as created: grown to its caption
      {wxSize(best.x, best.y), false},    // exactly its caption
      {wxSize(200, best.y - 4), true},    // lower than its caption
      {wxSize(best.x - 10, best.y), true},  // narrower than its caption
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size.x) + "x" + std::to_string(c.size.y));
    separator->SetSize(c.size);
    const std::vector<std::string> faults = FindLayoutFaults(frame_);
    if (!c.cut) {
      EXPECT_TRUE(faults.empty()) << JoinLayoutFaults(faults);
      continue;
    }
    ASSERT_EQ(1u, faults.size()) << JoinLayoutFaults(faults);
    EXPECT_NE(std::string::npos, faults[0].find("CSeparatorCtrl \"Custom Fields \"")) << faults[0];
    EXPECT_NE(std::string::npos, faults[0].find("cuts its caption")) << faults[0];
  }
}

// A window's own painted text, through its hook: whole only in the part of
// its box within the client area.
TEST_F(LayoutCheckTest, NamesAPaintedTextItsBoxCuts) {
  auto* panel = new wxPanel(frame_);
  auto* chart = new wxWindow(panel, wxID_ANY, wxPoint(0, 0), wxSize(200, 100));
  wxRect box;
  SetDrawnTextHook(chart, [&box] { return std::vector<SDrawnText>{{"Laps", box, wxSize(30, 14)}}; });
  frame_->Show();
  ASSERT_TRUE(PumpShown(frame_));
  struct Case {
    wxRect box;
    bool cut;
  } const cases[] = {
      {wxRect(10, 10, 40, 14), false},   // room to spare
      {wxRect(170, 0, 30, 13), false},   // exactly, to the right edge (a pixel less high)
      {wxRect(180, 0, 40, 14), true},    // runs past the right edge
      {wxRect(10, -4, 40, 14), true},    // starts above the top
      {wxRect(10, 10, 20, 14), true},    // narrower than its text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.box.x) + "," + std::to_string(c.box.y));
    box = c.box;
    const std::vector<std::string> faults = FindLayoutFaults(frame_);
    if (!c.cut) {
      EXPECT_TRUE(faults.empty()) << JoinLayoutFaults(faults);
      continue;
    }
    ASSERT_EQ(1u, faults.size()) << JoinLayoutFaults(faults);
    EXPECT_NE(std::string::npos, faults[0].find("its text \"Laps\"")) << faults[0];
  }
}

// A window that answers from its own paint code (SetPaintedTextHook): a text
// its drawing cuts, by the rectangle it is drawn in, by the clipping or by
// the window's edge, is named, and one it shortens to end in "..." while
// its window could grow to show it.
TEST_F(LayoutCheckTest, NamesATextAWindowsPaintCuts) {
  auto* panel = new wxPanel(frame_);
  auto* chart = new wxWindow(panel, wxID_ANY, wxPoint(0, 0), wxSize(200, 100));
  std::function<void(wxDC&)> paint;
  SetPaintedTextHook(chart, [&paint](wxDC& dc) { paint(dc); });
  frame_->Show();
  ASSERT_TRUE(PumpShown(frame_));
  const int w = chart->GetTextExtent("Laps").x;
  const int h = chart->GetTextExtent("Laps").y;
  struct Case {
    const char* name;
    std::function<void(wxDC&)> paint;
    const char* fault;  // null: none
  } const cases[] = {
      {"room to spare",
       [](wxDC& dc) { DrawText(dc, "Laps", wxRect(10, 10, 100, 30), DT_SINGLELINE); }, nullptr},
      {"a rectangle 4 pixels narrower than the text",
       [w](wxDC& dc) { DrawText(dc, "Laps", wxRect(10, 10, w - 4, 30), DT_SINGLELINE); },
       "its text \"Laps\" shows in"},
      {"cut by the clipping",
       [](wxDC& dc) {
         dc.SetClippingRegion(wxRect(0, 0, 12, 100));
         DrawText(dc, "Laps", wxRect(10, 10, 100, 30), DT_SINGLELINE);
       },
       "its text \"Laps\" shows in"},
      {"unclipped past the right edge",
       [](wxDC& dc) { DrawText(dc, "Laps", wxRect(195, 10, 4, 30), DT_SINGLELINE | DT_NOCLIP); },
       "its text \"Laps\" shows in"},
      {"shortened while the window could grow",
       [w](wxDC& dc) { DrawText(dc, "Laps", wxRect(10, 10, w - 4, 30), DT_SINGLELINE | DT_END_ELLIPSIS); },
       "while its window has room"},
      {"turned upright in a strip as wide as its line",
       [h](wxDC& dc) { DrawTextUpward(dc, "Laps", wxRect(10, 10, h, 60)); }, nullptr},
      {"turned upright in a strip 4 pixels narrower than its line",
       [h](wxDC& dc) { DrawTextUpward(dc, "Laps", wxRect(10, 10, h - 4, 60)); }, "its text \"Laps\" shows in"},
      {"turned upright in a strip lower than its text",
       [w, h](wxDC& dc) { DrawTextUpward(dc, "Laps", wxRect(10, 10, h, w - 4)); }, "its text \"Laps\" shows in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    paint = c.paint;
    const std::vector<std::string> faults = FindLayoutFaults(frame_);
    if (c.fault == nullptr) {
      EXPECT_TRUE(faults.empty()) << JoinLayoutFaults(faults);
      continue;
    }
    ASSERT_EQ(1u, faults.size()) << JoinLayoutFaults(faults);
    EXPECT_NE(std::string::npos, faults[0].find(c.fault)) << faults[0];
  }
}

// A month grid lower than its own size cuts its last week's days, which
// its paint reports.
TEST_F(LayoutCheckTest, NamesAMonthGridLowerThanItsDays) {
  auto* panel = new wxPanel(frame_);
  auto* grid = new CMonthGrid(panel, wxID_ANY, wxPoint(0, 0), wxDefaultSize);
  frame_->SetClientSize(2 * grid->GetBestSize() + wxSize(20, 20));
  frame_->Show();
  ASSERT_TRUE(PumpShown(frame_));
  const wxSize best = grid->GetBestSize();
  grid->SetSize(best);
  PumpIdle();
  EXPECT_EQ("", JoinLayoutFaults(FindLayoutFaults(frame_)));
  grid->SetSize(wxSize(best.x, best.y - 2 * grid->GetCharHeight()));
  PumpIdle();
  const std::vector<std::string> faults = FindLayoutFaults(frame_);
  ASSERT_FALSE(faults.empty());
  for (const std::string& fault : faults) EXPECT_EQ(0u, fault.find("CMonthGrid: its text \"")) << fault;
}

// The "Please wait..." popup, as the check reads its painted text: whole
// in a popup wide enough, cut in one too narrow.
TEST_F(LayoutCheckTest, NamesAWaitWindowTooSmallForItsText) {
  for (const bool broken : {false, true}) {
    SCOPED_TRACE(broken ? "broken" : "sound");
    auto* wait = new CWaitWnd;
    ASSERT_TRUE(wait->CreateWaitWindow(frame_, wxRect(0, 0, broken ? 40 : 300, 50)));
    ASSERT_TRUE(wait->ShowIfDue(wxGetLocalTimeMillis() + CWaitWnd::kShowDelayMs));
    ASSERT_TRUE(PumpShown(wait));
    const std::vector<std::string> faults = FindLayoutFaults(wait);
    if (!broken) {
      EXPECT_TRUE(faults.empty()) << JoinLayoutFaults(faults);
    } else {
      ASSERT_EQ(1u, faults.size()) << JoinLayoutFaults(faults);
      EXPECT_NE(std::string::npos, faults[0].find("its text \"Please wait...\" shows in")) << faults[0];
    }
    wait->Destroy();
    PumpIdle();
  }
}

// A window whose tooltip follows the pointer (a tree showing the item under
// it whole) answers for a text it shortens with what it shows with the
// pointer at the text's middle: a text too long for any screen is sound with
// that tip and named without it.
TEST_F(LayoutCheckTest, TakesACutTextsTipFromWhereThePointerShowsIt) {
  auto* panel = new wxPanel(frame_);
  auto* tree = new wxWindow(panel, wxID_ANY, wxPoint(0, 0), wxSize(200, 100));
  const std::string text(400, 'W');
  std::string shown;
  wxPoint asked(-1, -1);
  SetPaintedTextHook(
      tree, [&text](wxDC& dc) { DrawTextEllipsis(dc, text, wxRect(10, 20, 100, 30), DT_SINGLELINE); },
      [&](const wxPoint& point) {
        asked = point;
        return shown;
      });
  frame_->Show();
  ASSERT_TRUE(PumpShown(frame_));
  const struct {
    const char* name;
    std::string tip;
    const char* fault;  // null: none
  } cases[] = {{"the whole text under the pointer", text, nullptr},
               {"nothing under the pointer", "", "without a tooltip showing it whole"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    shown = c.tip;
    const std::vector<std::string> faults = FindLayoutFaults(frame_);
    EXPECT_EQ(wxPoint(60, 35), asked);
    if (c.fault == nullptr) {
      EXPECT_TRUE(faults.empty()) << JoinLayoutFaults(faults);
      continue;
    }
    ASSERT_EQ(1u, faults.size()) << JoinLayoutFaults(faults);
    EXPECT_NE(std::string::npos, faults[0].find(c.fault)) << faults[0];
  }
}

// A control in a group box is placed and clipped in the box's inner area,
// inside its frame and below its caption, not in the whole box.
TEST_F(LayoutCheckTest, NamesAControlPastAGroupBoxsInnerArea) {
  auto* panel = new wxPanel(frame_);
  auto* group = new wxStaticBox(panel, wxID_ANY, "Colors", wxPoint(0, 0), wxSize(200, 120));
  auto* button = new wxButton(group, wxID_ANY, "Color", wxPoint(4, 4), wxDefaultSize, wxBU_EXACTFIT);
  frame_->Show();
  ASSERT_TRUE(PumpShown(frame_));
  EXPECT_EQ("", JoinLayoutFaults(FindLayoutFaults(frame_)));
  // Its right edge on the box's own right edge: past the inner area, which
  // the frame's border narrows.
  button->Move(group->GetSize().x - button->GetSize().x, 4);
  PumpIdle();
  const std::vector<std::string> faults = FindLayoutFaults(frame_);
  ASSERT_EQ(1u, faults.size()) << JoinLayoutFaults(faults);
  EXPECT_NE(std::string::npos, faults[0].find("partly outside its parent wxStaticBox")) << faults[0];
}

// A month grid narrower than its own size narrows its days; only a column
// too narrow for them is named.
TEST_F(LayoutCheckTest, NamesAMonthGridThatCutsItsDays) {
  auto* panel = new wxPanel(frame_);
  auto* grid = new CMonthGrid(panel, wxID_ANY, wxPoint(0, 0), wxDefaultSize);
  frame_->SetClientSize(2 * grid->GetBestSize() + wxSize(20, 20));  // room for a month at any font
  frame_->Show();
  ASSERT_TRUE(PumpShown(frame_));
  const wxSize best = grid->GetBestSize();
  struct Case {
    int width;
    bool cut;
  } const cases[] = {
      {best.x, false},       // its own size
      {best.x - 12, false},  // a little narrower: the days narrow with it
      {60, true},            // too narrow for seven days
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width));
    grid->SetSize(wxSize(c.width, best.y));
    PumpIdle();
    ASSERT_EQ(c.width, grid->GetClientSize().x);
    const std::vector<std::string> faults = FindLayoutFaults(frame_);
    if (!c.cut) {
      EXPECT_TRUE(faults.empty()) << JoinLayoutFaults(faults);
      continue;
    }
    ASSERT_EQ(1u, faults.size()) << JoinLayoutFaults(faults);
    EXPECT_NE(std::string::npos, faults[0].find("CMonthGrid")) << faults[0];
    EXPECT_NE(std::string::npos, faults[0].find("cuts its days")) << faults[0];
  }
}

// An owner-drawn list of three rows of a height it is given.
class CRowsOfHeight : public wxVListBox {
 public:
  CRowsOfHeight(wxWindow* parent, int height) : wxVListBox(parent, wxID_ANY, wxPoint(0, 0), wxSize(200, 120)), height_(height) {
    SetItemCount(3);
  }

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t) const override { dc.DrawText("Workouts", rect.GetTopLeft()); }
  wxCoord OnMeasureItem(size_t) const override { return height_; }

 private:
  int height_;
};

TEST_F(LayoutCheckTest, NamesAnOwnerDrawnListWhoseRowsAreLowerThanItsFont) {
  auto* panel = new wxPanel(frame_);
  const int line = panel->GetCharHeight();
  struct Case {
    int height;
    bool cut;
  } const cases[] = {{line, false}, {line + 6, false}, {line - 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.height) + " px rows, a line of " + std::to_string(line));
    auto* list = new CRowsOfHeight(panel, c.height);
    frame_->Show();
    ASSERT_TRUE(PumpShown(frame_));
    const std::vector<std::string> faults = FindLayoutFaults(frame_);
    if (!c.cut) {
      EXPECT_TRUE(faults.empty()) << JoinLayoutFaults(faults);
    } else {
      ASSERT_EQ(1u, faults.size()) << JoinLayoutFaults(faults);
      EXPECT_NE(std::string::npos, faults[0].find("row 0 is " + std::to_string(c.height) + " px high")) << faults[0];
    }
    list->Destroy();
  }
}

// Each rule on a small window built twice: as it should be, where the check
// is silent, and broken the one way the rule is about, where the check names
// that one fault. The window is a frame of 400 x 200 on a larger screen
// (room to grow) unless the case makes it as wide as the screen.
struct SFaultCase {
  const char* rule;
  // Builds the window's content on `panel`, broken or sound.
  std::function<void(wxFrame& frame, wxPanel& panel, bool broken)> build;
  const char* named;  // a part of the fault's line
};

// Makes the frame as wide as the screen (no room to grow) and returns a
// text of `piece` repeated to twice the screen's width.
wxString FullWidthText(wxFrame& frame, wxPanel& panel, const char* piece) {
  const wxRect screen = wxDisplay(0u).GetClientArea();
  frame.SetSize(screen.x, screen.y, screen.width, 200);
  // Placed at that width once the window manager has sized it.
  PumpUntil([&] { return frame.GetSize().x == screen.width; });
  wxString text;
  while (panel.GetTextExtent(text).x < 2 * screen.width) text += piece;
  return text;
}

const char kLongText[] =
    "You can make a backup of your workouts and health records by selecting a backup location and "
    "clicking OK. Choose Restore on the Home tab if you ever need to restore the data.";

const SFaultCase kFaultCases[] = {
    {"a label smaller than its text",
     [](wxFrame&, wxPanel& panel, bool broken) {
       auto* label = new wxStaticText(&panel, wxID_ANY, "Daily points target:", wxPoint(4, 4));
       const wxSize best = label->GetBestSize();
       label->SetSize(broken ? wxSize(best.x - 12, best.y) : best);
     },
     "wxStaticText \"Daily points target:\": "},
    {"a button smaller than its caption",
     [](wxFrame&, wxPanel& panel, bool broken) {
       auto* button = new wxButton(&panel, wxID_ANY, "Default Location", wxPoint(4, 4));
       const wxSize best = button->GetBestSize();
       button->SetSize(broken ? wxSize(best.x / 2, best.y) : best);
     },
     "is smaller than its best size"},
    {"siblings overlapping",
     [](wxFrame&, wxPanel& panel, bool broken) {
       new wxButton(&panel, wxID_ANY, "OK", wxPoint(4, 4), wxSize(110, -1));
       new wxButton(&panel, wxID_ANY, "Cancel", wxPoint(broken ? 80 : 120, 4), wxSize(110, -1));
     },
     "wxButton \"OK\" and wxButton \"Cancel\": overlap"},
    {"a control past its parent's edge",
     [](wxFrame&, wxPanel& panel, bool broken) {
       const int right = panel.GetClientSize().x;
       new wxButton(&panel, wxID_ANY, "OK", wxPoint(right - (broken ? 40 : 120), 4), wxSize(110, -1));
     },
     "partly outside its parent"},
    {"a report column narrower than a cell",
     [](wxFrame&, wxPanel& panel, bool broken) {
       auto* list = new wxListCtrl(&panel, wxID_ANY, wxPoint(0, 0), wxSize(380, 120), wxLC_REPORT);
       list->InsertColumn(0, "Exercise", wxLIST_FORMAT_LEFT, broken ? 120 : 340);
       list->InsertItem(0, "Barbell Bench Press (wide grip)");
     },
     "column 0 \"Exercise\" is 120 px, narrower than row 0's \"Barbell Bench Press (wide grip)\""},
    {"a wrapped text whose last line does not fit",
     [](wxFrame&, wxPanel& panel, bool broken) {
       // Four or five lines at 300 pixels; the broken one is two lines high.
       const int line = panel.GetCharHeight();
       new CStaticEx(&panel, wxID_ANY, kLongText, wxPoint(4, 4), wxSize(300, broken ? 2 * line + 2 : 8 * line));
     },
     "at its last line"},
    {"a tree item cut while the window has room",
     [](wxFrame&, wxPanel& panel, bool broken) {
       auto* tree = new wxTreeCtrl(&panel, wxID_ANY, wxPoint(0, 0), wxSize(broken ? 90 : 360, 120),
                                   wxTR_HIDE_ROOT | wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT);
       const wxTreeItemId root = tree->AddRoot("");
       tree->AppendItem(root, "Soups, Sauces, and Gravies");
       tree->AppendItem(root, "Fish");
     },
     "item \"Soups, Sauces, and Gravies\" is cut"},
    {"a tree item in \"...\" without a tooltip",
     [](wxFrame&, wxPanel& panel, bool broken) {
       auto* tree = new wxTreeCtrl(&panel, wxID_ANY, wxPoint(0, 0), wxSize(360, 120),
                                   wxTR_HIDE_ROOT | wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT);
       tree->AppendItem(tree->AddRoot(""), "Sausages and Lunch...");
       if (!broken)
         tree->Bind(wxEVT_TREE_ITEM_GETTOOLTIP,
                    [](wxTreeEvent& event) { event.SetToolTip("Sausages and Luncheon Meats"); });
     },
     "item \"Sausages and Lunch...\" ends in \"...\" without a tooltip"},
    {"a list's item its pane cuts while the window has room",
     [](wxFrame&, wxPanel& panel, bool broken) {
       // The column as wide as the name; the list as wide, or narrower.
       const std::string name = "Strawberry Yogurt, nonfat";
       auto* list = new CListCtrlEx(&panel, wxID_ANY, wxPoint(0, 0), wxSize(380, 120),
                                    LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER);
       list->InsertColumn(0, "Item", LVCFMT_LEFT, 100);
       list->InsertItem(0, name);
       WidenReportColumn(*list, 0);
       if (broken) list->SetSize(list->GetColumnWidth(0) / 2, 120);
     },
     "item \"Strawberry Yogurt, nonfat\" is cut"},
    {"a toolkit list's item its pane cuts while the window has room",
     [](wxFrame&, wxPanel& panel, bool broken) {
       auto* list = new wxListCtrl(&panel, wxID_ANY, wxPoint(0, 0), wxSize(380, 120), wxLC_REPORT | wxLC_NO_HEADER);
       list->InsertColumn(0, "Item", wxLIST_FORMAT_LEFT, panel.GetTextExtent("Strawberry Yogurt, nonfat").x + 20);
       list->InsertItem(0, "Strawberry Yogurt, nonfat");
       if (broken) list->SetSize(list->GetColumnWidth(0) / 2, 120);
     },
     "item \"Strawberry Yogurt, nonfat\" is cut"},
    {"a list's item its pane cuts off on a full-width window",
     [](wxFrame& frame, wxPanel& panel, bool broken) {
       // No room to grow: the column past the pane cuts the name off, or,
       // as wide as the pane, ends it in "..." with the whole name as tooltip.
       static wxString name;
       name = FullWidthText(frame, panel, "Strawberry Yogurt, nonfat; ");
       auto* list = new CListCtrlEx(&panel, wxID_ANY, wxPoint(0, 0), wxSize(frame.GetSize().x / 2, 120),
                                    LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER);
       list->InsertColumn(0, "Item", LVCFMT_LEFT, 100);
       list->InsertItem(0, std::string(name.utf8_str()));
       if (broken) {
         WidenReportColumn(*list, 0);
         return;
       }
       list->SetColumnWidth(0, list->GetClientSize().x);
       SetReportCellHook(list, {nullptr, nullptr, [](int) { return true; },
                                [](int, int) { return std::string(name.utf8_str()); }});
     },
     "without \"...\" and a tooltip showing it whole"},
    {"a list's column in \"...\" while the list has room beside it",
     [](wxFrame&, wxPanel& panel, bool broken) {
       auto* list = new CReportList(&panel, wxID_ANY, wxPoint(0, 0), wxSize(380, 120));
       list->InsertColumn(0, "Set", LVCFMT_LEFT, 60);
       list->InsertColumn(1, "Notes", LVCFMT_LEFT, 60);
       list->InsertItem(0, "1");
       list->SetItemText(0, 1, "Felt strong");
       SetReportCellHook(list, {nullptr, nullptr, [](int column) { return column == 1; }});
       if (!broken) WidenReportColumn(*list, 1);
     },
     "column 1 \"Notes\" cuts row 0's \"Felt strong\""},
    {"a list's column in \"...\" on a full-width window, without a tooltip",
     [](wxFrame& frame, wxPanel& panel, bool broken) {
       // As wide as the screen: no room to grow, and the columns fill the
       // list, so "..." is fine with a tooltip.
       static wxString notes;
       notes = FullWidthText(frame, panel, "Felt strong, last set slow; ");
       auto* list = new CReportList(&panel, wxID_ANY, wxPoint(0, 0), wxSize(frame.GetSize().x / 2, 120));
       const int pane = list->GetClientSize().x;
       list->InsertColumn(0, "Set", LVCFMT_LEFT, 60);
       list->InsertColumn(1, "Notes", LVCFMT_LEFT, pane - 60);
       list->InsertItem(0, "1");
       list->SetItemText(0, 1, std::string(notes.utf8_str()));
       SReportCellHook hook{nullptr, nullptr, [](int column) { return column == 1; }};
       if (!broken) hook.tip = [](int, int column) { return column == 1 ? std::string(notes.utf8_str()) : std::string(); };
       SetReportCellHook(list, std::move(hook));
     },
     "ends in \"...\" without a tooltip showing it whole"},
    {"a list's item in \"...\" without a tooltip",
     [](wxFrame&, wxPanel& panel, bool broken) {
       auto* list = new CReportList(&panel, wxID_ANY, wxPoint(0, 0), wxSize(380, 120));
       list->InsertColumn(0, "Category", LVCFMT_LEFT, 100);
       list->InsertItem(0, "Sausages and Lunch...");
       WidenReportColumn(*list, 0);
       if (!broken) SetReportCellHook(list, {nullptr, nullptr, nullptr, [](int, int) { return std::string("Sausages and Luncheon Meats"); }});
     },
     "item \"Sausages and Lunch...\" ends in \"...\" without a tooltip"},
    {"a tree item cut by a pane not kept in its window",
     [](wxFrame&, wxPanel& panel, bool broken) {
       // Kept in its window, the tree scrolls to the name; else the window
       // has room to show it.
       auto* tree = new wxTreeCtrl(&panel, wxID_ANY, wxPoint(0, 0), wxSize(90, 120),
                                   wxTR_HIDE_ROOT | wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT);
       tree->AppendItem(tree->AddRoot(""), "Soups, Sauces, and Gravies");
       if (!broken) KeepPaneInItsWindow(*tree);
     },
     "item \"Soups, Sauces, and Gravies\" is cut"},
    {"a tree item cut on a full-width window, without a scroll bar in sight or a tooltip",
     [](wxFrame& frame, wxPanel& panel, bool broken) {
       // No room to grow: kept in its window, the tree shows its scroll bar
       // and the whole name under the pointer; the toolkit's tree alone
       // shows neither.
       FullWidthText(frame, panel, "Sour Cream; ");
       auto* tree = new wxTreeCtrl(&panel, wxID_ANY, wxPoint(0, 0), wxSize(90, 120),
                                   wxTR_HIDE_ROOT | wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT);
       tree->AppendItem(tree->AddRoot(""), "KRAFT BREAKSTONE'S Reduced Fat Sour Cream");
       if (!broken) KeepPaneInItsWindow(*tree);
     },
     "without a scroll bar in sight and a tooltip showing it whole"},
    {"a list's name in \"...\" in a pane kept in its window, without a tooltip",
     [](wxFrame&, wxPanel& panel, bool broken) {
       // The window has room, but the list is kept in it: its column as
       // wide as the pane ends the name in "...", whole in its tooltip.
       static const std::string name = "Canned, evaporated, without added vitamin A and vitamin D";
       auto* list = new CListCtrlEx(&panel, wxID_ANY, wxPoint(0, 0), wxSize(180, 120),
                                    LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER);
       list->InsertColumn(0, "Item", LVCFMT_LEFT, 100);
       list->InsertItem(0, name);
       list->SetColumnWidth(0, list->GetRowAreaRect().width);
       KeepPaneInItsWindow(*list);
       SReportCellHook hook{nullptr, nullptr, [](int) { return true; }};
       if (!broken) hook.tip = [](int, int) { return name; };
       SetReportCellHook(list, std::move(hook));
     },
     "ends in \"...\" without a tooltip showing it whole"},
    {"a toolkit list's name in \"...\" in a pane kept in its window, without a tooltip",
     [](wxFrame&, wxPanel& panel, bool broken) {
       // The library draws the name its column cuts ending in "...": the
       // pointer over the row shows it whole.
       static const std::string name = "Milk, canned, evaporated, without added vitamin A and vitamin D";
       auto* list = new wxListCtrl(&panel, wxID_ANY, wxPoint(0, 0), wxSize(180, 120), wxLC_REPORT | wxLC_NO_HEADER);
       list->InsertColumn(0, "Item", wxLIST_FORMAT_LEFT, 150);
       list->InsertItem(0, name);
       KeepPaneInItsWindow(*list);
       if (!broken) ShowRowTips(list, [](int) { return name; });
     },
     "item \"Milk, canned, evaporated, without added vitamin A and vitamin D\" ends in \"...\" without a tooltip"},
    {"a combo box cutting its chosen text",
     [](wxFrame&, wxPanel& panel, bool broken) {
       const wxString items[] = {"Squat", "Barbell Bench Press (wide grip)"};
       auto* combo = new wxOwnerDrawnComboBox(&panel, wxID_ANY, "", wxPoint(4, 4), wxSize(broken ? 110 : 340, -1),
                                              2, items, wxCB_READONLY);
       combo->SetSelection(1);
     },
     "cuts its chosen text \"Barbell Bench Press (wide grip)\""},
    {"a time field cutting its seconds",
     [](wxFrame&, wxPanel& panel, bool broken) {
       // Placed at a fixed size, as a field made with a size and no sizer is.
       auto* field = new CEGridTimeEdit(&panel, wxID_ANY, wxPoint(4, 4), wxDefaultSize);
       field->SetShowSeconds(true);
       field->SetTime(0, 45, 0);
       field->SetSize(broken ? wxSize(50, -1) : field->GetBestSize());
     },
     "its text area of"},
    {"a time field lower than its text",
     [](wxFrame&, wxPanel& panel, bool broken) {
       auto* field = new CEGridTimeEdit(&panel, wxID_ANY, wxPoint(4, 4), wxDefaultSize);
       field->SetShowSeconds(true);
       field->SetTime(0, 45, 0);
       const wxSize best = field->GetBestSize();
       field->SetSize(broken ? wxSize(best.x, best.y - 8) : best);
     },
     "its text \"0:45:00\" shows in"},
    {"a link narrower than its text",
     [](wxFrame&, wxPanel& panel, bool broken) {
       auto* link = new CIExploreCtrl(&panel, wxID_ANY, "Connection Troubleshooter", wxPoint(4, 4));
       const wxSize best = link->GetBestSize();
       link->SetSize(broken ? wxSize(best.x - 30, best.y) : best);
     },
     "its text \"Connection Troubleshooter\" shows in"},
    {"a number field cutting its value",
     [](wxFrame&, wxPanel& panel, bool broken) {
       // As a field given a fixed width is: the value's extent fits, the
       // entry's padding does not.
       auto* field = new wxTextCtrl(&panel, wxID_ANY, "1234.5", wxPoint(4, 4));
       const int text = field->GetTextExtent("1234.5").x;
       field->SetSize(broken ? wxSize(text + 2, -1) : field->GetSizeFromTextSize(text + 2));
     },
     "wxTextCtrl (text): its text area of"},
    {"a date picker's entry cutting its date",
     [](wxFrame&, wxPanel& panel, bool broken) {
       auto* picker = new wxDatePickerCtrl(&panel, wxID_ANY, wxDateTime(28, wxDateTime::Dec, 2028), wxPoint(4, 4));
       if (broken) picker->SetSize(picker->GetBestSize().x * 2 / 3, -1);
     },
     "its text area of"},
    {"a folder field cutting its path while its window has room",
     [](wxFrame&, wxPanel& panel, bool broken) {
       const wxString path = "/home/someone/Diary backups/2024";
       auto* field = new wxTextCtrl(&panel, wxID_ANY, path, wxPoint(4, 4));
       field->SetSize(broken ? wxSize(150, -1) : field->GetSizeFromTextSize(field->GetTextExtent(path).x + 2));
     },
     "while its window has room to show it"},
    {"a path longer than the screen, showing its start",
     [](wxFrame& frame, wxPanel& panel, bool broken) {
       // No width shows it: the field shows the path's end, the whole path
       // in its tooltip.
       const wxString path = "/home/" + FullWidthText(frame, panel, "Diary backups/");
       auto* field = new wxTextCtrl(&panel, wxID_ANY, path, wxPoint(4, 4), wxSize(frame.GetSize().x / 2, -1));
       field->SetToolTip(path);
       field->SetInsertionPoint(broken ? 0 : field->GetLastPosition());
     },
     "and does not show its end"},
    {"a path longer than the screen, without a tooltip",
     [](wxFrame& frame, wxPanel& panel, bool broken) {
       const wxString path = "/home/" + FullWidthText(frame, panel, "Diary backups/");
       auto* field = new wxTextCtrl(&panel, wxID_ANY, path, wxPoint(4, 4), wxSize(frame.GetSize().x / 2, -1));
       if (!broken) field->SetToolTip(path);
       field->SetInsertionPointEnd();
     },
     "without a tooltip showing it whole"},
    {"a label in \"...\" while its window has room",
     [](wxFrame&, wxPanel& panel, bool broken) {
       new wxStaticText(&panel, wxID_ANY, "Choose how to display the various charts.", wxPoint(4, 4),
                        wxSize(broken ? 120 : 380, -1), wxST_ELLIPSIZE_END | wxST_NO_AUTORESIZE);
     },
     "while its window has room to show it"},
    {"a label in \"...\" on a full-width window, without a tooltip",
     [](wxFrame& frame, wxPanel& panel, bool broken) {
       // As wide as the screen: no room to grow, so "..." is fine with a tooltip.
       const wxString text = FullWidthText(frame, panel, "Soups, Sauces, and Gravies; ");
       auto* label = new wxStaticText(&panel, wxID_ANY, text, wxPoint(4, 4), wxSize(frame.GetSize().x / 2, -1),
                                      wxST_ELLIPSIZE_END | wxST_NO_AUTORESIZE);
       if (!broken) label->SetToolTip(text);
     },
     "without a tooltip showing it whole"},
    {"a painted heading cut by its width",
     [](wxFrame&, wxPanel& panel, bool broken) {
       auto* heading = new CTitleBar(&panel, wxID_ANY, "Choose how to display meals.", wxPoint(0, 0));
       heading->SetSize(broken ? wxSize(120, 24) : heading->GetBestSize());
     },
     "its text: \"Choose how to display meals.\" ends in \"...\""},
};

// Tab through a dialog of two rows of boxes (reps above weights, a check
// box beside a field above them, a group below, OK and Cancel): made in
// the order they stand, the walk finds nothing; the weights moved set by set
// behind each reps box go back up a row, which the check names; a button
// moved after the fields on purpose is taken as meant.
TEST_F(LayoutCheckTest, NamesATabStepBackAgainstThePlaces) {
  for (const char* order : {"as they stand", "set by set", "button after the fields"}) {
    SCOPED_TRACE(order);
    auto* dialog = new wxDialog(frame_, wxID_ANY, "Sets");
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* head = new wxBoxSizer(wxHORIZONTAL);
    auto* sets = new wxTextCtrl(dialog, wxID_ANY, "3");
    auto* add = new wxButton(dialog, wxID_ANY, "Add");
    auto* each = new wxCheckBox(dialog, wxID_ANY, "Show each set");
    head->Add(sets);
    head->Add(add);
    head->Add(each);
    top->Add(head);
    auto* grid = new wxFlexGridSizer(3, 4, 4);
    wxTextCtrl* reps[3];
    wxTextCtrl* weights[3];
    for (auto*& box : reps) grid->Add(box = new wxTextCtrl(dialog, wxID_ANY));
    for (auto*& box : weights) grid->Add(box = new wxTextCtrl(dialog, wxID_ANY));
    top->Add(grid);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, dialog, "Rest");
    auto* rest = new wxTextCtrl(group->GetStaticBox(), wxID_ANY);
    group->Add(rest);
    top->Add(group);
    top->Add(dialog->CreateButtonSizer(wxOK | wxCANCEL));
    dialog->SetSizerAndFit(top);
    if (std::string(order) == "set by set")
      for (int i = 0; i < 3; ++i) weights[i]->MoveAfterInTabOrder(reps[i]);
    if (std::string(order) == "button after the fields") MoveInTabPathOnPurpose(*add, *weights[2]);
    dialog->Show();
    ASSERT_TRUE(PumpShown(dialog));
    const std::vector<wxWindow*> stops = WalkTabStops(dialog);
    EXPECT_NE(stops.end(), std::find(stops.begin(), stops.end(), rest)) << "the group's field is a stop";
    const std::vector<std::string> faults = FindTabOrderFaults(dialog);
    if (std::string(order) == "set by set") {
      // weights 1 -> reps 2 and weights 2 -> reps 3 go back up a row.
      EXPECT_EQ(2u, faults.size()) << JoinLayoutFaults(faults);
    } else {
      EXPECT_EQ("", JoinLayoutFaults(faults));
    }
    dialog->Destroy();
    PumpIdle();
  }
}

TEST_F(LayoutCheckTest, NamesEachRulesFaultAndOnlyIt) {
  for (const SFaultCase& c : kFaultCases) {
    for (const bool broken : {false, true}) {
      SCOPED_TRACE(std::string(c.rule) + (broken ? ", broken" : ", sound"));
      auto* frame = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(100, 80), wxSize(400, 200));
      auto* panel = new wxPanel(frame);
      frame->Show();
      ASSERT_TRUE(PumpShown(frame));
      c.build(*frame, *panel, broken);
      frame->Layout();
      panel->Refresh();
      PumpIdle();
      PumpUntilEntriesPlaced(frame);
      const std::vector<std::string> faults = FindLayoutFaults(frame);
      if (!broken) {
        EXPECT_TRUE(faults.empty()) << JoinLayoutFaults(faults);
      } else {
        EXPECT_EQ(1u, faults.size()) << JoinLayoutFaults(faults);
        if (!faults.empty()) {
          EXPECT_NE(std::string::npos, faults[0].find(c.named)) << faults[0];
        }
      }
      frame->Destroy();
      PumpIdle();
    }
  }
}

// A warning or critical of the toolkit while a window opens fails the case
// that opened it (the GUI programs' main sees to it), at either font.
TEST_F(LayoutCheckTest, AToolkitWarningOrCriticalFailsTheCase) {
  EXPECT_NONFATAL_FAILURE(g_log("Gtk", G_LOG_LEVEL_CRITICAL, "gtk_box_gadget_distribute: assertion 'size >= 0' failed"),
                          "toolkit critical of Gtk: gtk_box_gadget_distribute");
  EXPECT_NONFATAL_FAILURE(g_log("Gdk", G_LOG_LEVEL_WARNING, "a window of negative width"),
                          "toolkit warning of Gdk: a window of negative width");
}

}  // namespace

// The drawn tree's scroll bar: rows past its bottom show the bar in room of
// its own beside the rows, not as the toolkit's overlay indicator that
// shows only while the pointer moves over the tree.
#include "controls/DrawnTreeCtrl.h"
#include "controls/DrawnTexts.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/frame.h>

#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"

TEST(DrawnTreeCtrl, RowsPastTheBottomShowTheScrollBarBesideThem) {
  struct Case {
    const char* name;
    int rows;
    bool bar;
  };
  const Case cases[] = {{"rows that fit", 2, false}, {"rows past the bottom", 12, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Tree", wxPoint(0, 0), wxSize(300, 200));
    auto* tree = new CDrawnTreeCtrl(frame, wxID_ANY, wxPoint(0, 0), wxSize(240, 4 * 24));
    for (int i = 0; i < c.rows; ++i) tree->AppendItem(0, "Row " + std::to_string(i), -1, -1, i);
    frame->Show();
    ASSERT_TRUE(PumpShown(frame));
    PumpIdle();
    // The tree is a scrolled window around the area its rows are drawn in.
    auto* scrolled = static_cast<GtkWidget*>(tree->GetHandle());
    ASSERT_TRUE(GTK_IS_SCROLLED_WINDOW(scrolled));
    GtkWidget* rows = gtk_bin_get_child(GTK_BIN(scrolled));
    ASSERT_NE(nullptr, rows);
    const int whole = gtk_widget_get_allocated_width(scrolled);
    const int lines = gtk_widget_get_allocated_width(rows);
    EXPECT_EQ(c.bar, lines < whole) << lines << " of " << whole;
    frame->Destroy();
    PumpIdle();
  }
}

namespace {
class DrawnTreeCutText : public ZolmTest {};
}  // namespace

// A word past the tree's right edge ends in "..." and the pointer over it
// shows the text whole; a text that fits has no tooltip.
TEST_F(DrawnTreeCutText, ShowsACutTextWholeUnderThePointer) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Tree", wxPoint(0, 0), wxSize(300, 200));
  auto* tree = new CDrawnTreeCtrl(frame, wxID_ANY, wxPoint(0, 0), wxSize(240, 4 * 24));
  const std::string longText = "https://example.org/recipes/strawberry-yogurt-with-aspartame-150g";
  const CDrawnTreeCtrl::Item whole = tree->AppendItem(0, "Eggs", -1, -1, 0);
  const CDrawnTreeCtrl::Item cut = tree->AppendItem(0, longText, -1, -1, 1);
  frame->Show();
  ASSERT_TRUE(PumpShown(frame));
  PumpIdle();
  EXPECT_FALSE(tree->IsItemTextCut(whole));
  EXPECT_TRUE(tree->IsItemTextCut(cut));
  auto pointAt = [tree](CDrawnTreeCtrl::Item item) {
    const wxRect row = tree->GetItemRect(item);
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetEventObject(tree);
    motion.m_x = 60;
    motion.m_y = row.y + row.height / 2;
    tree->ProcessWindowEvent(motion);
  };
  // The layout check reads it drawn with "...", the pointer's tooltip its tip.
  bool tipped = false;
  for (const SDrawnText& text : GetDrawnTexts(tree))
    if (text.text == longText) tipped = text.ellipsis && text.tip == longText;
  EXPECT_TRUE(tipped);
  pointAt(cut);
  EXPECT_EQ(longText, tree->GetToolTipText().ToStdString());
  pointAt(whole);
  EXPECT_EQ(nullptr, tree->GetToolTip());
  frame->Destroy();
  PumpIdle();
}

// A text of several words wider than the tree wraps at its blanks, its row
// a line higher for each line more, and shows whole: no "...", no tooltip;
// the rows below it, the clicks on them and its own second line follow.
// Narrowed, the tree wraps it onto more lines; widened, onto one.
TEST_F(DrawnTreeCutText, WrapsALongTextOntoMoreLinesInsteadOfCuttingIt) {
  // The frame's one child, the tree fills it.
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Tree", wxPoint(0, 0), wxSize(320, 300));
  auto* tree = new CDrawnTreeCtrl(frame, wxID_ANY);
  const std::string longText = "KRAFT BREYERS LIGHT Nonfat Strawberry Yogurt (with Aspartame) - 150 g - 83 cal";
  const CDrawnTreeCtrl::Item wrapped = tree->AppendItem(0, longText, -1, -1, 0);
  const CDrawnTreeCtrl::Item next = tree->AppendItem(0, "Eggs", -1, -1, 1);
  frame->Show();
  ASSERT_TRUE(PumpShown(frame));
  PumpIdle();
  const int line = tree->GetItemHeight();
  const int twoLines = tree->GetItemRect(wrapped).height;
  EXPECT_GT(twoLines, line);
  EXPECT_FALSE(tree->IsItemTextCut(wrapped));
  EXPECT_EQ(twoLines, tree->GetItemRect(next).y);
  EXPECT_EQ(wrapped, tree->HitTest(wxPoint(60, twoLines - 2), nullptr));
  EXPECT_EQ(next, tree->HitTest(wxPoint(60, twoLines + 2), nullptr));
  EXPECT_EQ("", tree->GetTipAt(wxPoint(60, line / 2)));
  bool shownWhole = false;
  for (const SDrawnText& text : GetDrawnTexts(tree))
    if (text.text == longText) shownWhole = text.rect.width >= text.need.x && text.rect.height >= text.need.y;
  EXPECT_TRUE(shownWhole);

  frame->SetSize(wxSize(200, 300));
  PumpUntil([&] { return tree->GetItemRect(wrapped).height > twoLines; });
  EXPECT_GT(tree->GetItemRect(wrapped).height, twoLines);
  frame->SetSize(wxSize(900, 300));
  PumpUntil([&] { return tree->GetItemRect(wrapped).height == line; });
  EXPECT_EQ(line, tree->GetItemRect(wrapped).height);
  frame->Destroy();
  PumpIdle();
}

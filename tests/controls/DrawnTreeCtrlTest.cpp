// The drawn tree's scroll bar: rows past its bottom show the bar in room of
// its own beside the rows, not as the toolkit's overlay indicator that
// shows only while the pointer moves over the tree.
#include "controls/DrawnTreeCtrl.h"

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

// A text past the tree's right edge ends in "..." and the pointer over it
// shows it whole; a text that fits has no tooltip.
TEST_F(DrawnTreeCutText, ShowsACutTextWholeUnderThePointer) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Tree", wxPoint(0, 0), wxSize(300, 200));
  auto* tree = new CDrawnTreeCtrl(frame, wxID_ANY, wxPoint(0, 0), wxSize(240, 4 * 24));
  const std::string longText = "KRAFT BREYERS LIGHT Nonfat Strawberry Yogurt (with Aspartame) - 150 g - 83 cal";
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
  pointAt(cut);
  EXPECT_EQ(longText, tree->GetToolTipText().ToStdString());
  pointAt(whole);
  EXPECT_EQ(nullptr, tree->GetToolTip());
  frame->Destroy();
  PumpIdle();
}

#include "controls/ListCtrlEx.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "controls/ControlEvents.h"
#include "tests/controls/RenderControl.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"

namespace {

void SendMouse(wxWindow& window, wxEventType type, const wxPoint& point, bool ctrl = false) {
  wxMouseEvent event(type);
  event.SetPosition(point);
  event.m_controlDown = ctrl;
  event.SetEventObject(&window);
  window.GetEventHandler()->ProcessEvent(event);
}

// Whether any pixel of the rectangle has the colour.
bool HasColour(const wxImage& image, const wxRect& rect, COLORREF clr) {
  for (int y = rect.y; y < RectBottom(rect); ++y) {
    for (int x = rect.x; x < RectRight(rect); ++x) {
      if (Pixel(image, x, y) == clr) return true;
    }
  }
  return false;
}
// The first and last columns of the rectangle with a pixel other than
// `back` (the text's extent); {-1, -1} when there is none.
std::pair<int, int> InkColumns(const wxImage& image, const wxRect& rect, COLORREF back) {
  int first = -1, last = -1;
  for (int x = rect.x; x < RectRight(rect); ++x) {
    for (int y = rect.y; y < RectBottom(rect); ++y) {
      if (Pixel(image, x, y) != back) {
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  }
  return {first, last};
}

class ListCtrlExTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "List", wxPoint(0, 0), wxSize(800, 600));
    panel_ = new wxPanel(frame_);
    edit_ = new wxTextCtrl(panel_, wxID_ANY, "", wxPoint(600, 10));
    frame_->Show();
    PumpUntil([this] { return frame_->IsShownOnScreen(); });
    for (const auto& type : {EVT_ZOLM_LIST_ITEMCHANGED, EVT_ZOLM_LIST_ITEMSELECTED,
                             EVT_ZOLM_LIST_ITEMCHANGING, EVT_ZOLM_LIST_CLICK}) {
      panel_->Bind(type, [this](CListViewEvent& e) { codes_.push_back({e.GetCode(), e.iItem}); });
    }
    // An image whose pixels are all transparent: the fill under it shows.
    wxImage clear(16, 16);
    clear.SetRGB(wxRect(0, 0, 16, 16), 0, 128, 128);
    clear.SetMaskColour(0, 128, 128);
    images_.Add(wxBitmap(clear));
  }
  void TearDown() override {
    frame_->Destroy();
    PumpIdle();
    ZolmTest::TearDown();
  }

  // "Name" (left, 120), "Count" (right, 60), "Note" (centre, 80), 10 rows.
  CListCtrlEx* MakeList(long border = wxBORDER_SUNKEN, wxSize size = wxSize(400, 300)) {
    list_ = new CListCtrlEx(panel_, 1300, wxPoint(10, 10), size,
                            LVS_REPORT | LVS_OWNERDRAWFIXED, border);
    list_->InsertColumn(0, "Name", LVCFMT_LEFT, 120);
    list_->InsertColumn(1, "Count", LVCFMT_RIGHT, 60);
    list_->InsertColumn(2, "Note", LVCFMT_CENTER, 80);
    for (int i = 0; i < 10; ++i) {
      list_->InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, i, "Row " + std::to_string(i), 0, 0,
                        0, 100 + i);
      list_->SetItemText(i, 1, std::to_string(i * 10));
      list_->SetItemText(i, 2, "Note " + std::to_string(i));
    }
    PumpIdle();
    return list_;
  }
  void FocusOn(wxWindow* window) {
    ASSERT_TRUE(PumpUntil([window] {
      if (wxWindow::FindFocus() == window) return true;
      window->SetFocus();
      return false;
    }));
  }
  wxRect Row(int item) {
    wxRect rect;
    list_->GetItemRect(item, rect, LVIR_BOUNDS);
    return rect;
  }
  // A probe point in the Count column left of its right-aligned text.
  wxPoint Plain(int item) { return wxPoint(122, Row(item).y + 1); }

  wxImageList images_{16, 16};
  wxFrame* frame_ = nullptr;
  wxPanel* panel_ = nullptr;
  wxTextCtrl* edit_ = nullptr;
  CListCtrlEx* list_ = nullptr;
  std::vector<std::pair<int, int>> codes_;  // code, item
};

// --- Painting -------------------------------------------------------------------

TEST_F(ListCtrlExTest, RowsTakeTheirColours) {
  MakeList();
  FocusOn(edit_);
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const COLORREF alt = RGB(204, 204, 255);
  list_->m_clrAltRow = alt;
  list_->SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);

  // Unfocused, without LVS_SHOWSELALWAYS: every row in its own colour.
  wxImage image = Render(*list_);
  for (int row = 0; row < 6; ++row) {
    const wxPoint p = Plain(row);
    EXPECT_EQ(Pixel(image, p.x, p.y), row % 2 == 1 ? alt : window) << row;
  }
  EXPECT_TRUE(HasColour(image, Row(0), GetSysColor(COLOR_WINDOWTEXT)));

  // Unfocused with LVS_SHOWSELALWAYS.
  list_->ModifyListStyle(0, LVS_SHOWSELALWAYS);
  image = Render(*list_);
  EXPECT_EQ(Pixel(image, Plain(3).x, Plain(3).y), RGB(224, 224, 224));
  EXPECT_TRUE(HasColour(image, Row(3), GetSysColor(COLOR_WINDOWTEXT)));
  EXPECT_EQ(Pixel(image, Plain(1).x, Plain(1).y), alt);

  // Focused.
  FocusOn(list_);
  image = Render(*list_);
  EXPECT_EQ(Pixel(image, Plain(3).x, Row(3).y + Row(3).height / 2), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_TRUE(HasColour(image, Row(3), GetSysColor(COLOR_HIGHLIGHTTEXT)));
  EXPECT_EQ(Pixel(image, Plain(2).x, Plain(2).y), window);

  // Disabled: grey on the window colour, selected or not.
  list_->Enable(false);
  image = Render(*list_);
  for (int row = 0; row < 6; ++row) {
    const wxPoint p = Plain(row);
    EXPECT_EQ(Pixel(image, p.x, p.y), window) << row;
    EXPECT_TRUE(HasColour(image, Row(row), GetSysColor(COLOR_GRAYTEXT))) << row;
    EXPECT_FALSE(HasColour(image, Row(row), GetSysColor(COLOR_WINDOWTEXT))) << row;
  }
}

TEST_F(ListCtrlExTest, TheImageAreaKeepsTheRowsOwnColour) {
  MakeList();
  list_->m_clrAltRow = RGB(204, 204, 255);
  list_->SetImageList(&images_, LVSIL_SMALL);
  list_->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  FocusOn(list_);
  const wxImage image = Render(*list_);
  const int y = Row(1).y + 1;
  EXPECT_EQ(Pixel(image, 0, y), RGB(204, 204, 255));  // the image area
  EXPECT_EQ(Pixel(image, 15, y), RGB(204, 204, 255));
  EXPECT_NE(Pixel(image, 19, y + 2), GetSysColor(COLOR_HIGHLIGHT));  // the gap
  // The fill starts at image width + 4 (its first column may carry the
  // focus rectangle; the text starts at 24).
  EXPECT_EQ(Pixel(image, 23, Row(1).y + Row(1).height / 2), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(Pixel(image, 122, y + 2), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(ListCtrlExTest, TheSelectedRowOfTheFocusedListHasAFocusRectangle) {
  MakeList();
  list_->SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  FocusOn(list_);
  const wxImage image = Render(*list_);
  const wxRect row = Row(2);
  // The toolkit draws the frame along the row's top edge, a pixel or two
  // inside it; in the middle the fill is plain.
  auto marked = [&](const wxImage& picture, COLORREF fill) {
    int count = 0;
    for (int y = row.y; y < row.y + 3; ++y) {
      for (int x = 125; x < 160; ++x) count += Pixel(picture, x, y) != fill ? 1 : 0;
    }
    return count;
  };
  EXPECT_GT(marked(image, GetSysColor(COLOR_HIGHLIGHT)), 10);
  EXPECT_EQ(Pixel(image, 122, row.y + row.height / 2), GetSysColor(COLOR_HIGHLIGHT));
  // Not without the focus.
  FocusOn(edit_);
  list_->ModifyListStyle(0, LVS_SHOWSELALWAYS);
  EXPECT_EQ(marked(Render(*list_), RGB(224, 224, 224)), 0);
}

TEST_F(ListCtrlExTest, CellTextsStartWhereTheCellsSay) {
  MakeList();
  list_->SetItemText(0, 0, "IIII");
  list_->SetItemText(0, 1, "II");
  list_->SetItemText(0, 2, "II");
  const COLORREF back = GetSysColor(COLOR_WINDOW);
  const wxRect row = Row(0);
  auto ink = [&](const wxImage& image, int left, int right) {
    return InkColumns(image, RectLTRB(left, row.y, right, RectBottom(row)), back);
  };

  // Column 0: 6 pixels in (the glyph's own bearing may add a pixel or two).
  wxImage image = Render(*list_);
  auto [first, last] = ink(image, 0, 120);
  EXPECT_GE(first, 6);
  EXPECT_LE(first, 8);
  // Right-aligned against the cell's edge, no margin.
  std::tie(first, last) = ink(image, 120, 180);
  EXPECT_LE(last, 179);
  EXPECT_GE(last, 176);
  // Centred in the cell after its 6-pixel indent.
  std::tie(first, last) = ink(image, 180, 260);
  EXPECT_NEAR((first + last) / 2.0, (186 + 260) / 2.0, 2.0);

  // With an image list: 2 + image width + 6.
  list_->SetImageList(&images_, LVSIL_SMALL);
  image = Render(*list_);
  std::tie(first, last) = ink(image, 0, 120);
  EXPECT_GE(first, 24);
  EXPECT_LE(first, 26);
}

TEST_F(ListCtrlExTest, CellRectangles) {
  MakeList();
  const wxRect row = Row(3);
  struct Case {
    int item, column, area;
    bool ok;
    int left, right;
  };
  const Case cases[] = {
      {3, 0, LVIR_BOUNDS, true, 0, 120},  // ends at column 1's left edge
      {3, 1, LVIR_BOUNDS, true, 120, 180},
      {3, 0, LVIR_LABEL, true, 6, 114},
      {3, 1, LVIR_LABEL, true, 126, 174},
      {3, 2, LVIR_LABEL, true, 186, 254},
      {10, 0, LVIR_BOUNDS, false, 0, 0},
      {-1, 1, LVIR_BOUNDS, false, 0, 0},
      {3, 3, LVIR_BOUNDS, false, 0, 0},
  };
  for (const Case& c : cases) {
    wxRect rect;
    EXPECT_EQ(list_->GetCellRect(c.item, c.column, c.area, rect), c.ok ? TRUE : FALSE)
        << c.item << "," << c.column << "," << c.area;
    if (!c.ok) continue;
    EXPECT_EQ(rect.x, c.left) << c.column << "," << c.area;
    EXPECT_EQ(RectRight(rect), c.right) << c.column << "," << c.area;
    EXPECT_EQ(rect.y, row.y);
    EXPECT_EQ(rect.height, row.height);
  }
  // With a single column, column 0 keeps the whole row.
  list_->DeleteColumn(2);
  list_->DeleteColumn(1);
  wxRect rect;
  ASSERT_TRUE(list_->GetCellRect(3, 0, LVIR_BOUNDS, rect));
  EXPECT_EQ(RectRight(rect), 120);
}

// --- Selection news ---------------------------------------------------------------

TEST_F(ListCtrlExTest, ANewlySelectedRowIsNewsBeforeItsItemChangedEvent) {
  MakeList();
  wxRect cell;
  list_->GetSubItemRect(3, 1, LVIR_BOUNDS, cell);
  const wxPoint point(cell.x + 5, cell.y + 5);
  SendMouse(*list_, wxEVT_LEFT_DOWN, point);
  SendMouse(*list_, wxEVT_LEFT_UP, point);
  using Codes = std::vector<std::pair<int, int>>;
  EXPECT_EQ(codes_, (Codes{{LVN_ITEMCHANGING, 3}, {kNotifyItemSelected, 3},
                           {LVN_ITEMCHANGED, 3}, {NM_CLICK, 3}}));

  // Deselecting is no news.
  codes_.clear();
  SendMouse(*list_, wxEVT_LEFT_DOWN, point, true);
  SendMouse(*list_, wxEVT_LEFT_UP, point, true);
  EXPECT_EQ(codes_, (Codes{{LVN_ITEMCHANGING, 3}, {LVN_ITEMCHANGED, 3}, {NM_CLICK, 3}}));

  // A state change by program is news too; a focus change alone is not.
  codes_.clear();
  list_->SetItemState(5, LVIS_FOCUSED, LVIS_FOCUSED);
  list_->SetItemState(5, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(std::count(codes_.begin(), codes_.end(), std::make_pair(kNotifyItemSelected, 5)), 1);

  // Quiet when asked.
  list_->m_bNotifySelect = FALSE;
  codes_.clear();
  list_->SetItemState(6, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(codes_, (Codes{{LVN_ITEMCHANGING, 6}, {LVN_ITEMCHANGED, 6}}));
}

TEST_F(ListCtrlExTest, SelectSingleItemLeavesOneRowSelectedAndFocused) {
  MakeList();
  FocusOn(edit_);
  EXPECT_EQ(list_->SelectSingleItem(7), -1);
  for (int row : {2, 5}) list_->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(list_->SelectSingleItem(7), 2);
  EXPECT_EQ(list_->GetSelectedCount(), 1);
  EXPECT_EQ(list_->GetItemState(7, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(list_->GetNextItem(-1, LVNI_FOCUSED), 7);
  EXPECT_EQ(wxWindow::FindFocus(), edit_);  // the keyboard focus stays

  EXPECT_EQ(list_->SelectSingleItem(99), 7);
  EXPECT_EQ(list_->GetSelectedCount(), 0);
}

// --- Proportional columns -----------------------------------------------------------

class ProportionalColumnsTest : public ListCtrlExTest {
 protected:
  CListCtrlEx* MakeNarrowList(int width) {
    CListCtrlEx* list = MakeList(wxBORDER_NONE, wxSize(width, 200));
    list->DeleteAllItems();  // no scroll bar takes from the width
    list->DeleteColumn(2);
    list->SetColumnWidth(0, 100);
    list->SetColumnWidth(1, 50);
    EXPECT_TRUE(PumpUntil([list, width] { return list->GetClientSize().x == width; }));
    PumpIdle();
    return list;
  }
  static std::vector<int> Widths(CListCtrlEx* list) {
    return {list->GetColumnWidth(0), list->GetColumnWidth(1)};
  }
  // Resizes and waits until the list has seen its new client size.
  static void Resize(CListCtrlEx* list, wxSize size) {
    list->SetSize(size);
    EXPECT_TRUE(PumpUntil([&] { return list->GetClientSize() == size; }));
    PumpIdle();
  }
};

TEST_F(ProportionalColumnsTest, ColumnsKeepTheirShareOfTheWidth) {
  CListCtrlEx* list = MakeNarrowList(300);
  list->m_cxLastWidth = 300;
  list->m_bProportional = TRUE;
  Resize(list, wxSize(600, 200));
  EXPECT_EQ(Widths(list), (std::vector<int>{200, 100}));
  EXPECT_EQ(list->m_cxLastWidth, 600);

  Resize(list, wxSize(600, 260));  // the height alone
  EXPECT_EQ(Widths(list), (std::vector<int>{200, 100}));
  EXPECT_EQ(list->m_cxLastWidth, 600);

  Resize(list, wxSize(451, 260));  // 150.33 and 75.17, rounded
  EXPECT_EQ(Widths(list), (std::vector<int>{150, 75}));

  // A list without the flag keeps its widths, also right after.
  auto* plain = new CListCtrlEx(panel_, wxID_ANY, wxPoint(10, 300), wxSize(300, 100),
                                LVS_REPORT | LVS_OWNERDRAWFIXED, wxBORDER_NONE);
  plain->InsertColumn(0, "A", LVCFMT_LEFT, 100);
  plain->InsertColumn(1, "B", LVCFMT_LEFT, 50);
  PumpIdle();
  Resize(list, wxSize(300, 260));
  Resize(plain, wxSize(600, 100));
  EXPECT_EQ(Widths(plain), (std::vector<int>{100, 50}));
  EXPECT_EQ(Widths(list), (std::vector<int>{100, 50}));
}

TEST_F(ProportionalColumnsTest, WithoutALastWidthTheFirstWidthIsOnlyRecorded) {
  CListCtrlEx* list = MakeNarrowList(300);
  list->m_bProportional = TRUE;  // m_cxLastWidth left at 0
  Resize(list, wxSize(500, 200));
  EXPECT_EQ(Widths(list), (std::vector<int>{100, 50}));
  EXPECT_EQ(list->m_cxLastWidth, 500);
  Resize(list, wxSize(1000, 200));
  EXPECT_EQ(Widths(list), (std::vector<int>{200, 100}));
}

// A list shrunk to no width at all (a dialog made as small as it goes) has
// no proportions to scale by: its columns must come back when it grows.
TEST_F(ProportionalColumnsTest, AListShrunkToNoWidthKeepsItsColumns) {
  CListCtrlEx* list = MakeNarrowList(300);
  list->m_cxLastWidth = 300;
  list->m_bProportional = TRUE;
  list->SetSize(wxSize(0, 200));  // the columns' scroll bar then takes some height
  EXPECT_TRUE(PumpUntil([list] { return list->GetClientSize().x == 0; }));
  PumpIdle();
  EXPECT_EQ(Widths(list), (std::vector<int>{100, 50}));
  EXPECT_EQ(list->m_cxLastWidth, 300);
  Resize(list, wxSize(600, 200));
  EXPECT_EQ(Widths(list), (std::vector<int>{200, 100}));
}

}  // namespace

#include "controls/ReportList.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "controls/ControlEvents.h"
#include "controls/ListViewHelpers.h"
#include "controls/ReportListExtents.h"
#include "controls/ScrollbarRoom.h"
#include "tests/controls/RenderControl.h"
#include "tests/support/GuiPump.h"
#include "tests/support/StderrCapture.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TestInput.h"

namespace {

enum Modifier { kNone = 0, kCtrl = 1, kShift = 2 };

void SendMouse(wxWindow& window, wxEventType type, const wxPoint& point, int modifiers = kNone) {
  wxMouseEvent event(type);
  event.SetPosition(point);
  event.m_controlDown = (modifiers & kCtrl) != 0;
  event.m_shiftDown = (modifiers & kShift) != 0;
  event.SetEventObject(&window);
  event.SetId(window.GetId());
  window.GetEventHandler()->ProcessEvent(event);
}
void SendKey(wxWindow& window, int keyCode, int modifiers = kNone) {
  wxKeyEvent event(wxEVT_KEY_DOWN);
  event.m_keyCode = keyCode;
  event.m_controlDown = (modifiers & kCtrl) != 0;
  event.m_shiftDown = (modifiers & kShift) != 0;
  event.SetEventObject(&window);
  event.SetId(window.GetId());
  window.GetEventHandler()->ProcessEvent(event);
}
void SendWheel(wxWindow& window, int rotation, wxMouseWheelAxis axis = wxMOUSE_WHEEL_VERTICAL) {
  wxMouseEvent event(wxEVT_MOUSEWHEEL);
  event.m_wheelRotation = rotation;
  event.m_wheelDelta = 120;
  event.m_linesPerAction = 3;
  event.m_wheelAxis = axis;
  event.SetEventObject(&window);
  window.GetEventHandler()->ProcessEvent(event);
}
void SendScroll(wxWindow& window, wxEventType type, int orientation, int position = 0) {
  wxScrollWinEvent event(type, position, orientation);
  event.SetEventObject(&window);
  window.GetEventHandler()->ProcessEvent(event);
}

struct Notice {
  int code;
  int item;
  int column;
  UINT oldState;
  UINT newState;
  wxPoint point;
};

// A list that counts the rows its painter is asked for.
class CCountingList : public CReportList {
 public:
  using CReportList::CReportList;
  int painted = 0;
  int paints = 0;      // rounds of painting (the rows come top down in each)
  int mostInOne = 0;   // rows of the largest round
  int scrolls = 0;     // calls of the hook before a scroll
  void ResetCounts() {
    painted = paints = mostInOne = run_ = 0;
    last_ = -1;
  }

 protected:
  void OnBeforeScroll() override { ++scrolls; }
  void DrawItem(DRAWITEMSTRUCT* dis) override {
    if (dis->itemID <= last_) {
      ++paints;
      run_ = 0;
    }
    last_ = dis->itemID;
    mostInOne = std::max(mostInOne, ++run_);
    ++painted;
    CReportList::DrawItem(dis);
  }

 private:
  int last_ = -1;
  int run_ = 0;
};

class ReportListTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "List", wxPoint(0, 0), wxSize(640, 480));
    panel_ = new wxPanel(frame_);
    frame_->Show();
    PumpUntil([this] { return frame_->IsShownOnScreen(); });
    panel_->Bind(EVT_ZOLM_LIST_ITEMCHANGING, [this](CListViewEvent& e) {
      Record(e);
      if (e.iItem == vetoItem_) e.Veto();
    });
    for (const auto& type : {EVT_ZOLM_LIST_ITEMCHANGED, EVT_ZOLM_LIST_CLICK,
                             EVT_ZOLM_LIST_DBLCLK, EVT_ZOLM_LIST_RCLICK,
                             EVT_ZOLM_LIST_HEADER_CLICK, EVT_ZOLM_LIST_KEYDOWN}) {
      panel_->Bind(type, [this](CListViewEvent& e) { Record(e); });
    }
  }
  void TearDown() override {
    frame_->Destroy();
    PumpIdle();
    ZolmTest::TearDown();
  }
  void Record(const CListViewEvent& e) {
    notices_.push_back({e.GetCode(), e.iItem, e.iSubItem, e.uOldState, e.uNewState, e.ptAction});
  }

  // "Name" (left, 120), "Count" (right, 60), "Note" (centre, 80) and rows
  // items: "Row i", i * 10, "Note i"; item data 1000 + i, image i % 3.
  CCountingList* MakeList(int rows, DWORD listStyle = LVS_REPORT, wxSize size = wxSize(400, 300)) {
    list_ = new CCountingList(panel_, 1200, wxPoint(10, 10), size, listStyle);
    list_->InsertColumn(0, "Name", LVCFMT_LEFT, 120);
    list_->InsertColumn(1, "Count", LVCFMT_RIGHT, 60);
    list_->InsertColumn(2, "Note", LVCFMT_CENTER, 80);
    for (int i = 0; i < rows; ++i) {
      list_->InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, i, "Row " + std::to_string(i), 0, 0,
                        i % 3, 1000 + i);
      list_->SetItemText(i, 1, std::to_string(i * 10));
      list_->SetItemText(i, 2, "Note " + std::to_string(i));
    }
    PumpIdle();
    return list_;
  }
  // The middle of a cell.
  wxPoint CellPoint(int item, int column) {
    wxRect rect;
    EXPECT_TRUE(list_->GetSubItemRect(item, column, column == 0 ? LVIR_LABEL : LVIR_BOUNDS, rect));
    return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
  }
  void Click(int item, int modifiers = kNone) {
    const wxPoint point = CellPoint(item, 1);
    SendMouse(*list_, wxEVT_LEFT_DOWN, point, modifiers);
    SendMouse(*list_, wxEVT_LEFT_UP, point, modifiers);
  }
  std::vector<int> Selected() {
    std::vector<int> rows;
    for (int i = list_->GetNextItem(-1, LVNI_SELECTED); i >= 0;
         i = list_->GetNextItem(i, LVNI_SELECTED)) {
      rows.push_back(i);
    }
    return rows;
  }
  int Focused() { return list_->GetNextItem(-1, LVNI_FOCUSED); }
  std::vector<Notice> Changes(int code) {
    std::vector<Notice> out;
    for (const Notice& n : notices_) {
      if (n.code == code) out.push_back(n);
    }
    return out;
  }

  // Image lists belong to the owner and outlive the list.
  wxImageList images_{16, 16};
  wxImageList tall_{32, 34};
  wxFrame* frame_ = nullptr;
  wxPanel* panel_ = nullptr;
  CCountingList* list_ = nullptr;
  std::vector<Notice> notices_;
  int vetoItem_ = -2;
};

using Rows = std::vector<int>;

// --- Items and their records ----------------------------------------------------

TEST_F(ReportListTest, ItemsReadBackAsSet) {
  MakeList(50);
  ASSERT_EQ(list_->GetItemCount(), 50);
  EXPECT_EQ(list_->GetColumnCount(), 3);
  EXPECT_EQ(list_->GetColumnWidth(1), 60);
  EXPECT_EQ(list_->GetColumnFormat(1), LVCFMT_RIGHT);
  EXPECT_EQ(list_->GetColumnFormat(2), LVCFMT_CENTER);
  EXPECT_EQ(list_->GetItemText(7, 0), "Row 7");
  EXPECT_EQ(list_->GetItemText(7, 1), "70");
  EXPECT_EQ(list_->GetItemText(7, 2), "Note 7");
  EXPECT_EQ(list_->GetItemData(7), 1007);
  EXPECT_EQ(list_->GetItemImage(7), 1);

  EXPECT_TRUE(list_->SetItemState(7, LVIS_SELECTED, LVIS_SELECTED));
  EXPECT_EQ(list_->GetItemState(7, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED);
  EXPECT_EQ(list_->GetSelectedCount(), 1);

  LVITEM item;
  item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
  item.iItem = 7;
  item.iSubItem = 2;
  item.stateMask = LVIS_SELECTED;
  ASSERT_TRUE(list_->GetItem(item));
  EXPECT_EQ(item.pszText, "Note 7");
  EXPECT_EQ(item.iImage, 1);
  EXPECT_EQ(item.lParam, 1007);
  EXPECT_EQ(item.state, LVIS_SELECTED);

  // Written whole, and the text of another column.
  item.iSubItem = 1;
  item.pszText = "77";
  item.iImage = 2;
  item.lParam = 77;
  item.state = 0;
  ASSERT_TRUE(list_->SetItem(item));
  EXPECT_EQ(list_->GetItemText(7, 1), "77");
  EXPECT_EQ(list_->GetItemText(7, 0), "Row 7");
  EXPECT_EQ(list_->GetItemImage(7), 2);
  EXPECT_EQ(list_->GetItemData(7), 77);
  EXPECT_EQ(list_->GetSelectedCount(), 0);

  // Out of range reads and writes fail quietly.
  EXPECT_EQ(list_->GetItemText(50, 0), "");
  EXPECT_FALSE(list_->SetItemText(50, 0, "x"));
  EXPECT_FALSE(list_->SetItemText(0, 3, "x"));
  EXPECT_FALSE(list_->DeleteItem(-1));
  item.iItem = 50;
  EXPECT_FALSE(list_->GetItem(item));

  EXPECT_TRUE(list_->DeleteItem(0));
  EXPECT_EQ(list_->GetItemText(0, 0), "Row 1");
  EXPECT_EQ(list_->InsertItem(99, "Last"), 49);  // clamped to the end
  EXPECT_TRUE(list_->DeleteAllItems());
  EXPECT_EQ(list_->GetItemCount(), 0);
}

TEST_F(ReportListTest, AnItemRecordCarriesTextImageAndDataButNoState) {
  MakeList(2, LVS_REPORT);
  list_->SetExtendedStyle(LVS_EX_CHECKBOXES);
  // 70 characters, two bytes each: a cut counts characters.
  std::string longText;
  for (int i = 0; i < 70; ++i) longText += "\xC3\xA4";
  list_->SetItemText(1, 0, longText);
  list_->SetCheck(1, true);
  list_->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);

  LVITEMEX record;
  record.iItem = 1;
  ASSERT_TRUE(list_->GetItem(record));
  EXPECT_EQ(record.pszText, longText.substr(0, 63 * 2));
  EXPECT_EQ(record.iImage, 1);
  EXPECT_EQ(record.lParam, 1001);
  EXPECT_EQ(record.state, 0u);

  // Moved as the recently-used lists move items: the state stays behind.
  list_->DeleteItem(1);
  record.iItem = 0;
  ASSERT_EQ(list_->InsertItem(record), 0);
  EXPECT_EQ(list_->GetItemData(0), 1001);
  EXPECT_FALSE(list_->GetCheck(0));
  EXPECT_EQ(list_->GetItemState(0, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));
  EXPECT_EQ(list_->GetSelectedCount(), 0);
}

// --- Geometry -------------------------------------------------------------------

TEST_F(ReportListTest, CellRectanglesAndHitTests) {
  MakeList(50);
  list_->SetImageList(&images_, LVSIL_SMALL);
  const int top = list_->GetHeaderHeight() + 3 * list_->GetRowHeight();
  const int height = list_->GetRowHeight();
  EXPECT_GT(list_->GetHeaderHeight(), 0);

  wxRect rect;
  ASSERT_TRUE(list_->GetSubItemRect(3, 0, LVIR_BOUNDS, rect));
  EXPECT_EQ(rect, wxRect(0, top, 260, height));  // the whole row
  ASSERT_TRUE(list_->GetItemRect(3, rect, LVIR_BOUNDS));
  EXPECT_EQ(rect, wxRect(0, top, 260, height));
  ASSERT_TRUE(list_->GetSubItemRect(3, 1, LVIR_BOUNDS, rect));
  EXPECT_EQ(rect, wxRect(120, top, 60, height));  // x 120-179
  ASSERT_TRUE(list_->GetSubItemRect(3, 0, LVIR_ICON, rect));
  EXPECT_EQ(rect, wxRect(0, top, 16, height));
  ASSERT_TRUE(list_->GetSubItemRect(3, 0, LVIR_LABEL, rect));
  EXPECT_EQ(rect, wxRect(16, top, 104, height));  // from the image to the column's end
  EXPECT_FALSE(list_->GetSubItemRect(3, 3, LVIR_BOUNDS, rect));
  EXPECT_FALSE(list_->GetSubItemRect(50, 0, LVIR_BOUNDS, rect));

  struct Case {
    wxPoint point;
    int item;
    int column;
    UINT flags;
  };
  const Case cases[] = {
      {{200, top + 1}, 3, 2, LVHT_ONITEMLABEL},
      {{5, top + height - 1}, 3, 0, LVHT_ONITEMICON},
      {{30, top}, 3, 0, LVHT_ONITEMLABEL},
      {{150, top - 1}, 2, 1, LVHT_ONITEMLABEL},
      {{300, top}, -1, -1, LVHT_NOWHERE},  // right of the columns
      {{50, 2}, -1, -1, LVHT_NOWHERE},     // on the header
  };
  for (const Case& c : cases) {
    LVHITTESTINFO info;
    info.pt = c.point;
    EXPECT_EQ(list_->SubItemHitTest(info), c.item) << c.point.x << "," << c.point.y;
    EXPECT_EQ(info.iItem, c.item);
    if (c.item >= 0) {
      EXPECT_EQ(info.iSubItem, c.column);
    }
    EXPECT_EQ(info.flags, c.flags);
  }

  // Rows as high as the images when they are higher than the text.
  list_->SetImageList(&tall_, LVSIL_SMALL);
  EXPECT_EQ(list_->GetRowHeight(), 34);
  ASSERT_TRUE(list_->GetSubItemRect(1, 2, LVIR_BOUNDS, rect));
  EXPECT_EQ(rect, wxRect(180, list_->GetHeaderHeight() + 34, 80, 34));
  list_->SetImageList(nullptr, LVSIL_SMALL);
  EXPECT_EQ(list_->GetRowHeight(), list_->GetCharHeight());
}

TEST_F(ReportListTest, APointBelowTheLastRowIsNoItem) {
  MakeList(3);
  const int below = list_->GetHeaderHeight() + 3 * list_->GetRowHeight() + 2;
  UINT flags = 0;
  EXPECT_EQ(list_->HitTest(wxPoint(20, below), &flags), -1);
  EXPECT_EQ(flags, LVHT_NOWHERE);
  EXPECT_EQ(list_->HitTest(wxPoint(20, below - 3), &flags), 2);
}

TEST_F(ReportListTest, TheStateIconIsTheFirstSixteenPixelsWithCheckBoxes) {
  MakeList(5);
  list_->SetImageList(&images_, LVSIL_SMALL);
  list_->SetExtendedStyle(LVS_EX_CHECKBOXES);
  const int y = list_->GetHeaderHeight() + list_->GetRowHeight() / 2;
  UINT flags = 0;
  EXPECT_EQ(list_->HitTest(wxPoint(0, y), &flags), 0);
  EXPECT_EQ(flags, LVHT_ONITEMSTATEICON);
  EXPECT_EQ(list_->HitTest(wxPoint(15, y), &flags), 0);
  EXPECT_EQ(flags, LVHT_ONITEMSTATEICON);
  EXPECT_EQ(list_->HitTest(wxPoint(16, y), &flags), 0);
  EXPECT_EQ(flags, LVHT_ONITEMICON);
  EXPECT_EQ(list_->HitTest(wxPoint(32, y), &flags), 0);
  EXPECT_EQ(flags, LVHT_ONITEMLABEL);
  wxRect label;
  list_->GetSubItemRect(0, 0, LVIR_LABEL, label);
  EXPECT_EQ(label.x, 32);
}

// --- Selection by mouse and keys -------------------------------------------------

TEST_F(ReportListTest, ClicksSelectAsTheModifiersSay) {
  MakeList(10);
  Click(2);
  EXPECT_EQ(Selected(), Rows({2}));
  EXPECT_EQ(Focused(), 2);
  Click(5, kCtrl);
  EXPECT_EQ(Selected(), Rows({2, 5}));
  EXPECT_EQ(Focused(), 5);
  Click(2, kCtrl);
  EXPECT_EQ(Selected(), Rows({5}));
  Click(8, kShift);  // from the last Ctrl+click, which set the anchor
  EXPECT_EQ(Selected(), Rows({2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(Focused(), 8);
  Click(5);
  Click(3, kShift);
  EXPECT_EQ(Selected(), Rows({3, 4, 5}));
  Click(7, kShift | kCtrl);  // adds the range to what is selected
  EXPECT_EQ(Selected(), Rows({3, 4, 5, 6, 7}));
  Click(9);
  EXPECT_EQ(Selected(), Rows({9}));
  EXPECT_EQ(list_->GetItemState(3, LVIS_FOCUSED), 0u);

  // A click below the rows clears the selection.
  SendMouse(*list_, wxEVT_LEFT_DOWN, wxPoint(20, 290));
  SendMouse(*list_, wxEVT_LEFT_UP, wxPoint(20, 290));
  EXPECT_TRUE(Selected().empty());

  // The click itself goes to the owner with the item, column and point.
  const std::vector<Notice> clicks = Changes(NM_CLICK);
  ASSERT_EQ(clicks.size(), 9u);
  EXPECT_EQ(clicks[0].item, 2);
  EXPECT_EQ(clicks[0].column, 1);
  EXPECT_EQ(clicks[0].point, CellPoint(2, 1));
  EXPECT_EQ(clicks.back().item, -1);
}

TEST_F(ReportListTest, ASingleSelectionListKeepsOneRow) {
  MakeList(20, LVS_REPORT | LVS_SINGLESEL);
  Click(2);
  Click(5, kCtrl);
  EXPECT_EQ(Selected(), Rows({5}));
  Click(8, kShift);
  EXPECT_EQ(Selected(), Rows({8}));
  list_->SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(Selected(), Rows({3}));
  SendKey(*list_, WXK_DOWN, kShift);
  EXPECT_EQ(Selected(), Rows({9}));
}

TEST_F(ReportListTest, KeysMoveTheFocusedRowAndTheSelection) {
  MakeList(50);
  const int perPage = list_->GetCountPerPage();
  ASSERT_GT(perPage, 3);
  ASSERT_LT(perPage, 49);
  Click(0);
  struct Step {
    int key;
    int modifiers;
    int focused;
    Rows selected;
  };
  const Step steps[] = {
      {WXK_DOWN, kNone, 1, {1}},
      {WXK_DOWN, kNone, 2, {2}},
      {WXK_UP, kNone, 1, {1}},
      {WXK_DOWN, kShift, 2, {1, 2}},
      {WXK_DOWN, kShift, 3, {1, 2, 3}},
      {WXK_UP, kShift, 2, {1, 2}},
      {WXK_END, kNone, 49, {49}},
      {WXK_HOME, kNone, 0, {0}},
      {WXK_PAGEDOWN, kNone, perPage - 1, {perPage - 1}},  // to the page's last row first
      {WXK_PAGEDOWN, kNone, 2 * perPage - 2, {2 * perPage - 2}},
      {WXK_PAGEUP, kNone, perPage - 1, {perPage - 1}},  // to the page's top row first
      {WXK_UP, kNone, perPage - 2, {perPage - 2}},
      {WXK_HOME, kNone, 0, {0}},
      {WXK_UP, kNone, 0, {0}},
  };
  for (const Step& step : steps) {
    SendKey(*list_, step.key, step.modifiers);
    EXPECT_EQ(Focused(), step.focused) << step.key;
    EXPECT_EQ(Selected(), step.selected) << step.key;
    // The focused row is always in view.
    EXPECT_GE(step.focused, list_->GetTopIndex());
    EXPECT_LT(step.focused, list_->GetTopIndex() + perPage);
  }
  // Every key went to the owner first.
  EXPECT_EQ(Changes(LVN_KEYDOWN).size(), std::size(steps));
}

TEST_F(ReportListTest, EveryStateChangeSendsChangingThenChangedAndAVetoKeepsTheState) {
  MakeList(10);
  Click(4);
  notices_.clear();
  Click(6);  // row 4 loses selection and focus, row 6 gains both
  ASSERT_EQ(notices_.size(), 5u);
  EXPECT_EQ(notices_[0].code, LVN_ITEMCHANGING);
  EXPECT_EQ(notices_[0].item, 4);
  EXPECT_EQ(notices_[0].oldState, LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(notices_[0].newState, 0u);
  EXPECT_EQ(notices_[1].code, LVN_ITEMCHANGED);
  EXPECT_EQ(notices_[1].item, 4);
  EXPECT_EQ(notices_[1].newState, 0u);
  EXPECT_EQ(notices_[2].code, LVN_ITEMCHANGING);
  EXPECT_EQ(notices_[2].item, 6);
  EXPECT_EQ(notices_[2].oldState, 0u);
  EXPECT_EQ(notices_[2].newState, LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(notices_[3].code, LVN_ITEMCHANGED);
  EXPECT_EQ(notices_[4].code, NM_CLICK);

  // By program, the same pair.
  notices_.clear();
  list_->SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  ASSERT_EQ(notices_.size(), 2u);
  EXPECT_EQ(notices_[0].code, LVN_ITEMCHANGING);
  EXPECT_EQ(notices_[1].code, LVN_ITEMCHANGED);
  EXPECT_EQ(notices_[1].oldState, 0u);
  EXPECT_EQ(notices_[1].newState, LVIS_SELECTED);

  // No change, no events.
  notices_.clear();
  list_->SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_TRUE(notices_.empty());

  // A veto keeps the row as it was, by program and by mouse.
  vetoItem_ = 8;
  notices_.clear();
  EXPECT_FALSE(list_->SetItemState(8, LVIS_SELECTED, LVIS_SELECTED));
  EXPECT_EQ(list_->GetItemState(8, LVIS_SELECTED), 0u);
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0].code, LVN_ITEMCHANGING);
  Click(8);
  EXPECT_EQ(list_->GetItemState(8, LVIS_SELECTED | LVIS_FOCUSED), 0u);
  EXPECT_TRUE(Changes(LVN_ITEMCHANGED).size() >= 2u);  // rows 2 and 6 let go
  for (const Notice& n : Changes(LVN_ITEMCHANGED)) EXPECT_NE(n.item, 8);
}

TEST_F(ReportListTest, SpaceTogglesTheFocusedRowsCheck) {
  MakeList(5);
  list_->SetExtendedStyle(LVS_EX_CHECKBOXES);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(list_->GetItemState(i, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));
  }
  Click(3);
  notices_.clear();
  SendKey(*list_, WXK_SPACE);
  EXPECT_EQ(list_->GetItemState(3, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));
  EXPECT_TRUE(list_->GetCheck(3));
  const std::vector<Notice> changed = Changes(LVN_ITEMCHANGED);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].item, 3);
  EXPECT_EQ(changed[0].oldState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(1));
  EXPECT_EQ(changed[0].newState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(2));
  SendKey(*list_, WXK_SPACE);
  EXPECT_FALSE(list_->GetCheck(3));

  // By program.
  EXPECT_TRUE(list_->SetCheck(1, true));
  EXPECT_TRUE(list_->GetCheck(1));
  EXPECT_TRUE(list_->SetCheck(1, false));
  EXPECT_FALSE(list_->GetCheck(1));
  // The selection stays as it was.
  EXPECT_EQ(Selected(), Rows({3}));
}

TEST_F(ReportListTest, EnsureVisibleShowsTheWholeRow) {
  MakeList(50);
  const int perPage = list_->GetCountPerPage();
  const wxRect area = list_->GetRowAreaRect();
  ASSERT_NE(area.height % list_->GetRowHeight(), 0) << "the case wants a partly shown row";
  EXPECT_TRUE(list_->EnsureVisible(30, false));
  EXPECT_EQ(list_->GetTopIndex(), 30 - perPage + 1);
  wxRect rect;
  list_->GetItemRect(30, rect, LVIR_BOUNDS);
  EXPECT_LE(RectBottom(rect), RectBottom(area));
  EXPECT_GT(RectBottom(rect) + list_->GetRowHeight(), RectBottom(area));
  EXPECT_TRUE(list_->EnsureVisible(10, false));
  EXPECT_EQ(list_->GetTopIndex(), 10);
  EXPECT_TRUE(list_->EnsureVisible(10 + perPage, true));  // partly shown is enough
  EXPECT_EQ(list_->GetTopIndex(), 10);
  EXPECT_TRUE(list_->EnsureVisible(49, false));
  EXPECT_EQ(list_->GetTopIndex(), 50 - perPage);
  EXPECT_FALSE(list_->EnsureVisible(50, false));
}

int CompareDescending(LPARAM a, LPARAM b, LPARAM sign) {
  return static_cast<int>((a < b ? -1 : a > b ? 1 : 0) * sign);
}
int CompareByTens(LPARAM a, LPARAM b, LPARAM) {
  return static_cast<int>(a / 10 - b / 10);
}

TEST_F(ReportListTest, SortingKeepsEveryRowTogether) {
  MakeList(6);
  list_->SetExtendedStyle(LVS_EX_CHECKBOXES);
  list_->SetCheck(1, true);
  list_->SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ASSERT_TRUE(list_->SortItems(CompareDescending, -1));
  for (int i = 0; i < 6; ++i) {
    const int was = 5 - i;
    EXPECT_EQ(list_->GetItemData(i), 1000 + was);
    EXPECT_EQ(list_->GetItemText(i, 0), "Row " + std::to_string(was));
    EXPECT_EQ(list_->GetItemText(i, 1), std::to_string(was * 10));
    EXPECT_EQ(list_->GetItemImage(i), was % 3);
    EXPECT_EQ(list_->GetCheck(i), was == 1);
  }
  EXPECT_EQ(Selected(), Rows({3}));
  EXPECT_EQ(Focused(), 3);

  // Stable: equal keys keep their order.
  for (int i = 0; i < 6; ++i) list_->SetItemData(i, (i % 2) * 10 + i);  // 0,11,2,13,4,15
  ASSERT_TRUE(list_->SortItems(CompareByTens, 0));
  std::vector<LPARAM> data;
  for (int i = 0; i < 6; ++i) data.push_back(list_->GetItemData(i));
  EXPECT_EQ(data, (std::vector<LPARAM>{0, 2, 4, 11, 13, 15}));
}

// Weights in tenths of a kilogram, compared as "the difference cut to a
// whole kilogram": 70.0 = 70.6 and 70.6 = 71.2 but 70.0 < 71.2, which is no
// ordering. lParamSort is 1 ascending, -1 descending.
int CompareWholeKilograms(LPARAM a, LPARAM b, LPARAM sign) {
  return static_cast<int>((a - b) / 10 * sign);
}

TEST_F(ReportListTest, SortingWithAComparisonThatIsNoOrderingKeepsEveryRow) {
  MakeList(0);
  constexpr int kRows = 1000;
  // Weights 0.3 kg apart, in a scrambled order.
  std::vector<LPARAM> weights;
  for (int i = 0; i < kRows; ++i) weights.push_back(700 + ((i * 389) % kRows) * 3);
  for (int i = 0; i < kRows; ++i) {
    list_->InsertItem(LVIF_TEXT | LVIF_PARAM, i, std::to_string(weights[i]), 0, 0, 0, weights[i]);
  }
  for (const LPARAM sign : {LPARAM{1}, LPARAM{-1}, LPARAM{1}}) {
    SCOPED_TRACE(sign);
    ASSERT_TRUE(list_->SortItems(CompareWholeKilograms, sign));
    ASSERT_EQ(kRows, list_->GetItemCount());
    std::vector<LPARAM> after;
    for (int i = 0; i < kRows; ++i) {
      after.push_back(list_->GetItemData(i));
      EXPECT_EQ(std::to_string(after.back()), list_->GetItemText(i, 0));
    }
    std::vector<LPARAM> expected = weights;
    std::sort(expected.begin(), expected.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(expected, after);
  }
  // Rows far apart still come in the asked order.
  EXPECT_LT(list_->GetItemData(0), list_->GetItemData(kRows - 1));
}

// --- Header -----------------------------------------------------------------------

TEST_F(ReportListTest, SortArrowsBelongToOneColumnEach) {
  MakeList(3);
  SetHeaderSortArrow(*list_, true, 2);
  EXPECT_EQ(list_->GetHeaderItemFormat(2), HDF_CENTER | HDF_SORTUP);
  EXPECT_EQ(list_->GetHeaderItemFormat(0), HDF_LEFT);
  EXPECT_EQ(list_->GetHeaderItemFormat(1), HDF_RIGHT);
  const wxHeaderColumn& up = list_->GetHeaderColumn(2);
  EXPECT_TRUE(up.IsSortKey());
  EXPECT_TRUE(up.IsSortOrderAscending());
  EXPECT_FALSE(list_->GetHeaderColumn(1).IsSortKey());

  SetHeaderSortArrow(*list_, false, 2);
  EXPECT_EQ(list_->GetHeaderItemFormat(2), HDF_CENTER | HDF_SORTDOWN);
  EXPECT_FALSE(list_->GetHeaderColumn(2).IsSortOrderAscending());

  SetHeaderSortArrow(*list_, true, 0);
  ClearHeaderSortArrow(*list_, 2);
  EXPECT_EQ(list_->GetHeaderItemFormat(2), HDF_CENTER);
  EXPECT_FALSE(list_->GetHeaderColumn(2).IsSortKey());
  EXPECT_EQ(list_->GetHeaderItemFormat(0), HDF_LEFT | HDF_SORTUP);  // left as it was
  ClearHeaderSortArrow(*list_, 7);  // no such column: nothing happens
}

TEST_F(ReportListTest, ClearListSelectionDeselectsEveryRowWithItsEvent) {
  MakeList(10);
  for (int row : {1, 4, 7}) list_->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  notices_.clear();
  ClearListSelection(*list_);
  EXPECT_TRUE(Selected().empty());
  const std::vector<Notice> changed = Changes(LVN_ITEMCHANGED);
  ASSERT_EQ(changed.size(), 3u);
  EXPECT_EQ(changed[0].item, 1);
  EXPECT_EQ(changed[1].item, 4);
  EXPECT_EQ(changed[2].item, 7);
}

TEST_F(ReportListTest, ColumnsHoldAValueAndTheHeaderCanBeHidden) {
  MakeList(3);
  EXPECT_TRUE(list_->SetHeaderItemParam(1, 4711));
  EXPECT_EQ(list_->GetHeaderItemParam(1), 4711);
  EXPECT_EQ(list_->GetHeaderItemParam(5), 0);
  EXPECT_FALSE(list_->SetHeaderItemParam(5, 1));
  EXPECT_EQ(list_->InsertColumn(1, "Middle", LVCFMT_LEFT, 40), 1);
  EXPECT_EQ(list_->GetHeaderItemParam(2), 4711);  // moved with its column
  EXPECT_EQ(list_->GetItemText(0, 2), "0");
  EXPECT_EQ(list_->GetItemText(0, 1), "");
  EXPECT_TRUE(list_->DeleteColumn(1));
  EXPECT_EQ(list_->GetItemText(0, 1), "0");

  list_->ModifyListStyle(0, LVS_NOCOLUMNHEADER);
  EXPECT_EQ(list_->GetHeaderHeight(), 0);
  EXPECT_FALSE(list_->GetHeaderCtrl()->IsShown());
  wxRect rect;
  list_->GetItemRect(0, rect, LVIR_BOUNDS);
  EXPECT_EQ(rect.y, 0);
}

// A list narrower than its columns (a summary pane's before it is sized)
// changes the titles, widths and formats of columns that start past its
// right edge without asking the toolkit to repaint an area of negative size.
TEST_F(ReportListTest, ColumnsPastTheRightEdgeChangeWithoutANegativeRepaint) {
  for (const wxSize size : {wxSize(0, 0), wxSize(100, 80)}) {
    MakeList(2, LVS_REPORT, size);
    CStderrCapture errors;
    for (int column = 1; column < 3; ++column) {
      EXPECT_TRUE(list_->SetColumnText(column, "Renamed"));
      EXPECT_TRUE(list_->SetColumnWidth(column, 90));
      EXPECT_TRUE(list_->SetHeaderItemFormat(column, LVCFMT_RIGHT));
    }
    PumpIdle();
    EXPECT_EQ("", errors.Text()) << size.x << "x" << size.y;
    EXPECT_EQ("Renamed", list_->GetColumnText(2));
    list_->Destroy();
  }
}

// Real input through the toolkit: a click on a heading and a drag of its
// right divider.
TEST_F(ReportListTest, TheHeaderReportsClicksAndResizesColumns) {
  MakeList(5);
  wxHeaderCtrl* header = list_->GetHeaderCtrl();
  const int middle = list_->GetHeaderHeight() / 2;
  CTestInput sim;
  sim.MouseMove(header->ClientToScreen(wxPoint(150, middle)));
  PumpIdle();
  sim.MouseClick();
  ASSERT_TRUE(PumpUntil([this] { return !Changes(HDN_ITEMCLICK).empty(); }));
  EXPECT_EQ(Changes(HDN_ITEMCLICK)[0].item, 1);

  sim.MouseMove(header->ClientToScreen(wxPoint(119, middle)));
  PumpIdle();
  sim.MouseDown();
  PumpIdle();
  for (int x = 125; x <= 160; x += 5) {
    sim.MouseMove(header->ClientToScreen(wxPoint(x, middle)));
    PumpIdle();
  }
  sim.MouseUp();
  ASSERT_TRUE(PumpUntil([this] { return list_->GetColumnWidth(0) != 120; }));
  PumpIdle();
  EXPECT_NEAR(list_->GetColumnWidth(0), 161, 3);
  wxRect rect;
  list_->GetSubItemRect(0, 1, LVIR_BOUNDS, rect);
  EXPECT_EQ(rect.x, list_->GetColumnWidth(0));
  EXPECT_EQ(Changes(HDN_ITEMCLICK).size(), 1u);  // a drag is no click
}

// --- Scrolling and input ------------------------------------------------------------

TEST_F(ReportListTest, ScrollBarsWheelAndKeysScroll) {
  MakeList(50, LVS_REPORT, wxSize(200, 200));  // columns 260 wide
  const int perPage = list_->GetCountPerPage();
  SendScroll(*list_, wxEVT_SCROLLWIN_LINEDOWN, wxVERTICAL);
  EXPECT_EQ(list_->GetTopIndex(), 1);
  SendScroll(*list_, wxEVT_SCROLLWIN_PAGEDOWN, wxVERTICAL);
  EXPECT_EQ(list_->GetTopIndex(), 1 + perPage);
  SendScroll(*list_, wxEVT_SCROLLWIN_THUMBTRACK, wxVERTICAL, 20);
  EXPECT_EQ(list_->GetTopIndex(), 20);
  EXPECT_EQ(list_->GetScrollPos(wxVERTICAL), 20);
  SendScroll(*list_, wxEVT_SCROLLWIN_BOTTOM, wxVERTICAL);
  EXPECT_EQ(list_->GetTopIndex(), 50 - perPage);
  SendWheel(*list_, 120);  // one notch up: three rows
  EXPECT_EQ(list_->GetTopIndex(), 47 - perPage);
  SendWheel(*list_, -240);
  EXPECT_EQ(list_->GetTopIndex(), 50 - perPage);
  SendScroll(*list_, wxEVT_SCROLLWIN_TOP, wxVERTICAL);
  EXPECT_EQ(list_->GetTopIndex(), 0);
  // Each of these told the subclass first; a scroll that moves nothing does not.
  EXPECT_EQ(list_->scrolls, 7);
  SendScroll(*list_, wxEVT_SCROLLWIN_LINEUP, wxVERTICAL);
  SendWheel(*list_, 120);
  EXPECT_EQ(list_->scrolls, 7);

  // Horizontally by pixels, the header along.
  const int room = 260 - list_->GetClientSize().x;
  ASSERT_GT(room, 20);
  SendScroll(*list_, wxEVT_SCROLLWIN_THUMBTRACK, wxHORIZONTAL, 20);
  EXPECT_EQ(list_->GetScrollOffsetX(), 20);
  wxRect rect;
  list_->GetSubItemRect(0, 1, LVIR_BOUNDS, rect);
  EXPECT_EQ(rect.x, 100);
  LVHITTESTINFO info;
  info.pt = wxPoint(101, list_->GetHeaderHeight() + 1);
  list_->SubItemHitTest(info);
  EXPECT_EQ(info.iSubItem, 1);
  SendScroll(*list_, wxEVT_SCROLLWIN_BOTTOM, wxHORIZONTAL);
  EXPECT_EQ(list_->GetScrollOffsetX(), room);
  SendWheel(*list_, -120, wxMOUSE_WHEEL_HORIZONTAL);
  EXPECT_LT(list_->GetScrollOffsetX(), room);
  SendKey(*list_, WXK_LEFT);
  SendKey(*list_, WXK_LEFT);
  SendKey(*list_, WXK_LEFT);
  EXPECT_EQ(list_->GetScrollOffsetX(), std::max(room - 3 * 16 - 48, 0));
  list_->Scroll(wxSize(-1000, 3 * list_->GetRowHeight() + 2));
  EXPECT_EQ(list_->GetScrollOffsetX(), 0);
  EXPECT_EQ(list_->GetTopIndex(), 3);
}

// A bar shows where the rows or columns overflow, but never in a list too
// short (or narrow) for the bar's least length: the toolkit would lay it out
// in less room than it needs. Growing back brings the bar back.
TEST_F(ReportListTest, ABarShowsOnlyWhereTheListHasRoomForIt) {
  MakeList(40);  // 40 rows; columns 260 px wide
  const int leastHeight = GetScrollbarLeastRoom(*list_, wxVERTICAL);
  const int leastWidth = GetScrollbarLeastRoom(*list_, wxHORIZONTAL);
  ASSERT_GT(leastHeight, 0);
  ASSERT_GT(leastWidth, 0);
  auto shown = [&](int orientation) {
    return list_->GetScrollRange(orientation) > list_->GetScrollThumb(orientation);
  };
  const struct {
    wxSize size;
    bool vertical, horizontal;
  } cases[] = {
      {wxSize(400, 300), true, false},
      {wxSize(200, 300), true, true},
      {wxSize(400, leastHeight - 1), false, false},
      {wxSize(leastWidth - 1, 300), true, false},
      {wxSize(200, leastHeight), true, true},
      {wxSize(400, 300), true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y);
    list_->SetSize(c.size);
    PumpIdle();
    EXPECT_EQ(c.vertical, shown(wxVERTICAL));
    EXPECT_EQ(c.horizontal, shown(wxHORIZONTAL));
  }
  // Without a bar the rows still scroll.
  list_->SetSize(wxSize(400, leastHeight - 1));
  list_->ScrollTo(5, 0);
  EXPECT_EQ(5, list_->GetTopIndex());
}

// Columns past the right edge show a bar with room of its own below the
// rows, not the toolkit's overlay indicator that shows only while the
// pointer moves: a user sees that more columns lie to the right.
TEST_F(ReportListTest, ColumnsPastTheEdgeShowTheBarBelowTheRows) {
  MakeList(3, LVS_REPORT, wxSize(200, 200));  // columns 260 wide
  PumpIdle();
  auto* scrolled = static_cast<GtkWidget*>(list_->GetHandle());
  ASSERT_TRUE(GTK_IS_SCROLLED_WINDOW(scrolled));
  GtkWidget* rows = gtk_bin_get_child(GTK_BIN(scrolled));
  ASSERT_NE(nullptr, rows);
  EXPECT_LT(gtk_widget_get_allocated_height(rows), gtk_widget_get_allocated_height(scrolled));
}

TEST_F(ReportListTest, ADisabledListTakesNoInput) {
  MakeList(50);
  list_->Enable(false);
  Click(3);
  SendKey(*list_, WXK_DOWN);
  SendWheel(*list_, -120);
  SendScroll(*list_, wxEVT_SCROLLWIN_LINEDOWN, wxVERTICAL);
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(list_->GetTopIndex(), 0);
  EXPECT_TRUE(notices_.empty());
  // The program still can.
  EXPECT_TRUE(list_->SetItemState(3, LVIS_SELECTED, LVIS_SELECTED));
  EXPECT_EQ(Selected(), Rows({3}));
}

TEST_F(ReportListTest, DoubleAndRightClicksReachTheOwner) {
  MakeList(10);
  const wxPoint point = CellPoint(4, 2);
  SendMouse(*list_, wxEVT_LEFT_DOWN, point);
  SendMouse(*list_, wxEVT_LEFT_UP, point);
  SendMouse(*list_, wxEVT_LEFT_DOWN, point);
  SendMouse(*list_, wxEVT_LEFT_DCLICK, point);
  SendMouse(*list_, wxEVT_LEFT_UP, point);
  EXPECT_EQ(Changes(NM_CLICK).size(), 1u);
  ASSERT_EQ(Changes(NM_DBLCLK).size(), 1u);
  EXPECT_EQ(Changes(NM_DBLCLK)[0].item, 4);
  EXPECT_EQ(Changes(NM_DBLCLK)[0].column, 2);

  // A right click selects the row under it and reports the point.
  const wxPoint other = CellPoint(6, 0);
  SendMouse(*list_, wxEVT_RIGHT_DOWN, other);
  SendMouse(*list_, wxEVT_RIGHT_UP, other);
  EXPECT_EQ(Selected(), Rows({6}));
  ASSERT_EQ(Changes(NM_RCLICK).size(), 1u);
  EXPECT_EQ(Changes(NM_RCLICK)[0].item, 6);
  EXPECT_EQ(Changes(NM_RCLICK)[0].column, 0);
  EXPECT_EQ(Changes(NM_RCLICK)[0].point, other);
}

// --- Painting ---------------------------------------------------------------------

TEST_F(ReportListTest, OnlyVisibleRowsArePainted) {
  MakeList(10000);
  const int perPage = list_->GetCountPerPage();
  const wxSize size = list_->GetClientSize();
  for (int top : {0, 5000, 9999}) {
    list_->ScrollTo(top, 0);
    list_->ResetCounts();
    Render(*list_, size);
    EXPECT_GT(list_->painted, 0);
    EXPECT_LE(list_->painted, perPage + 1) << top;
  }
  // The window's own paints as well, and they stop.
  list_->ScrollTo(0, 0);
  list_->Refresh();
  list_->Update();
  PumpIdle();
  list_->ResetCounts();
  list_->ScrollTo(100, 0);
  list_->Update();
  PumpIdle();
  EXPECT_GT(list_->painted, 0);
  EXPECT_LE(list_->mostInOne, perPage + 1);
  const int before = list_->painted;
  PumpIdle();
  EXPECT_EQ(list_->painted, before) << "the list keeps painting";
}

TEST_F(ReportListTest, ThePlainPainterShowsTheSelectionAndTheTexts) {
  MakeList(5);
  auto* edit = new wxTextCtrl(panel_, wxID_ANY, "", wxPoint(420, 10));
  ASSERT_TRUE(PumpUntil([edit] {
    if (wxWindow::FindFocus() == edit) return true;
    edit->SetFocus();
    return false;
  }));
  list_->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  const wxImage unfocused = Render(*list_);
  const int height = list_->GetRowHeight();
  const int header = list_->GetHeaderHeight();
  const int row0 = header + 1;
  const int row1 = header + height + 1;
  EXPECT_EQ(Pixel(unfocused, 250, row0), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(Pixel(unfocused, 250, row1), GetSysColor(COLOR_WINDOW));  // no LVS_SHOWSELALWAYS
  EXPECT_EQ(Pixel(unfocused, 350, row1), GetSysColor(COLOR_WINDOW));  // right of the columns

  list_->ModifyListStyle(0, LVS_SHOWSELALWAYS);
  EXPECT_EQ(Pixel(Render(*list_), 250, row1), GetSysColor(COLOR_BTNFACE));

  ASSERT_TRUE(PumpUntil([this] {
    if (list_->IsFocusWindow()) return true;
    list_->SetFocus();
    return false;
  }));
  const wxImage focused = Render(*list_);
  EXPECT_EQ(Pixel(focused, 250, row1 + 2), GetSysColor(COLOR_HIGHLIGHT));
  // Some text was drawn in the selected row's first column.
  bool text = false;
  for (int x = 6; x < 60 && !text; ++x) {
    for (int y = row1; y < row1 + height - 2; ++y) {
      if (Pixel(focused, x, y) != GetSysColor(COLOR_HIGHLIGHT)) text = true;
    }
  }
  EXPECT_TRUE(text);
}

}  // namespace

// --- In-place label editing ---

namespace {

struct LabelEdit {
  int code;
  int item;
  std::string text;
  bool cancelled;
};

// Sends a key to the open label field as the toolkit would route it first.
void SendCharHook(wxWindow& window, int keyCode) {
  wxKeyEvent event(wxEVT_CHAR_HOOK);
  event.m_keyCode = keyCode;
  event.SetEventObject(&window);
  window.GetEventHandler()->ProcessEvent(event);
}

}  // namespace

TEST_F(ReportListTest, LabelEditCommitsOnEnterAndLeavingAndCancelsOnEscape) {
  MakeList(5);
  std::vector<LabelEdit> edits;
  int refuseBegin = -1;
  bool vetoEnd = false;
  panel_->Bind(EVT_ZOLM_LIST_BEGINLABELEDIT, [&](CListViewEvent& e) {
    edits.push_back({e.GetCode(), e.iItem, e.pszText, false});
    if (e.iItem == refuseBegin) e.Veto();
  });
  panel_->Bind(EVT_ZOLM_LIST_ENDLABELEDIT, [&](CListViewEvent& e) {
    edits.push_back({e.GetCode(), e.iItem, e.pszText, e.bEditCancelled});
    if (vetoEnd) e.Veto();
  });

  // Enter takes the text.
  wxTextCtrl* field = list_->EditLabel(1);
  ASSERT_NE(nullptr, field);
  EXPECT_EQ("Row 1", field->GetValue());
  EXPECT_EQ(1, list_->GetEditItem());
  field->SetValue("First");
  wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
  enter.SetEventObject(field);
  field->GetEventHandler()->ProcessEvent(enter);
  EXPECT_EQ(nullptr, list_->GetEditControl());
  EXPECT_EQ("First", list_->GetItemText(1, 0));
  EXPECT_EQ("10", list_->GetItemText(1, 1));

  // Esc keeps the old text and says so.
  field = list_->EditLabel(2);
  ASSERT_NE(nullptr, field);
  field->SetValue("Dropped");
  SendCharHook(*field, WXK_ESCAPE);
  EXPECT_EQ(nullptr, list_->GetEditControl());
  EXPECT_EQ("Row 2", list_->GetItemText(2, 0));

  // Leaving the field commits, unless the owner vetoes the end.
  field = list_->EditLabel(3);
  field->SetValue("Refused");
  vetoEnd = true;
  wxFocusEvent lost(wxEVT_KILL_FOCUS, field->GetId());
  lost.SetEventObject(field);
  field->GetEventHandler()->ProcessEvent(lost);
  EXPECT_EQ(nullptr, list_->GetEditControl());
  EXPECT_EQ("Row 3", list_->GetItemText(3, 0));
  vetoEnd = false;

  // A vetoed begin opens nothing.
  refuseBegin = 4;
  EXPECT_EQ(nullptr, list_->EditLabel(4));
  EXPECT_EQ(-1, list_->GetEditItem());
  EXPECT_EQ(nullptr, list_->EditLabel(7));

  const std::vector<std::tuple<int, int, std::string, bool>> expected = {
      {LVN_BEGINLABELEDIT, 1, "Row 1", false}, {LVN_ENDLABELEDIT, 1, "First", false},
      {LVN_BEGINLABELEDIT, 2, "Row 2", false}, {LVN_ENDLABELEDIT, 2, "Dropped", true},
      {LVN_BEGINLABELEDIT, 3, "Row 3", false}, {LVN_ENDLABELEDIT, 3, "Refused", false},
      {LVN_BEGINLABELEDIT, 4, "Row 4", false}};
  ASSERT_EQ(expected.size(), edits.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(std::get<0>(expected[i]), edits[i].code);
    EXPECT_EQ(std::get<1>(expected[i]), edits[i].item);
    EXPECT_EQ(std::get<2>(expected[i]), edits[i].text);
    EXPECT_EQ(std::get<3>(expected[i]), edits[i].cancelled);
  }
}

TEST_F(ReportListTest, LabelEditEndsWhenItsRowGoesOrTheOwnerRemovesIt) {
  MakeList(40, LVS_REPORT, wxSize(400, 120));
  int ends = 0;
  panel_->Bind(EVT_ZOLM_LIST_ENDLABELEDIT, [&](CListViewEvent& e) {
    ++ends;
    // The owner drops an empty new row in its handler.
    if (e.pszText.empty()) {
      list_->DeleteItem(e.iItem);
      e.Veto();
    }
  });
  // Deleting the edited row cancels the edit.
  list_->EditLabel(0);
  list_->DeleteItem(0);
  EXPECT_EQ(nullptr, list_->GetEditControl());
  EXPECT_EQ(1, ends);
  // A row deleted above the edited one moves the edit with it.
  list_->EditLabel(5);
  list_->DeleteItem(1);
  EXPECT_EQ(4, list_->GetEditItem());
  // Scrolling commits the edit.
  list_->GetEditControl()->SetValue("Scrolled");
  list_->ScrollTo(10, 0);
  EXPECT_EQ(nullptr, list_->GetEditControl());
  EXPECT_EQ("Scrolled", list_->GetItemText(4, 0));
  // An empty text: the owner removed the row.
  const int count = list_->GetItemCount();
  list_->EditLabel(6)->SetValue("");
  list_->EndEditLabel(false);
  EXPECT_EQ(count - 1, list_->GetItemCount());
  EXPECT_EQ("Row 9", list_->GetItemText(6, 0));
  PumpIdle();
}

// --- List mode ----------------------------------------------------------------------

class ReportListModeTest : public ReportListTest {
 protected:
  // A list-mode list with check boxes: items "Item i" (data i), one long
  // name at `longAt`, column 0 set narrower than the names.
  CCountingList* MakeListMode(int count, wxSize size, int longAt = -1) {
    list_ = new CCountingList(panel_, 1200, wxPoint(10, 10), size, LVS_LIST | LVS_SINGLESEL);
    list_->SetExtendedStyle(LVS_EX_CHECKBOXES);
    list_->InsertColumn(0, "Names", LVCFMT_LEFT, 40);
    for (int i = 0; i < count; ++i) {
      const std::string name = i == longAt ? kLong : "Item " + std::to_string(i);
      list_->InsertItem(LVIF_TEXT | LVIF_PARAM, i, name, 0, 0, 0, i);
    }
    PumpIdle();
    return list_;
  }
  // The width the painter needs for a name after the check box.
  int CellNeed(const std::string& text) {
    return kStateIconWidth + list_->GetTextExtent(wxString::FromUTF8(text)).x + 12;
  }
  wxPoint Middle(int item) {
    wxRect rect;
    EXPECT_TRUE(list_->GetItemRect(item, rect, LVIR_LABEL));
    return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
  }
  // The item's cell lies whole inside the client area.
  void ExpectShown(int item) {
    wxRect cell;
    ASSERT_TRUE(list_->GetItemRect(item, cell, LVIR_BOUNDS));
    EXPECT_GE(cell.x, 0) << item;
    EXPECT_LE(RectRight(cell), list_->GetClientSize().x) << item;
  }
  const std::string kLong = "White Blood Count, fasting";
};

TEST_F(ReportListModeTest, ItemsFlowDownColumnsAsWideAsTheWidestName) {
  const int count = 20;
  MakeListMode(count, wxSize(720, 130), 7);
  const int rows = list_->GetItemsPerColumn();
  const int height = list_->GetRowHeight();
  const int lastColumn = (count - 1) / rows;
  ASSERT_GE(rows, 3);
  ASSERT_GE(lastColumn, 2);
  EXPECT_EQ(list_->GetHeaderHeight(), 0);
  EXPECT_FALSE(list_->GetHeaderCtrl()->IsShown());
  // Every column of items is as wide as the longest name needs.
  const int width = CellNeed(kLong);
  ASSERT_GT(width, 40);
  EXPECT_EQ(list_->GetColumnWidth(0), width);
  ASSERT_LT((lastColumn + 1) * width, list_->GetClientSize().x);  // all columns show
  for (int i : {0, rows - 1, rows, 2 * rows + 1, count - 1}) {
    wxRect rect;
    ASSERT_TRUE(list_->GetItemRect(i, rect, LVIR_BOUNDS));
    EXPECT_EQ(rect, wxRect(i / rows * width, i % rows * height, width, height)) << i;
    ASSERT_TRUE(list_->GetItemRect(i, rect, LVIR_LABEL));
    EXPECT_EQ(rect, wxRect(i / rows * width + kStateIconWidth, i % rows * height,
                           width - kStateIconWidth, height)) << i;
  }
  wxRect rect;
  EXPECT_FALSE(list_->GetSubItemRect(0, 1, LVIR_BOUNDS, rect));  // one column of texts only

  struct Case {
    wxPoint point;
    int item;
    UINT flags;
  };
  const Case cases[] = {
      {{width + 30, height + 2}, rows + 1, LVHT_ONITEMLABEL},
      {{2 * width + 3, 2}, 2 * rows, LVHT_ONITEMSTATEICON},
      {{width - 1, rows * height - 1}, rows - 1, LVHT_ONITEMLABEL},
      {{2, rows * height + 1}, -1, LVHT_NOWHERE},  // under the last whole row
      {{lastColumn * width + 30, ((count - 1) % rows + 1) * height + 1}, -1, LVHT_NOWHERE},
      {{(lastColumn + 1) * width + 5, 2}, -1, LVHT_NOWHERE},  // right of the columns
  };
  for (const Case& c : cases) {
    UINT flags = 0;
    EXPECT_EQ(list_->HitTest(c.point, &flags), c.item) << c.point.x << "," << c.point.y;
    EXPECT_EQ(flags, c.flags) << c.point.x << "," << c.point.y;
  }

  // Clicks: a box in the third column ticks its item, a name selects it, a
  // double click reaches the owner with its item.
  const wxPoint box(2 * width + 3, height + 3);
  SendMouse(*list_, wxEVT_LEFT_DOWN, box);
  SendMouse(*list_, wxEVT_LEFT_UP, box);
  EXPECT_TRUE(list_->GetCheck(2 * rows + 1));
  EXPECT_EQ(Selected(), Rows{2 * rows + 1});
  SendMouse(*list_, wxEVT_LEFT_DOWN, Middle(rows));
  SendMouse(*list_, wxEVT_LEFT_UP, Middle(rows));
  EXPECT_EQ(Selected(), Rows{rows});
  EXPECT_FALSE(list_->GetCheck(rows));
  SendMouse(*list_, wxEVT_LEFT_DCLICK, Middle(rows + 2));
  ASSERT_EQ(Changes(NM_DBLCLK).size(), 1u);
  EXPECT_EQ(Changes(NM_DBLCLK)[0].item, rows + 2);

  // A longer name edited in place widens every column; its field lies over its label.
  wxTextCtrl* field = list_->EditLabel(rows + 2);
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(list_->GetItemRect(rows + 2, rect, LVIR_LABEL));
  EXPECT_EQ(field->GetPosition(), rect.GetPosition());
  const std::string longer = kLong + " and more";
  field->ChangeValue(wxString::FromUTF8(longer));
  list_->EndEditLabel(false);
  EXPECT_EQ(list_->GetItemText(rows + 2, 0), longer);
  EXPECT_EQ(list_->GetColumnWidth(0), CellNeed(longer));
  ASSERT_TRUE(list_->GetItemRect(rows, rect, LVIR_BOUNDS));
  EXPECT_EQ(rect.x, CellNeed(longer));
  PumpIdle();
}

TEST_F(ReportListModeTest, KeysMoveWithinAndAcrossColumnsAndTheFocusedItemScrollsIntoView) {
  MakeListMode(50, wxSize(260, 160));
  const int rows = list_->GetItemsPerColumn();
  const int width = list_->GetColumnWidth(0);
  ASSERT_GE(rows, 3);
  ASSERT_GT((49 / rows + 1) * width, list_->GetClientSize().x);  // more columns than show
  const int perPage = list_->GetCountPerPage();
  EXPECT_EQ(perPage, rows * std::max(list_->GetClientSize().x / width, 1));
  SendMouse(*list_, wxEVT_LEFT_DOWN, Middle(0));
  SendMouse(*list_, wxEVT_LEFT_UP, Middle(0));
  struct Step {
    int key;
    int focused;
  };
  const Step steps[] = {
      {WXK_DOWN, 1},
      {WXK_RIGHT, 1 + rows},
      {WXK_RIGHT, 1 + 2 * rows},
      {WXK_LEFT, 1 + rows},
      {WXK_LEFT, 1},
      {WXK_LEFT, 1},  // the first column has none before it
      {WXK_HOME, 0},
      {WXK_UP, 0},
      {WXK_END, 49},
      {WXK_RIGHT, 49},  // the last column has none after it
      {WXK_HOME, 0},
      {WXK_PAGEDOWN, perPage},
      {WXK_PAGEUP, 0},
  };
  for (const Step& step : steps) {
    SendKey(*list_, step.key);
    EXPECT_EQ(Focused(), step.focused) << step.key;
    EXPECT_EQ(Selected(), Rows{step.focused}) << step.key;
    ExpectShown(step.focused);
  }
  EXPECT_EQ(list_->GetScrollOffsetX(), 0);
  // Down from a column's last item goes to the next column's first.
  for (int i = 0; i < rows; ++i) SendKey(*list_, WXK_DOWN);
  EXPECT_EQ(Focused(), rows);
  // Right from a column's last item into a last column of one item ends on it.
  const int count = 49 / rows * rows + 1;
  while (list_->GetItemCount() > count) list_->DeleteItem(list_->GetItemCount() - 1);
  list_->SetItemState(count - 2, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
  SendKey(*list_, WXK_RIGHT);
  EXPECT_EQ(Focused(), count - 1);
  ExpectShown(count - 1);
  while (list_->GetItemCount() < 50) list_->InsertItem(list_->GetItemCount(), "Item");

  // Only the horizontal bar, over all the columns; the wheel turns a column a notch.
  EXPECT_LE(list_->GetScrollRange(wxVERTICAL), list_->GetScrollThumb(wxVERTICAL));
  EXPECT_EQ(list_->GetScrollRange(wxHORIZONTAL), (49 / rows + 1) * width);
  EXPECT_EQ(list_->GetScrollThumb(wxHORIZONTAL), list_->GetClientSize().x);
  list_->EnsureVisible(0, false);
  SendWheel(*list_, -120);
  EXPECT_EQ(list_->GetScrollOffsetX(), width);
  EXPECT_EQ(list_->GetTopIndex(), 0);
  // A point then finds the item drawn under it.
  EXPECT_EQ(list_->HitTest(wxPoint(3 + kStateIconWidth, 1)), rows);
}

TEST_F(ReportListModeTest, TheLayoutCheckSeesTheItemsOfTheColumnsThatShow) {
  MakeListMode(50, wxSize(260, 160), 30);
  const int rows = list_->GetItemsPerColumn();
  const int width = list_->GetColumnWidth(0);
  int first = -1, last = -1;
  ReportShownRows(*list_, first, last);
  const int shownColumns = (list_->GetClientSize().x - 1) / width + 1;
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, std::min(50, shownColumns * rows));
  list_->EnsureVisible(30, false);
  ReportShownRows(*list_, first, last);
  EXPECT_LE(first, 30);
  EXPECT_GT(last, 30);
  EXPECT_EQ(first % rows, 0);
  // Each cell needs its check box and its name; the column holds them all.
  EXPECT_EQ(ReportCellExtent(*list_, 30, 0), CellNeed(kLong));
  EXPECT_EQ(width, CellNeed(kLong));
}

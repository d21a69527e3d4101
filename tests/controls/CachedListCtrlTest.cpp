/*
 * Drives a cached list control inside a real, shown frame and checks its rows, block count,
 * selection, stored texts and painted pixels. Each test fills the list with rows whose image and
 * item data encode their starting place, moves some of them into the block at the top, and
 * compares the result with a literal expectation. The storage tests go round the control and read
 * or write the registry directly, so both sides must agree on subkey, value name and root key.
 * Painting is checked twice: by calling the two drawing helpers on a bitmap, and by rendering the
 * whole window.
 */
#include "controls/CachedListCtrl.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/system/AppSettings.h"
#include "core/gui/GdiCompat.h"
#include "tests/controls/RenderControl.h"
#include "tests/controls/CachedItemsKeys.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"

namespace {

using Texts = CCachedItemsKeys::Texts;

// Gives window the focus, again while something else takes it away.
bool FocusOn(wxWindow& window) {
  // Returns false even right after SetFocus, so success is reported only when a later poll finds
  // the focus really there.
  return PumpUntil([&] {
    if (wxWindow::FindFocus() == &window) return true;
    window.SetFocus();
    return false;
  });
}

// The list's constructor is not given this name, so it must match the subkey the control itself
// uses; otherwise the save and load tests look in the wrong place.
const char kSubkey[] = "Settings\\{1DD976DD-285B-4BBA-B1F7-136FC634A1D0}";

// Distinct texts in byte order. The expected tables rely on that order, because a row leaving the
// block returns to its sorted place, and ten rows leave four outside a full block of six.
const Texts kFill = {"Alpha", "Bravo", "Charlie", "Delta", "Echo",
                     "Foxtrot", "Golf", "Hotel", "India", "Juliet"};

// The rows as a subclass paints them: the base's background, the text, the
// separator.
class CTestCachedList : public CCachedListCtrl {
 public:
  using CCachedListCtrl::CCachedListCtrl;

 protected:
  // The order matters: the background covers the whole row, so it must come before the text, and
  // the separator comes last so that nothing is drawn over it.
  void DrawItem(DRAWITEMSTRUCT* dis) override {
    DrawItemBackground(dis);
    wxRect text = dis->rcItem;
    text.x += 2;
    DrawText(*dis->hDC, GetItemText(dis->itemID, 0), text,
             DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    DrawCacheSeparator(dis);
  }
};

class CachedListCtrlTest : public ZolmTest, protected CCachedItemsKeys {
 protected:
  CachedListCtrlTest() : CCachedItemsKeys(kSubkey) {}
  void SetUp() override {
    ZolmTest::SetUp();
    // These names must match the path that AppKey() opens, since the list below is created with an
    // empty root key and therefore stores under the application's key.
    SetAppRegistryNames("Quorvel", "ZOLM");
    frame_ = new wxFrame(nullptr, wxID_ANY, "Cached list", wxPoint(0, 0), wxSize(400, 400));
    panel_ = new wxPanel(frame_);
    list_ = new CTestCachedList(panel_, 1100, HKEY(), wxPoint(10, 10), wxSize(200, 300));
    list_->InsertColumn(0, "Activity", LVCFMT_LEFT, 180);
    // A second window that can take the focus, for the cases that need the list unfocused.
    other_ = new wxPanel(panel_, wxID_ANY, wxPoint(250, 10), wxSize(50, 50));
    frame_->Show();
    PumpUntil([this] { return frame_->IsShownOnScreen(); });
  }
  void TearDown() override {
    // Destroying a top-level window only schedules its deletion, so the yield lets pending work
    // run before the registry names are reset. The child windows go with the frame.
    frame_->Destroy();
    wxYield();
    SetAppRegistryNames("", "");
    ZolmTest::TearDown();
  }

  // Rows with text, image and item data 100 + their place in `texts`.
  void Fill(const Texts& texts) {
    list_->DeleteAllItems();
    // Set by hand so that every fill starts with an empty block, whatever the previous case left
    // behind.
    list_->m_nCachedCount = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const int index = static_cast<int>(i);
      // The returned index must equal the requested one, which shows that a plain insert keeps the
      // given order. A failed assertion leaves only Fill, not the test that called it.
      ASSERT_EQ(list_->InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, index, texts[i], 0, 0,
                                  index, static_cast<LPARAM>(100 + i)),
                index);
    }
  }
  int Find(const std::string& text) const { return list_->FindItemText(0, text); }
  // The cached row must end at row 0, also when it was there already.
  void Cache(const std::string& text) { EXPECT_EQ(list_->CacheItem(Find(text)), 0); }
  Texts Items() const {
    Texts texts;
    for (int i = 0; i < list_->GetItemCount(); ++i) texts.push_back(list_->GetItemText(i, 0));
    return texts;
  }
  std::string Selected() const {
    const int sel = list_->GetNextItem(-1, LVNI_SELECTED);
    return sel < 0 ? "(none)" : list_->GetItemText(sel, 0);
  }
  // Looks up each row's text in the original fill: "Charlie" at place 2 must still have data 102
  // and image 2. The search returns the first match, so the fill needs distinct texts; the test
  // with two equal rows checks the data directly instead.
  void ExpectRowsKeptTheirImageAndData(const Texts& fill) const {
    for (int i = 0; i < list_->GetItemCount(); ++i) {
      const std::string text = list_->GetItemText(i, 0);
      const auto at = std::find(fill.begin(), fill.end(), text) - fill.begin();
      EXPECT_EQ(list_->GetItemData(i), 100 + at) << text;
      EXPECT_EQ(list_->GetItemImage(i), at) << text;
    }
  }

  wxFrame* frame_ = nullptr;
  wxPanel* panel_ = nullptr;
  wxPanel* other_ = nullptr;
  CTestCachedList* list_ = nullptr;
};

// One table over the block rules (maximum 6): the rows after the call, the
// count, and where the selection went.
TEST_F(CachedListCtrlTest, CachingKeepsAMostRecentlyUsedBlockAndTheSelectionFollows) {
  // Each cached row goes to the top, so the block ends up reversed: Foxtrot in row 0 and Alpha,
  // the oldest, in row 5.
  const Texts kFull = {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"};  // in this order
  // Golf enters a full block, so Alpha is sent back to its sorted place, just before Hotel, and
  // the count stays at 6.
  const Texts kAfterGolf = {"Golf", "Foxtrot", "Echo", "Delta", "Charlie",
                            "Bravo", "Alpha", "Hotel", "India", "Juliet"};
  const Texts kUnchanged = {"Foxtrot", "Echo", "Delta", "Charlie", "Bravo",
                            "Alpha", "Golf", "Hotel", "India", "Juliet"};
  // Charlie is already in the block, so it only moves from row 3 to row 0 and no row is sent back.
  const Texts kCharlieFirst = {"Charlie", "Foxtrot", "Echo", "Delta", "Bravo",
                               "Alpha", "Golf", "Hotel", "India", "Juliet"};
  const Texts kDeltaOnly = {"Delta", "Alpha", "Bravo", "Charlie", "Echo",
                            "Foxtrot", "Golf", "Hotel", "India", "Juliet"};
  struct Case {
    const char* what;
    Texts cachedBefore;
    const char* selected;  // nullptr: none
    const char* cache;
    Texts after;
    int count;
    const char* selectedAfter;
  };
  // With nothing selected, a row that moves becomes the selected one, but caching the row already
  // at the top leaves the selection empty. An existing selection stays with its text, wherever
  // that row ends up.
  const Case cases[] = {
      {"seventh entry, itself selected", kFull, "Golf", "Golf", kAfterGolf, 6, "Golf"},
      {"seventh entry, selection above it", kFull, "Charlie", "Golf", kAfterGolf, 6, "Charlie"},
      {"seventh entry, nothing selected", kFull, nullptr, "Golf", kAfterGolf, 6, "Golf"},
      {"seventh entry, selection below it", kFull, "India", "Golf", kAfterGolf, 6, "India"},
      // The row sent back is selected again at its new place.
      {"seventh entry, the row sent back selected", kFull, "Alpha", "Golf", kAfterGolf, 6,
       "Alpha"},
      {"seventh entry, the row sent back far down selected",
       {"Hotel", "Alpha", "Bravo", "Charlie", "Delta", "Echo"},
       "Hotel",
       "Golf",
       {"Golf", "Echo", "Delta", "Charlie", "Bravo", "Alpha", "Foxtrot", "Hotel", "India",
        "Juliet"},
       6,
       "Hotel"},
      {"row 0 of the block", kFull, "Bravo", "Foxtrot", kUnchanged, 6, "Bravo"},
      {"row 0 of the block, nothing selected", kFull, nullptr, "Foxtrot", kUnchanged, 6,
       "(none)"},
      {"block row 3, itself selected", kFull, "Charlie", "Charlie", kCharlieFirst, 6, "Charlie"},
      {"block row 3, selection above it", kFull, "Foxtrot", "Charlie", kCharlieFirst, 6,
       "Foxtrot"},
      {"block row 3, selection below it", kFull, "Bravo", "Charlie", kCharlieFirst, 6, "Bravo"},
      {"block row 3, nothing selected", kFull, nullptr, "Charlie", kCharlieFirst, 6, "Charlie"},
      {"empty block", {}, "Hotel", "Delta", kDeltaOnly, 1, "Hotel"},
      {"empty block, selection above it", {}, "Alpha", "Delta", kDeltaOnly, 1, "Alpha"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fill(kFill);
    for (const std::string& text : c.cachedBefore) Cache(text);
    ASSERT_EQ(list_->m_nCachedCount, static_cast<int>(c.cachedBefore.size()));
    // Index -1 addresses all rows. This clearing is needed because caching with nothing selected
    // selects the moved row, so the setup above can leave a selection that would spoil the case.
    list_->SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (c.selected)
      list_->SetItemState(Find(c.selected), LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);

    Cache(c.cache);
    EXPECT_EQ(Items(), c.after);
    EXPECT_EQ(list_->m_nCachedCount, c.count);
    EXPECT_EQ(Selected(), c.selectedAfter);
    // Selected() reports only the first selected row, so this catches a second one left selected
    // by a move.
    EXPECT_LE(list_->GetSelectedCount(), 1);
    // Selected and focused move together.
    EXPECT_EQ(list_->GetNextItem(-1, LVNI_FOCUSED), list_->GetNextItem(-1, LVNI_SELECTED));
    ExpectRowsKeptTheirImageAndData(kFill);
  }
}

// A new row is placed without regard to case; a row sent back from the
// block by byte order.
TEST_F(CachedListCtrlTest, SortedPlacesBelowTheBlock) {
  Fill({"Apple", "Banana", "Cherry"});
  Cache("Cherry");  // block: Cherry
  LVITEM item;
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.pszText = "apple";
  item.lParam = 7;
  // Row 0 is the block, so sorting starts at row 1. "apple" equals "Apple" when case is ignored
  // and goes before it, at 1; "Zebra" then goes to the end, at 4, and "banana" lands before
  // "Banana", at 3.
  EXPECT_EQ(list_->InsertSortedItem(item), 1);
  item.pszText = "Zebra";
  EXPECT_EQ(list_->InsertSortedItem(item), 4);
  item.pszText = "banana";
  EXPECT_EQ(list_->InsertSortedItem(item), 3);
  EXPECT_EQ(Items(), (Texts{"Cherry", "apple", "Apple", "banana", "Banana", "Zebra"}));
  EXPECT_EQ(list_->GetItemData(1), 7);

  Fill({"apple", "Apple", "Banana"});
  list_->m_nCachedCount = 1;  // "apple" is the block
  // Small letters come after capitals in byte order, so "apple" goes behind "Banana" to the last
  // row instead of next to "Apple".
  list_->UncacheLastItem(0);
  EXPECT_EQ(Items(), (Texts{"Apple", "Banana", "apple"}));
  EXPECT_EQ(list_->m_nCachedCount, 0);
}

// A negative start counts as row 0, and the start row itself is included in the search. Case
// matters, and -1 means no match.
TEST_F(CachedListCtrlTest, FindItemTextMatchesExactlyFromItsStart) {
  const std::string longText(70, 'x');
  Fill({"Run", "run", "Run", longText});
  EXPECT_EQ(list_->FindItemText(-5, "Run"), 0);
  EXPECT_EQ(list_->FindItemText(1, "Run"), 2);
  EXPECT_EQ(list_->FindItemText(3, "Run"), -1);
  EXPECT_EQ(list_->FindItemText(0, "RUN"), -1);
  // Read as an item record reads it: 63 characters.
  EXPECT_EQ(list_->FindItemText(0, std::string(63, 'x')), 3);
}

// Under "Settings\{1DD976DD-...}" of the root key (the application's key
// when there is none), each text cut to 63 characters; an empty block
// deletes the subkey.
TEST_F(CachedListCtrlTest, SaveWritesTheBlockOrDeletesTheSubkey) {
  std::string umlauts;
  // Two bytes per character, so a limit counted in bytes would give a different text from one
  // counted in characters.
  for (int i = 0; i < 70; ++i) umlauts += "\xC3\xBC";  // 70 characters, 140 bytes
  Fill({"Bike", "Run", "Swim", umlauts});
  Cache("Bike");
  Cache("Run");
  list_->SaveCachedItems();
  EXPECT_EQ(ReadSaved(AppKey()), (Texts{"Run", "Bike"}));
  RegValue raw;
  HKEY key;
  ASSERT_EQ(0, RegOpenKey(AppKey(), kSubkey, key));
  ASSERT_EQ(0, RegQueryValue(key, "CachedItems", raw));
  EXPECT_EQ(raw.type, REG_MULTI_SZ);
  // The length is passed because the literal contains null characters: 4 bytes for "Run", 5 for
  // "Bike" and 1 closing null make 10.
  EXPECT_EQ(std::string(raw.data.begin(), raw.data.end()), std::string("Run\0Bike\0\0", 10));

  // Run and Bike fill rows 0 and 1 and Swim is in row 2, which leaves the long text in row 3.
  list_->CacheItem(3);  // the long row
  list_->SaveCachedItems();
  std::string cut;
  for (int i = 0; i < 63; ++i) cut += "\xC3\xBC";
  EXPECT_EQ(ReadSaved(AppKey()), (Texts{cut, "Run", "Bike"}));

  HKEY kept;
  // A sibling key that must survive, showing that an empty block removes its own subkey and not
  // the whole Settings key.
  ASSERT_EQ(0, RegCreateKey(AppKey(), "Settings\\Kept", kept));
  list_->m_nCachedCount = 0;
  list_->SaveCachedItems();
  HKEY gone;
  EXPECT_EQ(ENOENT, RegOpenKey(AppKey(), kSubkey, gone));
  EXPECT_EQ(0, RegOpenKey(AppKey(), "Settings\\Kept", kept));

  // The root key of a subclass (the current profile's key).
  HKEY profile;
  ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM\\Profiles\\P1", profile));
  // From here on, saving goes to the profile's key. The application's subkey was deleted above, so
  // it must still be empty at the end.
  list_->m_hRootKey = profile;
  Cache("Swim");
  list_->SaveCachedItems();
  EXPECT_EQ(ReadSaved(profile), Texts{"Swim"});
  EXPECT_TRUE(ReadSaved(AppKey()).empty());
}

TEST_F(CachedListCtrlTest, LoadMovesTheSavedRowsThatExistInSavedOrder) {
  WriteSaved(AppKey(), {"Swim", "Gone", "Run"});
  Fill({"Bike", "Run", "Swim", "Walk"});
  list_->LoadCachedItems();
  // The first saved text ends in row 0, so loading keeps the saved order, where caching the same
  // texts one by one would reverse it. "Gone" has no row and takes no place in the block.
  EXPECT_EQ(Items(), (Texts{"Swim", "Run", "Bike", "Walk"}));
  EXPECT_EQ(list_->m_nCachedCount, 2);
  ExpectRowsKeptTheirImageAndData({"Bike", "Run", "Swim", "Walk"});

  // A row whose text is longer than 63 characters matches its saved text.
  const std::string longText(70, 'y');
  WriteSaved(AppKey(), {std::string(63, 'y')});
  Fill({"Bike", longText});
  list_->LoadCachedItems();
  EXPECT_EQ(list_->m_nCachedCount, 1);
  EXPECT_EQ(list_->GetItemData(0), 101);

  // At most the maximum.
  WriteSaved(AppKey(), kFill);
  Fill(kFill);
  list_->LoadCachedItems();
  // Ten texts are saved, but loading stops after six.
  EXPECT_EQ(list_->m_nCachedCount, 6);

  // Two rows of one text: the second saved text finds the second row, not
  // the one already placed, so no other row enters the block.
  WriteSaved(AppKey(), {"Run", "Run"});
  Fill({"Bike", "Run", "Run"});
  list_->LoadCachedItems();
  EXPECT_EQ(Items(), (Texts{"Run", "Run", "Bike"}));
  // Data 101 and 102 are the two original "Run" rows in their old order, which the equal texts
  // alone could not show.
  EXPECT_EQ(list_->GetItemData(0), 101);
  EXPECT_EQ(list_->GetItemData(1), 102);

  // Nothing saved (no key, or no value): the rows stay, the block is empty.
  HKEY key;
  ASSERT_EQ(0, RegOpenKey(AppKey(), kSubkey, key, true));
  ASSERT_EQ(0, RegDeleteValue(key, "CachedItems"));
  Fill(kFill);
  // A stale count, to show that loading resets it even when there is nothing to load.
  list_->m_nCachedCount = 3;
  list_->LoadCachedItems();
  EXPECT_EQ(Items(), kFill);
  EXPECT_EQ(list_->m_nCachedCount, 0);
  // Removes the whole subkey; the step before removed only the value and left the key in place.
  ASSERT_EQ(0, RegDeleteTree(AppKey(), kSubkey));
  list_->LoadCachedItems();
  EXPECT_EQ(Items(), kFill);
}

// The two drawing helpers on a row drawn into a bitmap.
TEST_F(CachedListCtrlTest, BackgroundAndSeparatorFollowBlockSelectionFocusAndState) {
  constexpr int kWidth = 100, kHeight = 18;
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const COLORREF windowText = GetSysColor(COLOR_WINDOWTEXT);
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  const COLORREF highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
  const COLORREF grayText = GetSysColor(COLOR_GRAYTEXT);
  const COLORREF block = CCachedListCtrl::kBlockColor;
  const COLORREF line = CCachedListCtrl::kSeparatorColor;
  Fill({"Bike", "Run", "Swim", "Walk"});
  // Set directly, without moving rows: rows 0 and 1 form the block, and row 1 is its last row, the
  // one with the line.
  list_->m_nCachedCount = 2;

  enum Focus { kUnfocused, kFocused };
  struct Case {
    const char* what;
    int item;
    UINT state;
    bool enabled;
    Focus focus;
    bool showSelAlways;
    COLORREF back, text, bottomRow;
  };
  // The cases fix which state wins. A disabled list uses the window colour with grey text whatever
  // the row; a selected row in a focused list is highlighted even inside the block; in an
  // unfocused list the block colour wins over the inactive selection colour. The line under the
  // last block row remains when that row is selected.
  const Case cases[] = {
      {"block row", 0, 0, true, kFocused, true, block, windowText, block},
      {"last block row", 1, 0, true, kFocused, true, block, windowText, line},
      {"row below the block", 2, 0, true, kFocused, true, window, windowText, window},
      {"selected, focused list", 2, ODS_SELECTED, true, kFocused, false, highlight,
       highlightText, highlight},
      {"selected last block row, focused list", 1, ODS_SELECTED, true, kFocused, false,
       highlight, highlightText, line},
      {"selected block row, unfocused, shown always", 0, ODS_SELECTED, true, kUnfocused, true,
       block, windowText, block},
      {"selected row, unfocused, shown always", 3, ODS_SELECTED, true, kUnfocused, true,
       CCachedListCtrl::kInactiveSelColor, windowText, CCachedListCtrl::kInactiveSelColor},
      {"selected row, unfocused", 3, ODS_SELECTED, true, kUnfocused, false, window, windowText,
       window},
      {"disabled block row", 0, 0, false, kUnfocused, true, window, grayText, window},
      {"disabled selected row", 2, ODS_SELECTED, false, kUnfocused, true, window, grayText,
       window},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Comes before the focus step, because a disabled window cannot take the focus.
    list_->Enable(c.enabled);
    // The first argument is the style to remove and the second the style to add, so each case sets
    // the flag outright and does not depend on the one before.
    list_->ModifyListStyle(c.showSelAlways ? 0 : LVS_SHOWSELALWAYS,
                           c.showSelAlways ? LVS_SHOWSELALWAYS : 0);
    // The item state passed below carries only the selected flag, so the focus has to be real for
    // the helpers to see it.
    if (c.focus == kFocused) {
      ASSERT_TRUE(FocusOn(*list_));
    } else if (list_->IsFocusWindow()) {
      ASSERT_TRUE(FocusOn(*other_));
    }

    wxBitmap bitmap(kWidth, kHeight, 24);
    wxColour textColour;
    {
      // The inner scope ends the device context before the bitmap is converted, since a bitmap
      // should not be read while still selected into one.
      wxMemoryDC dc(bitmap);
      // Starts from a colour that marks untouched pixels, so an area the helpers fail to cover
      // shows up in the comparison.
      dc.SetBackground(wxBrush(kUnpainted));
      dc.Clear();
      DRAWITEMSTRUCT dis;
      dis.itemID = c.item;
      dis.itemState = c.state;
      dis.hwndItem = list_;
      dis.hDC = &dc;
      dis.rcItem = wxRect(0, 0, kWidth, kHeight);
      list_->DrawItemBackground(&dis);
      list_->DrawCacheSeparator(&dis);
      textColour = dc.GetTextForeground();
      EXPECT_EQ(dc.GetBackgroundMode(), wxBRUSHSTYLE_TRANSPARENT);
    }
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_EQ(Pixel(image, 0, 0), c.back);
    // The row of pixels just above the bottom must still have the background colour, so the line
    // is exactly one pixel high.
    EXPECT_EQ(Pixel(image, kWidth - 1, kHeight - 2), c.back);
    EXPECT_EQ(Pixel(image, 0, kHeight - 1), c.bottomRow);
    EXPECT_EQ(Pixel(image, kWidth - 1, kHeight - 1), c.bottomRow);
    EXPECT_EQ(FromWxColour(textColour), c.text);
  }
}

// Painted as the window paints itself: the block rows light blue with the
// line under the last, the others in the window colour.
TEST_F(CachedListCtrlTest, TheListPaintsItsBlockThroughTheSubclassPainter) {
  Fill({"Bike", "Run", "Swim", "Walk"});
  Cache("Swim");
  Cache("Walk");  // block: Walk, Swim
  const wxImage image = Render(*list_);
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    wxRect rect;
    ASSERT_TRUE(list_->GetItemRect(row, rect, LVIR_BOUNDS));
    const COLORREF back = row < 2 ? CCachedListCtrl::kBlockColor : GetSysColor(COLOR_WINDOW);
    // Probed near the right edge, away from the short texts that start at the left.
    EXPECT_EQ(Pixel(image, RectRight(rect) - 2, rect.y), back);
    EXPECT_EQ(Pixel(image, RectRight(rect) - 2, RectBottom(rect) - 1),
              row == 1 ? CCachedListCtrl::kSeparatorColor : back);
  }
}

}  // namespace

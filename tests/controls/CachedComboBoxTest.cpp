#include "controls/CachedComboBox.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/system/AppSettings.h"
#include "core/gui/ControlHelpers.h"
#include "core/gui/DrawnTextRecording.h"
#include "core/gui/GdiCompat.h"
#include "platform/gui/WxText.h"
#include "tests/controls/RenderControl.h"
#include "tests/controls/CachedItemsKeys.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"

namespace {

using Texts = CCachedItemsKeys::Texts;

const char kCacheName[] = "{8ad70519-68de-4055-80c7-82f957ea4127}";
const char kSubkey[] = "Settings\\{8AD70519-68DE-4055-80C7-82F957EA4127}";

// Sorted as the owners fill it, with an empty first entry; item data 100 +
// the place in this list.
const Texts kFill = {"",     "Alpha",   "Bravo", "Charlie", "Delta",
                     "Echo", "Foxtrot", "Golf",  "Hotel",   "India"};

class CachedComboBoxTest : public ZolmTest, protected CCachedItemsKeys {
 protected:
  CachedComboBoxTest() : CCachedItemsKeys(kSubkey) {}
  void SetUp() override {
    ZolmTest::SetUp();
    SetAppRegistryNames("Quorvel", "ZOLM");
    frame_ = new wxFrame(nullptr, wxID_ANY, "Cached combo", wxPoint(0, 0), wxSize(400, 300));
    panel_ = new wxPanel(frame_);
    combo_ = new CCachedComboBox(panel_, 1036, HKEY(), kCacheName, 5, wxPoint(10, 10),
                                 wxSize(160, -1));
    frame_->Show();
    PumpUntil([this] { return frame_->IsShownOnScreen(); });
  }
  void TearDown() override {
    frame_->Destroy();
    wxYield();
    SetAppRegistryNames("", "");
    ZolmTest::TearDown();
  }

  void Fill(const Texts& texts) {
    combo_->Clear();
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const int index = combo_->Append(ToWx(texts[i]));
      SetComboItemData(*combo_, static_cast<unsigned>(index), static_cast<std::intptr_t>(100 + i));
    }
  }
  int Find(const std::string& text) const { return FindComboString(0, *combo_, text); }
  void Cache(const std::string& text) { combo_->CacheItem(Find(text)); }
  Texts Items() const {
    Texts texts;
    for (unsigned i = 0; i < combo_->GetCount(); ++i) texts.push_back(FromWx(combo_->GetString(i)));
    return texts;
  }
  std::string Selected() const {
    const int sel = combo_->GetSelection();
    return sel < 0 ? "(none)" : FromWx(combo_->GetString(static_cast<unsigned>(sel)));
  }
  // Every item still carries the data it was filled with.
  void ExpectDataFollowsTexts(const Texts& fill) const {
    for (unsigned i = 0; i < combo_->GetCount(); ++i) {
      const std::string text = FromWx(combo_->GetString(i));
      const auto at = std::find(fill.begin(), fill.end(), text) - fill.begin();
      EXPECT_EQ(GetComboItemData(*combo_, i), 100 + at) << text;
    }
  }

  wxFrame* frame_ = nullptr;
  wxPanel* panel_ = nullptr;
  CCachedComboBox* combo_ = nullptr;
};

// One table over the block rules (maximum 5): the items after the call, the
// count, and where the selection went.
TEST_F(CachedComboBoxTest, CachingKeepsAMostRecentlyUsedBlockAndTheSelectionFollows) {
  const Texts kFull = {"Alpha", "Bravo", "Charlie", "Delta", "Echo"};  // cached in this order
  struct Case {
    const char* what;
    Texts cachedBefore;
    const char* selected;  // nullptr: none
    const char* cache;
    Texts after;
    int count;
    const char* selectedAfter;
  };
  const Texts kFullAfterGolf = {"Golf", "Echo", "Delta", "Charlie", "Bravo",
                                "",     "Alpha", "Foxtrot", "Hotel", "India"};
  const Texts kFullUnchanged = {"Echo", "Delta", "Charlie", "Bravo", "Alpha",
                                "",     "Foxtrot", "Golf", "Hotel", "India"};
  const Texts kBravoFirst = {"Bravo", "Echo", "Delta", "Charlie", "Alpha",
                             "",      "Foxtrot", "Golf", "Hotel", "India"};
  const Texts kDeltaOnly = {"Delta", "", "Alpha", "Bravo", "Charlie",
                            "Echo", "Foxtrot", "Golf", "Hotel", "India"};
  const Case cases[] = {
      {"one more than the maximum, moved entry selected", kFull, "Golf", "Golf", kFullAfterGolf, 5,
       "Golf"},
      {"one more than the maximum, selection above it", kFull, "Charlie", "Golf", kFullAfterGolf,
       5, "Charlie"},
      {"one more than the maximum, nothing selected", kFull, nullptr, "Golf", kFullAfterGolf, 5,
       "Golf"},
      {"one more than the maximum, selection below it", kFull, "Hotel", "Golf", kFullAfterGolf, 5,
       "Hotel"},
      // The entry sent back keeps its selection at its new place.
      {"one more than the maximum, the entry sent back selected", kFull, "Alpha", "Golf",
       kFullAfterGolf, 5, "Alpha"},
      {"one more than the maximum, the entry sent back far down selected",
       {"Hotel", "Alpha", "Bravo", "Charlie", "Delta"},
       "Hotel",
       "Golf",
       {"Golf", "Delta", "Charlie", "Bravo", "Alpha", "", "Echo", "Foxtrot", "Hotel", "India"},
       5,
       "Hotel"},
      {"first block entry again", kFull, "Bravo", "Echo", kFullUnchanged, 5, "Bravo"},
      {"first block entry again, nothing selected", kFull, nullptr, "Echo", kFullUnchanged, 5,
       "(none)"},
      {"block entry 3", kFull, "Bravo", "Bravo", kBravoFirst, 5, "Bravo"},
      {"block entry 3, selection above it", kFull, "Echo", "Bravo", kBravoFirst, 5, "Echo"},
      {"block entry 3, selection below it", kFull, "Alpha", "Bravo", kBravoFirst, 5, "Alpha"},
      {"block entry 3, nothing selected", kFull, nullptr, "Bravo", kBravoFirst, 5, "Bravo"},
      {"empty block", {}, "Golf", "Delta", kDeltaOnly, 1, "Golf"},
      {"empty block, selection above it", {}, "Alpha", "Delta", kDeltaOnly, 1, "Alpha"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fill(kFill);
    combo_->m_nCachedCount = 0;
    for (const std::string& text : c.cachedBefore) Cache(text);
    ASSERT_EQ(combo_->m_nCachedCount, static_cast<int>(c.cachedBefore.size()));
    combo_->SetSelection(c.selected ? Find(c.selected) : wxNOT_FOUND);

    Cache(c.cache);
    EXPECT_EQ(Items(), c.after);
    EXPECT_EQ(combo_->m_nCachedCount, c.count);
    EXPECT_EQ(Selected(), c.selectedAfter);
    ExpectDataFollowsTexts(kFill);
  }
}

TEST_F(CachedComboBoxTest, CountFollowsDeletionsAndTheLargerMaximum) {
  Fill(kFill);
  for (const char* text : {"Alpha", "Bravo", "Charlie"}) Cache(text);
  ASSERT_EQ(combo_->m_nCachedCount, 3);
  combo_->Delete(1);  // "Bravo", inside the block
  EXPECT_EQ(combo_->m_nCachedCount, 2);
  combo_->Delete(5);  // below the block
  EXPECT_EQ(combo_->m_nCachedCount, 2);
  combo_->Clear();
  EXPECT_EQ(combo_->m_nCachedCount, 0);

  // A combo with 15: the sixteenth distinct entry leaves the count at 15,
  // caching a block entry leaves it there too.
  combo_->m_nMaxCached = 15;
  Texts many;
  for (int i = 0; i < 20; ++i) many.push_back(wxString::Format("Set %02d", i).ToStdString());
  Fill(many);
  for (int i = 19; i >= 4; --i) Cache(many[i]);
  EXPECT_EQ(combo_->m_nCachedCount, 15);
  EXPECT_EQ(Items()[0], "Set 04");
  EXPECT_EQ(Items()[15], "Set 00");  // the sorted part starts again
  EXPECT_EQ(Items()[19], "Set 19");  // the oldest entry went back to its place
  Cache("Set 10");
  EXPECT_EQ(combo_->m_nCachedCount, 15);
  EXPECT_EQ(Items()[0], "Set 10");
  ExpectDataFollowsTexts(many);
}

// Below the block in byte order (capitals before small letters); the
// selected entry stays on its item.
TEST_F(CachedComboBoxTest, InsertSortedStringGoesBelowTheBlockInByteOrder) {
  Fill({"", "Apple", "Banana", "Zulu"});
  Cache("Zulu");
  combo_->SetSelection(Find("Banana"));
  struct Case {
    const char* text;
    int index;
  };
  for (const Case& c : {Case{"Apricot", 3}, Case{"apple", 5}, Case{"Banana", 4}, Case{"", 1},
                        Case{"Zulu", 7}}) {
    EXPECT_EQ(combo_->InsertSortedString(c.text), c.index) << c.text;
  }
  EXPECT_EQ(Items(), (Texts{"Zulu", "", "", "Apple", "Apricot", "Banana", "Banana", "Zulu",
                            "apple"}));
  EXPECT_EQ(combo_->GetSelection(), 6);  // the "Banana" selected before, moved down
  EXPECT_EQ(combo_->m_nCachedCount, 1);
}

// Under "Settings\<cache name in capitals>" of the root key (the
// application's key when there is none); an empty block deletes the subkey;
// texts are stored whole, however long.
TEST_F(CachedComboBoxTest, SaveWritesTheBlockWholeOrDeletesTheSubkey) {
  const std::string longText(3000, 'x');
  Fill({"", "Bike", "Run", "Swim", longText});
  Cache("Bike");
  Cache(longText);
  Cache("Run");
  combo_->SaveCachedItems();
  EXPECT_EQ(ReadSaved(AppKey()), (Texts{"Run", longText, "Bike"}));

  HKEY other;
  ASSERT_EQ(0, RegCreateKey(AppKey(), "Settings\\Kept", other));
  combo_->Clear();
  combo_->SaveCachedItems();
  HKEY gone;
  EXPECT_EQ(ENOENT, RegOpenKey(AppKey(), kSubkey, gone));
  EXPECT_EQ(0, RegOpenKey(AppKey(), "Settings\\Kept", other));  // only its own subkey

  // A root key of the owner's (a profile's key).
  HKEY profile;
  ASSERT_EQ(0, RegCreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM\\Profiles\\P1", profile));
  auto* own = new CCachedComboBox(panel_, wxID_ANY, profile, kCacheName, 5);
  own->Append("Swim");
  own->CacheItem(0);
  own->SaveCachedItems();
  EXPECT_EQ(ReadSaved(profile), Texts{"Swim"});
  EXPECT_TRUE(ReadSaved(AppKey()).empty());
}

TEST_F(CachedComboBoxTest, LoadMovesTheSavedEntriesThatExistInSavedOrder) {
  // Entries that no longer exist are dropped.
  WriteSaved(AppKey(), {"Swim", "Gone", "Run"});
  Fill({"", "Bike", "Run", "Swim"});
  combo_->SetSelection(Find("Bike"));
  combo_->LoadCachedItems();
  EXPECT_EQ(Items(), (Texts{"Swim", "Run", "", "Bike"}));
  EXPECT_EQ(combo_->m_nCachedCount, 2);
  EXPECT_EQ(Selected(), "Bike");
  ExpectDataFollowsTexts({"", "Bike", "Run", "Swim"});

  // It stops at the maximum.
  WriteSaved(AppKey(), {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf"});
  Fill(kFill);
  combo_->LoadCachedItems();
  EXPECT_EQ(combo_->m_nCachedCount, 5);
  EXPECT_EQ(Items(), (Texts{"Alpha", "Bravo", "Charlie", "Delta", "Echo", "", "Foxtrot", "Golf",
                            "Hotel", "India"}));

  // Two entries of one text: the second saved text finds the second entry,
  // not the one already placed.
  WriteSaved(AppKey(), {"Run", "Run"});
  Fill({"", "Bike", "Run", "Run"});
  combo_->LoadCachedItems();
  EXPECT_EQ(Items(), (Texts{"Run", "Run", "", "Bike"}));
  EXPECT_EQ(GetComboItemData(*combo_, 0), 102);
  EXPECT_EQ(GetComboItemData(*combo_, 1), 103);
  EXPECT_EQ(combo_->m_nCachedCount, 2);

  // Nothing saved: the items stay as they are, the block is empty.
  ASSERT_EQ(0, RegDeleteTree(AppKey(), kSubkey));
  Fill(kFill);
  combo_->m_nCachedCount = 3;
  combo_->LoadCachedItems();
  EXPECT_EQ(Items(), kFill);
  EXPECT_EQ(combo_->m_nCachedCount, 0);
}

TEST_F(CachedComboBoxTest, TheDropDownIsAsWideAsTheWidestTextAndTheScrollBar) {
  const Texts texts = {"a", "A much longer entry than the others", "middle sized"};
  int widest = 0;
  for (const std::string& text : texts) {
    int width = 0;
    combo_->GetTextExtent(ToWx(text), &width, nullptr);
    widest = std::max(widest, width);
    combo_->Append(ToWx(text));
  }
  const int expected = widest + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, combo_) + 6;
  EXPECT_EQ(combo_->m_nWidestText, widest);
  EXPECT_EQ(combo_->GetDroppedWidth(), expected);
  EXPECT_GT(expected, 160);

  combo_->Popup();
  ASSERT_TRUE(PumpUntil([this] { return combo_->IsPopupShown(); }));
  EXPECT_GE(combo_->GetPopupWindow()->GetSize().x, expected);
  combo_->Dismiss();
}

// Entries drawn into a bitmap, probed pixel by pixel.
// Typing in the list at a person's pace: the letters, spaces among them, add up however long
// the pauses (the toolkit's list started again after a second, so "Sq", a
// pause and "u" chose "Upright Row"), the box shows what was typed, and
// Escape closes the list without reaching the window around it.
TEST_F(CachedComboBoxTest, TypingKeepsItsTextWhileTheListIsOpenAndShowsIt) {
  Fill({"", "Good Morning", "Leg Curl", "Leg Press", "Squat", "Upright Row"});
  std::vector<std::string> chosen;
  combo_->Bind(wxEVT_COMBOBOX, [&](wxCommandEvent& event) { chosen.push_back(FromWx(event.GetString())); });
  bool escapeReachedTheFrame = false;
  frame_->Bind(wxEVT_CHAR_HOOK, [&](wxKeyEvent& event) {
    escapeReachedTheFrame = event.GetKeyCode() == WXK_ESCAPE;
    event.Skip();
  });
  auto type = [this](wxEventType type, int key) {
    wxKeyEvent event(type);
    event.m_keyCode = key;
    event.m_uniChar = static_cast<wchar_t>(key);
    event.SetEventObject(combo_);
    return combo_->GetEventHandler()->ProcessEvent(event);
  };
  // As the toolkit does: a character follows only a key nobody took.
  auto letter = [&](char key) {
    if (!type(wxEVT_KEY_DOWN, key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key)) type(wxEVT_CHAR, key);
  };
  // What the box paints.
  auto shown = [this] {
    wxBitmap bitmap(combo_->GetTextRect().GetSize());
    wxMemoryDC dc(bitmap);
    CDrawnTextRecording recording;
    combo_->GetPopupControl()->PaintComboControl(dc, wxRect(bitmap.GetSize()));
    std::string texts;
    for (const SRecordedText& text : recording.Texts()) texts += text.text;
    return texts;
  };
  combo_->SetFocus();
  letter('S');  // typed in the closed box: the list opens
  ASSERT_TRUE(PumpUntil([this] { return combo_->IsPopupShown(); }));
  letter('q');
  PumpIdle();  // the user pauses
  letter('u');
  EXPECT_EQ("Squat", Selected());
  EXPECT_EQ("Squ", combo_->GetSearchText());
  EXPECT_EQ("Squ", shown());
  EXPECT_EQ(std::vector<std::string>{"Squat"}, chosen);
  // Backspace takes back a letter; a text no entry starts with keeps the
  // choice.
  type(wxEVT_KEY_DOWN, WXK_BACK);
  EXPECT_EQ("Sq", combo_->GetSearchText());
  letter('x');
  EXPECT_EQ("Sqx", shown());
  EXPECT_EQ("Squat", Selected());
  type(wxEVT_KEY_DOWN, WXK_BACK);
  type(wxEVT_KEY_DOWN, WXK_BACK);
  type(wxEVT_KEY_DOWN, WXK_BACK);
  letter('l');
  letter('E');
  letter('g');
  EXPECT_EQ("Leg Curl", Selected());
  // A space is part of the name typed.
  letter(' ');
  letter('p');
  EXPECT_EQ("lEg p", combo_->GetSearchText());
  EXPECT_EQ("Leg Press", Selected());
  // Escape: the list closes, the search ends, and nothing above the box
  // hears it.
  type(wxEVT_CHAR_HOOK, WXK_ESCAPE);
  EXPECT_TRUE(PumpUntil([this] { return !combo_->IsPopupShown(); }));
  EXPECT_FALSE(escapeReachedTheFrame);
  EXPECT_EQ("", combo_->GetSearchText());
  EXPECT_EQ("Leg Press", shown());
  EXPECT_EQ("Leg Press", Selected());
  // With the list closed, Escape goes on to the window as before.
  type(wxEVT_CHAR_HOOK, WXK_ESCAPE);
  EXPECT_TRUE(escapeReachedTheFrame);
}

class CachedComboBoxDrawTest : public CachedComboBoxTest {
 protected:
  static constexpr int kWidth = 120, kHeight = 16;

  wxImage DrawItem(int item, int flags) {
    wxBitmap bitmap(kWidth, kHeight, 24);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(wxBrush(kUnpainted));
      dc.Clear();
      dc.SetFont(combo_->GetFont());
      combo_->DrawItem(dc, wxRect(0, 0, kWidth, kHeight), item, flags);
    }
    return bitmap.ConvertToImage();
  }
  static int CountNear(const wxImage& image, COLORREF clr, int tolerance) {
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
      for (int x = 0; x < image.GetWidth(); ++x) {
        const COLORREF p = Pixel(image, x, y);
        if (std::abs(GetRValue(p) - GetRValue(clr)) < tolerance &&
            std::abs(GetGValue(p) - GetGValue(clr)) < tolerance &&
            std::abs(GetBValue(p) - GetBValue(clr)) < tolerance)
          ++count;
      }
    return count;
  }
};

TEST_F(CachedComboBoxDrawTest, BlockEntriesAreLightBlueWithALineUnderTheLast) {
  Fill({"", "Bike", "Run", "Swim"});
  Cache("Run");
  Cache("Swim");  // block: Swim, Run
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  struct Case {
    const char* what;
    int item;
    int flags;
    COLORREF back;
    COLORREF bottomRow;
  };
  const Case cases[] = {
      {"first block entry", 0, 0, CCachedComboBox::kBlockColor, CCachedComboBox::kBlockColor},
      {"last block entry", 1, 0, CCachedComboBox::kBlockColor, CCachedComboBox::kSeparatorColor},
      {"entry below the block", 3, 0, window, window},
      {"selected block entry", 0, wxODCB_PAINTING_SELECTED, highlight, highlight},
      {"selected last block entry", 1, wxODCB_PAINTING_SELECTED, highlight,
       CCachedComboBox::kSeparatorColor},
      {"block entry in the selection field", 1, wxODCB_PAINTING_CONTROL, window, window},
      {"focused selection field", 0, wxODCB_PAINTING_CONTROL | wxODCB_PAINTING_SELECTED,
       highlight, highlight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const wxImage image = DrawItem(c.item, c.flags);
    EXPECT_EQ(Pixel(image, 0, 0), c.back);
    EXPECT_EQ(Pixel(image, kWidth - 1, 1), c.back);
    EXPECT_EQ(Pixel(image, 0, kHeight - 1), c.bottomRow);
    EXPECT_EQ(Pixel(image, kWidth - 1, kHeight - 1), c.bottomRow);
  }
  // Nothing at all for item -1.
  EXPECT_EQ(Pixel(DrawItem(-1, 0), 5, 5), FromWxColour(kUnpainted));
}

TEST_F(CachedComboBoxDrawTest, TextsUseTheirColoursAndAnEmptyEntryMayReadNone) {
  Fill({"", "MMMM"});
  const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  const wxImage plain = DrawItem(1, 0);
  EXPECT_GT(CountNear(plain, text, 60), 10);
  // In the list the text starts 2 pixels in and 1 down.
  for (int y = 0; y < kHeight; ++y) {
    EXPECT_EQ(Pixel(plain, 0, y), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(Pixel(plain, 1, y), GetSysColor(COLOR_WINDOW));
  }
  EXPECT_GT(CountNear(DrawItem(1, wxODCB_PAINTING_SELECTED), GetSysColor(COLOR_HIGHLIGHTTEXT), 60),
            10);

  // The empty entry: blank, or "None" in light grey with the flag; never in
  // the selection field.
  EXPECT_EQ(CountNear(DrawItem(0, 0), CCachedComboBox::kNoneColor, 20), 0);
  combo_->m_bShowNone = true;
  EXPECT_GT(CountNear(DrawItem(0, 0), CCachedComboBox::kNoneColor, 20), 10);
  EXPECT_EQ(CountNear(DrawItem(0, 0), text, 60), 0);
  EXPECT_EQ(CountNear(DrawItem(0, wxODCB_PAINTING_CONTROL), CCachedComboBox::kNoneColor, 20), 0);
}

}  // namespace

/*
 * Checks CDropList's item records and its painting. The record cases insert and delete items and
 * compare m_arrItems with the combo box's own strings and client data. The painting cases draw an
 * item into a bitmap the size of one row and examine its pixels, either through DrawItem with item
 * states or through the combo box's callbacks with its painting flags. Colours are set far apart
 * so that background, text and image can be told from each other by pixel.
 */
#include "controls/DropList.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/gui/GdiCompat.h"
#include "tests/controls/RenderControl.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"

namespace {

wxBitmap SolidBitmap(int size, COLORREF clr) {
  wxImage image(size, size);
  image.SetRGB(wxRect(0, 0, size, size), GetRValue(clr), GetGValue(clr), GetBValue(clr));
  return wxBitmap(image, 24);
}

// Pixels near clr (text keeps its smoothing, so few pixels are exact), and
// the leftmost column holding one.
bool Near(COLORREF p, COLORREF clr, int tolerance = 60) {
  // The comparison is strict on each channel: the default 60 accepts a difference of up to 59, and
  // a tolerance of 1 accepts the exact colour only.
  return std::abs(GetRValue(p) - GetRValue(clr)) < tolerance &&
         std::abs(GetGValue(p) - GetGValue(clr)) < tolerance &&
         std::abs(GetBValue(p) - GetBValue(clr)) < tolerance;
}
// left stays -1 when no pixel matches.
struct Ink {
  int count = 0;
  int left = -1;
};
// Rows are scanned from the top, so a later row can hold a pixel further left; left is therefore
// lowered whenever a smaller x turns up.
Ink FindInk(const wxImage& image, COLORREF clr, int tolerance = 60) {
  Ink ink;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (Near(Pixel(image, x, y), clr, tolerance)) {
        ++ink.count;
        if (ink.left < 0 || x < ink.left) ink.left = x;
      }
  return ink;
}

// Opens the item heights to the test.
class CTestDropList : public CDropList {
 public:
  using CDropList::CDropList;
  using CDropList::OnDrawBackground;
  using CDropList::OnDrawItem;
  using CDropList::OnMeasureItem;
};

// Any two of these differ by more than 60 in some channel, so FindInk at its default tolerance
// does not count one as another: red and black, the closest pair, are 220 apart in red.
constexpr COLORREF kBack = RGB(250, 250, 210);
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(220, 0, 0);
constexpr int kWidth = 160, kHeight = 16;

class DropListTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "Drop list", wxPoint(0, 0), wxSize(400, 300));
    panel_ = new wxPanel(frame_);
    list_ = new CTestDropList(panel_, 1600, wxPoint(10, 10), wxSize(kWidth, -1));
    list_->m_clrBack = kBack;
    list_->m_clrText = kText;
    list_->m_hFont = Font(-11);
    // The red square becomes image 0. The list is not given images_ here; the cases that need it
    // set m_pImageList themselves.
    images_.Add(SolidBitmap(16, kRed));
    frame_->Show();
    PumpUntil([this] { return frame_->IsShownOnScreen(); });
  }
  void TearDown() override {
    frame_->Destroy();
    wxYield();
    ZolmTest::TearDown();
  }

  static wxFont Font(int height, int weight = FW_BOLD) {
    LogFont font;
    font.height = height;
    font.weight = weight;
    font.faceName = "MS Sans Serif";
    return CreateFontIndirect(font);
  }
  // Clearing to kUnpainted first makes a spot that DrawItem leaves out visible. The inner block
  // ends the memory DC, which releases the bitmap before it is converted.
  wxImage DrawItem(int index, UINT state) {
    wxBitmap bitmap(kWidth, kHeight, 24);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(wxBrush(kUnpainted));
      dc.Clear();
      list_->DrawItem(dc, wxRect(0, 0, kWidth, kHeight), index, state);
    }
    return bitmap.ConvertToImage();
  }
  // Five items, each with its own background.
  void FillFive() {
    // The background's red value and the parameter both carry the item's number, so a record can
    // be matched to its text after items move: item 3 has RGB(3, 0, 0) and 103.
    for (int i = 0; i < 5; ++i) {
      DLITEM item;
      item.mask = DLIF_BACKCOLOR | DLIF_PARAM;
      item.pszText = wxString::Format("Item %d", i);
      item.clrBack = RGB(i, 0, 0);
      item.lParam = 100 + i;
      ASSERT_EQ(list_->InsertItem(item, -1), i);
    }
  }

  wxFrame* frame_ = nullptr;
  wxPanel* panel_ = nullptr;
  CTestDropList* list_ = nullptr;
  wxImageList images_{16, 16, false};
};

TEST_F(DropListTest, RecordsStayInStepWithTheItems) {
  FillFive();
  list_->Delete(2);
  ASSERT_EQ(list_->GetCount(), 4u);
  ASSERT_EQ(list_->m_arrItems.size(), 4u);
  const int kept[] = {0, 1, 3, 4};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list_->GetString(i), wxString::Format("Item %d", kept[i]));
    EXPECT_EQ(list_->m_arrItems[i].clrBack, RGB(kept[i], 0, 0));
    // The record's lParam is also the combo box's client data for the item.
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(list_->GetClientData(i)), 100 + kept[i]);
  }
  // Plain insertions get blank records where the items go.
  list_->Insert("First", 0);
  list_->Append("Last");
  ASSERT_EQ(list_->m_arrItems.size(), 6u);
  EXPECT_EQ(list_->m_arrItems[0].mask, 0u);
  // The former item 0 has moved to index 1. Its mask tells it from a blank record, whose mask is
  // 0.
  EXPECT_EQ(list_->m_arrItems[1].clrBack, RGB(0, 0, 0));
  EXPECT_EQ(list_->m_arrItems[1].mask, DLIF_BACKCOLOR | DLIF_PARAM);
  EXPECT_EQ(list_->m_arrItems[5].mask, 0u);
  EXPECT_EQ(list_->GetItemRecord(6).mask, 0u);  // out of range: the default record

  EXPECT_EQ(list_->InsertItem(DLITEM{}, 9), -1);  // past the end
  EXPECT_EQ(list_->GetCount(), 6u);
  list_->Clear();
  EXPECT_TRUE(list_->m_arrItems.empty());
}

TEST_F(DropListTest, ItemsAreFourteenPixelsHighOrTheHeightGivenWhenAdded) {
  list_->Append("a");
  list_->m_nItemHeight = 20;
  list_->Append("b");
  // The height is fixed when an item is added: "a" keeps 14 although m_nItemHeight became 20
  // afterwards.
  EXPECT_EQ(list_->OnMeasureItem(0), 14);
  EXPECT_EQ(list_->OnMeasureItem(1), 20);
  list_->Delete(0);
  // The height moves up with its item when the one before it is deleted.
  EXPECT_EQ(list_->OnMeasureItem(0), 20);
}

TEST_F(DropListTest, AnItemWithOnlyTextUsesTheControlsColoursFontAndNoImage) {
  list_->m_pImageList = &images_;
  DLITEM item;
  item.pszText = "MMMM";
  item.iImage = 0;  // without DLIF_IMAGE it does not count
  ASSERT_EQ(list_->InsertItem(item, 0), 0);
  list_->SetSelection(0);
  const wxImage image = DrawItem(0, 0);
  EXPECT_EQ(Pixel(image, 0, 0), kBack);
  EXPECT_EQ(Pixel(image, kWidth - 1, kHeight - 1), kBack);
  EXPECT_EQ(FindInk(image, kRed).count, 0);
  const Ink ink = FindInk(image, kText);
  EXPECT_GT(ink.count, 10);
  // With an image the text would start at 1 + 16 + 3 = 20 or later.
  EXPECT_LE(ink.left, 4);  // one pixel in, no room for an image

  // The control's font: bold ink covers more than normal ink.
  list_->m_hFont = Font(-11, FW_NORMAL);
  EXPECT_LT(FindInk(DrawItem(0, 0), kText).count, ink.count);
}

TEST_F(DropListTest, AnItemWithItsOwnRecordDrawsImageColoursAndFont) {
  list_->m_pImageList = &images_;
  DLITEM item;
  item.mask = DLIF_IMAGE | DLIF_BACKCOLOR | DLIF_TEXTCOLOR | DLIF_FONT;
  item.pszText = "MMMM";
  item.iImage = 0;
  item.clrBack = RGB(0, 100, 0);
  item.clrText = RGB(255, 255, 0);
  item.hFont = Font(-13);
  list_->InsertItem(item, 0);
  list_->SetSelection(0);

  const wxImage image = DrawItem(0, 0);
  EXPECT_EQ(Pixel(image, 0, 0), RGB(0, 100, 0));
  // The image covers columns 1 to 16: both ends are red, and column 17 shows the item's background
  // again.
  EXPECT_EQ(Pixel(image, 1, 0), kRed);  // the image, one pixel in
  EXPECT_EQ(Pixel(image, 16, 15), kRed);
  EXPECT_EQ(Pixel(image, 17, 5), RGB(0, 100, 0));
  const Ink ink = FindInk(image, RGB(255, 255, 0));
  EXPECT_GT(ink.count, 10);
  // One pixel of margin, 16 of image and 3 of gap put the text at 20; up to 3 more are allowed for
  // the first letter's own side space and smoothing.
  EXPECT_GE(ink.left, 1 + 16 + 3);
  EXPECT_LE(ink.left, 1 + 16 + 3 + 3);

  // Selected: the highlight behind the highlight text, the image blended.
  const wxImage selected = DrawItem(0, CDropList::ODS_SELECTED);
  EXPECT_EQ(Pixel(selected, 0, 0), GetSysColor(COLOR_HIGHLIGHT));
  // Blending with the highlight changes the image's pure red.
  EXPECT_NE(Pixel(selected, 5, 5), kRed);
  EXPECT_GT(FindInk(selected, GetSysColor(COLOR_HIGHLIGHTTEXT)).count, 10);

  // Disabled: grey text.
  const wxImage disabled = DrawItem(0, CDropList::ODS_DISABLED);
  EXPECT_GT(FindInk(disabled, RGB(128, 128, 128), 20).count, 10);
  EXPECT_EQ(FindInk(disabled, RGB(255, 255, 0)).count, 0);
}

TEST_F(DropListTest, TheFieldWithNoSelectionShowsOnlyItsBackground) {
  list_->Append("MMMM");
  ASSERT_EQ(list_->GetSelection(), wxNOT_FOUND);
  // Index 0 is a real item, but the field must not show its text while nothing is selected.
  for (int index : {-1, 0}) {
    const wxImage image = DrawItem(index, CDropList::ODS_COMBOBOXEDIT);
    // With tolerance 1 each of the 160 * 16 = 2560 pixels must be exactly the background colour.
    EXPECT_EQ(FindInk(image, kBack, 1).count, kWidth * kHeight) << index;
  }
  list_->SetSelection(0);
  EXPECT_GT(FindInk(DrawItem(0, CDropList::ODS_COMBOBOXEDIT), kText).count, 10);
}

// What the combo box asks for (the list's rows, the field, a disabled
// control) reaches DrawItem as the matching item states.
TEST_F(DropListTest, TheComboBoxsPaintingFlagsBecomeItemStates) {
  list_->Append("MMMM");
  // Does the same as the fixture's DrawItem, but leaves the drawing to the callback so that the
  // combo box's own entry points can be called.
  auto paint = [&](auto&& draw) {
    wxBitmap bitmap(kWidth, kHeight, 24);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(wxBrush(kUnpainted));
      dc.Clear();
      draw(dc, wxRect(0, 0, kWidth, kHeight));
    }
    return bitmap.ConvertToImage();
  };
  // The field with no selection: only its background, painted with it.
  const wxImage field = paint([&](wxDC& dc, const wxRect& rect) {
    list_->OnDrawBackground(dc, rect, -1, wxODCB_PAINTING_CONTROL);
  });
  EXPECT_EQ(FindInk(field, kBack, 1).count, kWidth * kHeight);
  // A row's background is left to DrawItem.
  const wxImage row = paint([&](wxDC& dc, const wxRect& rect) {
    list_->OnDrawBackground(dc, rect, 0, 0);
  });
  // The colour from Clear is still there, so the callback painted nothing for a row.
  EXPECT_EQ(Pixel(row, 0, 0), FromWxColour(kUnpainted));

  const wxImage selected = paint([&](wxDC& dc, const wxRect& rect) {
    list_->OnDrawItem(dc, rect, 0, wxODCB_PAINTING_SELECTED);
  });
  EXPECT_EQ(Pixel(selected, 0, 0), GetSysColor(COLOR_HIGHLIGHT));

  list_->Disable();
  const wxImage disabled = paint([&](wxDC& dc, const wxRect& rect) {
    // The flags are 0 here, so the grey text can come only from the control being disabled.
    list_->OnDrawItem(dc, rect, 0, 0);
  });
  EXPECT_GT(FindInk(disabled, RGB(128, 128, 128), 20).count, 10);
  EXPECT_EQ(FindInk(disabled, kText, 20).count, 0);
}

}  // namespace

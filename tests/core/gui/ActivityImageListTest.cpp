// The toolkit side of the activity icons and the typed-name combo box.
#include "core/gui/ActivityImageList.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/dialog.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/system/AppSettings.h"
#include "core/system/TraceLog.h"
#include "core/gui/ActivityStrip.h"
#include "core/gui/ControlHelpers.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/TypedNameCombo.h"
#include "tests/core/CoreTest.h"
#include "tests/core/DocDataFixture.h"
#include "tests/support/TempHome.h"

namespace {

// The pure blue pixels of an image, as offsets.
std::vector<int> BluePixels(const wxImage& image) {
  // Goes row by row: in an icon 16 pixels wide, offset 37 is x 5, y 2, which the tinting test gets
  // back with % and /.
  std::vector<int> pixels;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (image.GetRed(x, y) == 0 && image.GetGreen(x, y) == 0 && image.GetBlue(x, y) == 255)
        pixels.push_back(y * image.GetWidth() + x);
  return pixels;
}

class ActivityImageListTest : public DocDataTest {};

TEST_F(ActivityImageListTest, StripHoldsThirtyOneIconsAndTintingRecoloursTheBluePixels) {
  const wxBitmap strip = DrawActivityStrip();
  ASSERT_TRUE(strip.IsOk());
  EXPECT_EQ(496, strip.GetWidth());
  EXPECT_EQ(16, strip.GetHeight());

  // The raw pointer is taken before the move, since the document owns the list afterwards; it is
  // valid only as long as the document keeps the list.
  auto owned = std::make_unique<CActivityImageList>();
  CActivityImageList* list = owned.get();
  doc().InstallActivityImageList(std::move(owned));
  EXPECT_EQ(31, list->GetImageCount());
  // The icons sit in two lists that must grow together, so that one index names the same icon in
  // both.
  EXPECT_EQ(31, list->GetMaskedList().GetImageCount());

  CTypedName green(kTypeActivity);
  green.Name = "Green";
  // The top byte picks built-in image 5 as the source; the low three bytes are the tint as a
  // COLORREF, so 0x00FF00 is red 0, green 255, blue 0.
  green.Name_Data = 0x0500FF00;
  ASSERT_TRUE(doc().AddNewTypedName(green));
  COLORREF color = 0;
  // A user's own activity is asked for by its negated Id, which AddNewTypedName has filled in. The
  // built-in icons take 0 to 30, so the first tinted copy gets 31.
  const int index = doc().GetActivityImage(-static_cast<int>(green.Id), &color);
  ASSERT_EQ(31, index);
  EXPECT_EQ(32, list->GetImageCount());
  EXPECT_EQ(32, list->GetMaskedList().GetImageCount());

  const wxImage source = list->GetImage(5);
  const std::vector<int> blue = BluePixels(source);
  // An icon without blue would let the loop below pass without checking a single pixel.
  ASSERT_FALSE(blue.empty());
  const wxImage tinted = list->GetList().GetBitmap(index).ConvertToImage();
  ASSERT_EQ(16, tinted.GetWidth());
  for (int p : blue) {
    const int x = p % 16, y = p / 16;
    EXPECT_EQ(0, tinted.GetRed(x, y));
    EXPECT_EQ(255, tinted.GetGreen(x, y));
    EXPECT_EQ(0, tinted.GetBlue(x, y));
  }
  // Every other pixel is the built-in image's.
  EXPECT_TRUE(BluePixels(tinted).empty());
  // A tinted pixel goes from (0, 0, 255) to (0, 255, 0): red stays and blue changes, so comparing
  // red and blue leaves out exactly the tinted ones. With n blue pixels, 256 - n must match.
  int same = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (source.GetRed(x, y) == tinted.GetRed(x, y) && source.GetBlue(x, y) == tinted.GetBlue(x, y))
        ++same;
  EXPECT_EQ(256 - static_cast<int>(blue.size()), same);
}

// Counts of an icon's black, pure blue and other pixels.
struct PixelCounts {
  int black = 0, blue = 0, other = 0;
};
PixelCounts CountPixels(const wxImage& image) {
  PixelCounts counts;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) {
      const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
      if (r == 0 && g == 0 && b == 0) ++counts.black;
      else if (r == 0 && g == 0 && b == 255) ++counts.blue;
      else ++counts.other;
    }
  return counts;
}

std::string Pixels(const wxImage& image) {
  // Three bytes per pixel, so a 16 x 16 icon gives 768. The length is passed because black pixels
  // are zero bytes, which would end a C string. As a string the image can be compared and kept in
  // a set.
  return std::string(reinterpret_cast<const char*>(image.GetData()),
                     static_cast<size_t>(image.GetWidth()) * image.GetHeight() * 3);
}

// Each activity's pictogram is a figure of its own, in the two colours the
// lists mask, at the strip's 16 pixels and at 32.
TEST_F(ActivityImageListTest, EveryActivityHasAPictogramOfItsOwn) {
  const wxImage strip = DrawActivityStrip().ConvertToImage();
  ASSERT_EQ(strip.GetSize(), wxSize(16 * kBuiltinActivityImages, 16));
  for (int size : {16, 32}) {
    std::set<std::string> seen;
    for (int i = 0; i < kBuiltinActivityImages; ++i) {
      const wxImage icon = DrawActivityPictogram(i, size);
      ASSERT_EQ(icon.GetSize(), wxSize(size, size)) << i;
      const PixelCounts counts = CountPixels(icon);
      // Tinting goes by exact colour, so an in-between shade from a smoothed edge would keep its
      // old colour in a tinted copy.
      EXPECT_EQ(counts.other, 0) << i << " at " << size;
      // A figure, not a badge: ink over a tenth of the tile at least, and
      // the tile's corner is the field.
      EXPECT_GT(counts.black, size * size / 10) << i << " at " << size;
      EXPECT_GT(counts.blue, size * size / 4) << i << " at " << size;
      EXPECT_EQ(icon.GetBlue(0, 0), 255) << i << " at " << size;
      // insert reports false when the same bytes are already in the set, which starts empty for
      // each size.
      EXPECT_TRUE(seen.insert(Pixels(icon)).second) << i << " looks like another at " << size;
      if (size == 16) {
        EXPECT_EQ(Pixels(icon), Pixels(strip.GetSubImage(wxRect(i * 16, 0, 16, 16)))) << i;
      }
    }
  }
  // An index just past either end gives an invalid bitmap, not another icon.
  EXPECT_FALSE(DrawActivityPictogram(kBuiltinActivityImages, 16).IsOk());
  EXPECT_FALSE(DrawActivityPictogram(-1, 16).IsOk());
}

// Without the icon fonts the program still starts: the numbered badges
// stand in, each activity's number marked apart, and the trace log says so.
TEST_F(ActivityImageListTest, MissingFontsGiveNumberedBadgesAndATraceLine) {
  const std::string tracePath = home().Root() + "/trace.txt";
  // The log takes its file name from this value, so it is stored before Open.
  ASSERT_EQ(0, WriteRegistryString(tracePath, kAppKey, HKEY_CURRENT_USER, "TraceFile"));
  g_traceLog.Open(true);
  HideActivityFontsForTest(true);
  const wxImage strip = DrawActivityStrip().ConvertToImage();
  // The switch outlives the call, so it is set back right after drawing, ahead of the ASSERT that
  // could leave the test with the fonts still hidden.
  HideActivityFontsForTest(false);
  g_traceLog.Close();
  ASSERT_EQ(strip.GetSize(), wxSize(16 * kBuiltinActivityImages, 16));
  std::set<std::string> seen;
  for (int i = 0; i < kBuiltinActivityImages; ++i) {
    const wxImage badge = strip.GetSubImage(wxRect(i * 16, 0, 16, 16));
    // A pictogram has a blue corner, so the black one tells a badge from a real icon.
    EXPECT_EQ(badge.GetBlue(0, 0), 0) << i;  // the badge stands on black
    EXPECT_EQ(badge.GetBlue(8, 4), 255) << i;
    EXPECT_TRUE(seen.insert(Pixels(badge)).second) << i;
  }
  const std::string trace = ReadWholeFile(tracePath);
  EXPECT_NE(trace.find("the font \"Material Icons\" (package fonts-material-design-icons-iconfont) "
                       "is missing"),
            std::string::npos)
      << trace;
  EXPECT_NE(trace.find("\"Symbola\""), std::string::npos) << trace;
}

// With the fonts installed the strip waits for the lists' first use and
// then holds the same pictures; without them it is drawn at once, so the
// missing font is traced while the list is installed.
TEST_F(ActivityImageListTest, StripIsDrawnAtFirstUseOnlyWhileItsFontsAreInstalled) {
  // The reference is drawn before the log opens, so that a line it may trace is not in the file
  // read below.
  const wxImage drawn = DrawActivityStrip().ConvertToImage();
  const std::string tracePath = home().Root() + "/trace.txt";
  ASSERT_EQ(0, WriteRegistryString(tracePath, kAppKey, HKEY_CURRENT_USER, "TraceFile"));
  for (const bool hidden : {false, true}) {
    SCOPED_TRACE(hidden ? "fonts hidden" : "fonts installed");
    if (!hidden && !AreActivityFontsInstalled()) continue;  // drawn at once: the other case
    g_traceLog.Open(true);
    HideActivityFontsForTest(hidden);
    CActivityImageList list;
    EXPECT_EQ(list.AddBuiltinStrip(), kBuiltinActivityImages);
    EXPECT_EQ(list.IsStripPending(), !hidden);
    EXPECT_EQ(list.GetImageCount(), kBuiltinActivityImages);
    // Read before either list is used: in the hidden case the line must have been written during
    // AddBuiltinStrip.
    const std::string traceAtInstall = ReadWholeFile(tracePath);
    EXPECT_EQ(traceAtInstall.find("is missing") != std::string::npos, hidden) << traceAtInstall;
    HideActivityFontsForTest(false);
    // This is the first use of the lists in the installed case. It draws the strip for both, so
    // nothing is pending any more when GetList is called.
    ASSERT_EQ(list.GetMaskedList().GetImageCount(), kBuiltinActivityImages);
    EXPECT_FALSE(list.IsStripPending());
    EXPECT_EQ(list.GetList().GetImageCount(), kBuiltinActivityImages);
    g_traceLog.Close();
    if (hidden) continue;
    for (int i = 0; i < kBuiltinActivityImages; ++i)
      EXPECT_EQ(Pixels(list.GetImage(i)), Pixels(drawn.GetSubImage(wxRect(i * 16, 0, 16, 16)))) << i;
    // A tinted copy added first draws the strip before it.
    CActivityImageList tintedFirst;
    // The copy is made from icon 3 and must land at index 31. Added ahead of the pending strip it
    // would take index 0 and shift the built-in icons.
    tintedFirst.AddBuiltinStrip();
    EXPECT_EQ(tintedFirst.AddTintedImage(3, 0x00FF00), kBuiltinActivityImages);
    EXPECT_EQ(tintedFirst.GetImageCount(), kBuiltinActivityImages + 1);
  }
}

TEST_F(ActivityImageListTest, TypedNameComboListsTheInUseItemsSortedWithTheirIds) {
  struct Item {
    const char* name;
    WORD type;
    bool inUse;
  } items[] = {{"trail", kTypeCourse, true},   {"Beach", kTypeCourse, true},
               {"Old loop", kTypeCourse, false}, {"apple", kTypeCourse, true},
               {"Rowing tank", kTypeGear, true}};
  std::vector<std::pair<std::string, std::intptr_t>> expected;
  for (const Item& item : items) {
    CTypedName record(item.type);
    record.Name = item.name;
    ASSERT_TRUE(doc().AddNewTypedName(record));
    // The deleted course and the gear record must both stay out. The rest sort as apple, Beach,
    // trail, where a case-sensitive order would put Beach first.
    if (!item.inUse) {
      ASSERT_TRUE(doc().m_Database.DeleteTypedName(record.Id));
    }
    if (item.inUse && item.type == kTypeCourse) expected.emplace_back(item.name, record.Id);
  }
  std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
    return wxString(a.first).CmpNoCase(b.first) < 0;
  });

  auto* dialog = new wxDialog(nullptr, wxID_ANY, "Course");
  auto* choice = new wxChoice(dialog, wxID_ANY);
  // Both passes fill the same control, so the second also shows that old items are replaced. The
  // empty choice carries 0 as its data.
  for (bool addEmpty : {false, true}) {
    FillTypedNameCombo(doc(), *choice, kTypeCourse, addEmpty);
    std::vector<std::pair<std::string, std::intptr_t>> got;
    for (unsigned i = 0; i < choice->GetCount(); ++i)
      got.emplace_back(choice->GetString(i).utf8_string(), GetComboItemData(*choice, i));
    auto want = expected;
    if (addEmpty) want.insert(want.begin(), {"", 0});
    EXPECT_EQ(want, got) << addEmpty;
  }
  dialog->Destroy();
  // Destroy only queues a top-level window for deletion; the idle pass deletes it, and the choice
  // goes with it.
  wxTheApp->ProcessIdle();
}

}  // namespace

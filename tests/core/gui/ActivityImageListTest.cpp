// The toolkit side of the activity icons and the typed-name combo box.
#include "core/gui/ActivityImageList.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/dialog.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/gui/ControlHelpers.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/TypedNameCombo.h"
#include "tests/core/DocDataFixture.h"

namespace {

// The pure blue pixels of an image, as offsets.
std::vector<int> BluePixels(const wxImage& image) {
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

  auto owned = std::make_unique<CActivityImageList>();
  CActivityImageList* list = owned.get();
  doc().InstallActivityImageList(std::move(owned));
  EXPECT_EQ(31, list->GetImageCount());
  EXPECT_EQ(31, list->GetMaskedList().GetImageCount());

  CTypedName green(kTypeActivity);
  green.Name = "Green";
  green.Name_Data = 0x0500FF00;
  ASSERT_TRUE(doc().AddNewTypedName(green));
  COLORREF color = 0;
  const int index = doc().GetActivityImage(-static_cast<int>(green.Id), &color);
  ASSERT_EQ(31, index);
  EXPECT_EQ(32, list->GetImageCount());
  EXPECT_EQ(32, list->GetMaskedList().GetImageCount());

  const wxImage source = list->GetImage(5);
  const std::vector<int> blue = BluePixels(source);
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
  int same = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (source.GetRed(x, y) == tinted.GetRed(x, y) && source.GetBlue(x, y) == tinted.GetBlue(x, y))
        ++same;
  EXPECT_EQ(256 - static_cast<int>(blue.size()), same);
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
  wxTheApp->ProcessIdle();
}

}  // namespace

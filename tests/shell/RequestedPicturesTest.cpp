// Every picture the program asks for by id has one: the icons its windows
// request (buttons, menus, lists, the ribbon's tree), the bitmap strips and
// the activity pictograms, as each theme shows them.
#include <gtest/gtest.h>
#include <wx/ribbon/art.h>

#include <set>
#include <string>
#include <vector>

#include "core/records/ActivityImages.h"
#include "core/gui/ActivityStrip.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/WizardPictures.h"
#include "core/gui/ResourceImages.h"
#include "shell/frame/MainFramePN.h"
#include "shell/frame/Themes.h"
#include "tests/shell/TestFrame.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"

namespace {

// The icon ids the windows request, by who asks (the ribbon's come from its
// tree below).
const struct {
  const char* who;
  std::vector<int> ids;
} kRequestedIcons[] = {
    {"dialog buttons", {112, 121, 123, 139, 165, 177, 178, 179, 180, 181, 233, 243, 323, 353, 373,
                        380, 452, 614, 620, 2134, 2136, 2137, 2204}},
    {"the health editor's body mass index", {361, 375, 360, 359}},
    {"the attached files' menus", {185, 448, 449, 450, 110, 322}},
    {"the favourite foods' buttons", {2131, 2132, 656}},
    {"the options", {234, 256, 2199, 240}},
    {"the journal, calendar and lists", {351, 163, 218, 219, 220, 110, 322, 111, 369, 370, 376,
                                         360, 361, 367, 412, 403, 251, 252, 1673, 400}},
    {"the goals", {237, 238, 239}},
    {"the heart-rate monitor pages", {184, 1292}},
    {"the navigator", {2120, 2130, 2124, 2127, 2147, 2129, 372, 371, 232, 233}},
    {"the New dialog", {351, 162, 163, 164}},
    {"the program and its wait window", {101, 398}},
    {"the diet tabs", {377, 378, 379, 410}},
};

const char* const kThemeClasses[] = {CPaintManagerEx_Silver::kClassName,
                                     CPaintManagerEx_Blue::kClassName,
                                     CPaintManagerEx_Black::kClassName};

int OpaquePixels(const wxBitmap& bitmap) {
  if (!bitmap.IsOk()) return 0;
  const wxImage image = bitmap.ConvertToImage();
  int opaque = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      opaque += !image.HasAlpha() || image.GetAlpha(x, y) >= 128;
  return opaque;
}

void CollectIcons(const CRibbonNode& node, std::set<int>& ids) {
  if (node.icon) ids.insert(node.icon);
  for (const auto& child : node.children) CollectIcons(*child, ids);
}

class RequestedPicturesTest : public ZolmTest {};

}  // namespace

TEST_F(RequestedPicturesTest, EveryRequestedIconIsDrawnInEveryTheme) {
  std::set<int> ids;
  for (const auto& request : kRequestedIcons) ids.insert(request.ids.begin(), request.ids.end());
  CTestFrame* frame = CTestFrame::Make(false);
  ASSERT_TRUE(frame);
  ASSERT_TRUE(frame->GetRibbonRoot());
  std::set<int> ribbon;
  CollectIcons(*frame->GetRibbonRoot(), ribbon);
  CTestFrame::Close(frame);
  EXPECT_GT(ribbon.size(), 40u);
  ids.insert(ribbon.begin(), ribbon.end());

  for (const char* themeClass : kThemeClasses) {
    SCOPED_TRACE(themeClass);
    const std::unique_ptr<CPaintManager> theme = CreatePaintManager(themeClass);
    ASSERT_TRUE(theme);
    wxRibbonMSWArtProvider art;
    ApplyPaletteToRibbonArt(art, theme->GetPalette());
    const std::vector<wxColour> faces = RibbonIconFaces(art);
    for (int id : ids) {
      for (const wxSize& size : {wxSize(32, 32), wxSize(22, 22), wxSize(16, 16)}) {
        const wxBitmap icon = size.x == 32 ? LoadIconResource(id) : LoadIconResource(id, size);
        ASSERT_TRUE(icon.IsOk()) << "icon " << id << " has no picture";
        EXPECT_EQ(icon.GetSize(), size) << id;
        // Something is drawn, and not a full square: the icon has a shape.
        const int opaque = OpaquePixels(IconForFaces(icon, faces));
        EXPECT_GT(opaque, size.x * size.y / 8) << "icon " << id << " at " << size.x;
        EXPECT_LT(OpaquePixels(icon), size.x * size.y) << "icon " << id << " at " << size.x;
      }
    }
  }
  // An id nobody draws stays without a picture.
  EXPECT_FALSE(LoadIconResource(430).IsOk());
}

TEST_F(RequestedPicturesTest, EveryRequestedBitmapAndTheActivityPictogramsHaveAPicture) {
  for (int id : {IDB_ACTIVITIES, IDB_TREE_IMAGES, IDB_SYNC_PROFILE, IDB_FILE_BUTTON,
                 IDB_SYNC_ANIMATION, IDB_DIET_TABS, IDB_FOOD_GROUPS, IDB_FOOD_FOLDERS, IDB_WEATHER,
                 IDB_FACES, IDB_TREE_GLYPHS, IDB_MEAL_TREE, IDB_WORKOUT_TREE, IDB_HEALTH_TREE,
                 IDB_EXERCISE_SETS, IDB_SUMMARY_LAYOUTS, IDB_EXERCISE_HEADER, IDB_INTERVAL_HEADER,
                 IDB_LAP_HEADER, IDB_DEVICE_SYNC}) {
    const wxBitmap bitmap = LoadBitmapResource(id);
    ASSERT_TRUE(bitmap.IsOk()) << "bitmap " << id;
    const wxImage image = bitmap.ConvertToImage();
    // Not one colour all over: something is drawn on the ground.
    std::set<unsigned long> colours;
    for (int y = 0; y < image.GetHeight() && colours.size() < 3; ++y)
      for (int x = 0; x < image.GetWidth() && colours.size() < 3; ++x)
        colours.insert((image.GetRed(x, y) << 16) | (image.GetGreen(x, y) << 8) | image.GetBlue(x, y));
    EXPECT_GE(colours.size(), 2u) << "bitmap " << id;
  }
  for (int id : {IDR_SUMMARY_PICTURE, IDR_WELCOME_PICTURE}) {
    wxImage picture;
    EXPECT_TRUE(LoadImageResource(id, picture)) << "picture " << id;
  }
  // The activity pictograms at the sizes the windows draw them.
  for (int size : {16, 32})
    for (int activity = 0; activity < kBuiltinActivityImages; ++activity)
      EXPECT_TRUE(DrawActivityPictogram(activity, size).IsOk()) << activity << " at " << size;
}

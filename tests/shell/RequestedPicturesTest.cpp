// Every picture the program asks for by id has one: the icons its windows
// request (gathered from the sources' loading calls, and the ribbon's tree),
// the bitmap strips and the activity pictograms, as each theme shows them.
#include <gtest/gtest.h>
#include <wx/ribbon/art.h>

#include <algorithm>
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
#include "shell/navigator/PageNavigatorEx.h"
#include "tests/shell/IconRequests.h"
#include "tests/shell/TestFrame.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"

namespace {

// Requests whose ids the sources do not tell, and where they are checked:
// the ribbon's nodes come from its tree and the navigator's pages keep the
// ids they were added with, both gathered below from the frame; a chart
// label's icon handle is drawn by the chart that set it.
const char* const kRequestsGatheredElsewhere[] = {
    "shell/frame/MainFrameRibbon.cpp: icon",
    "shell/frame/MainFrameRibbon.cpp: info->node->icon",
    "shell/frame/MainFrameRibbon.cpp: node->icon",
    "shell/frame/ProgramDrawing.cpp: static_cast<int>(handle)",
    "shell/navigator/PageNavigatorEx.cpp: page.largeIcon",
    "shell/navigator/PageNavigatorEx.cpp: page.smallIcon",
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

// The gathering follows each way an id reaches a loading call.
TEST_F(RequestedPicturesTest, GatheringFollowsTheIdsToTheLoadingCalls) {
  const std::vector<SIconSource> sources = {
      {"a/Ids.h", "inline constexpr int IDI_SHARED = 7;\nint GetFace(float v);\n"},
      {"a/Dlg.cpp",
       "constexpr int kIconA = 11;  // LoadIconResource(99) in a comment asks nothing\n"
       "static constexpr int kIconList[] = {12, kIconA};\n"
       "int GetFace(float v) { if (v < 1) return 13; return IDI_SHARED; }\n"
       "void F(bool on) {\n"
       "  LoadIconResource(21, wxSize(16, 16));\n"
       "  b->SetIconResource(on ? kIconA : 22);\n"
       "  for (int i = 0; i < 2; ++i) LoadIconResource(kIconList[i]);\n"
       "  LoadIconResource(GetFace(2.0f));\n"
       "  for (int icon : {23, 24}) LoadSmallIcon(icon);\n"
       "  auto make = [this](int id, int icon) { return LoadIconResource(icon); };\n"
       "  make(1, 25);\n"
       "  make(2, 0);\n"
       "  const struct { int id; int icon; } rows[] = {{1, 26}, {2, IDI_SHARED}};\n"
       "  for (const auto& r : rows) LoadIconResource(r.icon);\n"
       "  LoadIconResource(mystery);\n"
       "}\n"},
  };
  const SIconRequests requests = GatherIconRequests(sources);
  EXPECT_EQ((std::set<int>{7, 11, 12, 13, 21, 22, 23, 24, 25, 26}), requests.ids);
  EXPECT_EQ(std::vector<std::string>{"a/Dlg.cpp: mystery"}, requests.unresolved);
}

TEST_F(RequestedPicturesTest, EveryRequestedIconIsDrawnInEveryTheme) {
  const SIconRequests requests = GatherIconRequests(ReadProgramSources(ZOLM_SOURCE_DIR));
  std::set<int> ids = requests.ids;
  // Far fewer would mean the sources were not read.
  EXPECT_GT(ids.size(), 60u);
  for (const std::string& request : requests.unresolved)
    EXPECT_NE(std::end(kRequestsGatheredElsewhere),
              std::find(std::begin(kRequestsGatheredElsewhere), std::end(kRequestsGatheredElsewhere), request))
        << request << ": which icon ids this asks for cannot be told from the sources";
  CTestFrame* frame = CTestFrame::Make(false);
  ASSERT_TRUE(frame);
  ASSERT_TRUE(frame->GetRibbonRoot());
  std::set<int> ribbon;
  CollectIcons(*frame->GetRibbonRoot(), ribbon);
  std::set<int> navigator;
  const CPageNavigatorEx* nav = frame->GetPageNavigator();
  ASSERT_TRUE(nav);
  for (int page = 0; page < nav->GetPageCount(); ++page)
    navigator.insert({nav->GetPageLargeIcon(page), nav->GetPageSmallIcon(page)});
  CTestFrame::Close(frame);
  EXPECT_GT(ribbon.size(), 40u);
  EXPECT_EQ(navigator.size(), 10u);
  ids.insert(ribbon.begin(), ribbon.end());
  ids.insert(navigator.begin(), navigator.end());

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

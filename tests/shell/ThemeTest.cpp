// The three themes: made by class name, one installed at a time, their
// colours in the lookup the painted controls read and in the ribbon's art;
// the theme commands, and the theme saved with the frame's state.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "platform/Registry.h"
#include "shell/frame/MainFrameRibbon.h"
#include "shell/navigator/PNSplitterWnd.h"
#include "shell/navigator/PageNavigatorEx.h"
#include "shell/frame/Themes.h"
#include "tests/shell/TestFrame.h"
#include "tests/support/TestEnv.h"

namespace {

struct ThemeCase {
  const char* className;
  int command;
};
const ThemeCase kThemes[] = {{"CPaintManagerEx_Silver", ID_THEME_SILVER},
                             {"CPaintManagerEx_Blue", ID_THEME_BLUE},
                             {"CPaintManagerEx_Black", ID_THEME_BLACK}};

const ThemePalette& PaletteOf(const char* className) {
  static std::unique_ptr<CPaintManager> silver = CreatePaintManager(kThemes[0].className);
  static std::unique_ptr<CPaintManager> blue = CreatePaintManager(kThemes[1].className);
  static std::unique_ptr<CPaintManager> black = CreatePaintManager(kThemes[2].className);
  const std::string name = className;
  return (name == kThemes[0].className   ? silver
          : name == kThemes[1].className ? blue
                                         : black)
      ->GetPalette();
}

void SaveThemeName(const char* name) {
  HKEY key;
  ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, kKitStateKey, key), 0);
  ASSERT_EQ(RegSetString(key, kThemeValueName, name), 0);
}

// The pictures every ribbon button shows, by command, in the order the
// ribbon holds them.
std::vector<std::pair<int, SThemedIcons>> ShownRibbonIcons(wxRibbonBar& ribbon) {
  ShowEveryRibbonPage(&ribbon);
  std::vector<std::pair<int, SThemedIcons>> shown;
  for (size_t p = 0; p < ribbon.GetPageCount(); ++p)
    for (wxWindow* group : ribbon.GetPage(p)->GetChildren())
      for (wxWindow* item : group->GetChildren())
        if (auto* bar = dynamic_cast<CRibbonButtonBarEx*>(item))
          for (size_t i = 0; i < bar->GetButtonCount(); ++i)
            if (const CRibbonButtonInfo* info = bar->GetButtonInfo(i))
              shown.emplace_back(info->node->id, info->shown);
  return shown;
}

// Equal size and equal colour and alpha in every pixel.
bool SamePicture(const wxBitmap& a, const wxBitmap& b) {
  if (!a.IsOk() || !b.IsOk()) return a.IsOk() == b.IsOk();
  const wxImage ia = a.ConvertToImage(), ib = b.ConvertToImage();
  if (ia.GetSize() != ib.GetSize() || ia.HasAlpha() != ib.HasAlpha()) return false;
  const size_t pixels = static_cast<size_t>(ia.GetWidth()) * ia.GetHeight();
  return std::equal(ia.GetData(), ia.GetData() + pixels * 3, ib.GetData()) &&
         (!ia.HasAlpha() || std::equal(ia.GetAlpha(), ia.GetAlpha() + pixels, ib.GetAlpha()));
}

// Which of the four pictures of each button differ between two ribbons
// ("" when all are alike).
std::string IconDifferences(const std::vector<std::pair<int, SThemedIcons>>& a,
                            const std::vector<std::pair<int, SThemedIcons>>& b) {
  if (a.size() != b.size()) return "button counts " + std::to_string(a.size()) + "/" + std::to_string(b.size());
  std::string differences;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto& [command, icons] = a[i];
    const SThemedIcons& other = b[i].second;
    const std::pair<const char*, bool> kinds[] = {
        {"large", SamePicture(icons.large, other.large)},
        {"small", SamePicture(icons.small, other.small)},
        {"large disabled", SamePicture(icons.largeDisabled, other.largeDisabled)},
        {"small disabled", SamePicture(icons.smallDisabled, other.smallDisabled)}};
    if (command != b[i].first) differences += " command " + std::to_string(command);
    for (const auto& [kind, same] : kinds)
      if (!same) differences += " " + std::to_string(command) + " " + kind + ";";
  }
  return differences;
}

}  // namespace

class ThemeTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    UninstallPaintManager();
  }
  void TearDown() override {
    CTestFrame::Close(frame_);
    UninstallPaintManager();
    ZolmTest::TearDown();
  }

  // The number of theme objects besides the three palettes kept for comparing.
  static int LiveThemes() { return CPaintManager::GetLiveCount() - 3; }

  CTestFrame* frame_ = nullptr;
};

TEST_F(ThemeTest, ThemesAreMadeByClassNameAndCommand) {
  PaletteOf("CPaintManagerEx_Blue");  // the compared palettes exist from here on
  for (const ThemeCase& theme : kThemes) {
    std::unique_ptr<CPaintManager> made = CreatePaintManager(theme.className);
    ASSERT_TRUE(made) << theme.className;
    EXPECT_STREQ(made->GetRuntimeClassName(), theme.className);
    EXPECT_STREQ(GetThemeClassForCommand(theme.command), theme.className);
    EXPECT_EQ(GetThemeCommandForClass(theme.className), theme.command);
  }
  for (const char* unknown : {"CPaintManagerEx_Green", "", "CPaintManager", "cpaintmanagerex_blue"})
    EXPECT_FALSE(CreatePaintManager(unknown)) << unknown;
  EXPECT_EQ(GetThemeClassForCommand(10145), nullptr);
  EXPECT_EQ(LiveThemes(), 0);
}

TEST_F(ThemeTest, InstallingFillsTheColourLookupAndKeepsOneTheme) {
  PaletteOf("CPaintManagerEx_Blue");
  const COLORREF defaultFace = GetThemeColor(kThemeColorFace);
  CPaintManager::ResetPeakLiveCount();
  for (const ThemeCase& theme : kThemes) {
    ASSERT_TRUE(InstallPaintManagerByName(theme.className));
    EXPECT_EQ(CPaintManager::GetPeakLiveCount() - 3, 1);
    EXPECT_EQ(LiveThemes(), 1);
    ASSERT_TRUE(IsPaintManagerInstalled(theme.className));
    const ThemePalette& p = PaletteOf(theme.className);
    const std::pair<int, COLORREF> numbers[] = {
        {kThemeColorWindow, p.window},           {kThemeColorFace, p.face},
        {kThemeColorWindowText, p.windowText},   {kThemeColorLightCaption, p.captionFace},
        {kThemeColorClientBack, p.clientBack},   {kThemeColorFrame, p.frame},
        {kThemeColorLightCaption2, p.captionFace2}, {kThemeColorHotFrom, p.hotFrom},
        {kThemeColorHotTo, p.hotTo}};
    for (const auto& [number, colour] : numbers)
      EXPECT_EQ(GetThemeColor(number), colour) << theme.className << " " << number;
  }
  // The palettes are three different looks.
  EXPECT_NE(PaletteOf(kThemes[0].className).face, PaletteOf(kThemes[1].className).face);
  EXPECT_NE(PaletteOf(kThemes[1].className).face, PaletteOf(kThemes[2].className).face);
  EXPECT_NE(PaletteOf(kThemes[0].className).ribbonPrimary,
            PaletteOf(kThemes[2].className).ribbonPrimary);

  InstallPaintManager(nullptr);  // changes nothing
  EXPECT_FALSE(InstallPaintManagerByName("CPaintManagerEx_Green"));
  EXPECT_TRUE(IsPaintManagerInstalled("CPaintManagerEx_Black"));
  UninstallPaintManager();
  EXPECT_EQ(LiveThemes(), 0);
  EXPECT_EQ(GetThemeColor(kThemeColorFace), defaultFace);
}

TEST_F(ThemeTest, SavedThemeLoadsAndAnythingElseGivesBlue) {
  EXPECT_FALSE(LoadSavedTheme());  // nothing saved
  LoadSavedThemeOrBlue();
  EXPECT_TRUE(IsPaintManagerInstalled("CPaintManagerEx_Blue"));

  InstallPaintManager(CreatePaintManager("CPaintManagerEx_Silver"));
  ASSERT_TRUE(SaveTheme());
  UninstallPaintManager();
  LoadSavedThemeOrBlue();
  EXPECT_TRUE(IsPaintManagerInstalled("CPaintManagerEx_Silver"));

  SaveThemeName("CPaintManagerEx_Green");
  EXPECT_FALSE(LoadSavedTheme());
  EXPECT_TRUE(IsPaintManagerInstalled("CPaintManagerEx_Silver")) << "a failed load changes nothing";
  LoadSavedThemeOrBlue();
  EXPECT_TRUE(IsPaintManagerInstalled("CPaintManagerEx_Blue"));
}

// With no theme installed yet, the drop-down ticks the theme the painting
// then uses, Blue, not the toolkit's first radio item.
TEST_F(ThemeTest, WithNoThemeInstalledTheMenuTicksTheBlueThePaintingTakes) {
  PaletteOf("CPaintManagerEx_Blue");
  CRibbonNode button(CRibbonNode::Kind::LargeButton, ID_THEME_SILVER, "Theme", 2197);
  for (const ThemeCase& theme : kThemes) button.Add(CRibbonNode::Kind::MenuItem, theme.command, "x");
  ASSERT_EQ(GetPaintManager(), nullptr);
  std::unique_ptr<wxMenu> menu = CreateThemeMenu(button);
  for (const ThemeCase& theme : kThemes)
    EXPECT_EQ(menu->IsChecked(theme.command), theme.command == ID_THEME_BLUE) << theme.className;
  EXPECT_TRUE(IsPaintManagerInstalled("CPaintManagerEx_Blue"));
  EXPECT_EQ(GetThemeColor(kThemeColorFace), PaletteOf("CPaintManagerEx_Blue").face);
  EXPECT_EQ(LiveThemes(), 1);
}

TEST_F(ThemeTest, CommandInstallsBlackAndRepaints) {
  frame_ = CTestFrame::Make(true);
  ASSERT_TRUE(frame_);
  EXPECT_TRUE(IsPaintManagerInstalled("CPaintManagerEx_Blue")) << "empty store";
  const ThemePalette& black = PaletteOf("CPaintManagerEx_Black");
  const int before = CPaintManager::GetCreatedCount();
  CPaintManager::ResetPeakLiveCount();

  EXPECT_TRUE(frame_->RouteCommand(ID_THEME_BLACK));
  EXPECT_EQ(CPaintManager::GetPeakLiveCount() - 3, 1) << "never two themes at once";
  EXPECT_TRUE(IsPaintManagerInstalled("CPaintManagerEx_Black"));
  EXPECT_EQ(CPaintManager::GetCreatedCount(), before + 1);
  EXPECT_EQ(LiveThemes(), 1);
  EXPECT_EQ(frame_->applyColorsCalls, 1);

  // The ribbon's art, the strip, the splitter bar's and the header band's colours.
  wxColour primary, secondary, tertiary;
  frame_->GetRibbonBar()->GetArtProvider()->GetColourScheme(&primary, &secondary, &tertiary);
  EXPECT_EQ(FromWxColour(primary), black.ribbonPrimary);
  EXPECT_EQ(FromWxColour(secondary), black.ribbonSecondary);
  EXPECT_EQ(FromWxColour(tertiary), black.ribbonTertiary);
  EXPECT_EQ(FromWxColour(frame_->GetQuickAccessStrip()->GetBackgroundColour()), black.frameBack);
  EXPECT_EQ(GetThemeColor(kThemeColorFace), black.face);
  EXPECT_EQ(GetThemeColor(kThemeColorLightCaption), black.captionFace);
  // The navigator and the splitter bar as they paint now.
  {
    CPageNavigatorEx* navigator = frame_->GetPageNavigator();
    wxBitmap bitmap(navigator->GetClientSize());
    {
      wxMemoryDC dc(bitmap);
      navigator->Draw(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    std::set<COLORREF> colours;
    for (int y = 0; y < image.GetHeight(); ++y)
      for (int x = 0; x < image.GetWidth(); ++x)
        colours.insert(RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)));
    for (COLORREF c : {black.navigatorBack, black.captionFace, black.navigatorSelected})
      EXPECT_TRUE(colours.count(c)) << std::hex << c;
    EXPECT_FALSE(colours.count(PaletteOf("CPaintManagerEx_Blue").captionFace));

    CPNSplitterWnd* splitter = frame_->GetSplitter();
    wxBitmap barBitmap(splitter->GetClientSize());
    {
      wxMemoryDC dc(barBitmap);
      splitter->DrawBar(dc);
    }
    const wxImage bar = barBitmap.ConvertToImage();
    const wxPoint mid = splitter->GetBarRect().GetPosition() + wxPoint(1, 10);
    EXPECT_EQ(RGB(bar.GetRed(mid.x, mid.y), bar.GetGreen(mid.x, mid.y), bar.GetBlue(mid.x, mid.y)),
              black.face);
  }

  // The drop-down and the update handlers check Black alone.
  const CRibbonNode* theme = FindRibbonButton(*frame_->GetRibbonRoot(), ID_THEME_SILVER);
  ASSERT_TRUE(theme);
  std::unique_ptr<wxMenu> menu = CreateThemeMenu(*theme);
  EXPECT_TRUE(menu->IsChecked(ID_THEME_BLACK));
  EXPECT_FALSE(menu->IsChecked(ID_THEME_BLUE));
  for (const ThemeCase& c : kThemes) {
    wxUpdateUIEvent update(c.command);
    update.SetEventObject(frame_);
    frame_->GetEventHandler()->ProcessEvent(update);
    EXPECT_TRUE(update.GetSetChecked());
    EXPECT_EQ(update.GetChecked(), c.command == ID_THEME_BLACK) << c.className;
  }

  // Black again: no new theme object, only a repaint.
  EXPECT_TRUE(frame_->RouteCommand(ID_THEME_BLACK));
  EXPECT_EQ(CPaintManager::GetCreatedCount(), before + 1);
  EXPECT_EQ(LiveThemes(), 1);
  EXPECT_EQ(frame_->applyColorsCalls, 2);

  // The next frame on the same store starts in Black.
  CTestFrame::Close(frame_);
  UninstallPaintManager();
  frame_ = CTestFrame::Make(false);
  ASSERT_TRUE(frame_);
  EXPECT_TRUE(IsPaintManagerInstalled("CPaintManagerEx_Black"));
  EXPECT_EQ(LiveThemes(), 1);
}

// In every theme a disabled ribbon button's label is plainly another colour
// than an enabled one's, so a command nobody handles shows grey.
TEST_F(ThemeTest, DisabledRibbonLabelsShowGreyInEveryTheme) {
  for (const ThemeCase& theme : kThemes) {
    SCOPED_TRACE(theme.className);
    wxRibbonMSWArtProvider art;
    ApplyPaletteToRibbonArt(art, PaletteOf(theme.className));
    const wxColour label = art.GetColour(wxRIBBON_ART_BUTTON_BAR_LABEL_COLOUR);
    const wxColour disabled = art.GetColour(wxRIBBON_ART_BUTTON_BAR_LABEL_DISABLED_COLOUR);
    const int distance = std::abs(label.Red() - disabled.Red()) +
                         std::abs(label.Green() - disabled.Green()) +
                         std::abs(label.Blue() - disabled.Blue());
    EXPECT_GE(distance, 150) << label.GetAsString().utf8_string() << " / "
                             << disabled.GetAsString().utf8_string();
  }
}

// Every icon of the program, as the ribbon hands it over in each theme,
// enabled and disabled, large and small: its outline (an opaque pixel beside
// a transparent one or at the border) stands out at least 3:1 from every
// face the art paints behind it; and a group's caption text, hovered or not,
// reads on its face.
TEST_F(ThemeTest, IconsAndCaptionsKeepTheirContrastInEveryTheme) {
  EXPECT_NEAR(ContrastRatio(*wxBLACK, *wxWHITE), 21.0, 0.01);
  EXPECT_NEAR(ContrastRatio(wxColour(73, 73, 73), wxColour(73, 73, 73)), 1.0, 1e-9);
  std::vector<int> ids;
  for (int id = 1; id < 3000; ++id)
    if (LoadIconResource(id).IsOk()) ids.push_back(id);
  ASSERT_GT(ids.size(), 50u);
  for (const ThemeCase& theme : kThemes) {
    SCOPED_TRACE(theme.className);
    wxRibbonMSWArtProvider art;
    ApplyPaletteToRibbonArt(art, PaletteOf(theme.className));
    const std::vector<wxColour> faces = RibbonIconFaces(art);
    ASSERT_FALSE(faces.empty());
    for (int id : ids) {
      const wxBitmap big = LoadIconResource(id);
      const wxBitmap small = LoadIconResource(id, wxSize(16, 16));
      const std::pair<const char*, wxBitmap> shown[] = {
          {"large", IconForFaces(big, faces)},
          {"small", IconForFaces(small, faces)},
          {"large disabled", DisabledIconForFaces(big, faces)},
          {"small disabled", DisabledIconForFaces(small, faces)}};
      for (const auto& [what, bitmap] : shown) {
        ASSERT_TRUE(bitmap.IsOk()) << id << " " << what;
        const wxImage image = bitmap.ConvertToImage();
        ASSERT_TRUE(image.HasAlpha()) << id << " " << what;
        const int w = image.GetWidth(), h = image.GetHeight();
        const auto opaque = [&](int x, int y) {
          return x >= 0 && y >= 0 && x < w && y < h && image.GetAlpha(x, y) >= 128;
        };
        int outline = 0, weak = 0;
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            if (!opaque(x, y)) continue;
            if (opaque(x - 1, y) && opaque(x + 1, y) && opaque(x, y - 1) && opaque(x, y + 1) &&
                x > 0 && y > 0 && x < w - 1 && y < h - 1)
              continue;
            ++outline;
            const wxColour colour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
            for (const wxColour& face : faces)
              if (ContrastRatio(colour, face) < kIconContrast) {
                ++weak;
                break;
              }
          }
        EXPECT_GT(outline, 0) << id << " " << what;
        EXPECT_EQ(weak, 0) << id << " " << what << ": " << weak << " of " << outline
                           << " outline pixels fade into the face";
      }
    }
    for (auto [text, top, bottom] :
         {std::tuple{wxRIBBON_ART_PANEL_LABEL_COLOUR, wxRIBBON_ART_PANEL_LABEL_BACKGROUND_COLOUR,
                     wxRIBBON_ART_PANEL_LABEL_BACKGROUND_GRADIENT_COLOUR},
          std::tuple{wxRIBBON_ART_PANEL_HOVER_LABEL_COLOUR,
                     wxRIBBON_ART_PANEL_HOVER_LABEL_BACKGROUND_COLOUR,
                     wxRIBBON_ART_PANEL_HOVER_LABEL_BACKGROUND_GRADIENT_COLOUR},
          // The inactive tabs' names on the tab row.
          std::tuple{wxRIBBON_ART_TAB_LABEL_COLOUR, wxRIBBON_ART_TAB_CTRL_BACKGROUND_COLOUR,
                     wxRIBBON_ART_TAB_CTRL_BACKGROUND_GRADIENT_COLOUR}}) {
      EXPECT_GE(ContrastRatio(art.GetColour(text), art.GetColour(top)), 4.5) << text;
      EXPECT_GE(ContrastRatio(art.GetColour(text), art.GetColour(bottom)), 4.5) << text;
    }
  }
}

// Every text the ribbon's art draws reads on each face the art paints behind
// it, at least 4.5:1, in every theme, with the art provider the ribbon bar
// takes on this desktop (it paints an inactive tab with its hover faces and
// a hovered tab with its active ones).
TEST_F(ThemeTest, RibbonTextsReadOnEveryFaceInEveryTheme) {
  const struct {
    const char* what;
    int text;
    std::vector<int> faces;
  } texts[] = {
      {"inactive tab",
       wxRIBBON_ART_TAB_LABEL_COLOUR,
       {wxRIBBON_ART_TAB_CTRL_BACKGROUND_COLOUR, wxRIBBON_ART_TAB_CTRL_BACKGROUND_GRADIENT_COLOUR,
        wxRIBBON_ART_TAB_HOVER_BACKGROUND_TOP_COLOUR, wxRIBBON_ART_TAB_HOVER_BACKGROUND_TOP_GRADIENT_COLOUR,
        wxRIBBON_ART_TAB_HOVER_BACKGROUND_COLOUR}},
      {"active tab",
       wxRIBBON_ART_TAB_ACTIVE_LABEL_COLOUR,
       {wxRIBBON_ART_TAB_ACTIVE_BACKGROUND_TOP_COLOUR, wxRIBBON_ART_TAB_ACTIVE_BACKGROUND_COLOUR,
        wxRIBBON_ART_TAB_ACTIVE_BACKGROUND_GRADIENT_COLOUR}},
      {"hovered tab",
       wxRIBBON_ART_TAB_HOVER_LABEL_COLOUR,
       {wxRIBBON_ART_TAB_ACTIVE_BACKGROUND_TOP_COLOUR, wxRIBBON_ART_TAB_ACTIVE_BACKGROUND_COLOUR,
        wxRIBBON_ART_TAB_ACTIVE_BACKGROUND_GRADIENT_COLOUR, wxRIBBON_ART_TAB_HOVER_BACKGROUND_COLOUR}},
      {"group caption",
       wxRIBBON_ART_PANEL_LABEL_COLOUR,
       {wxRIBBON_ART_PANEL_LABEL_BACKGROUND_COLOUR, wxRIBBON_ART_PANEL_LABEL_BACKGROUND_GRADIENT_COLOUR}},
      {"hovered group caption",
       wxRIBBON_ART_PANEL_HOVER_LABEL_COLOUR,
       {wxRIBBON_ART_PANEL_HOVER_LABEL_BACKGROUND_COLOUR,
        wxRIBBON_ART_PANEL_HOVER_LABEL_BACKGROUND_GRADIENT_COLOUR}},
      {"button label",
       wxRIBBON_ART_BUTTON_BAR_LABEL_COLOUR,
       {wxRIBBON_ART_PAGE_BACKGROUND_COLOUR, wxRIBBON_ART_PAGE_HOVER_BACKGROUND_COLOUR,
        wxRIBBON_ART_PAGE_HOVER_BACKGROUND_GRADIENT_COLOUR, wxRIBBON_ART_BUTTON_BAR_HOVER_BACKGROUND_COLOUR,
        wxRIBBON_ART_BUTTON_BAR_ACTIVE_BACKGROUND_COLOUR}},
  };
  const struct {
    const char* name;
    std::unique_ptr<wxRibbonArtProvider> (*make)();
  } providers[] = {
      {"desktop's default", [] { return std::unique_ptr<wxRibbonArtProvider>(new wxRibbonDefaultArtProvider); }},
  };
  for (const auto& provider : providers) {
    for (const ThemeCase& theme : kThemes) {
      SCOPED_TRACE(std::string(provider.name) + " " + theme.className);
      const std::unique_ptr<wxRibbonArtProvider> art = provider.make();
      ApplyPaletteToRibbonArt(*art, PaletteOf(theme.className));
      for (const auto& text : texts)
        for (int face : text.faces)
          // A face the provider does not paint with has no colour.
          if (art->GetColour(face).IsOk()) {
            EXPECT_GE(ContrastRatio(art->GetColour(text.text), art->GetColour(face)), 4.5)
              << text.what << " on face " << face << ": " << art->GetColour(text.text).GetAsString().utf8_string()
              << " / " << art->GetColour(face).GetAsString().utf8_string();
          }
    }
  }
}

// The texts the views draw over the theme's own faces read in every theme:
// 4.5:1 at least (the pane titles and the journal's record headings in the
// title colour on the window and on the title band, the navigator's names
// on its buttons, the window text on the window and the client face).
TEST_F(ThemeTest, ViewTextsKeepTheirContrastInEveryTheme) {
  for (const ThemeCase& theme : kThemes) {
    SCOPED_TRACE(theme.className);
    const ThemePalette& p = PaletteOf(theme.className);
    const struct {
      const char* what;
      COLORREF text, back;
    } pairs[] = {
        {"title on window", p.titleText, p.window},
        {"title on band", p.titleText, p.titleBand},
        {"title on caption face", p.titleText, p.captionFace},
        {"navigator on its buttons", p.navigatorText, p.navigatorButton},
        {"navigator on the selected button", p.navigatorText, p.navigatorSelected},
        {"navigator on its background", p.navigatorText, p.navigatorBack},
        {"title on the caption's gradient", p.titleText, p.captionFace2},
        {"window text", p.windowText, p.window},
        {"window text on the client face", p.windowText, p.clientBack},
        {"header button on its face", p.windowText, p.captionFace},
        {"header button on its face's gradient", p.windowText, p.captionFace2},
        {"hot header button", p.windowText, p.hotFrom},
        {"hot header button's gradient", p.windowText, p.hotTo},
    };
    for (const auto& pair : pairs)
      EXPECT_GE(ContrastRatio(ToWxColour(pair.text), ToWxColour(pair.back)), 4.5) << pair.what;
  }
}

TEST_F(ThemeTest, UnknownOrMissingSavedThemeStartsBlue) {
  for (const char* saved : {"CPaintManagerEx_Green", ""}) {
    SaveThemeName(saved);
    UninstallPaintManager();
    frame_ = CTestFrame::Make(false);
    ASSERT_TRUE(frame_);
    EXPECT_TRUE(IsPaintManagerInstalled("CPaintManagerEx_Blue")) << saved;
    frame_->wxFrame::Destroy();
    frame_ = nullptr;
    for (int i = 0; i < 5; ++i) wxYield();
  }
  // Deleting the kit's key brings Blue back after Silver was saved.
  SaveThemeName("CPaintManagerEx_Silver");
  ASSERT_EQ(RegDeleteTree(HKEY_CURRENT_USER, kKitStateKey), 0);
  UninstallPaintManager();
  frame_ = CTestFrame::Make(false);
  ASSERT_TRUE(frame_);
  EXPECT_TRUE(IsPaintManagerInstalled("CPaintManagerEx_Blue"));
}

// The ribbon is built with the theme's icons once; a theme chosen later
// shows exactly the icons a start in that theme shows, and the theme left
// and chosen again shows its first icons again.
TEST_F(ThemeTest, ThemeChosenAfterStartShowsTheIconsOfAStartInIt) {
  frame_ = CTestFrame::Make(true);
  ASSERT_TRUE(frame_);
  ASSERT_TRUE(IsPaintManagerInstalled("CPaintManagerEx_Blue"));
  const auto blue = ShownRibbonIcons(*frame_->GetRibbonBar());
  ASSERT_GT(blue.size(), 50u);
  for (const auto& [command, icons] : blue)
    ASSERT_TRUE(icons.large.IsOk() && icons.small.IsOk() && icons.largeDisabled.IsOk() &&
                icons.smallDisabled.IsOk())
        << command;
  // A button pinned to one size shows the theme's pictures of that size; the
  // size it never draws is a blank one, themed for nobody.
  {
    wxRibbonBar& ribbon = *frame_->GetRibbonBar();
    const std::vector<wxColour> faces = RibbonIconFaces(*ribbon.GetArtProvider());
    const auto blank = [](const wxBitmap& bitmap, int side) {
      const wxImage image = bitmap.ConvertToImage();
      if (image.GetWidth() != side || image.GetHeight() != side || !image.HasAlpha()) return false;
      return std::all_of(image.GetAlpha(), image.GetAlpha() + side * side,
                         [](unsigned char alpha) { return alpha == 0; });
    };
    int large = 0, small = 0;
    for (size_t p = 0; p < ribbon.GetPageCount(); ++p)
      for (wxWindow* group : ribbon.GetPage(p)->GetChildren())
        for (wxWindow* item : group->GetChildren())
          if (auto* bar = dynamic_cast<CRibbonButtonBarEx*>(item))
            for (size_t i = 0; i < bar->GetButtonCount(); ++i) {
              const CRibbonButtonInfo* info = bar->GetButtonInfo(i);
              if (!info || !info->node->icon) continue;
              SCOPED_TRACE(info->node->id);
              const wxBitmap plain = info->large ? LoadIconResource(info->node->icon)
                                                 : LoadIconResource(info->node->icon, wxSize(16, 16));
              const SThemedIcons& shown = info->shown;
              EXPECT_TRUE(SamePicture(info->large ? shown.large : shown.small, IconForFaces(plain, faces)));
              EXPECT_TRUE(SamePicture(info->large ? shown.largeDisabled : shown.smallDisabled,
                                      DisabledIconForFaces(plain, faces)));
              EXPECT_TRUE(blank(info->large ? shown.small : shown.large, info->large ? 16 : 32));
              EXPECT_TRUE(blank(info->large ? shown.smallDisabled : shown.largeDisabled,
                                info->large ? 16 : 32));
              ++(info->large ? large : small);
            }
    EXPECT_GT(large, 10);
    EXPECT_GT(small, 10);
  }

  for (const ThemeCase& theme : {kThemes[2], kThemes[0]}) {
    SCOPED_TRACE(theme.className);
    if (!frame_) frame_ = CTestFrame::Make(true);
    ASSERT_TRUE(frame_);
    ASSERT_TRUE(frame_->RouteCommand(theme.command));
    const auto switched = ShownRibbonIcons(*frame_->GetRibbonBar());
    // Another theme's faces give other rims: the switch reached the buttons.
    EXPECT_NE(IconDifferences(blue, switched), "");
    // Back to Blue and on to the theme again: the same pictures each time.
    ASSERT_TRUE(frame_->RouteCommand(ID_THEME_BLUE));
    EXPECT_EQ(IconDifferences(blue, ShownRibbonIcons(*frame_->GetRibbonBar())), "");
    ASSERT_TRUE(frame_->RouteCommand(theme.command));
    EXPECT_EQ(IconDifferences(switched, ShownRibbonIcons(*frame_->GetRibbonBar())), "");

    // The frame saves the theme as it closes: the next one starts in it.
    CTestFrame::Close(frame_);
    UninstallPaintManager();
    frame_ = CTestFrame::Make(true);
    ASSERT_TRUE(frame_);
    ASSERT_TRUE(IsPaintManagerInstalled(theme.className));
    EXPECT_EQ(IconDifferences(switched, ShownRibbonIcons(*frame_->GetRibbonBar())), "");
    ASSERT_TRUE(frame_->RouteCommand(ID_THEME_BLUE));
    CTestFrame::Close(frame_);
  }
}

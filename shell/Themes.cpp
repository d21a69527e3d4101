/*
 * Keeps the one installed theme and supplies its colours to the painted controls and the ribbon. A
 * table ties each theme's class name to a command id and a factory, and the lookups by name or
 * command go through it. Installing a theme destroys the old one, stores the new one and copies
 * its colours to the shared theme numbers; uninstalling resets those numbers. The class name is
 * also what is saved in the registry, so a saved theme comes back through the same install by
 * name, with Blue as the fallback.
 */
#include "shell/Themes.h"

#include <wx/ribbon/art.h>

#include <algorithm>
#include <array>

#include "core/gui/GdiCompat.h"
#include "platform/Registry.h"

namespace {

// Counts of theme objects, kept by the CPaintManager constructor and destructor. They are plain
// ints without a lock, so themes must not be made or destroyed on several threads at once.
// Replacing a first theme by a second leaves live 1, created 2 and peak 1.
int g_liveCount = 0;
int g_createdCount = 0;
int g_peakCount = 0;

// The static inside the function is built on first use, so the holder is ready even if a static
// object of another source file asks for it early.
std::unique_ptr<CPaintManager>& Holder() {
  static std::unique_ptr<CPaintManager> installed;
  return installed;
}

// Silver: cool greys with a light blue-grey caption.
constexpr ThemePalette kSilver{
    .frameBack = RGB(208, 212, 221),
    .navigatorBack = RGB(235, 238, 242),
    .navigatorButton = RGB(218, 222, 229),
    .navigatorSelected = RGB(255, 217, 120),
    .navigatorText = RGB(60, 60, 70),
    .captionFace = RGB(242, 244, 247),
    .captionFace2 = RGB(214, 219, 227),
    .frame = RGB(139, 144, 151),
    .face = RGB(198, 203, 213),
    .window = RGB(255, 255, 255),
    .windowText = RGB(0, 0, 0),
    .hotFrom = RGB(255, 244, 204),
    .hotTo = RGB(255, 214, 154),
    .clientBack = RGB(231, 234, 238),
    .ribbonPrimary = RGB(205, 210, 218),
    .ribbonSecondary = RGB(255, 212, 104),
    .ribbonTertiary = RGB(214, 219, 227),
    .titleText = RGB(0, 0, 0),
    .titleBand = RGB(221, 225, 232),
};

// Blue: the light blues of the default theme.
constexpr ThemePalette kBlue{
    .frameBack = RGB(191, 219, 255),
    .navigatorBack = RGB(227, 239, 255),
    .navigatorButton = RGB(200, 223, 251),
    .navigatorSelected = RGB(255, 213, 110),
    .navigatorText = RGB(21, 66, 139),
    .captionFace = RGB(227, 239, 255),
    .captionFace2 = RGB(175, 210, 255),
    .frame = RGB(101, 147, 207),
    .face = RGB(173, 209, 255),
    .window = RGB(255, 255, 255),
    .windowText = RGB(0, 0, 0),
    .hotFrom = RGB(255, 244, 204),
    .hotTo = RGB(255, 214, 154),
    .clientBack = RGB(208, 227, 252),
    .ribbonPrimary = RGB(160, 197, 240),
    .ribbonSecondary = RGB(255, 209, 100),
    .ribbonTertiary = RGB(101, 147, 207),
    .titleText = RGB(21, 66, 139),
    .titleBand = RGB(196, 218, 250),
};

// Black: dark greys around light panes.
constexpr ThemePalette kBlack{
    .frameBack = RGB(83, 83, 83),
    .navigatorBack = RGB(235, 235, 235),
    .navigatorButton = RGB(190, 190, 190),
    .navigatorSelected = RGB(255, 200, 90),
    .navigatorText = RGB(0, 0, 0),
    .captionFace = RGB(210, 210, 210),
    .captionFace2 = RGB(160, 160, 160),
    .frame = RGB(45, 45, 45),
    .face = RGB(70, 70, 70),
    .window = RGB(255, 255, 255),
    .windowText = RGB(0, 0, 0),
    .hotFrom = RGB(255, 244, 204),
    .hotTo = RGB(255, 190, 100),
    .clientBack = RGB(120, 120, 120),
    .ribbonPrimary = RGB(75, 75, 75),
    .ribbonSecondary = RGB(255, 190, 80),
    .ribbonTertiary = RGB(45, 45, 45),
    .titleText = RGB(0, 0, 0),
    .titleBand = RGB(176, 176, 176),
};

// className is the key for lookups and also the saved value, so changing one makes settings saved
// under the old name unknown.
struct ThemeEntry {
  const char* className;
  int command;
  std::unique_ptr<CPaintManager> (*create)();
};

// A theme without a row here can't be reached by name, by command or from the registry. The row
// order is the order GetPaintManagerClassNames reports.
const std::array<ThemeEntry, 3>& Themes() {
  static const std::array<ThemeEntry, 3> themes{{
      {CPaintManagerEx_Silver::kClassName, ID_THEME_SILVER, &CPaintManagerEx_Silver::CreateObject},
      {CPaintManagerEx_Blue::kClassName, ID_THEME_BLUE, &CPaintManagerEx_Blue::CreateObject},
      {CPaintManagerEx_Black::kClassName, ID_THEME_BLACK, &CPaintManagerEx_Black::CreateObject},
  }};
  return themes;
}

// The numbers the painted controls read, filled from the palette.
constexpr int kFilledNumbers[] = {
    kThemeColorWindow,      kThemeColorWindowText, kThemeColorLightCaption,
    kThemeColorLightCaption2, kThemeColorHotFrom,  kThemeColorHotTo,
    kThemeColorFrame,       kThemeColorFace,       kThemeColorClientBack,
    kThemeColorTitleText,   kThemeColorTitleBand,
};

}  // namespace

// --- CPaintManager ------------------------------------------------------------

CPaintManager::CPaintManager() {
  ++g_liveCount;
  ++g_createdCount;
  g_peakCount = std::max(g_peakCount, g_liveCount);
}

CPaintManager::~CPaintManager() { --g_liveCount; }

int CPaintManager::GetLiveCount() { return g_liveCount; }
int CPaintManager::GetCreatedCount() { return g_createdCount; }
int CPaintManager::GetPeakLiveCount() { return g_peakCount; }
// Restarts at the live count and not at 0, since an installed theme still exists and belongs to
// the next peak.
void CPaintManager::ResetPeakLiveCount() { g_peakCount = g_liveCount; }

COLORREF CPaintManager::GetColor(int number) const {
  const ThemePalette& p = GetPalette();
  switch (number) {
    case kThemeColorWindow: return p.window;
    case kThemeColorWindowText: return p.windowText;
    case kThemeColorLightCaption: return p.captionFace;
    case kThemeColorLightCaption2: return p.captionFace2;
    case kThemeColorHotFrom: return p.hotFrom;
    case kThemeColorHotTo: return p.hotTo;
    case kThemeColorFrame: return p.frame;
    case kThemeColorFace: return p.face;
    case kThemeColorClientBack: return p.clientBack;
    case kThemeColorTitleText: return p.titleText;
    case kThemeColorTitleBand: return p.titleBand;
    // An unknown number gets the window colour and no error, so a number added to kFilledNumbers
    // also needs a case here.
    default: return p.window;
  }
}

const ThemePalette& CSilverPaintManager::GetPalette() const { return kSilver; }
const ThemePalette& CBluePaintManager::GetPalette() const { return kBlue; }
const ThemePalette& CBlackPaintManager::GetPalette() const { return kBlack; }

std::unique_ptr<CPaintManager> CPaintManagerEx_Silver::CreateObject() {
  return std::make_unique<CPaintManagerEx_Silver>();
}
std::unique_ptr<CPaintManager> CPaintManagerEx_Blue::CreateObject() {
  return std::make_unique<CPaintManagerEx_Blue>();
}
std::unique_ptr<CPaintManager> CPaintManagerEx_Black::CreateObject() {
  return std::make_unique<CPaintManagerEx_Black>();
}

// --- Creation by class name -------------------------------------------------

std::unique_ptr<CPaintManager> CreatePaintManager(std::string_view className) {
  for (const ThemeEntry& theme : Themes())
    if (className == theme.className) return theme.create();
  return nullptr;
}

std::vector<std::string> GetPaintManagerClassNames() {
  std::vector<std::string> names;
  for (const ThemeEntry& theme : Themes()) names.emplace_back(theme.className);
  return names;
}

const char* GetThemeClassForCommand(int commandId) {
  for (const ThemeEntry& theme : Themes())
    if (theme.command == commandId) return theme.className;
  return nullptr;
}

// 0 stands for "no such theme", which InstallPaintManagerByName relies on, so no theme's command
// id may be 0.
int GetThemeCommandForClass(std::string_view className) {
  for (const ThemeEntry& theme : Themes())
    if (className == theme.className) return theme.command;
  return 0;
}

// --- The global holder --------------------------------------------------------

CPaintManager* GetPaintManager() { return Holder().get(); }

bool IsPaintManagerInstalled(std::string_view className) {
  const CPaintManager* installed = GetPaintManager();
  return installed && className == installed->GetRuntimeClassName();
}

void InstallPaintManager(std::unique_ptr<CPaintManager> manager) {
  // A null manager leaves the installed theme and its colours as they are.
  if (!manager) return;
  // The old theme goes first, so that never two exist at once.
  Holder().reset();
  Holder() = std::move(manager);
  // The colours are copied, so this must run after the new theme is stored and again at each
  // change of theme.
  for (int number : kFilledNumbers) SetThemeColor(number, Holder()->GetColor(number));
}

bool InstallPaintManagerByName(std::string_view className) {
  // The name is checked before anything is destroyed, so an unknown one leaves the current theme
  // in place.
  if (GetThemeCommandForClass(className) == 0) return false;
  // CreatePaintManager runs before InstallPaintManager can drop the old theme; without this reset
  // two would exist for a moment and the peak would reach 2.
  Holder().reset();
  InstallPaintManager(CreatePaintManager(className));
  return true;
}

void UninstallPaintManager() {
  Holder().reset();
  ResetThemeColors();
}

// --- Saved theme ------------------------------------------------------------

bool LoadSavedTheme() {
  HKEY key;
  if (RegOpenKey(HKEY_CURRENT_USER, kKitStateKey, key) != 0) return false;
  std::string className;
  if (RegGetString(key, kThemeValueName, className) != RegRead::Ok) return false;
  // A saved name that no theme has also gives false, so LoadSavedThemeOrBlue then installs Blue.
  return InstallPaintManagerByName(className);
}

void LoadSavedThemeOrBlue() {
  if (!LoadSavedTheme()) InstallPaintManagerByName(CPaintManagerEx_Blue::kClassName);
}

bool SaveTheme() {
  const CPaintManager* installed = GetPaintManager();
  if (!installed) return false;
  HKEY key;
  if (RegCreateKey(HKEY_CURRENT_USER, kKitStateKey, key) != 0) return false;
  return RegSetString(key, kThemeValueName, installed->GetRuntimeClassName()) == 0;
}

// --- The ribbon ---------------------------------------------------------------

void ApplyPaletteToRibbonArt(wxRibbonArtProvider& art, const ThemePalette& palette) {
  // Must come first, because the label colour read below is derived from this scheme.
  art.SetColourScheme(ToWxColour(palette.ribbonPrimary), ToWxColour(palette.ribbonSecondary),
                      ToWxColour(palette.ribbonTertiary));
  // A disabled button's label goes half way to grey, away from the label's
  // own lightness: the scheme gives it the label colour, and the drawn icons
  // are mostly grey already, so a disabled button would look like the rest.
  const wxColour label = art.GetColour(wxRIBBON_ART_BUTTON_BAR_LABEL_COLOUR);
  // The weights add up to 1000, so the result stays within 0 to 255. A label of RGB(21, 66, 139)
  // gives 60867 / 1000 = 60, which is dark, so it is lightened with 155; from 128 up it is
  // darkened with 45. For ChangeLightness, 100 means unchanged.
  const int lightness = (label.Red() * 299 + label.Green() * 587 + label.Blue() * 114) / 1000;
  art.SetColour(wxRIBBON_ART_BUTTON_BAR_LABEL_DISABLED_COLOUR,
                label.ChangeLightness(lightness < 128 ? 155 : 45));
}

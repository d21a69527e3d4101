// The window themes: three colour palettes the furniture paints with, each a
// class that can be created by its name, so the installed theme is saved by
// class name when the main window closes and made again at the next start.
// One global holder owns the installed theme; installing a theme fills the
// colour lookup by colour number (GetThemeColor) that the painted controls
// read, and the ribbon takes its colour scheme from the palette.
#pragma once

#include <wx/bitmap.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/text/Colors.h"

class wxColour;
class wxRibbonArtProvider;

// Colour numbers a theme fills besides the ones core/gui/GdiCompat.h names.
inline constexpr int kThemeColorFace = 1000;          // the face colour: splitter bar, docker
inline constexpr int kThemeColorFrame = 1032;         // header band and pane frames
inline constexpr int kThemeColorLightCaption2 = 3029; // gradient partner of 3028
inline constexpr int kThemeColorHotFrom = 3006;       // hot item gradient, top
inline constexpr int kThemeColorHotTo = 3007;         // hot item gradient, bottom

// The theme commands of the ribbon's "Theme" button and its drop-down.
inline constexpr int ID_THEME_SILVER = 10146;
inline constexpr int ID_THEME_BLUE = 10147;
inline constexpr int ID_THEME_BLACK = 10148;

// Where the kit state of the main window lives (HKEY_CURRENT_USER); the
// installed theme is the text value kThemeValueName, its class name.
inline constexpr const char* kKitStateKey = "Software\\Quorvel\\ZOLM\\ProfUIS";
inline constexpr const char* kThemeValueName = "PaintManager";

// What a theme paints with.
struct ThemePalette {
  COLORREF frameBack;          // frame, docker, status bar and quick-access strip
  COLORREF navigatorBack;      // the page navigator's background
  COLORREF navigatorButton;    // its page buttons
  COLORREF navigatorSelected;  // the selected page's button
  COLORREF navigatorText;      // page captions and pane captions
  COLORREF captionFace;        // header band caption face (3028)
  COLORREF captionFace2;       // its gradient partner (3029)
  COLORREF frame;              // header band and pane frames (1032)
  COLORREF face;               // the face colour (1000): splitter bar
  COLORREF window;             // window background (5)
  COLORREF windowText;         // window text (1031)
  COLORREF hotFrom, hotTo;     // hot item gradient (3006, 3007)
  COLORREF clientBack;         // client pane background (4000)
  // The ribbon art provider's colour scheme.
  COLORREF ribbonPrimary, ribbonSecondary, ribbonTertiary;
  COLORREF titleText;          // pane title text (8)
  COLORREF titleBand;          // pane title band and pane buttons (3036)
};

// Base of every theme. Counts its objects, so tests can tell that a command
// made none.
class CPaintManager {
 public:
  CPaintManager();
  virtual ~CPaintManager();
  CPaintManager(const CPaintManager&) = delete;
  CPaintManager& operator=(const CPaintManager&) = delete;

  // The name the theme is saved and created by.
  virtual const char* GetRuntimeClassName() const = 0;
  virtual const ThemePalette& GetPalette() const = 0;
  // The palette's colour by colour number (the numbers above and in
  // GdiCompat.h); an unknown number gives the window colour.
  COLORREF GetColor(int number) const;

  // Theme objects alive now, made since the program started, and the most
  // alive at once since the last ResetPeakLiveCount.
  static int GetLiveCount();
  static int GetCreatedCount();
  static int GetPeakLiveCount();
  static void ResetPeakLiveCount();
};

// The palettes the themes stand on.
class CSilverPaintManager : public CPaintManager {
 public:
  const ThemePalette& GetPalette() const override;
};
class CBluePaintManager : public CPaintManager {
 public:
  const ThemePalette& GetPalette() const override;
};
class CBlackPaintManager : public CPaintManager {
 public:
  const ThemePalette& GetPalette() const override;
};

// The program's themes over a palette; they change none of its colours.
template <class T>
class CBasePaintManagerEx : public T {
 public:
  CBasePaintManagerEx() = default;
};

class CPaintManagerEx_Silver final : public CBasePaintManagerEx<CSilverPaintManager> {
 public:
  static constexpr const char* kClassName = "CPaintManagerEx_Silver";
  const char* GetRuntimeClassName() const override { return kClassName; }
  static std::unique_ptr<CPaintManager> CreateObject();
};
class CPaintManagerEx_Blue final : public CBasePaintManagerEx<CBluePaintManager> {
 public:
  static constexpr const char* kClassName = "CPaintManagerEx_Blue";
  const char* GetRuntimeClassName() const override { return kClassName; }
  static std::unique_ptr<CPaintManager> CreateObject();
};
class CPaintManagerEx_Black final : public CBasePaintManagerEx<CBlackPaintManager> {
 public:
  static constexpr const char* kClassName = "CPaintManagerEx_Black";
  const char* GetRuntimeClassName() const override { return kClassName; }
  static std::unique_ptr<CPaintManager> CreateObject();
};

// --- Creation by class name -------------------------------------------------

// A new theme of that class; null when the name is no theme's.
std::unique_ptr<CPaintManager> CreatePaintManager(std::string_view className);
// The class names the factory knows, Silver, Blue, Black.
std::vector<std::string> GetPaintManagerClassNames();

// The class a theme command installs (10146-10148), null for any other id;
// and the command of a class, 0 when it is no theme's.
const char* GetThemeClassForCommand(int commandId);
int GetThemeCommandForClass(std::string_view className);

// --- The global holder --------------------------------------------------------

// The installed theme; null before the first install.
CPaintManager* GetPaintManager();
// The theme the main window paints in and its theme menu ticks, both from
// here: the installed one, or, when none is installed yet, Blue, installed
// first (as at a start with nothing saved). Without it the menu would show
// the toolkit's first radio item, "Silver", ticked over colours of none.
const CPaintManager& GetCurrentPaintManager();
// The theme command (10146-10148) of that theme: the one the menu ticks.
int GetCurrentThemeCommand();
// True when the installed theme is of that class.
bool IsPaintManagerInstalled(std::string_view className);
// Installs a theme: the previous one is deleted, the colour lookup by
// number is filled from the new palette. A null manager changes nothing.
void InstallPaintManager(std::unique_ptr<CPaintManager> manager);
// Installs a new theme of that class, deleting the installed one before the
// new one is made, so that never two exist. False (nothing changed) when the
// name is no theme's.
bool InstallPaintManagerByName(std::string_view className);
// Deletes the installed theme and lets the lookup's defaults apply again.
void UninstallPaintManager();

// --- Saved theme ------------------------------------------------------------

// Installs the theme saved under kKitStateKey; false (nothing installed)
// when none is saved or the saved name is no theme's.
bool LoadSavedTheme();
// Installs the saved theme, or Blue when none loads.
void LoadSavedThemeOrBlue();
// Saves the installed theme's class name; false when none is installed or
// the store refuses the write.
bool SaveTheme();

// --- The ribbon ---------------------------------------------------------------

// The least contrast a text keeps against the face it stands on (the
// WCAG figure for normal text).
inline constexpr double kTextContrast = 4.5;

// Sets the art provider's colour scheme from a palette; every text the art
// draws (tab names, group captions, button labels; hovered, active or not)
// keeps kTextContrast against each face it stands on.
void ApplyPaletteToRibbonArt(wxRibbonArtProvider& art, const ThemePalette& palette);

// --- Icons on a theme's faces -------------------------------------------------

// The least contrast an icon's outline keeps against the face it stands on.
inline constexpr double kIconContrast = 3.0;
// The contrast ratio of two colours by their relative luminance, 1 to 21.
double ContrastRatio(const wxColour& a, const wxColour& b);
// The colours a ribbon button's icon stands on under the art: the page's
// background and a hovered group's.
std::vector<wxColour> RibbonIconFaces(const wxRibbonArtProvider& art);
// The icon as it shows on those faces: where its outline (an opaque pixel
// beside a transparent one) has less than kIconContrast against any of
// them, a one-pixel rim of the grey nearest the faces that has it stands
// around it. Disabled: the icon in grey, with the rim it then needs.
wxBitmap IconForFaces(const wxBitmap& icon, const std::vector<wxColour>& faces);
wxBitmap DisabledIconForFaces(const wxBitmap& icon, const std::vector<wxColour>& faces);

// The small form of the program's icons, which are drawn at 32 x 32.
inline constexpr int kSmallIconSize = 16;
inline constexpr int kLargeIconSize = 32;

// An icon as a ribbon button shows it on one set of faces: large (32 x 32)
// and small (kSmallIconSize), enabled and disabled.
struct SThemedIcons {
  wxBitmap large, small, largeDisabled, smallDisabled;
};

// The program's icons, painted once, and their themed forms, made once per
// icon and set of faces: the ribbon is built with the installed theme's
// icons straight away, and a theme shown again takes them from here.
class CThemedIconCache {
 public:
  // The icon as LoadIconResource paints it (32 x 32), or its small form.
  const wxBitmap& Plain(int icon, bool small);
  // IconForFaces and DisabledIconForFaces on these faces of the size a
  // button pinned to one size class shows (small: kSmallIconSize), the
  // other size a blank picture of its size, which such a button never draws.
  const SThemedIcons& Themed(int icon, const std::vector<wxColour>& faces, bool small);
  // How many themed sets have been made (the same faces, icon and size make
  // none).
  std::size_t ThemedCount() const { return m_themed.size(); }

 private:
  std::map<std::pair<int, bool>, wxBitmap> m_plain;
  std::map<std::tuple<std::vector<std::uint32_t>, int, bool>, SThemedIcons> m_themed;
  wxBitmap m_blankLarge, m_blankSmall;
};

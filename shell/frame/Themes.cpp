#include "shell/frame/Themes.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/ribbon/art.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "platform/Registry.h"

namespace {

int g_liveCount = 0;
int g_createdCount = 0;
int g_peakCount = 0;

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

struct ThemeEntry {
  const char* className;
  int command;
  std::unique_ptr<CPaintManager> (*create)();
};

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

int GetThemeCommandForClass(std::string_view className) {
  for (const ThemeEntry& theme : Themes())
    if (className == theme.className) return theme.command;
  return 0;
}

// --- The global holder --------------------------------------------------------

CPaintManager* GetPaintManager() { return Holder().get(); }

const CPaintManager& GetCurrentPaintManager() {
  if (!Holder()) InstallPaintManagerByName(CPaintManagerEx_Blue::kClassName);
  return *Holder();
}

int GetCurrentThemeCommand() { return GetThemeCommandForClass(GetCurrentPaintManager().GetRuntimeClassName()); }

bool IsPaintManagerInstalled(std::string_view className) {
  const CPaintManager* installed = GetPaintManager();
  return installed && className == installed->GetRuntimeClassName();
}

void InstallPaintManager(std::unique_ptr<CPaintManager> manager) {
  if (!manager) return;
  // The old theme goes first, so that never two exist at once.
  Holder().reset();
  Holder() = std::move(manager);
  for (int number : kFilledNumbers) SetThemeColor(number, Holder()->GetColor(number));
}

bool InstallPaintManagerByName(std::string_view className) {
  if (GetThemeCommandForClass(className) == 0) return false;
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

namespace {

// A text the ribbon's art draws and the faces it can stand on: both art
// providers' (the toolkit's own on this desktop paints an inactive tab
// with the hover faces, an active or hovered one with the active faces,
// and a button's label on the page, a hovered panel and a hovered or
// pressed button).
struct SRibbonText {
  int text;
  std::vector<int> faces;
};

const std::vector<SRibbonText>& RibbonTexts() {
  static const std::vector<SRibbonText> texts{
      {wxRIBBON_ART_TAB_LABEL_COLOUR,
       {wxRIBBON_ART_TAB_CTRL_BACKGROUND_COLOUR, wxRIBBON_ART_TAB_CTRL_BACKGROUND_GRADIENT_COLOUR,
        wxRIBBON_ART_TAB_HOVER_BACKGROUND_TOP_COLOUR, wxRIBBON_ART_TAB_HOVER_BACKGROUND_TOP_GRADIENT_COLOUR,
        wxRIBBON_ART_TAB_HOVER_BACKGROUND_COLOUR}},
      {wxRIBBON_ART_TAB_ACTIVE_LABEL_COLOUR,
       {wxRIBBON_ART_TAB_ACTIVE_BACKGROUND_TOP_COLOUR, wxRIBBON_ART_TAB_ACTIVE_BACKGROUND_COLOUR,
        wxRIBBON_ART_TAB_ACTIVE_BACKGROUND_GRADIENT_COLOUR}},
      {wxRIBBON_ART_TAB_HOVER_LABEL_COLOUR,
       {wxRIBBON_ART_TAB_ACTIVE_BACKGROUND_TOP_COLOUR, wxRIBBON_ART_TAB_ACTIVE_BACKGROUND_COLOUR,
        wxRIBBON_ART_TAB_ACTIVE_BACKGROUND_GRADIENT_COLOUR, wxRIBBON_ART_TAB_HOVER_BACKGROUND_COLOUR,
        wxRIBBON_ART_TAB_HOVER_BACKGROUND_GRADIENT_COLOUR}},
      {wxRIBBON_ART_PANEL_LABEL_COLOUR,
       {wxRIBBON_ART_PANEL_LABEL_BACKGROUND_COLOUR, wxRIBBON_ART_PANEL_LABEL_BACKGROUND_GRADIENT_COLOUR}},
      {wxRIBBON_ART_PANEL_HOVER_LABEL_COLOUR,
       {wxRIBBON_ART_PANEL_HOVER_LABEL_BACKGROUND_COLOUR, wxRIBBON_ART_PANEL_HOVER_LABEL_BACKGROUND_GRADIENT_COLOUR}},
      {wxRIBBON_ART_BUTTON_BAR_LABEL_COLOUR,
       {wxRIBBON_ART_PAGE_BACKGROUND_COLOUR, wxRIBBON_ART_PAGE_BACKGROUND_GRADIENT_COLOUR,
        wxRIBBON_ART_PAGE_HOVER_BACKGROUND_COLOUR, wxRIBBON_ART_PAGE_HOVER_BACKGROUND_GRADIENT_COLOUR,
        wxRIBBON_ART_BUTTON_BAR_HOVER_BACKGROUND_COLOUR, wxRIBBON_ART_BUTTON_BAR_HOVER_BACKGROUND_GRADIENT_COLOUR,
        wxRIBBON_ART_BUTTON_BAR_ACTIVE_BACKGROUND_COLOUR,
        wxRIBBON_ART_BUTTON_BAR_ACTIVE_BACKGROUND_GRADIENT_COLOUR}},
  };
  return texts;
}

// The faces a provider does not paint with answer no colour.
double WorstTextContrast(const wxRibbonArtProvider& art, const wxColour& text, const std::vector<int>& faces) {
  double worst = 21;
  for (int face : faces)
    if (art.GetColour(face).IsOk()) worst = std::min(worst, ContrastRatio(text, art.GetColour(face)));
  return worst;
}

// Keeps a ribbon text readable on every face behind it: its own colour
// when that reads, else black or white, whichever reads on all the faces;
// when neither does, the one that stands out on the page (white on a dark
// ribbon), with each face it does not read on moved away from it.
void KeepRibbonTextReadable(wxRibbonArtProvider& art, const SRibbonText& entry) {
  if (WorstTextContrast(art, art.GetColour(entry.text), entry.faces) >= kTextContrast) return;
  const double black = WorstTextContrast(art, *wxBLACK, entry.faces);
  const double white = WorstTextContrast(art, *wxWHITE, entry.faces);
  wxColour text;
  if (std::max(black, white) >= kTextContrast) {
    text = black >= white ? *wxBLACK : *wxWHITE;
  } else {
    const wxColour page = art.GetColour(wxRIBBON_ART_PAGE_BACKGROUND_COLOUR);
    text = ContrastRatio(*wxBLACK, page) >= ContrastRatio(*wxWHITE, page) ? *wxBLACK : *wxWHITE;
  }
  art.SetColour(entry.text, text);
  const bool lightText = text == *wxWHITE;
  for (int id : entry.faces) {
    wxColour face = art.GetColour(id);
    if (!face.IsOk() || ContrastRatio(text, face) >= kTextContrast) continue;
    // Each step takes a twentieth of the way to black (or white).
    for (int step = 0; step < 200 && ContrastRatio(text, face) < kTextContrast; ++step)
      face = face.ChangeLightness(lightText ? 95 : 105);
    art.SetColour(id, face);
  }
}

}  // namespace

void ApplyPaletteToRibbonArt(wxRibbonArtProvider& art, const ThemePalette& palette) {
  art.SetColourScheme(ToWxColour(palette.ribbonPrimary), ToWxColour(palette.ribbonSecondary),
                      ToWxColour(palette.ribbonTertiary));
  // The scheme derives the texts from the primary colour (dark on the dark
  // ribbon of Black) and gives a hovered caption pale text on a light
  // yellow: each text is made to read on its faces.
  for (const SRibbonText& entry : RibbonTexts()) KeepRibbonTextReadable(art, entry);
  // A disabled button's label goes half way to grey, away from the label's
  // own lightness: the scheme gives it the label colour, and the drawn icons
  // are mostly grey already, so a disabled button would look like the rest.
  const wxColour label = art.GetColour(wxRIBBON_ART_BUTTON_BAR_LABEL_COLOUR);
  const int lightness = (label.Red() * 299 + label.Green() * 587 + label.Blue() * 114) / 1000;
  art.SetColour(wxRIBBON_ART_BUTTON_BAR_LABEL_DISABLED_COLOUR,
                label.ChangeLightness(lightness < 128 ? 155 : 45));
}

// --- Icons on a theme's faces -------------------------------------------------

namespace {

// A channel's linear light, by its 8-bit value: the recolouring asks it for
// every outline pixel against every face, so it is worked out once.
const std::array<double, 256>& LinearChannels() {
  static const std::array<double, 256> table = [] {
    std::array<double, 256> values{};
    for (int channel = 0; channel < 256; ++channel) {
      const double c = channel / 255.0;
      values[channel] = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return values;
  }();
  return table;
}

double Luminance(unsigned char red, unsigned char green, unsigned char blue) {
  const std::array<double, 256>& linear = LinearChannels();
  return 0.2126 * linear[red] + 0.7152 * linear[green] + 0.0722 * linear[blue];
}

double Luminance(const wxColour& colour) {
  return Luminance(colour.Red(), colour.Green(), colour.Blue());
}

double ContrastOfLuminances(double la, double lb) {
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The faces' luminances, worked out once for a whole picture.
std::vector<double> FaceLuminances(const std::vector<wxColour>& faces) {
  std::vector<double> luminances;
  luminances.reserve(faces.size());
  for (const wxColour& face : faces) luminances.push_back(Luminance(face));
  return luminances;
}

// The pictures' pixels are looked at as luminances: a wxColour made for each
// would be an allocation each.
double WorstContrast(double luminance, const std::vector<double>& faceLuminances) {
  double worst = 21;
  for (double face : faceLuminances) worst = std::min(worst, ContrastOfLuminances(luminance, face));
  return worst;
}

// The grey of the rim: the one nearest the faces' lightness that keeps a
// little more than the contrast asked for against every face, on the side
// (lighter or darker) where the faces leave more room; black or white when
// no grey has it against all of them.
wxColour RimColour(const std::vector<double>& faces) {
  constexpr double kWanted = kIconContrast + 0.3;
  double mean = 0;
  for (double face : faces) mean += face;
  mean /= std::max<std::size_t>(faces.size(), 1);
  const bool lighter = (1.05) / (mean + 0.05) > (mean + 0.05) / 0.05;
  for (int step = 0; step <= 255; ++step) {
    const unsigned char level = static_cast<unsigned char>(lighter ? step : 255 - step);
    if (WorstContrast(Luminance(level, level, level), faces) >= kWanted)
      return wxColour(level, level, level);
  }
  return WorstContrast(Luminance(*wxWHITE), faces) >= WorstContrast(Luminance(*wxBLACK), faces)
             ? *wxWHITE
             : *wxBLACK;
}

wxImage WithAlpha(const wxBitmap& icon) {
  wxImage image = icon.ConvertToImage();
  if (!image.HasAlpha()) image.InitAlpha();
  return image;
}

// The pixels are read and written through the image's own arrays: an icon
// of a ribbon page is looked at a few thousand times.
wxImage RimmedForFaces(wxImage image, const std::vector<wxColour>& faceColours) {
  // Without transparency no pixel stands beside a transparent one.
  if (!image.IsOk() || !image.HasAlpha()) return image;
  const int w = image.GetWidth(), h = image.GetHeight();
  unsigned char* rgb = image.GetData();
  unsigned char* alpha = image.GetAlpha();
  const auto at = [w](int x, int y) { return static_cast<std::size_t>(y) * w + x; };
  const auto opaque = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < w && y < h && alpha[at(x, y)] >= 128;
  };
  const std::vector<double> faces = FaceLuminances(faceColours);
  const wxColour rim = RimColour(faces);
  std::vector<char> rimAt(static_cast<std::size_t>(w) * h, 0);
  std::vector<char> recolour(static_cast<std::size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!opaque(x, y)) continue;
      const bool onBorder = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      const bool edge = onBorder || !opaque(x - 1, y) || !opaque(x + 1, y) || !opaque(x, y - 1) ||
                        !opaque(x, y + 1);
      if (!edge) continue;
      const unsigned char* pixel = rgb + 3 * at(x, y);
      if (WorstContrast(Luminance(pixel[0], pixel[1], pixel[2]), faces) >= kIconContrast)
        continue;
      // The rim stands in the transparent pixels around; at the picture's
      // border, where there is no room, the pixel itself takes the rim.
      if (onBorder) recolour[at(x, y)] = 1;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h || opaque(nx, ny)) continue;
          rimAt[at(nx, ny)] = 1;
        }
    }
  }
  for (std::size_t i = 0; i < rimAt.size(); ++i) {
    if (!rimAt[i] && !recolour[i]) continue;
    rgb[3 * i] = rim.Red();
    rgb[3 * i + 1] = rim.Green();
    rgb[3 * i + 2] = rim.Blue();
    alpha[i] = 255;
  }
  return image;
}

}  // namespace

double ContrastRatio(const wxColour& a, const wxColour& b) {
  return ContrastOfLuminances(Luminance(a), Luminance(b));
}

std::vector<wxColour> RibbonIconFaces(const wxRibbonArtProvider& art) {
  std::vector<wxColour> faces;
  for (int id : {wxRIBBON_ART_PAGE_BACKGROUND_TOP_COLOUR,
                 wxRIBBON_ART_PAGE_BACKGROUND_TOP_GRADIENT_COLOUR,
                 wxRIBBON_ART_PAGE_BACKGROUND_COLOUR, wxRIBBON_ART_PAGE_BACKGROUND_GRADIENT_COLOUR,
                 wxRIBBON_ART_PANEL_ACTIVE_BACKGROUND_TOP_COLOUR,
                 wxRIBBON_ART_PANEL_ACTIVE_BACKGROUND_TOP_GRADIENT_COLOUR,
                 wxRIBBON_ART_PANEL_ACTIVE_BACKGROUND_COLOUR,
                 wxRIBBON_ART_PANEL_ACTIVE_BACKGROUND_GRADIENT_COLOUR})
    faces.push_back(art.GetColour(id));
  return faces;
}

wxBitmap IconForFaces(const wxBitmap& icon, const std::vector<wxColour>& faces) {
  if (!icon.IsOk() || faces.empty()) return icon;
  return wxBitmap(RimmedForFaces(WithAlpha(icon), faces));
}

wxBitmap DisabledIconForFaces(const wxBitmap& icon, const std::vector<wxColour>& faces) {
  if (!icon.IsOk()) return icon;
  wxImage grey = WithAlpha(icon).ConvertToGreyscale();
  // Washed half way towards the faces, as the toolkit's disabled pictures.
  const wxColour face = faces.empty() ? *wxLIGHT_GREY : faces.front();
  const unsigned char toward[3] = {face.Red(), face.Green(), face.Blue()};
  unsigned char* rgb = grey.GetData();
  const std::size_t values = 3 * static_cast<std::size_t>(grey.GetWidth()) * grey.GetHeight();
  for (std::size_t i = 0; i < values; ++i)
    rgb[i] = static_cast<unsigned char>((rgb[i] + toward[i % 3]) / 2);
  if (faces.empty()) return wxBitmap(grey);
  return wxBitmap(RimmedForFaces(grey, faces));
}

// --- The icon cache -------------------------------------------------------------

const wxBitmap& CThemedIconCache::Plain(int icon, bool small) {
  const auto key = std::make_pair(icon, small);
  auto found = m_plain.find(key);
  if (found == m_plain.end()) {
    found = m_plain
                .emplace(key, small ? LoadIconResource(icon, wxSize(kSmallIconSize, kSmallIconSize))
                                    : LoadIconResource(icon))
                .first;
  }
  return found->second;
}

const SThemedIcons& CThemedIconCache::Themed(int icon, const std::vector<wxColour>& faces,
                                             bool small) {
  std::vector<std::uint32_t> key;
  key.reserve(faces.size());
  for (const wxColour& face : faces) key.push_back(face.GetRGBA());
  auto at = std::make_tuple(std::move(key), icon, small);
  auto found = m_themed.find(at);
  if (found == m_themed.end()) {
    const wxBitmap& plain = Plain(icon, small);
    const wxBitmap shown = IconForFaces(plain, faces);
    const wxBitmap disabled = DisabledIconForFaces(plain, faces);
    // The size not shown: one blank picture, so that the toolkit neither
    // scales nor greys a picture of its own for it.
    wxBitmap& blank = small ? m_blankLarge : m_blankSmall;
    if (!blank.IsOk()) {
      const int side = small ? kLargeIconSize : kSmallIconSize;
      wxImage image(side, side, true);
      image.InitAlpha();
      std::fill_n(image.GetAlpha(), side * side, static_cast<unsigned char>(0));
      blank = wxBitmap(image);
    }
    found = m_themed
                .emplace(std::move(at), small ? SThemedIcons{blank, shown, blank, disabled}
                                              : SThemedIcons{shown, blank, disabled, blank})
                .first;
  }
  return found->second;
}

// The drawing layer the painted controls stand on: COLORREF and system
// colours, a DrawText with the classic flag values, the face-name table and
// pixel-sized fonts, the colour lookup of the window themes, shared pens and
// fonts made on first use, and exact-pixel primitives with the classic end
// point rules (a line leaves out its end point, a rectangle covers
// [left, right) x [top, bottom)).
#pragma once

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>

#include <wx/hashmap.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <string_view>
#include <vector>

#include "core/text/Colors.h"
#include "core/text/DrawTextFlags.h"

class wxWindow;

// --- Colours -------------------------------------------------------------

wxColour ToWxColour(COLORREF clr);
COLORREF FromWxColour(const wxColour& colour);  // an invalid colour gives black

// System colour indices, with their classic numbers.
inline constexpr int COLOR_SCROLLBAR = 0;
inline constexpr int COLOR_BACKGROUND = 1;
inline constexpr int COLOR_ACTIVECAPTION = 2;
inline constexpr int COLOR_INACTIVECAPTION = 3;
inline constexpr int COLOR_MENU = 4;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWFRAME = 6;
inline constexpr int COLOR_MENUTEXT = 7;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_CAPTIONTEXT = 9;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_3DFACE = COLOR_BTNFACE;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int COLOR_3DHILIGHT = COLOR_BTNHIGHLIGHT;
inline constexpr int COLOR_3DDKSHADOW = 21;
inline constexpr int COLOR_3DLIGHT = 22;
inline constexpr int COLOR_INFOTEXT = 23;
inline constexpr int COLOR_INFOBK = 24;

// The current system colour of an index (black for an unknown index). Needs
// the toolkit started.
COLORREF GetSysColor(int index);
wxColour GetSysWxColour(int index);

// COLOR_WINDOW, COLOR_WINDOWTEXT and COLOR_ACTIVECAPTION as first read; the
// defaults of the caption strip.
struct StartupSysColors {
  COLORREF window;
  COLORREF windowText;
  COLORREF activeCaption;
};
const StartupSysColors& GetStartupSysColors();

// --- Window theme colours -------------------------------------------------
// Colours of the window themes by the GUI kit's colour number. Until a theme
// sets them, each number has a default derived from the system colours.
inline constexpr int kThemeColorWindow = 5;           // COLOR_WINDOW
inline constexpr int kThemeColorWindowText = 1031;    // COLOR_WINDOWTEXT
inline constexpr int kThemeColorLightCaption = 3028;  // light shade of COLOR_ACTIVECAPTION
inline constexpr int kThemeColorClientBack = 4000;    // client pane background (COLOR_BTNFACE)
inline constexpr int kThemeColorTitleText = 8;        // pane title text (COLOR_WINDOWTEXT)
inline constexpr int kThemeColorTitleBand = 3036;     // pane title band and pane buttons

// The theme's colour; a number without a value and without a default gives
// COLOR_WINDOW.
COLORREF GetThemeColor(int number);
void SetThemeColor(int number, COLORREF clr);
// Forgets every value set, so the defaults apply again.
void ResetThemeColors();

// --- Fonts ------------------------------------------------------------------

inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;

// The installed face for a face name of the program ("MS Sans Serif",
// "Arial", "Tahoma"); other names are returned unchanged.
std::string MapFaceName(std::string_view face);

// A font described as the program's dialogs describe theirs. A negative
// height is the character height in pixels, a positive one the cell height
// (character plus internal leading), 0 the default size. The pixels are
// those of a screen of 96 pixels an inch: at a larger desktop text scale
// the font grows with it, as the dialogs' point fonts do.
struct LogFont {
  int height = 0;
  int weight = FW_NORMAL;
  bool italic = false;
  bool underline = false;
  std::string faceName;
};
wxFont CreateFontIndirect(const LogFont& logFont);
// Height (negative, in pixels), weight, style and face of a font.
LogFont GetLogFont(const wxFont& font);

// The resolution the screen draws point fonts at: 96 pixels an inch times
// the desktop's text scale (GDK_DPI_SCALE=1.25 gives 120). Pixel heights of
// fonts grow by the same scale. A memory DC's GetPPI says 96 whatever the
// scale: text measured on the screen is turned into inches with this one.
double GetScreenTextPpi();
// GetScreenTextPpi() / 96: 1 at the default font, 1.25 at a 1.25 times larger one.
double GetScreenTextScale();

// The toolkit's default GUI font (the stock DEFAULT_GUI_FONT).
wxFont GetDefaultGuiFont();
// The Tahoma of the editors' note boxes: four fifths of the user's font
// (8 points beside the desktop's usual 10), so it follows the size the user
// sets. A point size grows with the desktop's text scale by itself: scaled
// again, the note would read as large as the dialog's text at 1.25.
wxFont GetNotesFont();
// The size of a small icon (16 x 16 when the toolkit reports none).
wxSize GetSmallIconSize();

// --- Shared drawing objects, made on first use (the toolkit must run) -------

// The separators' shared font: "Tahoma", bold, 11 pixels high.
const wxFont& GetSeparatorFont();
// Solid 1-pixel pens of RGB(128,128,128) (buttons) and RGB(192,192,192)
// (grid lines).
const wxPen& GetGreyPen();
const wxPen& GetLightGreyPen();

// --- Exact-pixel drawing --------------------------------------------------

// Switches antialiasing off on a device context for its lifetime, so that
// lines and fills land on whole pixels.
class CAliasingOff {
 public:
  explicit CAliasingOff(wxDC& dc);
  ~CAliasingOff();
  CAliasingOff(const CAliasingOff&) = delete;
  CAliasingOff& operator=(const CAliasingOff&) = delete;

 private:
  wxDC& m_dc;
  int m_previous;
};

// Clips a DC to a rectangle for a scope, within the clip already in force,
// and puts that one back at the end, on every kind of DC. The toolkit's
// PostScript printer clips with gsave/grestore: a grestore takes back the
// font, colour, line width and dash chosen since, while the DC believes them
// still chosen (the next text printed in the font of before, its top cut by
// the clip), and a new clip drops the one in force. There each change of
// clip sends the DC's font and pen to the printer again.
class CDcClipper {
 public:
  CDcClipper(wxDC& dc, const wxRect& rect);
  ~CDcClipper();
  CDcClipper(const CDcClipper&) = delete;
  CDcClipper& operator=(const CDcClipper&) = delete;

  // The same as two calls, for a clip that does not end with a scope:
  // PushDcClip answers the clip it narrowed, PopDcClip puts it back.
  static std::optional<wxRect> PushDcClip(wxDC& dc, const wxRect& rect);
  static void PopDcClip(wxDC& dc, const std::optional<wxRect>& previous);

 private:
  wxDC& m_dc;
  std::optional<wxRect> m_previous;
};

// A rectangle from its edges; right and bottom lie outside it.
inline wxRect RectLTRB(int left, int top, int right, int bottom) {
  return wxRect(left, top, right - left, bottom - top);
}
// The first column right of and the first row below a rectangle (wxRect's
// GetRight/GetBottom are the last ones inside).
inline int RectRight(const wxRect& rect) { return rect.x + rect.width; }
inline int RectBottom(const wxRect& rect) { return rect.y + rect.height; }

// A solid fill of exactly the rectangle's pixels.
void FillSolidRect(wxDC& dc, const wxRect& rect, const wxColour& colour);
void FillSolidRect(wxDC& dc, const wxRect& rect, COLORREF clr);
// A line from `from` to `to` with the pen's colour and width, the end point
// left out.
void LineTo(wxDC& dc, const wxPen& pen, wxPoint from, wxPoint to);
// A rectangle framed with the pen (when not transparent) and filled with
// the brush (when not transparent), inside [left, right) x [top, bottom).
void DrawRectangle(wxDC& dc, const wxRect& rect, const wxPen& pen, const wxBrush& brush);

// --- DrawText -------------------------------------------------------------

// The DT_ format flags are in core/text/DrawTextFlags.h, for window-less layout code too.

// Draws text in the rectangle with the DC's font, text colour and background
// mode, clipped to the rectangle unless DT_NOCLIP. '&' underlines the next
// character and "&&" is one '&' unless DT_NOPREFIX. Without DT_SINGLELINE
// lines break at '\n' (and at word ends with DT_WORDBREAK), and DT_VCENTER
// and DT_BOTTOM have no effect. With DT_CALCRECT nothing is drawn and
// rect's width and height become those of the text (with DT_WORDBREAK after
// wrapping at rect's width). Returns the height of the text.
//
// With a cache, the lines' widths and the font's metrics come from it: a
// drawing that puts the same texts in the same fonts at every repaint (a
// chart's axis and lap labels) lays each text out once.
class CTextExtentCache;
int DrawText(wxDC& dc, std::string_view text, wxRect& rect, UINT format,
             CTextExtentCache* cache = nullptr);
int DrawText(wxDC& dc, std::string_view text, const wxRect& rect, UINT format,
             CTextExtentCache* cache = nullptr);

// Texts' sizes and fonts' metrics as a DC or a window measures them
// (GetTextExtent, GetFontMetrics), kept per font (the same font object or
// one of the same description) and text: a chart measures the same labels
// in the same fonts at every draw. Everything kept is dropped when another
// surface measures (a DC of another kind, resolution or scale, or a window
// after a DC), so a cache serves one surface at a time (a window's back
// buffer) and stays right when it is handed another one (a printer). At most
// kFonts fonts of at most kTexts texts each are kept.
class CTextExtentCache {
 public:
  static constexpr std::size_t kFonts = 8;
  static constexpr std::size_t kTexts = 512;

  // The width of text in the DC's current font.
  int Width(wxDC& dc, const wxString& text);
  wxFontMetrics Metrics(wxDC& dc);
  // What dc.GetTextExtent(text, ..., font) gives (null: the DC's font).
  wxSize Size(wxDC& dc, const wxString& text, const wxFont* font = nullptr);
  // What window.GetTextExtent(text, ..., font) gives (null: the window's).
  wxSize Size(const wxWindow& window, const wxString& text, const wxFont* font = nullptr);

 private:
  struct SFont {
    wxFont font;
    wxString description;
    std::unordered_map<wxString, wxSize, wxStringHash, wxStringEqual> sizes;
    std::optional<wxFontMetrics> metrics;
  };
  // How the surface measures: its kind, resolution and scales.
  struct SSurface {
    const std::type_info* kind = nullptr;
    bool window = false;  // a window's DC, whose resolution is not asked
    wxSize ppi;
    double userX = 0, userY = 0, logicalX = 0, logicalY = 0, content = 0;
    bool operator==(const SSurface&) const = default;
  };
  static SSurface SurfaceOf(wxDC& dc);
  // The entry of the font on the surface, made when missing.
  SFont& Entry(const SSurface& surface, const wxFont& font);

  SSurface m_surface;
  std::vector<std::unique_ptr<SFont>> m_fonts;  // the last used first
};
// The lines DrawText draws in a width, each measured by measure (a text's
// width): for surfaces other than a wxDC, such as the print canvas.
std::vector<std::string> LayOutDrawText(std::string_view text, int width, UINT format,
                                        const std::function<int(std::string_view)>& measure);

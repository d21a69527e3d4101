#include "core/gui/GdiCompat.h"

#include <dlfcn.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcps.h>
#include <wx/gdicmn.h>
#include <wx/graphics.h>
#include <wx/module.h>
#include <wx/settings.h>
#include <wx/window.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/gui/DrawnTextRecording.h"
#include "platform/gui/WxText.h"

// --- Colours ----------------------------------------------------------------

wxColour ToWxColour(COLORREF clr) {
  return wxColour(GetRValue(clr), GetGValue(clr), GetBValue(clr));
}

COLORREF FromWxColour(const wxColour& colour) {
  if (!colour.IsOk()) return 0;
  return RGB(colour.Red(), colour.Green(), colour.Blue());
}

wxColour GetSysWxColour(int index) {
  // The toolkit numbers its system colours as the classic indices do.
  if (index < 0 || index >= wxSYS_COLOUR_MAX) return *wxBLACK;
  wxColour colour = wxSystemSettings::GetColour(static_cast<wxSystemColour>(index));
  return colour.IsOk() ? colour : *wxBLACK;
}

COLORREF GetSysColor(int index) { return FromWxColour(GetSysWxColour(index)); }

const StartupSysColors& GetStartupSysColors() {
  static const StartupSysColors colors{GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT),
                                       GetSysColor(COLOR_ACTIVECAPTION)};
  return colors;
}

// --- Window theme colours -----------------------------------------------------

namespace {

std::map<int, COLORREF>& ThemeColors() {
  static std::map<int, COLORREF> colors;
  return colors;
}

}  // namespace

COLORREF GetThemeColor(int number) {
  if (auto it = ThemeColors().find(number); it != ThemeColors().end()) return it->second;
  switch (number) {
    case kThemeColorWindow: return GetSysColor(COLOR_WINDOW);
    case kThemeColorWindowText: return GetSysColor(COLOR_WINDOWTEXT);
    case kThemeColorLightCaption: return GetLighterShade(GetSysColor(COLOR_ACTIVECAPTION), 128);
    case 3029: return GetLighterShade(GetSysColor(COLOR_ACTIVECAPTION), 64);  // its gradient partner
    case 3006: return GetLighterShade(GetSysColor(COLOR_HIGHLIGHT), 160);     // hot gradient
    case 3007: return GetLighterShade(GetSysColor(COLOR_HIGHLIGHT), 96);
    case 1032: return GetSysColor(COLOR_BTNSHADOW);  // frame
    case kThemeColorClientBack: return GetSysColor(COLOR_BTNFACE);
    case kThemeColorTitleText: return GetSysColor(COLOR_WINDOWTEXT);
    case kThemeColorTitleBand: return GetLighterShade(GetSysColor(COLOR_ACTIVECAPTION), 96);
    default: return GetSysColor(COLOR_WINDOW);
  }
}

void SetThemeColor(int number, COLORREF clr) { ThemeColors()[number] = clr; }

void ResetThemeColors() { ThemeColors().clear(); }

// --- Fonts ------------------------------------------------------------------

std::string MapFaceName(std::string_view face) {
  struct Entry {
    const char* from;
    const char* to;
  };
  // "Arial" goes to the face made with its metrics, so text widths match.
  static constexpr Entry kFaces[] = {
      {"MS Sans Serif", "DejaVu Sans"},  {"MS Shell Dlg", "DejaVu Sans"},
      {"MS Shell Dlg 2", "DejaVu Sans"}, {"Tahoma", "DejaVu Sans"},
      {"Arial", "Liberation Sans"},
  };
  for (const auto& entry : kFaces) {
    std::string_view from(entry.from);
    if (from.size() == face.size() &&
        std::equal(from.begin(), from.end(), face.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) ==
                 std::tolower(static_cast<unsigned char>(b));
        }))
      return entry.to;
  }
  return std::string(face);
}

namespace {

int TextCellHeight(const wxFont& font);

// The desktop draws point fonts at 96 pixels an inch times its text scale
// (the resolution GDK reports, GDK_DPI_SCALE included), and the program's
// pixel sizes are meant at that scale as well: a font 13 pixels high at 96
// pixels an inch is 16 of them at 1.25 times the text size. So a pixel is
// three quarters of a point whatever the scale. GTK's widgets measure a font
// only by its point size (a description with an absolute "px" size gives
// them absurd best sizes, and the toolkit scales those sizes again), and the
// pixel-size constructor rounds to whole points: a pixel height becomes a
// fractional point size.
constexpr double kPointsPerPixel = 72.0 / 96.0;

wxFont MakePixelFont(int pixels, const LogFont& logFont) {
  const std::string face =
      MapFaceName(logFont.faceName.empty() ? "MS Sans Serif" : logFont.faceName);
  wxFont font(wxFontInfo(std::max(pixels, 1) * kPointsPerPixel).FaceName(ToWx(face)));
  font.SetNumericWeight(logFont.weight > 0 ? logFont.weight : FW_NORMAL);
  font.SetStyle(logFont.italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
  font.SetUnderlined(logFont.underline);
  return font;
}

int TextCellHeight(const wxFont& font) {
  wxBitmap bitmap(8, 8);
  wxMemoryDC dc(bitmap);
  dc.SetFont(font);
  return dc.GetCharHeight();
}

}  // namespace

wxFont CreateFontIndirect(const LogFont& logFont) {
  if (logFont.height < 0) return MakePixelFont(-logFont.height, logFont);
  if (logFont.height == 0) return MakePixelFont(11, logFont);
  // A cell height: the largest character height whose cell fits it, both
  // grown by the desktop's text scale as the character heights are.
  const double cell = logFont.height * GetScreenTextScale();
  for (int pixels = logFont.height; pixels > 1; --pixels) {
    wxFont font = MakePixelFont(pixels, logFont);
    if (TextCellHeight(font) <= cell + 0.5) return font;
  }
  return MakePixelFont(1, logFont);
}

LogFont GetLogFont(const wxFont& font) {
  LogFont logFont;
  if (!font.IsOk()) return logFont;
  // Pixels from points at the resolution text is rendered with.
  logFont.height = -static_cast<int>(std::lround(font.GetFractionalPointSize() / kPointsPerPixel));
  logFont.weight = font.GetNumericWeight();
  logFont.italic = font.GetStyle() != wxFONTSTYLE_NORMAL;
  logFont.underline = font.GetUnderlined();
  logFont.faceName = FromWx(font.GetFaceName());
  return logFont;
}

double GetScreenTextPpi() {
  // GDK's resolution for text is its settings' (Xft/DPI) times
  // GDK_DPI_SCALE; the toolkit's library is there whenever wxGTK runs, so
  // its functions are looked up rather than linked. Known once the display
  // is open, it is kept from then on.
  static double known = 0;
  if (known > 0) return known;
  using ScreenFn = void* (*)();
  using ResolutionFn = double (*)(void*);
  static const auto screen = reinterpret_cast<ScreenFn>(dlsym(RTLD_DEFAULT, "gdk_screen_get_default"));
  static const auto resolution =
      reinterpret_cast<ResolutionFn>(dlsym(RTLD_DEFAULT, "gdk_screen_get_resolution"));
  void* defaultScreen = screen != nullptr ? screen() : nullptr;
  const double dpi = defaultScreen != nullptr && resolution != nullptr ? resolution(defaultScreen) : 0.0;
  if (dpi > 0) return known = dpi;
  return static_cast<double>(std::max(wxGetDisplayPPI().y, 1));
}

double GetScreenTextScale() { return GetScreenTextPpi() / 96.0; }

wxFont GetDefaultGuiFont() { return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT); }

wxFont GetNotesFont() {
  // A fifth below the user's text (8 points beside the desktop's usual 10),
  // at whatever size the user sets.
  const double users = GetDefaultGuiFont().GetFractionalPointSize();
  return wxFont(wxFontInfo(users > 0 ? users * 0.8 : 8).FaceName(ToWx(MapFaceName("Tahoma"))));
}

wxSize GetSmallIconSize() {
  int x = wxSystemSettings::GetMetric(wxSYS_SMALLICON_X);
  int y = wxSystemSettings::GetMetric(wxSYS_SMALLICON_Y);
  return wxSize(x > 0 ? x : 16, y > 0 ? y : 16);
}

// --- Shared drawing objects -----------------------------------------------------

namespace {

// Fonts and pens cannot exist before the toolkit starts, nor after it has
// gone: they are made on first use and released when the toolkit shuts down.
struct SharedObjects {
  wxFont* separatorFont = nullptr;
  wxPen* greyPen = nullptr;
  wxPen* lightGreyPen = nullptr;
};

SharedObjects& Shared() {
  static SharedObjects objects;
  return objects;
}

class SharedObjectsModule : public wxModule {
 public:
  bool OnInit() override { return true; }
  void OnExit() override {
    SharedObjects& objects = Shared();
    delete objects.separatorFont;
    delete objects.greyPen;
    delete objects.lightGreyPen;
    objects = SharedObjects{};
  }

 private:
  wxDECLARE_DYNAMIC_CLASS(SharedObjectsModule);
};

wxIMPLEMENT_DYNAMIC_CLASS(SharedObjectsModule, wxModule);

}  // namespace

const wxFont& GetSeparatorFont() {
  auto& font = Shared().separatorFont;
  if (!font) font = new wxFont(CreateFontIndirect({-11, FW_BOLD, false, false, "Tahoma"}));
  return *font;
}

const wxPen& GetGreyPen() {
  auto& pen = Shared().greyPen;
  if (!pen) pen = new wxPen(wxColour(128, 128, 128), 1, wxPENSTYLE_SOLID);
  return *pen;
}

const wxPen& GetLightGreyPen() {
  auto& pen = Shared().lightGreyPen;
  if (!pen) pen = new wxPen(wxColour(192, 192, 192), 1, wxPENSTYLE_SOLID);
  return *pen;
}

// --- Exact-pixel drawing ----------------------------------------------------------

CAliasingOff::CAliasingOff(wxDC& dc) : m_dc(dc), m_previous(-1) {
  if (wxGraphicsContext* gc = dc.GetGraphicsContext()) {
    m_previous = gc->GetAntialiasMode();
    gc->SetAntialiasMode(wxANTIALIAS_NONE);
  }
}

CAliasingOff::~CAliasingOff() {
  if (m_previous < 0) return;
  if (wxGraphicsContext* gc = m_dc.GetGraphicsContext())
    gc->SetAntialiasMode(static_cast<wxAntialiasMode>(m_previous));
}

namespace {

bool IsPostScript(const wxDC& dc) { return dynamic_cast<const wxPostScriptDC*>(&dc) != nullptr; }

// After a grestore of the PostScript printer: the DC's font and pen sent
// again. The printer sends a font, colour, dash, cap or join only where it
// differs from the one it believes current: a font and a pen that differ in
// each go first.
void ResendPostScriptState(wxDC& dc) {
  const wxFont font = dc.GetFont();
  if (font.IsOk()) {
    wxFont other = font;
    other.SetFractionalPointSize(font.GetFractionalPointSize() + 1);
    dc.SetFont(other);
    dc.SetFont(font);
  }
  const wxPen pen = dc.GetPen();
  if (!pen.IsOk()) return;
  const wxColour colour = pen.GetColour();
  wxPen other(colour.IsOk() ? wxColour(255 - colour.Red(), 255 - colour.Green(), 255 - colour.Blue()) : *wxWHITE,
              pen.GetWidth() + 1, pen.GetStyle() == wxPENSTYLE_SOLID ? wxPENSTYLE_DOT : wxPENSTYLE_SOLID);
  other.SetCap(pen.GetCap() == wxCAP_ROUND ? wxCAP_BUTT : wxCAP_ROUND);
  other.SetJoin(pen.GetJoin() == wxJOIN_ROUND ? wxJOIN_MITER : wxJOIN_ROUND);
  dc.SetPen(other);
  dc.SetPen(pen);
}

}  // namespace

std::optional<wxRect> CDcClipper::PushDcClip(wxDC& dc, const wxRect& rect) {
  wxRect box;
  std::optional<wxRect> previous;
  if (dc.GetClippingBox(box)) previous = box;
  if (previous && IsPostScript(dc)) {
    // That printer replaces a clip instead of narrowing it.
    dc.DestroyClippingRegion();
    ResendPostScriptState(dc);
    dc.SetClippingRegion(rect.Intersect(*previous));
  } else {
    dc.SetClippingRegion(rect);
  }
  return previous;
}

void CDcClipper::PopDcClip(wxDC& dc, const std::optional<wxRect>& previous) {
  dc.DestroyClippingRegion();
  if (IsPostScript(dc)) ResendPostScriptState(dc);
  if (previous) dc.SetClippingRegion(*previous);
}

CDcClipper::CDcClipper(wxDC& dc, const wxRect& rect) : m_dc(dc), m_previous(PushDcClip(dc, rect)) {}

CDcClipper::~CDcClipper() { PopDcClip(m_dc, m_previous); }

namespace {

// Keeps the DC's pen and brush across a helper's drawingnamespace {

// Keeps the DC's pen and brush across a helper's drawing: callers set
// their own and expect to find them afterwards.
class SavePenBrush {
 public:
  explicit SavePenBrush(wxDC& dc) : m_dc(dc), m_pen(dc.GetPen()), m_brush(dc.GetBrush()) {}
  ~SavePenBrush() {
    m_dc.SetPen(m_pen.IsOk() ? m_pen : *wxBLACK_PEN);
    m_dc.SetBrush(m_brush.IsOk() ? m_brush : *wxWHITE_BRUSH);
  }

 private:
  wxDC& m_dc;
  wxPen m_pen;
  wxBrush m_brush;
};

void FillPixels(wxDC& dc, int x, int y, int width, int height) {
  if (width > 0 && height > 0) dc.DrawRectangle(x, y, width, height);
}

bool IsVisible(const wxPen& pen) { return pen.IsOk() && pen.GetStyle() != wxPENSTYLE_TRANSPARENT; }
bool IsVisible(const wxBrush& brush) {
  return brush.IsOk() && brush.GetStyle() != wxBRUSHSTYLE_TRANSPARENT;
}

}  // namespace

void FillSolidRect(wxDC& dc, const wxRect& rect, const wxColour& colour) {
  if (rect.width <= 0 || rect.height <= 0) return;
  CAliasingOff aliasing(dc);
  SavePenBrush saved(dc);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(colour));
  dc.DrawRectangle(rect);
}

void FillSolidRect(wxDC& dc, const wxRect& rect, COLORREF clr) {
  FillSolidRect(dc, rect, ToWxColour(clr));
}

void LineTo(wxDC& dc, const wxPen& pen, wxPoint from, wxPoint to) {
  if (!IsVisible(pen) || from == to) return;
  CAliasingOff aliasing(dc);
  SavePenBrush saved(dc);
  const int width = std::max(pen.GetWidth(), 1);
  if (pen.GetStyle() != wxPENSTYLE_SOLID) {
    // Patterned pens: the toolkit's line, shortened by the end point.
    wxPoint end = to;
    end.x -= (to.x > from.x) - (to.x < from.x);
    end.y -= (to.y > from.y) - (to.y < from.y);
    dc.SetPen(pen);
    dc.DrawLine(from, end);
    return;
  }
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(pen.GetColour()));
  const int before = (width - 1) / 2;  // a wide pen is centred on the line
  if (from.y == to.y) {
    const int left = std::min(from.x, to.x + 1), right = std::max(from.x + 1, to.x);
    FillPixels(dc, left, from.y - before, right - left, width);
    return;
  }
  if (from.x == to.x) {
    const int top = std::min(from.y, to.y + 1), bottom = std::max(from.y + 1, to.y);
    FillPixels(dc, from.x - before, top, width, bottom - top);
    return;
  }
  // Bresenham, leaving out the end point.
  const int dx = std::abs(to.x - from.x), sx = from.x < to.x ? 1 : -1;
  const int dy = -std::abs(to.y - from.y), sy = from.y < to.y ? 1 : -1;
  int err = dx + dy, x = from.x, y = from.y;
  while (x != to.x || y != to.y) {
    FillPixels(dc, x - before, y - before, width, width);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void DrawRectangle(wxDC& dc, const wxRect& rect, const wxPen& pen, const wxBrush& brush) {
  if (rect.width <= 0 || rect.height <= 0) return;
  CAliasingOff aliasing(dc);
  SavePenBrush saved(dc);
  dc.SetPen(*wxTRANSPARENT_PEN);
  const bool framed = IsVisible(pen);
  const int w = framed ? std::max(pen.GetWidth(), 1) : 0;
  if (IsVisible(brush)) {
    dc.SetBrush(brush);
    FillPixels(dc, rect.x + w, rect.y + w, rect.width - 2 * w, rect.height - 2 * w);
  }
  if (framed) {
    dc.SetBrush(wxBrush(pen.GetColour()));
    FillPixels(dc, rect.x, rect.y, rect.width, std::min(w, rect.height));
    FillPixels(dc, rect.x, RectBottom(rect) - w, rect.width, std::min(w, rect.height));
    FillPixels(dc, rect.x, rect.y, std::min(w, rect.width), rect.height);
    FillPixels(dc, RectRight(rect) - w, rect.y, std::min(w, rect.width), rect.height);
  }
}

// --- DrawText -----------------------------------------------------------------

namespace {

struct TextLine {
  wxString text;
  std::vector<size_t> underlined;  // character positions in text
};

// Expands tabs to the next multiple of eight characters.
wxString ExpandTabs(const wxString& text) {
  wxString out;
  size_t column = 0;
  for (wxUniChar c : text) {
    if (c == '\n') {
      out += c;
      column = 0;
      continue;
    }
    if (c == '\t') {
      do {
        out += ' ';
        ++column;
      } while (column % 8 != 0);
      continue;
    }
    out += c;
    ++column;
  }
  return out;
}

// Removes the mnemonic markers: '&' marks the next character (which is
// underlined), "&&" stands for one '&'.
wxString StripPrefixes(const wxString& text, std::vector<size_t>& underlined) {
  wxString out;
  for (auto it = text.begin(); it != text.end(); ++it) {
    if (*it == '&') {
      auto next = it + 1;
      if (next == text.end()) break;
      if (*next != '&' && *next != '\n') underlined.push_back(out.length());
      it = next;
    }
    out += *it;
  }
  return out;
}

// Measures a text's width: the DC's, or a print canvas's.
using Measure = std::function<int(const wxString&)>;

int Width(const Measure& measure, const wxString& text) { return text.empty() ? 0 : measure(text); }

// Breaks one paragraph into lines no wider than width, at blanks; a word
// wider than the width stands alone on its line.
//
// A line takes the longest run of whole words that fits. A longer run of
// the same words is never narrower, so the run is found by halving among
// the candidate ends, after trying the whole rest of the paragraph: about
// log2(words) measurements a line, where trying each word in turn took one
// a word, and a DC lays out every text it measures anew.
void WrapParagraph(const Measure& dc, const wxString& paragraph, size_t offset, int width,
                   std::vector<std::pair<size_t, wxString>>& lines) {
  const size_t n = paragraph.length();
  size_t pos = 0;
  if (n == 0) {
    lines.emplace_back(offset, wxString());
    return;
  }
  std::vector<size_t> ends;  // where each candidate line from pos ends
  while (pos < n) {
    ends.clear();
    for (size_t wordEnd = pos; wordEnd < n;) {
      while (wordEnd < n && paragraph[wordEnd] == ' ') ++wordEnd;
      while (wordEnd < n && paragraph[wordEnd] != ' ') ++wordEnd;
      ends.push_back(wordEnd);
    }
    const auto fits = [&](size_t k) { return Width(dc, paragraph.Mid(pos, ends[k] - pos)) <= width; };
    // The candidates up to `fitting` fit (none while it is -1); the one at
    // `over` does not.
    std::ptrdiff_t fitting = -1;
    std::ptrdiff_t over = static_cast<std::ptrdiff_t>(ends.size()) - 1;
    if (fits(static_cast<size_t>(over))) {
      fitting = over;
    } else {
      while (over - fitting > 1) {
        const std::ptrdiff_t middle = fitting + (over - fitting) / 2;
        if (fits(static_cast<size_t>(middle)))
          fitting = middle;
        else
          over = middle;
      }
    }
    const size_t end = ends[static_cast<size_t>(std::max<std::ptrdiff_t>(fitting, 0))];
    wxString line = paragraph.Mid(pos, end - pos);
    line.Trim(true);
    lines.emplace_back(offset + pos, line);
    pos = end;
    while (pos < n && paragraph[pos] == ' ') ++pos;
  }
}

wxString EndEllipsis(const Measure& dc, const wxString& text, int width) {
  if (Width(dc, text) <= width) return text;
  for (size_t n = text.length(); n-- > 0;) {
    wxString candidate = text.Left(n) + "...";
    if (Width(dc, candidate) <= width) return candidate;
  }
  return "...";
}

std::vector<TextLine> LayOut(const Measure& dc, std::string_view source, int width, UINT format) {
  wxString text = ToWx(source);
  if (format & DT_EXPANDTABS) text = ExpandTabs(text);
  std::vector<size_t> underlined;
  if (!(format & DT_NOPREFIX)) text = StripPrefixes(text, underlined);

  std::vector<std::pair<size_t, wxString>> pieces;  // start offset, text
  if (format & DT_SINGLELINE) {
    wxString single = text;
    single.Replace("\r", "");
    single.Replace("\n", " ");
    pieces.emplace_back(0, single);
  } else {
    size_t start = 0;
    while (true) {
      size_t nl = text.find('\n', start);
      wxString paragraph = text.Mid(start, nl == wxString::npos ? wxString::npos : nl - start);
      if (paragraph.EndsWith("\r")) paragraph.RemoveLast();
      if (format & DT_WORDBREAK)
        WrapParagraph(dc, paragraph, start, width, pieces);
      else
        pieces.emplace_back(start, paragraph);
      if (nl == wxString::npos) break;
      start = nl + 1;
    }
  }

  std::vector<TextLine> lines;
  for (auto& [offset, lineText] : pieces) {
    TextLine line{lineText, {}};
    for (size_t u : underlined)
      if (u >= offset && u < offset + lineText.length()) line.underlined.push_back(u - offset);
    if (format & DT_END_ELLIPSIS) {
      wxString shortened = EndEllipsis(dc, line.text, width);
      if (shortened != line.text) {
        const size_t kept = shortened.length() - 3;
        std::erase_if(line.underlined, [kept](size_t u) { return u >= kept; });
        line.text = shortened;
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// One line of text as wxDC::DrawText draws it, `size` being its measured
// extent. The toolkit's DC measures a text once more after drawing it, only
// to grow its bounding box; a DC that draws through a graphics context,
// left to right with plain copying, gets the text from the context and the
// box from the size already known.
void DrawTextLine(wxDC& dc, const wxString& text, wxPoint at, wxSize size) {
  wxGraphicsContext* context = dc.GetGraphicsContext();
  if (context == nullptr || dc.GetLogicalFunction() != wxCOPY ||
      dc.GetLayoutDirection() == wxLayout_RightToLeft) {
    dc.DrawText(text, at);
    return;
  }
  if (dc.GetBackgroundMode() == wxBRUSHSTYLE_TRANSPARENT)
    context->DrawText(text, at.x, at.y);
  else
    context->DrawText(text, at.x, at.y, context->CreateBrush(wxBrush(dc.GetTextBackground())));
  dc.CalcBoundingBox(at.x, at.y);
  dc.CalcBoundingBox(at.x + size.x, at.y + size.y);
}

// What a recording notes of a DrawText: the lines' box as they are placed,
// cut by the rectangle unless drawn unclipped; with an end ellipsis, the
// rectangle and the whole text's extent.
template <class LineLeft>
void NoteDrawText(CDrawnTextRecording& recording, wxDC& dc, std::string_view text,
                  const wxRect& rect, UINT format, const Measure& widthOf,
                  const std::vector<TextLine>& lines, int lineHeight, int top,
                  const LineLeft& lineLeft) {
  const int height = lineHeight * static_cast<int>(lines.size());
  if (format & DT_END_ELLIPSIS) {
    int widest = 0;
    for (const TextLine& line : LayOut(widthOf, text, rect.width, format & ~DT_END_ELLIPSIS))
      widest = std::max(widest, Width(widthOf, line.text));
    recording.NoteEllipsized(dc, text, rect, wxSize(widest, height));
    return;
  }
  wxRect inked;
  for (const TextLine& line : lines) {
    const int width = Width(widthOf, line.text);
    const wxRect box(lineLeft(width), top, width, lineHeight);
    top += lineHeight;
    if (width == 0) continue;
    inked = inked.IsEmpty() ? box : inked.Union(box);
  }
  if (inked.IsEmpty()) return;
  recording.NoteInked(dc, text, inked, (format & DT_NOCLIP) ? nullptr : &rect);
}

}  // namespace

std::vector<std::string> LayOutDrawText(std::string_view text, int width, UINT format,
                                        const std::function<int(std::string_view)>& measure) {
  const Measure widthOf = [&measure](const wxString& line) {
    const wxScopedCharBuffer utf8 = line.utf8_str();
    return measure(std::string_view(utf8.data(), utf8.length()));
  };
  std::vector<std::string> out;
  for (const TextLine& line : LayOut(widthOf, text, width, format)) out.push_back(line.text.utf8_string());
  return out;
}

CTextExtentCache::SSurface CTextExtentCache::SurfaceOf(wxDC& dc) {
  SSurface surface;
  const wxDCImpl* impl = dc.GetImpl();
  surface.kind = impl != nullptr ? &typeid(*impl) : nullptr;
  // The toolkit measures a window's text at the screen's resolution and the
  // window's scale factor (kept below) whatever its monitor's, and finding
  // the monitor costs more than the measuring the cache saves: the
  // resolution tells apart only DCs of no window (bitmaps, printers).
  surface.window = dc.GetWindow() != nullptr;
  if (!surface.window) surface.ppi = dc.GetPPI();
  dc.GetUserScale(&surface.userX, &surface.userY);
  dc.GetLogicalScale(&surface.logicalX, &surface.logicalY);
  surface.content = dc.GetContentScaleFactor();
  return surface;
}

CTextExtentCache::SFont& CTextExtentCache::Entry(const SSurface& surface, const wxFont& font) {
  if (!(surface == m_surface)) {
    m_fonts.clear();
    m_surface = surface;
  }
  auto found = std::find_if(m_fonts.begin(), m_fonts.end(), [&](const std::unique_ptr<SFont>& entry) {
    return entry->font.GetRefData() == font.GetRefData();
  });
  if (found == m_fonts.end()) {
    const wxString description = font.IsOk() ? font.GetNativeFontInfoDesc() : wxString();
    found = std::find_if(m_fonts.begin(), m_fonts.end(), [&](const std::unique_ptr<SFont>& entry) {
      return font.IsOk() && entry->font.IsOk() && entry->description == description;
    });
    if (found == m_fonts.end()) {
      if (m_fonts.size() >= kFonts) m_fonts.pop_back();
      auto entry = std::make_unique<SFont>();
      entry->font = font;
      entry->description = description;
      m_fonts.insert(m_fonts.begin(), std::move(entry));
      found = m_fonts.begin();
    }
  }
  if (found != m_fonts.begin()) std::rotate(m_fonts.begin(), found, found + 1);
  return *m_fonts.front();
}

int CTextExtentCache::Width(wxDC& dc, const wxString& text) {
  if (text.empty()) return 0;
  return Size(dc, text).x;
}

wxFontMetrics CTextExtentCache::Metrics(wxDC& dc) {
  SFont& entry = Entry(SurfaceOf(dc), dc.GetFont());
  if (!entry.metrics) entry.metrics = dc.GetFontMetrics();
  return *entry.metrics;
}

wxSize CTextExtentCache::Size(wxDC& dc, const wxString& text, const wxFont* font) {
  const bool given = font != nullptr && font->IsOk();
  SFont& entry = Entry(SurfaceOf(dc), given ? *font : dc.GetFont());
  if (const auto known = entry.sizes.find(text); known != entry.sizes.end()) return known->second;
  if (entry.sizes.size() >= kTexts) entry.sizes.clear();
  wxCoord width = 0, height = 0;
  dc.GetTextExtent(text, &width, &height, nullptr, nullptr, given ? font : nullptr);
  return entry.sizes.emplace(text, wxSize(width, height)).first->second;
}

wxSize CTextExtentCache::Size(const wxWindow& window, const wxString& text, const wxFont* font) {
  SSurface surface;
  surface.kind = &typeid(wxWindow);
  surface.content = window.GetContentScaleFactor();
  const bool given = font != nullptr && font->IsOk();
  SFont& entry = Entry(surface, given ? *font : window.GetFont());
  if (const auto known = entry.sizes.find(text); known != entry.sizes.end()) return known->second;
  if (entry.sizes.size() >= kTexts) entry.sizes.clear();
  int width = 0, height = 0;
  window.GetTextExtent(text, &width, &height, nullptr, nullptr, given ? font : nullptr);
  return entry.sizes.emplace(text, wxSize(width, height)).first->second;
}

int DrawText(wxDC& dc, std::string_view text, wxRect& rect, UINT format, CTextExtentCache* cache) {
  const Measure widthOf = [&dc, cache](const wxString& line) {
    return cache != nullptr ? cache->Width(dc, line) : dc.GetTextExtent(line).x;
  };
  const std::vector<TextLine> lines = LayOut(widthOf, text, rect.width, format);
  const wxFontMetrics metrics = cache != nullptr ? cache->Metrics(dc) : dc.GetFontMetrics();
  const int lineHeight = metrics.height;
  const int textHeight = lineHeight * static_cast<int>(lines.size());

  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const auto& line : lines) widest = std::max(widest, Width(widthOf, line.text));
    rect.width = widest;
    rect.height = textHeight;
    return textHeight;
  }

  int y = rect.y;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER)
      y = rect.y + (rect.height - textHeight) / 2;
    else if (format & DT_BOTTOM)
      y = RectBottom(rect) - textHeight;
  }
  const auto lineLeft = [&rect, format](int width) {
    if (format & DT_CENTER) return rect.x + (rect.width - width) / 2;
    if (format & DT_RIGHT) return RectRight(rect) - width;
    return rect.x;
  };
  if (CDrawnTextRecording* recording = CDrawnTextRecording::Current())
    NoteDrawText(*recording, dc, text, rect, format, widthOf, lines, lineHeight, y, lineLeft);

  // Glyphs keep the toolkit's smoothing; only the underlines are exact fills.
  std::optional<CDcClipper> clipper;
  if (!(format & DT_NOCLIP)) clipper.emplace(dc, rect);

  const wxColour textColour = dc.GetTextForeground();
  for (const auto& line : lines) {
    const int width = Width(widthOf, line.text);
    const int x = lineLeft(width);
    if (!line.text.empty()) DrawTextLine(dc, line.text, wxPoint(x, y), wxSize(width, lineHeight));
    for (size_t u : line.underlined) {
      const int from = x + Width(widthOf, line.text.Left(u));
      const int to = x + Width(widthOf, line.text.Left(u + 1));
      FillSolidRect(dc, wxRect(from, y + metrics.ascent + 1, to - from, 1), textColour);
    }
    y += lineHeight;
  }
  // As the classic call: the offset from the rectangle's top to the text's end.
  return y - rect.y;
}

int DrawText(wxDC& dc, std::string_view text, const wxRect& rect, UINT format,
             CTextExtentCache* cache) {
  wxRect copy = rect;
  return DrawText(dc, text, copy, format, cache);
}

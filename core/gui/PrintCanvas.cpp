#include "core/gui/PrintCanvas.h"

#include <dlfcn.h>
#include <wx/dcmemory.h>
#include <wx/dcps.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/generic/printps.h>
#include <wx/log.h>
#include <wx/evtloop.h>
#include <wx/printdlg.h>
#include <wx/toplevel.h>
#if defined(__WXGTK__)
#include <wx/gtk/print.h>
#endif

#include <algorithm>
#include <utility>
#include <cmath>
#include <cstdlib>

#include "core/gui/DialogPreview.h"
#include "core/gui/Drawing.h"
#include "platform/Folders.h"

namespace {

int g_liveFonts = 0;

// Page units are tenths of a millimetre; an inch is 254 of them.
constexpr double kUnitsPerInch = 254.0;

int RoundHalfAway(double value) { return static_cast<int>(std::lround(value)); }

wxString ToWx(std::string_view text) { return wxString::FromUTF8(text.data(), text.size()); }

}  // namespace

// ---- fonts -------------------------------------------------------------------

CPrintFont::CPrintFont(int pointSize10, std::string_view face, int weight, bool italic)
    : m_pointSize10(pointSize10), m_face(MapFaceName(face)), m_weight(weight), m_italic(italic) {
  ++g_liveFonts;
}

CPrintFont::~CPrintFont() { --g_liveFonts; }

std::unique_ptr<CPrintFont> CPrintFont::FromHeight(int height, std::string_view face, int weight,
                                                   bool italic) {
  // The point size the height stands for: an inch is 72 points.
  auto font = std::make_unique<CPrintFont>(RoundHalfAway(height * 720.0 / kUnitsPerInch), face,
                                           weight, italic);
  font->m_height = height;
  return font;
}

std::unique_ptr<CPrintFont> CPrintFont::Derive(int weight, bool italic) const {
  auto copy = std::make_unique<CPrintFont>(m_pointSize10, std::string_view{}, weight, italic);
  copy->m_face = m_face;
  copy->m_height = m_height;
  return copy;
}

int CPrintFont::GetLiveCount() { return g_liveFonts; }

// ---- the canvas --------------------------------------------------------------

std::unique_ptr<CPrintFont> CPrintCanvas::CreatePointFont(int pointSize10, std::string_view face,
                                                          int weight, bool italic) const {
  return std::make_unique<CPrintFont>(pointSize10, face, weight, italic);
}

std::unique_ptr<CPrintFont> CPrintCanvas::CreateFontByHeight(int height, std::string_view face,
                                                             int weight, bool italic) const {
  return CPrintFont::FromHeight(height, face, weight, italic);
}

const CPrintFont* CPrintCanvas::SelectFont(const CPrintFont* font) {
  const CPrintFont* previous = m_font;
  m_font = font;
  if (previous != font) OnFontChanged();
  return previous;
}

COLORREF CPrintCanvas::SetTextColor(COLORREF colour) {
  const COLORREF previous = m_textColour;
  m_textColour = colour;
  return previous;
}

std::vector<std::string> CPrintCanvas::LayOutText(std::string_view text, int width,
                                                 UINT format) const {
  return LayOutDrawText(text, width, format,
                        [this](std::string_view line) { return GetTextExtent(line).cx; });
}

std::string CPrintCanvas::FitTextToWidth(std::string_view text, int width) const {
  return ::FitTextToWidth(
      text, [this](std::string_view part) { return GetTextExtent(part).cx; }, width);
}

int CPrintCanvas::DrawText(std::string_view text, PrintRect& rect, UINT format) {
  const std::vector<std::string> lines = LayOutText(text, rect.Width(), format);
  // One line's height: that of the font, whatever the line holds.
  const int lineHeight = GetTextExtent("Ag").cy;
  const int textHeight = lineHeight * static_cast<int>(lines.size());
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const std::string& line : lines)
      if (!line.empty()) widest = std::max(widest, GetTextExtent(line).cx);
    rect.right = rect.left + widest;
    rect.bottom = rect.top - textHeight;
    return textHeight;
  }
  int y = rect.top;
  if (format & DT_SINGLELINE) {
    const int boxHeight = rect.top - rect.bottom;
    if (format & DT_VCENTER)
      y = rect.top - (boxHeight - textHeight) / 2;
    else if (format & DT_BOTTOM)
      y = rect.bottom + textHeight;
  }
  for (const std::string& line : lines) {
    if (!(format & DT_NOCLIP) && y <= rect.bottom) break;
    if (!line.empty()) {
      int x = rect.left;
      if (format & (DT_CENTER | DT_RIGHT)) {
        const int width = GetTextExtent(line).cx;
        x = (format & DT_CENTER) ? rect.left + (rect.Width() - width) / 2 : rect.right - width;
      }
      TextOut(x, y, line);
    }
    y -= lineHeight;
  }
  return rect.top - y;
}

int CPrintCanvas::DrawText(std::string_view text, const PrintRect& rect, UINT format) {
  PrintRect copy = rect;
  return DrawText(text, copy, format);
}

void CPrintCanvas::SetStretchedMapping(int originX, int originY, PrintSize windowExt,
                                       PrintSize extent) {
  // An empty window extent would divide by zero; it maps nothing.
  if (windowExt.cx == 0 || windowExt.cy == 0) return;
  m_stretched = true;
  m_originX = originX;
  m_originY = originY;
  m_windowExt = windowExt;
  m_extent = extent;
}

void CPrintCanvas::ResetMapping() { m_stretched = false; }

int CPrintCanvas::ToPageX(int x) const {
  if (!m_stretched) return x;
  return m_originX + RoundHalfAway(static_cast<double>(x) * m_extent.cx / m_windowExt.cx);
}

int CPrintCanvas::ToPageY(int y) const {
  if (!m_stretched) return y;
  // Window y grows downwards, page y grows upwards.
  return m_originY - RoundHalfAway(static_cast<double>(y) * m_extent.cy / m_windowExt.cy);
}

int CPrintCanvas::WidthToPage(int cx) const {
  if (!m_stretched) return std::abs(cx);
  return std::abs(RoundHalfAway(static_cast<double>(cx) * m_extent.cx / m_windowExt.cx));
}

int CPrintCanvas::HeightToPage(int cy) const {
  if (!m_stretched) return std::abs(cy);
  return std::abs(RoundHalfAway(static_cast<double>(cy) * m_extent.cy / m_windowExt.cy));
}

int CPrintCanvas::WidthFromPage(int cx) const {
  if (!m_stretched || m_extent.cx == 0) return std::abs(cx);
  return std::abs(RoundHalfAway(static_cast<double>(cx) * m_windowExt.cx / m_extent.cx));
}

int CPrintCanvas::HeightFromPage(int cy) const {
  if (!m_stretched || m_extent.cy == 0) return std::abs(cy);
  return std::abs(RoundHalfAway(static_cast<double>(cy) * m_windowExt.cy / m_extent.cy));
}

// ---- the loop ----------------------------------------------------------------

int RunPrintLoop(IPrintable& printable, CPrintCanvas& canvas, CPrintInfo& info) {
  if (!printable.OnPreparePrinting(&info)) return 0;
  info.m_rectDraw = canvas.GetDrawRect();
  printable.OnBeginPrinting(&canvas, &info);
  int printed = 0;
  const int last = std::min(info.m_nToPage, info.m_nMaxPage);
  for (int page = std::max(info.m_nFromPage, info.m_nMinPage); page <= last; ++page) {
    info.m_nCurPage = page;
    info.m_bContinuePrinting = true;
    printable.OnPrepareDC(&canvas, &info);
    if (!info.m_bContinuePrinting) break;
    info.m_rectDraw = canvas.GetDrawRect();
    printable.OnPrint(&canvas, &info);
    ++printed;
  }
  printable.OnEndPrinting(&canvas, &info);
  return printed;
}

// ---- the printer DC ----------------------------------------------------------

CWxPrintCanvas::CWxPrintCanvas(wxDC& dc, wxSize ppi, PrintSize pageMM, wxSize printable)
    : m_dc(dc), m_ppi(ppi), m_pageMM(pageMM), m_printable(printable) {
  if (m_ppi.x <= 0) m_ppi.x = 72;
  if (m_ppi.y <= 0) m_ppi.y = 72;
  m_previousFont = m_dc.GetFont();
  m_dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

CWxPrintCanvas::~CWxPrintCanvas() {
  if (m_previousFont.IsOk()) m_dc.SetFont(m_previousFont);
}

PrintRect CWxPrintCanvas::GetDrawRect() const {
  return PrintRect{0, 0, RoundHalfAway(m_printable.x * kUnitsPerInch / m_ppi.x),
                   -RoundHalfAway(m_printable.y * kUnitsPerInch / m_ppi.y)};
}

bool MapRectToDevice(CPrintCanvas& canvas, int left, int top, int right, int bottom, wxRect& device) {
  auto* printer = dynamic_cast<CWxPrintCanvas*>(&canvas);
  if (!printer || !printer->GetDC()) return false;
  const wxPoint a = printer->ToDevice(canvas.ToPageX(left), canvas.ToPageY(top));
  const wxPoint b = printer->ToDevice(canvas.ToPageX(right), canvas.ToPageY(bottom));
  device = wxRect(wxPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                  wxSize(std::abs(b.x - a.x), std::abs(b.y - a.y)));
  return device.width > 0 && device.height > 0;
}

wxString PostScriptText(std::string_view utf8) {
  static const std::pair<wchar_t, const char*> kForms[] = {
      {L'\u00A9', "(C)"}, {L'\u00AE', "(R)"}, {L'\u2122', "(TM)"}, {L'\u2013', "-"},
      {L'\u2014', "-"},   {L'\u2212', "-"},   {L'\u2018', "'"},    {L'\u2019', "'"},
      {L'\u201C', "\""},  {L'\u201D', "\""},  {L'\u2026', "..."},  {L'\u00A0', " "},
  };
  const wxString text = ToWx(utf8);
  wxString shown;
  for (const wxUniChar c : text) {
    if (c.IsAscii()) {
      shown += c;
      continue;
    }
    const char* form = "?";
    for (const auto& [from, to] : kForms)
      if (c == from) form = to;
    shown += form;
  }
  return shown;
}

wxString CWxPrintCanvas::ToDeviceText(std::string_view text) const {
  return dynamic_cast<const wxPostScriptDC*>(&m_dc) ? PostScriptText(text) : ToWx(text);
}

namespace {

// The height of "Ag" in a font on a DC, in its device units: measured in
// the font made 32 times as large and divided back, so that whole pixels
// and the screen's hinting at one resolution or another move it by a
// fraction of a pixel. Measured at the font's own size, a screen at a 1.25
// times larger text scale rounded it differently, and a printed font came
// out a few percent larger or smaller with the screen's scale. Leaves the
// font selected.
double PreciseTextHeight(wxDC& dc, const wxFont& font) {
  constexpr double kTimes = 32;
  wxFont large = font;
  large.SetFractionalPointSize(font.GetFractionalPointSize() * kTimes);
  dc.SetFont(large.IsOk() ? large : font);
  const double height = dc.GetTextExtent("Ag").y / (large.IsOk() ? kTimes : 1.0);
  dc.SetFont(font);
  return height;
}

}  // namespace

double ScreenToPrinterScale(CPrintCanvas& canvas, const wxFont& font) {
  auto* printer = dynamic_cast<CWxPrintCanvas*>(&canvas);
  wxDC* dc = printer ? printer->GetDC() : nullptr;
  if (!dc || !font.IsOk()) return 0.0;
  wxMemoryDC screen;
  const double screenHeight = PreciseTextHeight(screen, font);
  // The screen's text is measured at the resolution it is drawn at, which
  // the desktop's text scale raises: the page does not depend on it.
  const double screenPpi = GetScreenTextPpi();
  const double byResolution = printer->GetPPI().y / screenPpi;
  // Printer DCs scale fonts in their own ways: the text's height on the
  // printer decides, where it can be measured.
  const wxFont previous = dc->GetFont();
  const double deviceHeight = PreciseTextHeight(*dc, font);
  if (previous.IsOk()) dc->SetFont(previous);
  if (screenHeight <= 0 || deviceHeight <= 0) return byResolution;
  return byResolution * screenHeight / deviceHeight;
}

wxPoint CWxPrintCanvas::ToDevice(int x, int y) const {
  return wxPoint(RoundHalfAway(static_cast<double>(x) * m_ppi.x / kUnitsPerInch),
                 RoundHalfAway(-static_cast<double>(y) * m_ppi.y / kUnitsPerInch));
}

void CWxPrintCanvas::OnFontChanged() {
  const CPrintFont* font = GetFont();
  if (font == nullptr) {
    if (m_previousFont.IsOk()) m_dc.SetFont(m_previousFont);
    return;
  }
  // A font made by its height is as high on the page as that height says.
  const double points = font->GetHeight() > 0 ? font->GetHeight() * 72.0 / kUnitsPerInch
                                              : font->GetPointSize10() / 10.0;
  wxFont wx(wxFontInfo(points)
                .FaceName(wxString::FromUTF8(font->GetFaceName()))
                .Weight(font->GetWeight())
                .Italic(font->IsItalic()));
  if (!wx.IsOk()) return;
  // Printer and preview DCs scale fonts in their own ways: measure the font
  // against a screen DC of known resolution (the one its text is drawn at,
  // the desktop's text scale included) and correct the size so that the
  // text is as high on the page as the point size says.
  wxMemoryDC screen;
  const double screenHeight = PreciseTextHeight(screen, wx);
  const double screenPpi = GetScreenTextPpi();
  const double deviceHeight = PreciseTextHeight(m_dc, wx);
  m_dc.SetFont(wx);
  if (screenHeight > 0 && deviceHeight > 0) {
    const double expected = screenHeight * m_ppi.y / screenPpi;
    const double ratio = expected / deviceHeight;
    if (std::abs(ratio - 1.0) > 0.03) {
      wx.SetFractionalPointSize(points * ratio);
      m_dc.SetFont(wx);
    }
  }
}

void CWxPrintCanvas::TextOut(int x, int y, std::string_view text) {
  m_dc.SetTextForeground(ToWxColour(GetTextColor()));
  const wxPoint at = ToDevice(ToPageX(x), ToPageY(y));
  m_dc.DrawText(ToDeviceText(text), at);
}

PrintSize CWxPrintCanvas::GetTextExtent(std::string_view text) const {
  const wxSize size = m_dc.GetTextExtent(ToDeviceText(text));
  const int cx = RoundHalfAway(size.x * kUnitsPerInch / m_ppi.x);
  const int cy = RoundHalfAway(size.y * kUnitsPerInch / m_ppi.y);
  return PrintSize{WidthFromPage(cx), HeightFromPage(cy)};
}

void CWxPrintCanvas::DrawLine(int x1, int y1, int x2, int y2, COLORREF colour, int width) {
  const wxPoint from = ToDevice(ToPageX(x1), ToPageY(y1));
  const wxPoint to = ToDevice(ToPageX(x2), ToPageY(y2));
  const int penWidth = std::max(1, RoundHalfAway(WidthToPage(width) * m_ppi.x / kUnitsPerInch));
  m_dc.SetPen(wxPen(ToWxColour(colour), penWidth));
  m_dc.DrawLine(from, to);
}

void CWxPrintCanvas::FillSolidRect(const PrintRect& rect, COLORREF colour) {
  const wxPoint a = ToDevice(ToPageX(rect.left), ToPageY(rect.top));
  const wxPoint b = ToDevice(ToPageX(rect.right), ToPageY(rect.bottom));
  const wxRect area(wxPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                    wxSize(std::abs(b.x - a.x), std::abs(b.y - a.y)));
  m_dc.SetPen(*wxTRANSPARENT_PEN);
  m_dc.SetBrush(wxBrush(ToWxColour(colour)));
  m_dc.DrawRectangle(area);
}

// ---- the toolkit's printout --------------------------------------------------

CPrintableWxPrintout::CPrintableWxPrintout(IPrintable& printable, const wxString& title)
    : wxPrintout(title), m_printable(printable) {}

CPrintableWxPrintout::~CPrintableWxPrintout() {
  // A preview that is closed between pages still ends the job.
  if (m_begun && m_canvas) m_printable.OnEndPrinting(m_canvas.get(), &m_info);
}

void CPrintableWxPrintout::OnPreparePrinting() {
  // The toolkit has shown its dialog already: the view's preparation only
  // says which pages exist.
  m_info.m_bPreview = IsPreview();
  m_prepared = m_printable.OnPreparePrinting(&m_info);
  if (!m_prepared) m_info.m_nMaxPage = 0;
}

void CPrintableWxPrintout::GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage) {
  // The toolkit's printers ask before their dialog and prepare only after
  // it: let the view say which pages exist first, so the dialog offers them.
  if (!m_prepared) OnPreparePrinting();
  // The GTK printer fixes the page count when the job begins, before the
  // first page: a view that learns its pages only while printing (a report
  // list) is laid out once without drawing to count them.
  if (m_prepared && m_info.m_bNoPageNums && !m_pagesCounted && GetDC() != nullptr) CountPages();
  *minPage = m_info.m_nMinPage;
  *maxPage = m_info.m_nMaxPage;
  *fromPage = m_info.m_nMinPage;
  *toPage = m_info.m_nMaxPage;
}

namespace {

// The printer's canvas that measures text as the printer does but draws
// nothing: the dry run that counts a job's pages.
class CMeasuringPrintCanvas final : public CWxPrintCanvas {
 public:
  using CWxPrintCanvas::CWxPrintCanvas;
  void TextOut(int, int, std::string_view) override {}
  void DrawLine(int, int, int, int, COLORREF, int) override {}
  void FillSolidRect(const PrintRect&, COLORREF) override {}
  // Views that draw with the toolkit skip their drawing on a canvas without a DC.
  wxDC* GetDC() override { return nullptr; }
};

}  // namespace

template <class Canvas>
std::unique_ptr<Canvas> CPrintableWxPrintout::MakeCanvasOf() {
  wxDC* dc = GetDC();
  if (dc == nullptr) return nullptr;
  int mmW = 0, mmH = 0, pxW = 0, pxH = 0, ppiX = 0, ppiY = 0;
  GetPageSizeMM(&mmW, &mmH);
  GetPageSizePixels(&pxW, &pxH);
  GetPPIPrinter(&ppiX, &ppiY);
  // Drawing happens in printer pixels; a preview scales them to its window.
  dc->SetUserScale(1.0, 1.0);
  if (IsPreview()) {
    int dcW = 0, dcH = 0;
    dc->GetSize(&dcW, &dcH);
    if (pxW > 0 && pxH > 0) dc->SetUserScale(double(dcW) / pxW, double(dcH) / pxH);
  }
  return std::make_unique<Canvas>(*dc, wxSize(ppiX, ppiY), PrintSize{mmW, mmH}, wxSize(pxW, pxH));
}

void CPrintableWxPrintout::MakeCanvas() { m_canvas = MakeCanvasOf<CWxPrintCanvas>(); }

void CPrintableWxPrintout::CountPages() {
  m_pagesCounted = true;
  std::unique_ptr<CMeasuringPrintCanvas> canvas = MakeCanvasOf<CMeasuringPrintCanvas>();
  if (!canvas) return;
  CPrintInfo dry = m_info;
  dry.m_nFromPage = dry.m_nMinPage;
  dry.m_nToPage = dry.m_nMaxPage;
  const int pages = RunPrintLoop(m_printable, *canvas, dry);
  canvas.reset();
  // The dry run left the view after its last page: prepare it again for the
  // job itself, then tell the printer how many pages there are.
  m_prepared = m_printable.OnPreparePrinting(&m_info);
  if (!m_prepared) {
    m_info.m_nMaxPage = 0;
    return;
  }
  m_info.m_nMaxPage = m_info.m_nMinPage + std::max(pages, 1) - 1;
}

void CPrintableWxPrintout::OnBeginPrinting() {
  if (!m_prepared) return;
  MakeCanvas();
  if (!m_canvas) return;
  m_info.m_rectDraw = m_canvas->GetDrawRect();
  m_printable.OnBeginPrinting(m_canvas.get(), &m_info);
  m_begun = true;
}

bool CPrintableWxPrintout::OnBeginDocument(int startPage, int endPage) {
  m_info.m_nFromPage = startPage;
  m_info.m_nToPage = endPage;
  return wxPrintout::OnBeginDocument(startPage, endPage);
}

bool CPrintableWxPrintout::HasPage(int page) {
  if (page < m_info.m_nMinPage || page > m_info.m_nMaxPage) return false;
  if (!m_canvas) return page == m_info.m_nMinPage;
  m_info.m_nCurPage = page;
  m_info.m_bContinuePrinting = true;
  m_printable.OnPrepareDC(m_canvas.get(), &m_info);
  return m_info.m_bContinuePrinting;
}

bool CPrintableWxPrintout::OnPrintPage(int page) {
  if (!m_canvas) return false;
  m_info.m_nCurPage = page;
  m_info.m_rectDraw = m_canvas->GetDrawRect();
  m_printable.OnPrint(m_canvas.get(), &m_info);
  return true;
}

void CPrintableWxPrintout::OnEndPrinting() {
  if (m_begun && m_canvas) m_printable.OnEndPrinting(m_canvas.get(), &m_info);
  m_begun = false;
  m_canvas.reset();
}

// ---- print and preview -------------------------------------------------------

void PrintFooterTexts(CPrintCanvas& dc, int pageLeft, int pageRight, int margin, int y,
                      std::string_view notice, std::string_view web, int pageNumber) {
  const std::string page = "Page " + std::to_string(pageNumber);
  const PrintSize noticeSize = dc.GetTextExtent(notice);
  const PrintSize webSize = dc.GetTextExtent(web);
  const PrintSize pageSize = dc.GetTextExtent(page);
  const int gap = dc.GetTextExtent("MM").cx;
  const int noticeLeft = pageLeft + margin;
  const int pageLeftEdge = pageRight - margin - pageSize.cx;
  dc.TextOut(noticeLeft, y, notice);
  dc.TextOut(pageLeftEdge, y, page);
  // The room between the notice and the page number.
  const int from = noticeLeft + noticeSize.cx + gap;
  const int to = pageLeftEdge - gap;
  int webX = pageLeft + (pageRight - pageLeft - webSize.cx) / 2;
  int webY = y;
  if (webSize.cx <= to - from) {
    webX = std::clamp(webX, from, to - webSize.cx);
  } else {
    webY = y + std::max(noticeSize.cy, webSize.cy);
  }
  dc.TextOut(webX, webY, web);
}

wxPrintDialogData& GetPrintDialogData() {
  static wxPrintDialogData data;
  return data;
}

std::string ProposedPrintFilePath(const std::string& title) {
  std::string name;
  for (const char c : title) {
    const auto u = static_cast<unsigned char>(c);
    name += (u < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
             c == '<' || c == '>' || c == '|')
                ? '-'
                : c;
  }
  const auto first = name.find_first_not_of(" .-");
  const auto last = name.find_last_not_of(" .");
  name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
  if (name.empty()) name = "Printout";
  return JoinPath(GetDocumentsFolder(), name + ".pdf");
}

void ProposePrintFile(wxPrintData& data, const std::string& title) {
  const std::string path = ProposedPrintFilePath(title);
  data.SetFilename(wxString::FromUTF8(path));
#if defined(__WXGTK__)
  // GTK's file printer reads its folder (a URI) and its name without the
  // extension from the settings; the toolkit's library is there whenever
  // wxGTK runs, so its setter is looked up rather than linked.
  auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
  using SetFn = void (*)(void*, const char*, const char*);
  static const auto set = reinterpret_cast<SetFn>(dlsym(RTLD_DEFAULT, "gtk_print_settings_set"));
  if (native == nullptr || native->GetPrintConfig() == nullptr || set == nullptr) return;
  const wxFileName file(wxString::FromUTF8(path));
  const wxString uri = wxFileName::FileNameToURL(file);
  set(native->GetPrintConfig(), "output-dir", uri.BeforeLast('/').utf8_str());
  set(native->GetPrintConfig(), "output-base-name", file.GetName().utf8_str());
  set(native->GetPrintConfig(), "output-uri", uri.utf8_str());
  set(native->GetPrintConfig(), "output-file-format", "pdf");
#endif
}

bool PrintWithToolkit(IPrintable& printable, wxWindow* parent, const wxString& title, bool prompt,
                      const std::string& fileTitle) {
  CPrintableWxPrintout printout(printable, title);
  wxPrintDialogData& data = GetPrintDialogData();
  // A view whose pages are known only while printing offers no page range.
  int minPage = 0, maxPage = 0, fromPage = 0, toPage = 0;
  printout.GetPageInfo(&minPage, &maxPage, &fromPage, &toPage);
  data.EnablePageNumbers(!printout.GetInfo().m_bNoPageNums);
  if (!prompt && data.GetPrintData().GetPrintMode() == wxPRINT_MODE_FILE &&
      !data.GetPrintData().GetFilename().empty()) {
    // A named file without a dialog: GTK's print operation cannot print
    // silently, PostScript can.
    // Without font metric files it measures text approximately, and says so
    // for every string.
    wxLogNull quiet;
    wxPostScriptPrinter printer(&data);
    return printer.Print(parent, &printout, false);
  }
  // The dialog's Preview opens the program's own preview once the dialog
  // is done: nothing is printed then.
  InstallDialogPreviewHandler();
  if (prompt) ProposePrintFile(data.GetPrintData(), fileTitle.empty() ? title.utf8_string() : fileTitle);
  wxPrinter printer(&data);
  const bool ok = printer.Print(parent, &printout, prompt);
  if (ok) data = printer.GetPrintDialogData();
  if (TakeDialogPreviewRequest()) return PreviewWithToolkit(printable, parent, title, fileTitle);
  return ok;
}

namespace {

using FrameMeasure = wxTopLevelWindow::DecorSize;

bool HasMeasure(const FrameMeasure& frame) { return frame.left + frame.right + frame.top + frame.bottom > 0; }

// The frame the window manager last drew around a preview.
FrameMeasure& LastPreviewFrame() {
  static FrameMeasure frame;
  return frame;
}

// The toolkit's library keeps one measure of the frame the window manager
// draws around windows of a kind (title bar and border), learnt anew from
// each such window as the manager reports it; a manager that reports none
// for a window it stops showing (a closed preview) leaves it at
// none, and one maximised (the diary's main window) teaches it nothing. A
// preview made with none was sized as if it had no frame: the manager's
// frame, reported once it showed, resized it through a few pixels high (its
// buttons too low for their own frames, which the toolkit warned of) and
// moved it to the screen's corner. Such a preview takes the frame of its
// owner (where the owner is not maximised) or of the last preview.
void GiveFrameMeasure(wxTopLevelWindow& preview, wxWindow* owner) {
  if (HasMeasure(preview.m_decorSize)) return;
  FrameMeasure frame = LastPreviewFrame();
  auto* window = dynamic_cast<wxTopLevelWindow*>(owner);
  if (window != nullptr && window->IsShown() && !window->IsMaximized() && HasMeasure(window->m_decorSize))
    frame = window->m_decorSize;
  if (HasMeasure(frame)) preview.GTKUpdateDecorSize(frame);
}

}  // namespace

wxPreviewFrame* ShowPreviewFrame(IPrintable& printable, wxWindow* asking, const wxString& title,
                                 const std::string& fileTitle) {
  // The window the asking control lies in owns the preview: a record
  // editor's Print button would centre it over the editor's corner.
  wxWindow* parent = asking ? wxGetTopLevelParent(asking) : nullptr;
  // The preview's Print button prints with a copy of these settings: its
  // "Print to File" proposes the file named after what is previewed.
  ProposePrintFile(GetPrintDialogData().GetPrintData(), fileTitle.empty() ? title.utf8_string() : fileTitle);
  auto* preview = new wxPrintPreview(new CPrintableWxPrintout(printable, title),
                                     new CPrintableWxPrintout(printable, title),
                                     &GetPrintDialogData());
  if (!preview->IsOk()) {
    delete preview;
    return nullptr;
  }
  auto* frame = new wxPreviewFrame(preview, parent, title, wxDefaultPosition, wxSize(800, 700));
  GiveFrameMeasure(*frame, parent);
  frame->Bind(wxEVT_CLOSE_WINDOW, [frame](wxCloseEvent& event) {
    if (HasMeasure(frame->m_decorSize)) LastPreviewFrame() = frame->m_decorSize;
    event.Skip();
  });
  frame->InitializeWithModality(wxPreviewFrame_AppModal);
  // Centred over its owner, but whole on the owner's screen: a small screen
  // or an owner near its edge never puts the preview's buttons or page off it.
  frame->Centre(wxBOTH);
  const int display = wxDisplay::GetFromWindow(parent ? parent : frame);
  const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
  wxRect rect = frame->GetRect();
  rect.width = std::min(rect.width, area.width);
  rect.height = std::min(rect.height, area.height);
  rect.x = std::clamp(rect.x, area.x, area.x + area.width - rect.width);
  rect.y = std::clamp(rect.y, area.y, area.y + area.height - rect.height);
  frame->SetSize(rect);
  frame->Show(true);
  return frame;
}

bool PreviewWithToolkit(IPrintable& printable, wxWindow* parent, const wxString& title,
                        const std::string& fileTitle) {
  // The frame keeps the program to itself until it is closed: the
  // printable (often the caller's own) lives until then.
  wxPreviewFrame* frame = ShowPreviewFrame(printable, parent, title, fileTitle);
  if (frame == nullptr) return false;
  wxGUIEventLoop loop;
  bool closed = false;
  frame->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& event) {
    event.Skip();
    if (event.GetEventObject() != frame) return;
    closed = true;
    if (loop.IsRunning()) loop.Exit();
  });
  if (const auto& shown = PreviewShownHookForTest()) shown(frame);
  if (!closed) loop.Run();
  return true;
}

std::function<void(wxPreviewFrame*)>& PreviewShownHookForTest() {
  static std::function<void(wxPreviewFrame*)> hook;
  return hook;
}

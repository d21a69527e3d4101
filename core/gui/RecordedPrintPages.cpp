/*
 * Records drawing calls as lists of operations, one list per page, and plays a chosen page back on
 * another canvas. Positions are converted to page units as they are recorded, while text extents
 * come from a second canvas kept on the same font. The layout has to be complete before printing
 * starts, because the printable takes its page count from the recorder and then replays one page
 * per print call. The printable holds only a reference, so the recorder must outlive it.
 */
#include "core/gui/RecordedPrintPages.h"

#include <wx/cmndata.h>
#include <wx/dcmemory.h>
#include <wx/paper.h>

#include <cmath>

CPageRecordingCanvas::CPageRecordingCanvas(CPrintCanvas& measure) : m_measure(measure) {}

// The measuring canvas lives on and may still point at a font selected here, so that font is
// deselected.
CPageRecordingCanvas::~CPageRecordingCanvas() { m_measure.SelectFont(nullptr); }

std::vector<CPageRecordingCanvas::SOp>& CPageRecordingCanvas::Page() {
  // Drawing before the first page starts lands on the first page.
  if (m_pages.empty()) m_pages.emplace_back();
  return m_pages.back();
}

void CPageRecordingCanvas::OnFontChanged() {
  const CPrintFont* font = GetFont();
  m_measure.SelectFont(font);
  if (font == nullptr) {
    m_font = -1;
    return;
  }
  // The font is kept as a description, not a pointer, so replay doesn't need the caller's font
  // object. Equal descriptions share one index.
  const SFontKey key{font->GetPointSize10(), font->GetHeight(), font->GetWeight(), font->IsItalic(),
                     font->GetFaceName()};
  for (size_t i = 0; i < m_fonts.size(); ++i) {
    const SFontKey& k = m_fonts[i];
    if (k.pointSize10 == key.pointSize10 && k.height == key.height && k.weight == key.weight &&
        k.italic == key.italic && k.face == key.face) {
      m_font = static_cast<int>(i);
      return;
    }
  }
  m_fonts.push_back(key);
  m_font = static_cast<int>(m_fonts.size()) - 1;
}

void CPageRecordingCanvas::TextOut(int x, int y, std::string_view text) {
  Page().push_back(SOp{SOp::Text, ToPageX(x), ToPageY(y), 0, 0, GetTextColor(), 0, m_font,
                       std::string(text)});
}

PrintSize CPageRecordingCanvas::GetTextExtent(std::string_view text) const {
  const PrintSize page = m_measure.GetTextExtent(text);
  // The measuring canvas answers in page units, and the caller expects its own.
  return PrintSize{WidthFromPage(page.cx), HeightFromPage(page.cy)};
}

void CPageRecordingCanvas::DrawLine(int x1, int y1, int x2, int y2, COLORREF colour, int width) {
  Page().push_back(SOp{SOp::Line, ToPageX(x1), ToPageY(y1), ToPageX(x2), ToPageY(y2), colour,
                       WidthToPage(width), -1, {}});
}

void CPageRecordingCanvas::FillSolidRect(const PrintRect& rect, COLORREF colour) {
  Page().push_back(SOp{SOp::Fill, ToPageX(rect.left), ToPageY(rect.top), ToPageX(rect.right),
                       ToPageY(rect.bottom), colour, 0, -1, {}});
}

bool CPageRecordingCanvas::StartDoc(std::string_view name) {
  m_document = std::string(name);
  // The font list and current index stay, so a font selected before this call still records
  // correctly.
  m_pages.clear();
  return true;
}

bool CPageRecordingCanvas::StartPage() {
  m_pages.emplace_back();
  return true;
}

void CPageRecordingCanvas::ReplayPage(int index, CPrintCanvas& onto) const {
  if (index < 0 || index >= GetPageCount()) return;
  std::vector<std::unique_ptr<CPrintFont>> fonts;
  // Every font is rebuilt on the target in list order, so an operation's font number indexes this
  // vector directly.
  for (const SFontKey& key : m_fonts) {
    fonts.push_back(key.height > 0
                        ? onto.CreateFontByHeight(key.height, key.face, key.weight, key.italic)
                        : onto.CreatePointFont(key.pointSize10, key.face, key.weight, key.italic));
  }
  const CPrintFont* previousFont = onto.GetFont();
  const COLORREF previousColour = onto.GetTextColor();
  for (const SOp& op : m_pages[index]) {
    switch (op.kind) {
      case SOp::Text:
        onto.SelectFont(op.font >= 0 ? fonts[op.font].get() : nullptr);
        onto.SetTextColor(op.colour);
        onto.TextOut(op.x1, op.y1, op.text);
        break;
      case SOp::Line:
        onto.DrawLine(op.x1, op.y1, op.x2, op.y2, op.colour, op.width);
        break;
      case SOp::Fill:
        onto.FillSolidRect(PrintRect{op.x1, op.y1, op.x2, op.y2}, op.colour);
        break;
    }
  }
  // Must happen before the local fonts are destroyed, or the target would keep a dangling pointer.
  onto.SelectFont(previousFont);
  onto.SetTextColor(previousColour);
}

bool CRecordedPagesPrintable::OnPreparePrinting(CPrintInfo* pInfo) {
  pInfo->m_bNoPageNums = true;
  pInfo->SetMaxPage(m_pages.GetPageCount());
  return m_pages.GetPageCount() > 0;
}

void CRecordedPagesPrintable::OnPrepareDC(CPrintCanvas*, CPrintInfo* pInfo) {
  // Pages count from 1: with 3 recorded, page 3 continues and page 4 ends the loop.
  pInfo->m_bContinuePrinting = pInfo->m_nCurPage >= 1 && pInfo->m_nCurPage <= m_pages.GetPageCount();
}

void CRecordedPagesPrintable::OnPrint(CPrintCanvas* pDC, CPrintInfo* pInfo) {
  if (pDC) m_pages.ReplayPage(pInfo->m_nCurPage - 1, *pDC);
}

namespace {

// The measuring DC, made before and destroyed after the canvas over it.
struct SMeasureDC {
  wxMemoryDC dc;
};

// Bases are constructed in the order listed, so the DC must stay first.
class CMeasureCanvas : private SMeasureDC, public CWxPrintCanvas {
 public:
  CMeasureCanvas(wxSize ppi, PrintSize pageMM, wxSize pixels)
      : SMeasureDC(), CWxPrintCanvas(dc, ppi, pageMM, pixels) {}
  ~CMeasureCanvas() override { SelectFont(nullptr); }
};

}  // namespace

std::unique_ptr<CPrintCanvas> MakePrintMeasureCanvas(const wxPrintData& data) {
  wxSize mm(210, 297);
  // A known paper id wins over an explicit size.
  if (const wxPrintPaperType* paper = wxThePrintPaperDatabase
                                          ? wxThePrintPaperDatabase->FindPaperType(data.GetPaperId())
                                          : nullptr)
    mm = paper->GetSizeMM();
  else if (data.GetPaperSize().x > 0 && data.GetPaperSize().y > 0)
    mm = data.GetPaperSize();
  // Landscape swaps the sides: 210 x 297 becomes 297 x 210.
  if (data.GetOrientation() == wxLANDSCAPE) mm = wxSize(mm.y, mm.x);
  wxSize ppi = wxMemoryDC().GetPPI();
  if (ppi.x <= 0 || ppi.y <= 0) ppi = wxSize(96, 96);
  // Millimetres to pixels at 25.4 mm per inch: at 96 ppi, 210 x 297 gives 794 x 1123.
  const wxSize pixels(static_cast<int>(std::lround(mm.x * ppi.x / 25.4)),
                      static_cast<int>(std::lround(mm.y * ppi.y / 25.4)));
  return std::make_unique<CMeasureCanvas>(ppi, PrintSize{mm.x, mm.y}, pixels);
}

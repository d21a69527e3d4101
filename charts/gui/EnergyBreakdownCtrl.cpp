/*
 * Draws a nutrient breakdown into a bitmap held by a memory DC and copies it to the window on each
 * paint event. Creation and size events make the bitmap anew; DrawChart then asks the model base
 * for a layout, handing it a text-measuring callback, and paints the result. A changed value shows
 * after Redraw, since painting does not look at the model. The controls share one font, which a
 * toolkit module frees at shutdown.
 */
#include "charts/gui/EnergyBreakdownCtrl.h"

#include <wx/dcclient.h>
#include <wx/module.h>

#include <exception>

#include "charts/gui/WxChartCanvas.h"
#include "controls/DrawnTexts.h"
#include "core/system/TraceLog.h"
#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/TextOut.h"
#include "platform/gui/WxText.h"

namespace {

// The shared font lives from its first use until the toolkit shuts down.
wxFont*& SharedFontSlot() {
  // Returned by reference, so that GetSharedFont can fill the slot and the module can empty it.
  static wxFont* font = nullptr;
  return font;
}

class CBreakdownFontModule : public wxModule {
 public:
  bool OnInit() override { return true; }
  void OnExit() override {
    // Deleting null does nothing, so this also holds when no font was made. The slot is cleared
    // because a later GetSharedFont would otherwise hand out the deleted font.
    delete SharedFontSlot();
    SharedFontSlot() = nullptr;
  }

 private:
  wxDECLARE_DYNAMIC_CLASS(CBreakdownFontModule);
};
wxIMPLEMENT_DYNAMIC_CLASS(CBreakdownFontModule, wxModule);

// Keeps a DC's font, colours and background mode across a drawing.
class CSaveDcState {
 public:
  explicit CSaveDcState(wxDC& dc)
      : m_dc(dc),
        m_font(dc.GetFont()),
        m_text(dc.GetTextForeground()),
        m_mode(dc.GetBackgroundMode()),
        m_pen(dc.GetPen()),
        m_brush(dc.GetBrush()) {}
  // A DC that had no font or text colour set gives invalid objects; these are left alone. Pen and
  // brush fall back to the stock ones, so the DC does not keep a slice's colours.
  ~CSaveDcState() {
    if (m_font.IsOk()) m_dc.SetFont(m_font);
    if (m_text.IsOk()) m_dc.SetTextForeground(m_text);
    m_dc.SetBackgroundMode(m_mode);
    m_dc.SetPen(m_pen.IsOk() ? m_pen : *wxBLACK_PEN);
    m_dc.SetBrush(m_brush.IsOk() ? m_brush : *wxWHITE_BRUSH);
  }
  CSaveDcState(const CSaveDcState&) = delete;
  CSaveDcState& operator=(const CSaveDcState&) = delete;

 private:
  wxDC& m_dc;
  wxFont m_font;
  wxColour m_text;
  int m_mode;
  wxPen m_pen;
  wxBrush m_brush;
};

}  // namespace

const wxFont& CEnergyBreakdownCtrl::GetSharedFont() {
  wxFont*& font = SharedFontSlot();
  if (font == nullptr) font = new wxFont(CreateFontIndirect(GetLogFont(GetDefaultGuiFont())));
  return *font;
}

CEnergyBreakdownCtrl::CEnergyBreakdownCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                           const wxSize& size, long style) {
  Create(parent, id, pos, size, style);
}

// Members go in reverse order of declaration, the bitmap before m_memDC. Releasing here makes the
// DC let go of the bitmap first.
CEnergyBreakdownCtrl::~CEnergyBreakdownCtrl() { ReleasePicture(); }

bool CEnergyBreakdownCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                  const wxSize& size, long style) {
  // The picture covers the whole client area.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!wxWindow::Create(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE)) return false;
  m_pFont = &GetSharedFont();
  // The size handler is not bound yet, so the first picture is made by hand. It is filled with the
  // window colour because a new bitmap's pixels are undefined and a paint event may come before
  // the first Redraw.
  CreatePicture();
  if (HasPicture()) {
    const wxSize client = GetClientSize();
    FillSolidRect(m_memDC, wxRect(0, 0, client.x, client.y), GetSysColor(COLOR_WINDOW));
  }
  Bind(wxEVT_SIZE, &CEnergyBreakdownCtrl::OnSize, this);
  Bind(wxEVT_PAINT, &CEnergyBreakdownCtrl::OnPaint, this);
  SetPaintedTextHook(this, [this](wxDC& dc) { DrawChart(dc); });
  Bind(wxEVT_DESTROY, &CEnergyBreakdownCtrl::OnDestroy, this);
  return true;
}

void CEnergyBreakdownCtrl::ReleasePicture() {
  // The DC must let go before the bitmap is dropped: a bitmap still selected into a DC must not be
  // destroyed or changed.
  m_memDC.SelectObject(wxNullBitmap);
  m_bitmap = wxNullBitmap;
}

void CEnergyBreakdownCtrl::CreatePicture() {
  ReleasePicture();
  const wxSize client = GetClientSize();
  m_clientRect = {0, 0, client.x, client.y};
  // The toolkit refuses a bitmap of no pixels.
  if (client.x <= 0 || client.y <= 0) return;
  // Kept in a local until it proves valid, because HasPicture goes by m_bitmap. After a failure
  // there is no picture, and Redraw and OnPaint skip their drawing.
  wxBitmap bitmap(client.x, client.y, 24);
  if (!bitmap.IsOk()) return;
  m_bitmap = bitmap;
  m_memDC.SelectObject(m_bitmap);
  if (!m_memDC.IsOk()) ReleasePicture();
}

void CEnergyBreakdownCtrl::DrawChart(wxDC& dc) {
  // m_pFont is null until Create has run, so a control without a window draws with the shared
  // font.
  const wxFont& font = m_pFont != nullptr ? *m_pFont : GetSharedFont();
  wxFont bold;
  if (!CreateBoldFont(bold, font)) bold = font;
  CAliasingOff aliasing(dc);
  // Must stand before the layout, whose measuring callback already changes the DC's font. The
  // destructor restores the state on the early return for no data too.
  CSaveDcState saved(dc);

  // The client area; a control without a window draws on the whole DC.
  const wxSize size = GetHandle() != nullptr ? GetClientSize() : dc.GetSize();
  // Texts are measured with the same two fonts that draw them below, so the positions fit on
  // whatever DC is passed.
  const SEnergyBreakdownPicture picture =
      LayoutPicture(size.x, size.y, [&](std::string_view text, bool isBold) {
        dc.SetFont(isBold ? bold : font);
        const wxSize extent = dc.GetTextExtent(ToWx(text));
        return SChartPoint{extent.x, extent.y};
      });

  if (picture.framed) {
    DrawRectangle(dc, ToWxRect(picture.client), wxPen(ToWxColour(kBreakdownFrameColor), 1),
                  wxBrush(ToWxColour(picture.backColor)));
  } else {
    FillSolidRect(dc, ToWxRect(picture.client), picture.backColor);
  }
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  auto text = [&](const SBreakdownText& item) {
    dc.SetFont(item.bold ? bold : font);
    dc.SetTextForeground(ToWxColour(item.color));
    TextOutString(dc, item.at.x, item.at.y, item.text);
  };
  for (const SBreakdownText& item : picture.header) text(item);

  // Without data the header stays and the message takes the inner area; legend, pie and caption
  // are left out.
  if (picture.noData) {
    dc.SetFont(font);
    dc.SetTextForeground(ToWxColour(kBreakdownNoDataColor));
    DrawText(dc, kBreakdownNoDataText, ToWxRect(picture.inner),
             DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    return;
  }

  for (const SBreakdownFill& fill : picture.squares)
    FillSolidRect(dc, ToWxRect(fill.rect), fill.color);
  for (const SBreakdownText& item : picture.legend) text(item);
  for (const SBreakdownSlice& slice : picture.slices) {
    dc.SetPen(*wxWHITE_PEN);
    dc.SetBrush(wxBrush(ToWxColour(slice.color)));
    // A full slice is drawn as an ellipse in the pie's square and needs no arc points. The others
    // run counter-clockwise from first to second, and the white pen parts neighbours.
    if (slice.full)
      dc.DrawEllipse(ToWxRect(picture.pieSquare));
    else
      dc.DrawArc(ToWxPoint(slice.first), ToWxPoint(slice.second), ToWxPoint(slice.centre));
  }
  if (picture.hasCaption) {
    FillSolidRect(dc, ToWxRect(picture.captionBand.rect), picture.captionBand.color);
    text(picture.caption);
  }
}

void CEnergyBreakdownCtrl::Redraw() {
  if (HasPicture()) {
    RunTracingExceptions("Energy breakdown: drawing failed", [this] { DrawChart(m_memDC); });
  }
  // No erasing is needed, as the copied picture covers the client area.
  if (GetHandle() != nullptr) Refresh(false);
}

void CEnergyBreakdownCtrl::OnSize(wxSizeEvent& event) {
  event.Skip();
  // The new bitmap has no content yet, so Redraw has to follow at once.
  CreatePicture();
  Redraw();
}

void CEnergyBreakdownCtrl::OnPaint(wxPaintEvent&) {
  // The paint DC is made even when there is nothing to copy: the toolkit requires one in every
  // paint handler.
  wxPaintDC dc(this);
  if (!HasPicture()) return;
  dc.Blit(0, 0, m_clientRect.Width(), m_clientRect.Height(), &m_memDC, 0, 0);
}

void CEnergyBreakdownCtrl::OnDestroy(wxWindowDestroyEvent& event) {
  event.Skip();
  // Destroy events of child windows travel up to their parents, so the source is checked; a dying
  // child must not take the picture away.
  if (event.GetEventObject() == this) ReleasePicture();
}

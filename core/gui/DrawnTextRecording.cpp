/*
 * Keeps the recordings of a thread as a stack: t_recording is the top and m_outer links to the one
 * below. Constructors push and destructors pop without a check, so recordings and pauses must end
 * on their own thread in reverse order of their start. Notes arrive in logical units and are
 * stored in device pixels.
 */
#include "core/gui/DrawnTextRecording.h"

#include <wx/dc.h>

namespace {

thread_local CDrawnTextRecording* t_recording = nullptr;

}  // namespace

CDrawnTextRecording::CDrawnTextRecording() : m_outer(t_recording) { t_recording = this; }

CDrawnTextRecording::~CDrawnTextRecording() { t_recording = m_outer; }

CDrawnTextRecording* CDrawnTextRecording::Current() { return t_recording; }

// While the pointer is null, Current() reports no recording, so nested helpers note nothing.
CDrawnTextRecording::CPause::CPause() : m_paused(t_recording) { t_recording = nullptr; }

CDrawnTextRecording::CPause::~CPause() { t_recording = m_paused; }

wxRect CDrawnTextRecording::ToShownDeviceRect(wxDC& dc, const wxRect& logical) {
  wxRect shown = logical;
  wxCoord x = 0, y = 0, width = 0, height = 0;
  if (dc.GetClippingBox(&x, &y, &width, &height)) shown.Intersect(wxRect(x, y, width, height));
  if (shown.width <= 0 || shown.height <= 0) return wxRect(dc.LogicalToDevice(logical.GetTopLeft()), wxSize(0, 0));
  const wxPoint from = dc.LogicalToDevice(shown.GetTopLeft());
  // The corner past the end is converted, then stepped back because wxRect takes an inclusive
  // corner. At scale 2, x 5 and width 10 give 10 to 29, width 20.
  const wxPoint to = dc.LogicalToDevice(shown.GetTopLeft() + shown.GetSize());
  return wxRect(from, to - wxPoint(1, 1));
}

void CDrawnTextRecording::NoteInked(wxDC& dc, std::string_view text, const wxRect& inked,
                                    const wxRect* within) {
  if (text.empty() || inked.width <= 0 || inked.height <= 0) return;
  wxRect shown = inked;
  if (within != nullptr) shown.Intersect(*within);
  // A text cut away entirely is still noted, with an empty box at its own corner.
  if (shown.width <= 0 || shown.height <= 0) shown = wxRect(inked.GetTopLeft(), wxSize(0, 0));
  // Taken from the uncut box, so a box smaller than need shows that the text was cut.
  const wxSize need(dc.LogicalToDeviceXRel(inked.width), dc.LogicalToDeviceYRel(inked.height));
  m_texts.push_back({std::string(text), ToShownDeviceRect(dc, shown), need, false});
}

void CDrawnTextRecording::NoteEllipsized(wxDC& dc, std::string_view text, const wxRect& rect,
                                         wxSize need) {
  if (text.empty()) return;
  const wxSize deviceNeed(dc.LogicalToDeviceXRel(need.x), dc.LogicalToDeviceYRel(need.y));
  m_texts.push_back({std::string(text), ToShownDeviceRect(dc, rect), deviceNeed, true});
}

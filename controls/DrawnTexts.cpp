#include "controls/DrawnTexts.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/vlbox.h>
#include <wx/window.h>

#include "controls/WindowHooks.h"
#include "core/gui/DrawnTextRecording.h"
#include "platform/gui/WxText.h"

namespace {

CWindowHooks<wxWindow, DrawnTextHook>& DrawnTextHooks() {
  static CWindowHooks<wxWindow, DrawnTextHook> hooks;
  return hooks;
}

}  // namespace

void SetDrawnTextHook(wxWindow* window, DrawnTextHook hook) {
  const bool empty = !hook;
  DrawnTextHooks().Set(window, std::move(hook), empty);
}

std::vector<SDrawnText> GetDrawnTexts(const wxWindow* window) {
  const DrawnTextHook* hook = DrawnTextHooks().Find(window);
  return hook == nullptr ? std::vector<SDrawnText>() : (*hook)();
}

void SetPaintedTextHook(wxWindow* window, std::function<void(wxDC&)> paint) {
  SetPaintedTextHook(window, std::move(paint), [window](const wxPoint&) { return FromWx(window->GetToolTipText()); });
}

void SetPaintedTextHook(wxWindow* window, std::function<void(wxDC&)> paint,
                        std::function<std::string(const wxPoint&)> tipAt) {
  SetDrawnTextHook(window, [window, paint = std::move(paint), tipAt = std::move(tipAt)] {
    std::vector<SDrawnText> texts;
    const wxSize client = window->GetClientSize();
    if (client.x <= 0 || client.y <= 0) return texts;
    wxBitmap bitmap(client.x, client.y, 24);
    wxMemoryDC dc(bitmap);
    // As a paint DC of the window starts.
    dc.SetFont(window->GetFont());
    dc.SetTextForeground(window->GetForegroundColour());
    dc.SetTextBackground(window->GetBackgroundColour());
    const CDrawnTextRecording recording;
    paint(dc);
    for (const SRecordedText& text : recording.Texts()) {
      const wxPoint middle(text.box.x + text.box.width / 2, text.box.y + text.box.height / 2);
      texts.push_back({text.text, text.box, text.need, text.ellipsis, text.ellipsis ? tipAt(middle) : ""});
    }
    return texts;
  });
}

void SetPaintedRowsHook(wxVListBox* list, std::function<void(wxDC&, const wxRect&, size_t)> drawRow) {
  SetPaintedTextHook(list, [list, drawRow = std::move(drawRow)](wxDC& dc) {
    const int bottom = list->GetClientSize().y;
    for (size_t item = list->GetVisibleRowsBegin(); item < list->GetItemCount(); ++item) {
      const wxRect row = list->GetItemRect(item);
      if (row.GetBottom() >= bottom) break;
      drawRow(dc, row, item);
    }
  });
}

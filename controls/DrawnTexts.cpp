#include "controls/DrawnTexts.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/listctrl.h>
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

using RowTipHook = std::function<std::string(int row)>;

CWindowHooks<wxWindow, RowTipHook>& RowTipHooks() {
  static CWindowHooks<wxWindow, RowTipHook> hooks;
  return hooks;
}

// Sets `window`'s tooltip to what `rowTip` answers for `row`, none for ""
// or no row.
void ShowTipOfRow(wxWindow* window, const RowTipHook& rowTip, int row) {
  const wxString tip = row == wxNOT_FOUND ? wxString() : wxString::FromUTF8(rowTip(row));
  if (tip == window->GetToolTipText()) return;
  if (tip.empty())
    window->UnsetToolTip();
  else
    window->SetToolTip(tip);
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

namespace {

// Runs `paint` on a bitmap of the window's client size, in its font and
// colours as its paint DC starts; nothing for an empty client area.
void PaintOnBitmap(wxWindow* window, const std::function<void(wxDC&)>& paint) {
  const wxSize client = window->GetClientSize();
  if (client.x <= 0 || client.y <= 0) return;
  wxBitmap bitmap(client.x, client.y, 24);
  wxMemoryDC dc(bitmap);
  dc.SetFont(window->GetFont());
  dc.SetTextForeground(window->GetForegroundColour());
  dc.SetTextBackground(window->GetBackgroundColour());
  paint(dc);
}

// The texts a recording noted, those drawn with an end ellipsis with `tip`.
void AddRecorded(const CDrawnTextRecording& recording, const std::string& tip, std::vector<SDrawnText>& texts) {
  for (const SRecordedText& text : recording.Texts())
    texts.push_back({text.text, text.box, text.need, text.ellipsis, text.ellipsis ? tip : ""});
}

}  // namespace

void SetPaintedTextHook(wxWindow* window, std::function<void(wxDC&)> paint) {
  SetPaintedTextHook(window, std::move(paint), [window](const wxPoint&) { return FromWx(window->GetToolTipText()); });
}

void SetPaintedTextHook(wxWindow* window, std::function<void(wxDC&)> paint,
                        std::function<std::string(const wxPoint&)> tipAt) {
  SetDrawnTextHook(window, [window, paint = std::move(paint), tipAt = std::move(tipAt)] {
    std::vector<SDrawnText> texts;
    PaintOnBitmap(window, [&](wxDC& dc) {
      const CDrawnTextRecording recording;
      paint(dc);
      for (const SRecordedText& text : recording.Texts()) {
        const wxPoint middle(text.box.x + text.box.width / 2, text.box.y + text.box.height / 2);
        texts.push_back({text.text, text.box, text.need, text.ellipsis, text.ellipsis ? tipAt(middle) : ""});
      }
    });
    return texts;
  });
}

void ShowRowTips(wxVListBox* list, std::function<std::string(int row)> rowTip) {
  RowTipHooks().Set(list, rowTip, !rowTip);
  list->Bind(wxEVT_MOTION, [list, rowTip](wxMouseEvent& event) {
    event.Skip();
    ShowTipOfRow(list, rowTip, list->VirtualHitTest(event.GetY()));
  });
  list->Bind(wxEVT_LEAVE_WINDOW, [list, rowTip](wxMouseEvent& event) {
    event.Skip();
    ShowTipOfRow(list, rowTip, wxNOT_FOUND);
  });
}

void ShowRowTips(wxListCtrl* list, std::function<std::string(int row)> rowTip) {
  RowTipHooks().Set(list, rowTip, !rowTip);
  // The rows lie in the list's own window inside it (the toolkit's list is
  // drawn by the library), which takes the pointer and shows the tooltip.
  for (wxWindow* rows : list->GetChildren()) {
    rows->Bind(wxEVT_MOTION, [list, rows, rowTip](wxMouseEvent& event) {
      event.Skip();
      int flags = 0;
      const long row = list->HitTest(event.GetPosition(), flags);
      ShowTipOfRow(rows, rowTip, (flags & wxLIST_HITTEST_ONITEM) != 0 ? static_cast<int>(row) : wxNOT_FOUND);
    });
    rows->Bind(wxEVT_LEAVE_WINDOW, [rows, rowTip](wxMouseEvent& event) {
      event.Skip();
      ShowTipOfRow(rows, rowTip, wxNOT_FOUND);
    });
  }
}

std::string RowTipOf(const wxWindow* list, int row) {
  const RowTipHook* hook = RowTipHooks().Find(list);
  return hook == nullptr ? std::string() : (*hook)(row);
}

void SetPaintedRowsHook(wxVListBox* list, std::function<void(wxDC&, const wxRect&, size_t)> drawRow,
                        std::function<std::string(size_t item)> rowTip) {
  SetDrawnTextHook(list, [list, drawRow = std::move(drawRow), rowTip = std::move(rowTip)] {
    std::vector<SDrawnText> texts;
    PaintOnBitmap(list, [&](wxDC& dc) {
      const int bottom = list->GetClientSize().y;
      for (size_t item = list->GetVisibleRowsBegin(); item < list->GetItemCount(); ++item) {
        const wxRect row = list->GetItemRect(item);
        if (row.GetBottom() >= bottom) break;
        const CDrawnTextRecording recording;
        drawRow(dc, row, item);
        AddRecorded(recording, rowTip ? rowTip(item) : FromWx(list->GetToolTipText()), texts);
      }
    });
    return texts;
  });
}

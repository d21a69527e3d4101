#include "core/gui/TextOut.h"

#include "core/gui/DrawnTextRecording.h"
#include "platform/gui/WxText.h"

void TextOutString(wxDC& dc, int x, int y, std::string_view text) {
  if (text.empty()) return;
  const wxString wxText = ToWx(text);
  if (CDrawnTextRecording* recording = CDrawnTextRecording::Current())
    recording->NoteInked(dc, text, wxRect(wxPoint(x, y), dc.GetTextExtent(wxText)), nullptr);
  dc.DrawText(wxText, x, y);
}

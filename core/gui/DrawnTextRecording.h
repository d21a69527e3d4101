// Which texts a drawing wrote, and where. While a CDrawnTextRecording is in
// force on the thread, the drawing helpers (DrawText and DrawTextEllipsis of
// core/gui/GdiCompat.h and core/gui/Drawing.h, TextOutString of
// core/gui/TextOut.h) note each text they draw, laid out as they draw it: a
// window that paints its own texts answers for them by running its paint
// code once more on a bitmap under a recording (controls/DrawnTexts.h).
// Outside a recording the helpers only check that none is in force.
#pragma once

#include <wx/gdicmn.h>

#include <string>
#include <string_view>
#include <vector>

class wxDC;

struct SRecordedText {
  std::string text;  // as the drawing was given it
  // Where it shows, in device pixels: the text's own box cut by the
  // rectangle it is drawn in (unless drawn unclipped) and by the DC's
  // clipping; for a text drawn with an end ellipsis, the rectangle so cut.
  wxRect box;
  wxSize need;  // its extent in its font, every line whole
  // Drawn ending in "..." where the box is narrower than the text.
  bool ellipsis = false;
};

class CDrawnTextRecording {
 public:
  // Starts recording on this thread; an inner recording takes the texts
  // until it ends.
  CDrawnTextRecording();
  ~CDrawnTextRecording();
  CDrawnTextRecording(const CDrawnTextRecording&) = delete;
  CDrawnTextRecording& operator=(const CDrawnTextRecording&) = delete;

  const std::vector<SRecordedText>& Texts() const { return m_texts; }

  // The recording in force on this thread, or null.
  static CDrawnTextRecording* Current();

  // Notes a text drawn on dc. `inked` is the text's own box and `within`
  // the rectangle it is clipped to (null: not clipped), both in
  // the DC's logical units; the DC's clipping cuts both further.
  void NoteInked(wxDC& dc, std::string_view text, const wxRect& inked, const wxRect* within);
  // Notes a text drawn shortened with an end ellipsis in `rect` (logical
  // units), `need` being the whole text's extent.
  void NoteEllipsized(wxDC& dc, std::string_view text, const wxRect& rect, wxSize need);

  // Keeps the helpers a helper calls from noting the pieces it draws (the
  // shortened text DrawTextEllipsis draws through DrawText).
  class CPause {
   public:
    CPause();
    ~CPause();
    CPause(const CPause&) = delete;
    CPause& operator=(const CPause&) = delete;

   private:
    CDrawnTextRecording* m_paused;
  };

 private:
  // The rectangle in device pixels, cut by the DC's clipping.
  static wxRect ToShownDeviceRect(wxDC& dc, const wxRect& logical);

  CDrawnTextRecording* m_outer;
  std::vector<SRecordedText> m_texts;
};

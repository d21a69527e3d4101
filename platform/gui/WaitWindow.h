// The small modeless window shown while the program works: a caption and up
// to two lines of text, over the main window, with no close box. Only the
// program closes it (Destroy); the window manager's close request is refused.
#pragma once

#include <wx/frame.h>

class wxStaticText;

class CWaitFrame : public wxFrame {
 public:
  // Names of the two text lines, for finding them (FindWindow(name)).
  static constexpr const char* kLine1Name = "line1";
  static constexpr const char* kLine2Name = "line2";

  // parent may be null: the window then stays on top and is centred on
  // the screen instead of over its parent.
  CWaitFrame(wxWindow* parent, const wxString& caption, const wxString& line1,
             const wxString& line2);

  void SetLines(const wxString& line1, const wxString& line2);

  // Paints at once: the program is usually busy right after showing or
  // changing the window and does not return to the event loop.
  void PaintNow();

 private:
  void FitToText();

  wxStaticText* line1_ = nullptr;
  wxStaticText* line2_ = nullptr;
};

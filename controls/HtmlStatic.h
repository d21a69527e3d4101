// A label whose text carries the small tag set of HtmlLayout.h (bold,
// italic, underline, strike-through, font colour, background, face and
// size, line breaks and links), word-wrapped in its client area. Each paint
// records the rectangle and target of every link run; a click does nothing.
#pragma once

#include <wx/control.h>
#include <wx/font.h>

#include <string>
#include <vector>

#include "controls/HtmlLayout.h"

class wxDC;

class CHtmlStatic : public wxControl {
 public:
  // A caption, shown and never clicked: no stop of the Tab key, which
  // would rest on it with nothing to show for it.
  bool AcceptsFocus() const override { return false; }
  bool AcceptsFocusFromKeyboard() const override { return false; }
  CHtmlStatic();
  CHtmlStatic(wxWindow* parent, wxWindowID id, const wxString& text,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
  bool Create(wxWindow* parent, wxWindowID id, const wxString& text,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

  // Repaints at once.
  void SetLabel(const wxString& text) override;
  bool SetFont(const wxFont& font) override;

  // Paints the text on dc at the window's client size.
  void Draw(wxDC& dc);

  // A wxFont for a font description of the layout.
  static wxFont MakeFont(const HtmlFont& font);
  // The layout's description of a wxFont (the default GUI font when invalid).
  static HtmlFont DescribeFont(const wxFont& font);

  COLORREF m_clrBack;  // background of the control and of text without bgcolor
  COLORREF m_clrText;  // text colour outside <font color>
  wxFont m_font;       // the control's font, the paint's starting font
  std::vector<wxRect> m_arrLinkRects;       // one per link run of the last paint
  std::vector<std::string> m_arrLinkTargets;  // the target of each

 private:
  void OnPaint(wxPaintEvent& event);
};

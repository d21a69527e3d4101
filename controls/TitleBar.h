// The caption strip across the top of the options dialogs, choosers and
// calculators: the window's label in bold on a styled background, over a
// coloured bottom line.
#pragma once

#include <wx/control.h>

#include "platform/WinTypes.h"

class wxDC;

class CTitleBar : public wxControl {
 public:
  CTitleBar();
  CTitleBar(wxWindow* parent, wxWindowID id, const wxString& label,
            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
  bool Create(wxWindow* parent, wxWindowID id, const wxString& label,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

  void SetLabel(const wxString& label) override;
  // A caption only: Tab passes it by.
  bool AcceptsFocus() const override { return false; }

  // Paints the strip on dc at the window's client size.
  void Draw(wxDC& dc);
  // The caption's bold font.
  wxFont GetCaptionFont() const;

  int m_nStyle = 1;      // background style of FillStyledBackground
  COLORREF m_clrBack;    // background colour
  COLORREF m_clrText;    // kept for owners; the text is drawn in black
  COLORREF m_clrLine;    // colour of the bottom line

 protected:
  // The caption whole between its margins, 24 pixels high at the least.
  wxSize DoGetBestSize() const override;

 private:
  void OnPaint(wxPaintEvent& event);
  void UpdateCutTip();
};

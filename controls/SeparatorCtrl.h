// A section heading of the record editors and the food browser: a bold
// caption with a horizontal line through the middle, along the bottom or
// along the top of the control.
#pragma once

#include <wx/control.h>

#include "platform/WinTypes.h"

class wxDC;

class CSeparatorCtrl : public wxControl {
 public:
  // A caption, shown and never clicked: no stop of the Tab key, which
  // would rest on it with nothing to show for it.
  bool AcceptsFocus() const override { return false; }
  bool AcceptsFocusFromKeyboard() const override { return false; }
  // Bits of m_dwLineFlags; with neither the line runs along the top row.
  static constexpr DWORD kLineMiddle = 4;  // through the middle, behind the caption
  static constexpr DWORD kLineBottom = 8;  // along the bottom row

  CSeparatorCtrl();
  CSeparatorCtrl(wxWindow* parent, wxWindowID id, const wxString& caption,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
  bool Create(wxWindow* parent, wxWindowID id, const wxString& caption,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

  void SetLabel(const wxString& label) override;

  // Paints the separator on dc at the window's client size.
  void Draw(wxDC& dc);
  // The row the line lies on in a client area of that height.
  int LineRow(int height) const;

  // The least height: the 16 pixels of the editors' layouts, or the
  // caption's height in the separator's font where that is more.
  static constexpr int kLeastHeight = 16;

  DWORD m_dwLineFlags = kLineMiddle;
  int m_nIndent = 0;    // the caption's distance from the left edge
  COLORREF m_clrLine;   // colour of the line and the caption
  COLORREF m_clrBack;   // background

 protected:
  // Gives the control the separators' shared font (made by the first one).
  virtual void PreSubclassWindow();

  // The caption's width after the indent, and its height (at least
  // kLeastHeight).
  wxSize DoGetBestClientSize() const override;

 private:
  void OnPaint(wxPaintEvent& event);
};

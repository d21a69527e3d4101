// A picture box of the activity and exercise editors and the wizard pages:
// a picture fitted into the box, or a grey text when there is none.
#pragma once

#include <wx/window.h>

#include <string>

#include "controls/Picture.h"
#include "platform/WinTypes.h"

class wxDC;
class wxFont;

class CImageCtrl : public wxWindow {
 public:
  CImageCtrl();
  CImageCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize);
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);

  // Load into m_pPicture and repaint at once; the loader's result.
  bool LoadFromResource(int id);
  bool LoadFromFile(const std::string& path);
  // Forgets the picture; the text shows again.
  void ClearPicture();

  // Paints the box on dc at the window's client size.
  void Draw(wxDC& dc);
  // Where the picture goes in a client area of that size (empty without one).
  wxRect PictureRect(wxDC& dc, const wxSize& client) const;

  std::string m_strNoPicture = "Picture not available";
  bool m_bStretch = true;     // fit the picture into the box
  bool m_bKeepAspect = true;  // when fitting, keep the proportions and only shrink
  COLORREF m_clrBack;         // around the picture and behind the text
  const wxFont* m_pFont = nullptr;  // the text's font (not owned); the GUI font when none
  PicturePtr m_pPicture;

 private:
  void Repaint();
  void OnPaint(wxPaintEvent& event);
};

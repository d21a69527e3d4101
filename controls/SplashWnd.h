// The start-up picture in a framed topmost window, shown over the main
// window while it is being prepared; its owner destroys it.
#pragma once

#include <wx/frame.h>

#include <string>

#include "controls/Picture.h"
#include "platform/WinTypes.h"

class wxDC;

class CSplashWnd : public wxFrame {
 public:
  // Loads the picture file at path and keeps text (drawn at the lower right).
  explicit CSplashWnd(const std::string& path, const std::string& text = std::string());

  // Creates the window over parent, centred on it, and shows it at once.
  // False when the window cannot be made.
  virtual bool CreateSplash(wxWindow* parent);

  // The client area inside the window's 1-pixel border (null before
  // CreateSplash).
  wxWindow* GetClientWindow() const { return m_client; }
  // The client size: the picture's own size with a 4-pixel frame around it.
  wxSize FrameSize() const;
  // Paints the frames, the picture and the text on dc at the client size.
  void Draw(wxDC& dc);

  PicturePtr m_pPicture;
  std::string m_strText;
  COLORREF m_clrText;

 private:
  wxWindow* m_client = nullptr;
};

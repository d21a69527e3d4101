// The gallery of the painted controls and drawing helpers: one frame with
// every kind side by side, a resizable dialog beside it, and a second frame
// with the small controls (SmallControlsFrame.h). The gallery
// program shows it; a test builds it in its own process and keeps a
// screenshot. Header only, so that both can use it without a library.
#pragma once

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/ButtonEx.h"
#include "controls/ControlEvents.h"
#include "controls/ImageCtrl.h"
#include "controls/LineCtrl.h"
#include "controls/ResizableDialog.h"
#include "controls/SearchEdit.h"
#include "controls/SeparatorCtrl.h"
#include "controls/SplashWnd.h"
#include "controls/TitleBar.h"
#include "controls/WaitWnd.h"
#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "tests/controls/gallery/ListControlsFrame.h"
#include "tests/controls/gallery/SmallControlsFrame.h"
#include "tests/support/GalleryApp.h"

namespace gallery {

using gallery_support::PumpEvents;
using gallery_support::SavePng;

// The base colour of the background swatches and bars.
inline constexpr COLORREF kBaseColor = RGB(70, 130, 180);

// Where the drawing helpers' samples lie in the drawing panel.
inline constexpr int kSwatchWidth = 60;
inline constexpr int kSwatchHeight = 36;
inline constexpr int kSwatchesPerRow = 6;
inline wxRect SwatchRect(int style) {
  const int index = style - 1;
  return wxRect(10 + (index % kSwatchesPerRow) * (kSwatchWidth + 8),
                28 + (index / kSwatchesPerRow) * (kSwatchHeight + 20), kSwatchWidth, kSwatchHeight);
}

// The dialogs' font, from the face-name table, for the painted controls, so
// that they look the same whatever the desktop's settings. The toolkit's own
// widgets keep the desktop's font.
inline wxFont DialogFont(int height = -11, int weight = FW_NORMAL) {
  LogFont font;
  font.height = height;
  font.weight = weight;
  font.faceName = "MS Sans Serif";
  return CreateFontIndirect(font);
}

// A sample picture drawn here: sky, sun and hills, 320 x 200.
inline wxImage SamplePicture() {
  wxBitmap bitmap(320, 200, 24);
  {
    wxMemoryDC dc(bitmap);
    FillGradientRect(RGB(220, 240, 255), RGB(60, 120, 200), wxRect(0, 0, 320, 140), dc, 1);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(255, 210, 60)));
    dc.DrawCircle(250, 50, 26);
    dc.SetBrush(wxBrush(wxColour(70, 150, 70)));
    dc.DrawEllipse(-60, 110, 260, 160);
    dc.SetBrush(wxBrush(wxColour(40, 110, 50)));
    dc.DrawEllipse(120, 125, 280, 150);
  }
  return bitmap.ConvertToImage();
}

// The drawing helpers on their own: background styles, shaded bars, a bevel
// box and a transparent bitmap.
class CDrawingSamples : public wxWindow {
 public:
  CDrawingSamples(wxWindow* parent, const wxPoint& pos, const wxSize& size)
      : wxWindow(parent, wxID_ANY, pos, size, wxBORDER_NONE) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(this);
      Draw(dc);
    });
  }

  void Draw(wxDC& dc) {
    CAliasingOff aliasing(dc);
    const wxSize size = GetClientSize();
    FillSolidRect(dc, wxRect(size), GetSysWxColour(COLOR_BTNFACE));
    dc.SetFont(DialogFont());
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetFont(DialogFont(-11, FW_BOLD));
    dc.DrawText("Background styles 1-17 (12-15 draw nothing)", 10, 8);
    dc.SetFont(DialogFont());
    for (int style = 1; style <= 17; ++style) {
      const wxRect rect = SwatchRect(style);
      // A frame around each swatch shows its extent where nothing is drawn.
      DrawRectangle(dc, wxRect(rect).Inflate(1), wxPen(wxColour(160, 160, 160)), *wxTRANSPARENT_BRUSH);
      FillStyledBackground(style, rect, dc, kBaseColor);
      wxRect label(rect.x, RectBottom(rect) + 2, rect.width, 14);
      DrawText(dc, std::to_string(style), label, DT_CENTER | DT_SINGLELINE);
    }

    int y = SwatchRect(13).y + kSwatchHeight + 28;
    dc.SetFont(DialogFont(-11, FW_BOLD));
    dc.DrawText("Shaded bars, gradient, bevel box, transparent bitmap", 10, y);
    dc.SetFont(DialogFont());
    y += 20;
    DrawShadedBar(wxRect(10, y, 200, 20), dc, kBaseColor, 0);
    DrawShadedBar(wxRect(10, y + 28, 200, 20), dc, RGB(200, 60, 40), SHADEDBAR_BRIGHTER);
    FillGradientRect(RGB(255, 255, 255), kBaseColor, wxRect(10, y + 56, 200, 20), dc, 0);
    DrawShadedBar(wxRect(224, y, 20, 80), dc, kBaseColor, SHADEDBAR_VERTICAL);
    DrawShadedBar(wxRect(252, y, 20, 80), dc, RGB(60, 160, 60),
                  SHADEDBAR_VERTICAL | SHADEDBAR_BRIGHTER);
    DrawBevelBox(RGB(0, 100, 200), dc, RectLTRB(290, y + 10, 350, y + 50));
    // The icon strip colour RGB(0,128,128) stays out of the picture.
    wxBitmap strip(32, 32, 24);
    {
      wxMemoryDC mdc(strip);
      FillSolidRect(mdc, wxRect(0, 0, 32, 32), kTransparentColor);
      FillSolidRect(mdc, wxRect(8, 8, 16, 16), RGB(200, 40, 40));
    }
    DrawTransparentBitmap(strip, dc, wxPoint(370, y + 14));
  }
};

// The resizable dialog: a list that grows, buttons that keep to the lower
// right, the size grip in the corner.
class CGalleryDialog : public CResizableDialog {
 public:
  explicit CGalleryDialog(wxWindow* parent) : CResizableDialog(0, std::string(), parent) {
    SetTitle("Resizable dialog");
    SetClientSize(300, 190);
    m_text = new wxStaticText(this, wxID_ANY, "Drag the grip in the lower right corner.",
                              wxPoint(10, 10), wxSize(280, 16));
    m_list = new wxListBox(this, wxID_ANY, wxPoint(10, 32), wxSize(190, 148));
    for (const char* item : {"Breakfast", "Lunch", "Dinner", "Snack"}) m_list->Append(item);
    m_ok = new CButtonEx(this, wxID_OK, "OK", wxPoint(210, 122), wxSize(80, 24));
    m_cancel = new CButtonEx(this, wxID_CANCEL, "Cancel", wxPoint(210, 152), wxSize(80, 24));
    m_ok->SetFont(DialogFont());
    m_cancel->SetFont(DialogFont());
  }

  bool OnInitDialog() override {
    CResizableDialog::OnInitDialog();
    AddAnchor(m_text, wxPoint(0, 0), wxPoint(100, 0));
    AddAnchor(m_list, wxPoint(0, 0), wxPoint(100, 100));
    AddAnchor(m_ok, wxPoint(100, 100));
    AddAnchor(m_cancel, wxPoint(100, 100));
    return true;
  }

 private:
  wxStaticText* m_text;
  wxListBox* m_list;
  CButtonEx* m_ok;
  CButtonEx* m_cancel;
};

enum { kIdWaitWindow = wxID_HIGHEST + 1, kIdSplashWindow, kIdShowDialog };

class CGalleryFrame : public wxFrame {
 public:
  CGalleryFrame()
      : wxFrame(nullptr, wxID_ANY, "Controls gallery", wxPoint(0, 0), wxDefaultSize,
                wxDEFAULT_FRAME_STYLE & ~wxRESIZE_BORDER) {
    auto* panel = new wxPanel(this);
    m_samples = new CDrawingSamples(panel, wxPoint(0, 0), wxSize(430, 330));

    // Caption strips, separators, line and bar.
    int x = 440, y = 8;
    Heading(panel, "Caption strips (default line, blue line)", x, y);
    auto* title = new CTitleBar(panel, wxID_ANY, "Choose the image to show.", wxPoint(x, y + 18),
                                wxSize(280, 24));
    title->SetFont(DialogFont());
    auto* longTitle = new CTitleBar(panel, wxID_ANY,
                                    "A caption much wider than its strip ends in dots",
                                    wxPoint(x, y + 48), wxSize(280, 24));
    longTitle->SetFont(DialogFont());
    longTitle->m_clrLine = kBaseColor;
    y += 84;
    Heading(panel, "Separators (middle, bottom, top)", x, y);
    const DWORD kinds[] = {CSeparatorCtrl::kLineMiddle, CSeparatorCtrl::kLineBottom, 0};
    const char* captions[] = {"Food ", "Exercise ", "Notes "};
    for (int i = 0; i < 3; ++i) {
      auto* separator =
          new CSeparatorCtrl(panel, wxID_ANY, captions[i], wxPoint(x, y + 20 + i * 24), wxSize(280, 16));
      separator->m_dwLineFlags = kinds[i];
    }
    y += 100;
    Heading(panel, "Line (width 3) and bar (30 %)", x, y);
    auto* line = new CLineCtrl(panel, wxID_ANY, wxPoint(x, y + 20), wxSize(280, 10));
    line->m_nWidth = 3;
    line->m_clrLine = RGB(200, 60, 40);
    auto* bar = new CLineCtrl(panel, wxID_ANY, wxPoint(x, y + 38), wxSize(280, 12));
    bar->m_nWidth = CLineCtrl::kBarMode;
    bar->m_nPercent = 30;
    bar->m_clrLine = kBaseColor;
    bar->m_clrBack = RGB(220, 220, 220);
    y += 62;
    Heading(panel, "Search field", x, y);
    new CSearchEdit(panel, wxID_ANY, "", wxPoint(x, y + 18), wxSize(280, 24));

    // Picture boxes.
    x = 740;
    y = 8;
    Heading(panel, "Picture box", x, y, 220);
    m_picture = new CImageCtrl(panel, wxID_ANY, wxPoint(x, y + 18), wxSize(220, 150));
    m_picture->m_pPicture = std::make_unique<CPicture>(SamplePicture());
    Heading(panel, "Without a picture", x, y + 180, 220);
    m_empty = new CImageCtrl(panel, wxID_ANY, wxPoint(x, y + 198), wxSize(220, 110));

    // Buttons.
    x = 10;
    y = 345;
    Heading(panel, "Buttons: fill style, icon left, icon right, icon only, drop-down, disabled",
            x, y, 900);
    y += 20;
    auto* fill = MakeButton(panel, "Fill style 4", x, y);
    fill->m_nFillStyle = 4;
    fill->m_clrBack = kBaseColor;
    fill->m_clrText = RGB(255, 255, 255);
    auto* left = MakeButton(panel, "&Add", x += 130, y);
    left->SetIconResource(IDI_ADD);
    auto* right = MakeButton(panel, "&Edit", x += 130, y);
    right->SetIconResource(IDI_EDIT);
    right->m_dwFlags = kButtonIconRight;
    auto* iconOnly = new CButtonEx(panel, wxID_ANY, "", wxPoint(x += 130, y), wxSize(32, 28), BS_ICON);
    iconOnly->SetIconResource(IDI_DELETE);
    m_dropDown = MakeButton(panel, "Popups", x += 50, y);
    m_dropDown->SetIconResource(IDR_APPICON);
    m_dropDown->m_dwFlags |= kButtonDropDown;
    auto* disabled = MakeButton(panel, "&Delete", x += 130, y);
    disabled->SetIconResource(IDI_DELETE);
    disabled->Disable();
    auto* disabledPlain = MakeButton(panel, "Disabled", x += 130, y);
    disabledPlain->Disable();
    auto* flatDisabled = MakeButton(panel, "Style 9, disabled", 10, y + 36);
    flatDisabled->m_nFillStyle = 9;
    flatDisabled->m_clrBack = RGB(200, 60, 40);
    flatDisabled->m_clrText = RGB(255, 255, 255);
    flatDisabled->Disable();
    auto* iconRight = new CButtonEx(panel, wxID_ANY, "", wxPoint(140, y + 36), wxSize(120, 28),
                                    BS_ICON | BS_RIGHT | BS_BOTTOM);
    iconRight->SetIconResource(IDI_HEALTH);
    auto* largeIcon = MakeButton(panel, "32 x 32 icon", 270, y + 36);
    largeIcon->SetSize(wxSize(150, 40));
    largeIcon->SetIcon(LoadIconResource(IDI_BMR));
    m_status = new wxStaticText(panel, wxID_ANY, "Press a button.", wxPoint(440, y + 44),
                                wxSize(500, 16));

    panel->Bind(EVT_ZOLM_BUTTON_PRESSED, &CGalleryFrame::OnPressed, this);
    panel->Bind(wxEVT_BUTTON, &CGalleryFrame::OnClick, this);
    SetClientSize(970, 450);

    m_dialog = new CGalleryDialog(this);
    m_small = new CSmallControlsFrame(this);
    m_lists = new CListControlsFrame(this);
    m_popupTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ClosePopups(); });
  }

  ~CGalleryFrame() override {
    m_popupTimer.Stop();
    if (!m_picturePath.empty()) wxRemoveFile(m_picturePath);
  }

  // Shows the frame, the dialog below it and the small controls' frame
  // below that.
  void ShowAll() {
    Show();
    m_dialog->Show();
    m_dialog->Move(GetScreenRect().GetLeft(), GetScreenRect().GetBottom() + 12);
    m_small->Show();
    m_small->Move(GetScreenRect().GetLeft(), m_dialog->GetScreenRect().GetBottom() + 12);
    m_lists->Show();
    m_lists->Move(GetScreenRect().GetLeft(), m_small->GetScreenRect().GetBottom() + 12);
  }

  // One picture of the frame and the dialog on a white page, placed as on
  // the screen. Each window is drawn by the toolkit into an image of its
  // own, so that other windows on the display (test programs run side by
  // side) cannot cover it.
  //
  // The small controls' frame comes with its drop list open, and the
  // message boxes of every button set are laid out right of the frames.
  wxImage Capture() {
    const wxRect frame = GetScreenRect();
    const wxRect dialog = m_dialog->GetScreenRect();
    const wxRect small = m_small->GetScreenRect();
    const wxRect lists = m_lists->GetScreenRect();
    const std::vector<wxImage> boxes = CaptureMessageBoxes();
    wxRect all = frame.Union(dialog).Union(small).Union(lists);
    const int boxesX = RectRight(all) + 12;
    int boxesBottom = all.y;
    for (const wxImage& box : boxes) boxesBottom += box.GetHeight() + 12;
    int boxesWidth = 0;
    for (const wxImage& box : boxes) boxesWidth = std::max(boxesWidth, box.GetWidth());
    all = all.Union(wxRect(boxesX, all.y, boxesWidth, boxesBottom - all.y));

    wxImage page(all.width, all.height);
    page.SetRGB(wxRect(0, 0, all.width, all.height), 255, 255, 255);
    page.Paste(RenderWindow(*this), frame.x - all.x, frame.y - all.y);
    page.Paste(RenderWindow(*m_dialog), dialog.x - all.x, dialog.y - all.y);
    page.Paste(RenderWindow(*m_small), small.x - all.x, small.y - all.y);
    // The drop list opened: its list is a popup window of its own.
    CDropList* dropList = m_small->GetDropList();
    dropList->Popup();
    PumpEvents(300);
    if (wxWindow* popup = dropList->GetPopupWindow(); popup != nullptr && popup->IsShown()) {
      const wxRect list = popup->GetScreenRect();
      page.Paste(RenderWindow(*popup), list.x - all.x, list.y - all.y);
    }
    dropList->Dismiss();
    PumpEvents(50);
    // The lists' frame with the grid's number editor open, then the
    // recently-used combo box opened over it.
    m_lists->OpenEditors();
    PumpEvents(300);
    page.Paste(RenderWindow(*m_lists), lists.x - all.x, lists.y - all.y);
    CCachedComboBox* combo = m_lists->GetCachedCombo();
    combo->Popup();
    PumpEvents(300);
    if (wxWindow* popup = combo->GetPopupWindow(); popup != nullptr && popup->IsShown()) {
      const wxRect list = popup->GetScreenRect();
      page.Paste(RenderWindow(*popup), list.x - all.x, list.y - all.y);
    }
    combo->Dismiss();
    PumpEvents(50);
    int y = 0;
    for (const wxImage& box : boxes) {
      page.Paste(box, boxesX - all.x, y);
      y += box.GetHeight() + 12;
    }
    m_boxesOrigin = wxPoint(boxesX - all.x, 0);
    return page;
  }

  // Each message box of the gallery as it shows, answered at once.
  std::vector<wxImage> CaptureMessageBoxes() {
    std::vector<wxImage> images;
    CMsgBox::SetAnswererForTest([&images](CMsgBox& box) {
      box.Show();
      PumpEvents(150);
      images.push_back(RenderWindow(box));
      box.Hide();
    });
    for (const SGalleryMessage& message : GalleryMessages())
      ShowMsgBox(message.text, message.type, "GalleryCapture", -1);
    CMsgBox::SetAnswererForTest(nullptr);
    return images;
  }

  // A top-level window as GTK draws it (gtk_widget_draw into a cairo image
  // surface). The functions are looked up at run time: the GTK and cairo
  // libraries are loaded whenever the toolkit runs, but their headers are
  // not on this program's include path. Black when they are missing.
  static wxImage RenderWindow(wxWindow& window) {
    const wxSize size = window.GetSize();
    wxImage image(size.x, size.y);
    using SurfaceCreate = void* (*)(int format, int width, int height);
    using ContextCreate = void* (*)(void* surface);
    using WidgetDraw = void (*)(void* widget, void* context);
    using SurfaceCall = void (*)(void* object);
    using SurfaceData = unsigned char* (*)(void* surface);
    using SurfaceStride = int (*)(void* surface);
    auto find = [](const char* name) { return dlsym(RTLD_DEFAULT, name); };
    auto surfaceCreate = reinterpret_cast<SurfaceCreate>(find("cairo_image_surface_create"));
    auto contextCreate = reinterpret_cast<ContextCreate>(find("cairo_create"));
    auto widgetDraw = reinterpret_cast<WidgetDraw>(find("gtk_widget_draw"));
    auto flush = reinterpret_cast<SurfaceCall>(find("cairo_surface_flush"));
    auto data = reinterpret_cast<SurfaceData>(find("cairo_image_surface_get_data"));
    auto stride = reinterpret_cast<SurfaceStride>(find("cairo_image_surface_get_stride"));
    auto contextDestroy = reinterpret_cast<SurfaceCall>(find("cairo_destroy"));
    auto surfaceDestroy = reinterpret_cast<SurfaceCall>(find("cairo_surface_destroy"));
    if (!surfaceCreate || !contextCreate || !widgetDraw || !flush || !data || !stride ||
        !contextDestroy || !surfaceDestroy || window.GetHandle() == nullptr)
      return image;
    constexpr int kFormatRgb24 = 1;  // CAIRO_FORMAT_RGB24: 32 bits a pixel, 0x00RRGGBB
    void* surface = surfaceCreate(kFormatRgb24, size.x, size.y);
    void* context = contextCreate(surface);
    widgetDraw(window.GetHandle(), context);
    flush(surface);
    const unsigned char* pixels = data(surface);
    const int rowBytes = stride(surface);
    for (int y = 0; pixels != nullptr && y < size.y; ++y) {
      for (int x = 0; x < size.x; ++x) {
        const auto* p = reinterpret_cast<const std::uint32_t*>(pixels + y * rowBytes) + x;
        image.SetRGB(x, y, (*p >> 16) & 0xFF, (*p >> 8) & 0xFF, *p & 0xFF);
      }
    }
    contextDestroy(context);
    surfaceDestroy(surface);
    return image;
  }

  CDrawingSamples* GetSamples() const { return m_samples; }
  CGalleryDialog* GetDialog() const { return m_dialog; }
  CImageCtrl* GetPictureBox() const { return m_picture; }
  CSmallControlsFrame* GetSmallControls() const { return m_small; }
  CListControlsFrame* GetListControls() const { return m_lists; }
  // Where the last capture put the first message box.
  wxPoint GetMessageBoxesOrigin() const { return m_boxesOrigin; }

 private:
  static void Heading(wxWindow* parent, const wxString& text, int x, int y, int width = 290) {
    // A fixed width: GTK wraps a label that measured itself in another font.
    auto* label = new wxStaticText(parent, wxID_ANY, "", wxPoint(x, y), wxSize(width, 18),
                                   wxST_NO_AUTORESIZE);
    label->SetFont(label->GetFont().Bold());
    label->SetLabel(text);
  }
  static CButtonEx* MakeButton(wxWindow* parent, const wxString& label, int x, int y) {
    auto* button = new CButtonEx(parent, wxID_ANY, label, wxPoint(x, y), wxSize(120, 28));
    button->SetFont(DialogFont());
    return button;
  }

  void OnPressed(wxCommandEvent& event) {
    if (event.GetEventObject() != m_dropDown || !m_dropDown->m_bArrowClicked) return;
    wxMenu menu;
    menu.Append(kIdWaitWindow, "Show the wait window for 2 seconds");
    menu.Append(kIdSplashWindow, "Show the splash window for 2 seconds");
    menu.Append(kIdShowDialog, "Show the resizable dialog");
    const int chosen = m_dropDown->GetPopupMenuSelectionFromUser(
        menu, wxPoint(0, m_dropDown->GetSize().y));
    if (chosen == kIdWaitWindow) ShowWaitWindow();
    if (chosen == kIdSplashWindow) ShowSplash();
    if (chosen == kIdShowDialog) m_dialog->Show();
    m_status->SetLabel(chosen == wxID_NONE ? "Menu closed." : "Menu item chosen.");
  }
  void ShowWaitWindow() {
    ClosePopups();
    m_wait = new CWaitWnd();
    const wxPoint centre = GetScreenRect().GetPosition() + GetSize() / 2;
    m_wait->CreateWaitWindow(this, wxRect(centre.x - 62, centre.y - 25, 125, 50));
    m_popupTimer.StartOnce(2000);
  }
  void ShowSplash() {
    ClosePopups();
    if (m_picturePath.empty()) {
      m_picturePath = wxFileName::CreateTempFileName("gallery");
      SavePng(SamplePicture(), m_picturePath);
    }
    m_splash = new CSplashWnd(std::string(m_picturePath.utf8_str()), "Version 1.0");
    m_splash->CreateSplash(this);
    m_popupTimer.StartOnce(2000);
  }
  void ClosePopups() {
    if (m_wait) m_wait->Destroy();
    if (m_splash) m_splash->Destroy();
  }
  void OnClick(wxCommandEvent& event) {
    auto* button = dynamic_cast<CButtonEx*>(event.GetEventObject());
    if (button == nullptr) return;
    m_status->SetLabel(wxString::Format("Clicked \"%s\"%s.", button->GetLabel(),
                                        button->m_bArrowClicked ? " on its arrow" : ""));
  }

  CDrawingSamples* m_samples = nullptr;
  CImageCtrl* m_picture = nullptr;
  CImageCtrl* m_empty = nullptr;
  CButtonEx* m_dropDown = nullptr;
  wxStaticText* m_status = nullptr;
  CGalleryDialog* m_dialog = nullptr;
  CSmallControlsFrame* m_small = nullptr;
  CListControlsFrame* m_lists = nullptr;
  wxPoint m_boxesOrigin;
  wxWeakRef<CWaitWnd> m_wait;
  wxWeakRef<CSplashWnd> m_splash;
  wxTimer m_popupTimer;
  wxString m_picturePath;
};

}  // namespace gallery

// The energy breakdown control: a small pie of the carbohydrate, protein and
// fat shares of the energy, a legend row per nutrient, the total energy and
// optionally the diet points. It paints into an off-screen bitmap when its
// data or size change; a paint event only copies that bitmap.
#pragma once

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/window.h>

#include "charts/EnergyBreakdownLayout.h"

class CEnergyBreakdownCtrl : public wxWindow, public CEnergyBreakdownModel {
 public:
  // Prepares the members only; Create makes the window.
  CEnergyBreakdownCtrl() = default;
  CEnergyBreakdownCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = 0);
  ~CEnergyBreakdownCtrl() override;

  // The window, its shared font and its off-screen picture of the client
  // size, filled with the window colour.
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = 0);

  // Paints the picture into the DC (normally m_memDC).
  void DrawChart(wxDC& dc);
  // After a setter: paints into the off-screen picture and repaints.
  void Redraw();

  // The control font shared by every breakdown: a copy of the default GUI
  // font, made on first use.
  static const wxFont& GetSharedFont();

  bool HasPicture() const { return m_bitmap.IsOk(); }

  const wxFont* m_pFont = nullptr;  // the shared font once created
  wxMemoryDC m_memDC;

 private:
  // Releases the picture and makes it again at the client size; none while
  // the client area is empty.
  void CreatePicture();
  void ReleasePicture();
  void OnSize(wxSizeEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnDestroy(wxWindowDestroyEvent& event);

  wxBitmap m_bitmap;
  SChartRect m_clientRect;
};

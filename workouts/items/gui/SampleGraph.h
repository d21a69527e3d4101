// The live sample of a custom field's chart style: five random points drawn
// as clustered columns or as a line with markers, in the field's colour.
#pragma once

#include <wx/window.h>

#include <array>
#include <cstdint>
#include <random>

#include "platform/WinTypes.h"

class CSampleGraph : public wxWindow {
 public:
  // Seeded from the clock; tests give their own seed.
  CSampleGraph(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
  void Seed(std::uint32_t seed) { m_random.seed(seed); }

  // Places the five points in a client area of that size.
  void ComputePoints(const wxSize& client);
  // Paints the sample at the window's client size.
  void Draw(wxDC& dc, const wxSize& client);

  void SetColor(COLORREF color);
  void SetColumns(bool columns);

  COLORREF m_crColor = 0x0000FF;
  int m_nStep = 0;
  int m_bColumns = 1;
  std::array<wxPoint, 5> m_points{};

 private:
  void OnPaint(wxPaintEvent& event);
  std::mt19937 m_random;
};

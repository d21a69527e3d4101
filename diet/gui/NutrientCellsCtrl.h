// The food browser's nutrient list: four rows of two cells, drawn by us.
// Each cell reads "<name>: <amount>"; the name is drawn at the left (the
// names of carbohydrate, protein and fat underlined in their chart colours),
// the amount in black at the right.
#pragma once

#include <wx/window.h>

class wxDC;

#include <array>
#include <string>

class CNutrientCellsCtrl : public wxWindow {
 public:
  static constexpr int kRows = 4;
  CNutrientCellsCtrl(wxWindow* parent, wxWindowID id, const wxSize& size);

  void SetCells(const std::array<std::string, 8>& cells);
  const std::string& GetCellText(int cell) const { return m_cells[static_cast<std::size_t>(cell)]; }
  int GetItemCount() const { return kRows; }
  // The rectangle of a cell in client coordinates.
  wxRect GetCellRect(int cell) const;

 private:
  void OnPaint(wxPaintEvent& event);
  void Draw(wxDC& dc);
  std::array<std::string, 8> m_cells;
};

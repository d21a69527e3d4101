// A 24-bit bitmap drawn through a memory DC and read back pixel by pixel, for
// tests that probe what a drawing call left on it.
#pragma once

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <memory>
#include <utility>
#include <vector>

#include "core/gui/GdiCompat.h"

class CPixelCanvas {
 public:
  static constexpr COLORREF kPaper = RGB(1, 2, 3);  // a background no drawing uses

  CPixelCanvas(int width, int height)
      : bitmap_(width, height, 24), dc_(std::make_unique<wxMemoryDC>(bitmap_)) {
    dc_->SetBackground(wxBrush(ToWxColour(kPaper)));
    dc_->Clear();
    dc_->SetFont(CreateFontIndirect({-13, FW_NORMAL, false, false, "Arial"}));
    dc_->SetTextForeground(*wxBLACK);
  }
  wxDC& dc() { return *dc_; }
  int width() const { return bitmap_.GetWidth(); }
  int height() const { return bitmap_.GetHeight(); }

  // Reading ends the drawing: the DC is released first.
  COLORREF At(int x, int y) {
    Finish();
    return RGB(image_.GetRed(x, y), image_.GetGreen(x, y), image_.GetBlue(x, y));
  }
  // Columns of row y holding something other than the background.
  std::vector<int> InkColumns(int y) {
    std::vector<int> columns;
    for (int x = 0; x < width(); ++x)
      if (At(x, y) != kPaper) columns.push_back(x);
    return columns;
  }
  // First and last row with anything drawn, (-1, -1) when none.
  std::pair<int, int> InkRows() {
    int first = -1, last = -1;
    for (int y = 0; y < height(); ++y)
      if (!InkColumns(y).empty()) {
        if (first < 0) first = y;
        last = y;
      }
    return {first, last};
  }
  // True when both canvases hold the same pixels.
  bool SameAs(CPixelCanvas& other) {
    for (int y = 0; y < height(); ++y)
      for (int x = 0; x < width(); ++x)
        if (At(x, y) != other.At(x, y)) return false;
    return true;
  }

 private:
  void Finish() {
    if (!dc_) return;
    dc_.reset();
    image_ = bitmap_.ConvertToImage();
  }
  wxBitmap bitmap_;
  std::unique_ptr<wxMemoryDC> dc_;
  wxImage image_;
};

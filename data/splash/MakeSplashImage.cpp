// Draws the start-up picture "ZOLMsplash.jpg" and saves it as JPEG to the
// path given as the first argument. Pixel operations only: it runs at build
// time, where no display exists.
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <string_view>

#include "../../core/gui/PixelPainter.h"

namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 260;

// Block letters of 5 x 7 cells for the program's name.
struct Glyph {
  char letter;
  const char* rows[7];
};

constexpr Glyph kGlyphs[] = {
    {'H', {"10001", "10001", "10001", "11111", "10001", "10001", "10001"}},
    {'A', {"01110", "10001", "10001", "11111", "10001", "10001", "10001"}},
    {'L', {"10000", "10000", "10000", "10000", "10000", "10000", "11111"}},
    {'V', {"10001", "10001", "10001", "10001", "10001", "01010", "00100"}},
    {'E', {"11111", "10000", "10000", "11110", "10000", "10000", "11111"}},
    {'T', {"11111", "00100", "00100", "00100", "00100", "00100", "00100"}},
    {'R', {"11110", "10001", "10001", "11110", "10100", "10010", "10001"}},
};

const Glyph* FindGlyph(char letter) {
  for (const Glyph& glyph : kGlyphs)
    if (glyph.letter == letter) return &glyph;
  return nullptr;
}

void DrawWord(CPixelPainter& painter, std::string_view word, int x, int y, int cell,
              const wxColour& colour) {
  for (char letter : word) {
    if (const Glyph* glyph = FindGlyph(letter))
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
          if (glyph->rows[row][col] == '1')
            painter.FillRect(x + col * cell, y + row * cell, cell, cell, colour);
    x += 6 * cell;
  }
}

void DrawHeart(CPixelPainter& painter, double cx, double cy, double size, const wxColour& colour) {
  const double r = size / 4;
  painter.FillCircle(cx - r, cy - r / 2, r, colour);
  painter.FillCircle(cx + r, cy - r / 2, r, colour);
  painter.FillPolygon({{cx - 2 * r + 0.3, cy - r / 4}, {cx + 2 * r - 0.3, cy - r / 4},
                       {cx, cy + 1.6 * r}},
                      colour);
}

wxImage DrawSplash() {
  wxImage image(kWidth, kHeight);
  CPixelPainter painter(image);
  painter.VerticalGradient(0, kHeight, wxColour(18, 84, 70), wxColour(8, 36, 44));
  // Soft rings of light behind the heart.
  for (int ring = 6; ring >= 1; --ring)
    painter.FillCircle(95, 118, 18.0 * ring, wxColour(60, 170, 120), 0.06);
  DrawHeart(painter, 95, 112, 92, wxColour(225, 50, 60));
  DrawHeart(painter, 88, 102, 30, wxColour(245, 120, 125));
  // The pulse line runs across the whole picture, through the heart.
  painter.Polyline({{0.0, 128.0}, {52.0, 128.0}, {66.0, 96.0}, {84.0, 164.0}, {102.0, 82.0},
                    {116.0, 138.0}, {126.0, 128.0}, {kWidth + 0.0, 128.0}},
                   3.0, wxColour(255, 255, 255));
  DrawWord(painter, "HALVETRA", 170, 60, 5, wxColour(255, 255, 255));
  painter.FillRect(170, 104, 233, 2, wxColour(120, 200, 160));
  // Three bars: diet, fitness and health.
  const wxColour bars[] = {{250, 190, 60}, {70, 180, 230}, {110, 210, 120}};
  for (int i = 0; i < 3; ++i) painter.FillRect(170 + i * 80, 160, 70, 8, bars[i]);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output.jpg>\n", argc > 0 ? argv[0] : "make_splash_image");
    return 2;
  }
  wxInitializer toolkit;
  if (!toolkit.IsOk()) {
    std::fprintf(stderr, "the toolkit could not start\n");
    return 1;
  }
  wxImage::AddHandler(new wxJPEGHandler);
  wxImage image = DrawSplash();
  image.SetOption(wxIMAGE_OPTION_QUALITY, 92);
  wxLogNull quiet;  // the failure is reported below, without a message box
  if (!image.SaveFile(wxString::FromUTF8(argv[1]), wxBITMAP_TYPE_JPEG)) {
    std::fprintf(stderr, "could not write %s\n", argv[1]);
    return 1;
  }
  return 0;
}

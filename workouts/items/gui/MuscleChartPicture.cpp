/*
 * Paints a front and a back figure in three colour schemes, encodes each as PNG in memory and
 * registers the bytes as image resources. PaintChart asks HitTestMuscleChart about every pixel, so
 * the picture follows the hit areas without a second table. GetMuscleChartForTheme only picks an
 * id and a background; it registers nothing itself.
 */
#include "workouts/items/gui/MuscleChartPicture.h"

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <array>
#include <vector>

#include "core/text/Colors.h"
#include "core/records/PredefinedExercises.h"
#include "core/gui/ResourceImages.h"
#include "shell/frame/Themes.h"

namespace {

// The painter's figure: the muscle areas are the hit rectangles, filled so
// that a press on what looks like a muscle hits it.
std::vector<unsigned char> PaintChart(const wxColour& back, const wxColour& skin, const wxColour& muscle) {
  wxBitmap bitmap(kMuscleChartWidth, kMuscleChartHeight, 24);
  {
    // The inner block ends the DC's life and so releases the bitmap before it is converted to an
    // image.
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(back));
    dc.Clear();
    dc.SetPen(wxPen(skin.ChangeLightness(80)));
    dc.SetBrush(wxBrush(skin));
    // Heads, trunks, arms and legs of the front (left) and back (right) figures.
    for (int centre : {62, 180}) {
      dc.DrawEllipse(centre - 11, 6, 22, 28);
      dc.DrawRectangle(centre - 34, 34, 68, 86);
      dc.DrawRectangle(centre - 48, 44, 16, 70);
      dc.DrawRectangle(centre + 32, 44, 16, 70);
      dc.DrawRectangle(centre - 20, 118, 18, 88);
      dc.DrawRectangle(centre + 2, 118, 18, 88);
    }
    dc.SetPen(wxPen(muscle.ChangeLightness(70)));
    dc.SetBrush(wxBrush(muscle));
    for (int y = 0; y < kMuscleChartHeight; ++y)
      for (int x = 0; x < kMuscleChartWidth; ++x) {
        // A negative group means no muscle here, and the figure painted before stays visible. The
        // test runs 232 x 210 = 48720 times per picture, a good reason to paint only once.
        const int group = HitTestMuscleChart(x, y);
        if (group < 0) continue;
        // Neighbouring groups alternate two shades so their borders show.
        dc.SetPen(wxPen(group % 2 ? muscle : muscle.ChangeLightness(85)));
        dc.DrawPoint(x, y);
      }
  }
  wxImage image = bitmap.ConvertToImage();
  // Saving as PNG needs the handler; wxImage owns the one added, so it isn't deleted here.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxMemoryOutputStream out;
  image.SaveFile(out, wxBITMAP_TYPE_PNG);
  std::vector<unsigned char> bytes(out.GetSize());
  out.CopyTo(bytes.data(), bytes.size());
  return bytes;
}

}  // namespace

void RegisterMuscleChartPictures() {
  // Static, so the bytes outlive the call; the first entry also serves as the mark that the work
  // is done.
  static std::array<std::vector<unsigned char>, 3> pictures;
  if (!pictures[0].empty()) return;
  // The first colour of each picture repeats the background that GetMuscleChartForTheme returns
  // for it; change both together, or the picture's edge will show against its surroundings.
  pictures[0] = PaintChart(wxColour(100, 144, 204), wxColour(236, 214, 190), wxColour(200, 70, 60));
  pictures[1] = PaintChart(wxColour(200, 203, 211), wxColour(236, 214, 190), wxColour(200, 70, 60));
  pictures[2] = PaintChart(*wxBLACK, wxColour(200, 180, 160), wxColour(210, 80, 70));
  RegisterImageResource(kMuscleChartBlue, pictures[0]);
  RegisterImageResource(kMuscleChartSilver, pictures[1]);
  RegisterImageResource(kMuscleChartBlack, pictures[2]);
}

void GetMuscleChartForTheme(int& imageId, COLORREF& background) {
  if (IsPaintManagerInstalled("CPaintManagerEx_Blue")) {
    imageId = kMuscleChartBlue;
    background = RGB(100, 144, 204);
  } else if (IsPaintManagerInstalled("CPaintManagerEx_Silver")) {
    imageId = kMuscleChartSilver;
    background = RGB(200, 203, 211);
  } else {
    // Black is also the fallback when neither of the two named schemes is installed.
    imageId = kMuscleChartBlack;
    background = RGB(0, 0, 0);
  }
}

// Renders the program's drawn pictures to PNG sheets for a person to look
// at: the activity icons as the image lists draw them, and every drawn icon
// and bitmap strip at 16 and 32 pixels on the faces of each theme. Run on
// an X display:  icon_gallery <folder> [prefix]
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/ribbon/art.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/gui/ActivityImageList.h"
#include "core/gui/ActivityStrip.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/WizardPictures.h"
#include "core/gui/ProgramIcons.h"
#include "core/gui/ResourceImages.h"
#include "shell/frame/Themes.h"
#include "third_party/activity-pictograms/ActivityPictograms.h"

namespace {

constexpr int kZoom = 3;  // the sheets are saved enlarged, pixel for pixel

bool Save(const wxBitmap& sheet, const std::string& path) {
  wxImage image = sheet.ConvertToImage();
  image.Rescale(image.GetWidth() * kZoom, image.GetHeight() * kZoom, wxIMAGE_QUALITY_NEAREST);
  const bool saved = image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
  std::printf("%s %s\n", saved ? "wrote" : "could not write", path.c_str());
  return saved;
}

// Every activity in a row: as the masked list draws it (the journal, the New
// Activity dialog), as the plain list draws it, tinted copies in a few
// colours from both lists, and the picture at 32 pixels.
bool DrawActivities(const std::string& path) {
  CActivityImageList list;
  const int builtins = list.AddBuiltinStrip();
  const COLORREF tints[] = {0x0000FF /* red */, 0x00A000 /* green */, 0x00C0FF /* amber */};
  std::vector<int> tinted;
  for (int i = 0; i < builtins; ++i)
    for (COLORREF tint : tints) tinted.push_back(list.AddTintedImage(i, tint));
  const int rowHeight = 36, width = 520;
  wxBitmap sheet(width, rowHeight * builtins, 24);
  wxMemoryDC dc(sheet);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetFont(wxFontInfo(8));
  for (int i = 0; i < builtins; ++i) {
    const int y = i * rowHeight;
    dc.DrawText(wxString::Format("%d %s", i, kActivityPictograms[i].activity), 2, y + 10);
    list.GetMaskedList().Draw(i, dc, 120, y + 10, wxIMAGELIST_DRAW_TRANSPARENT);
    list.GetList().Draw(i, dc, 142, y + 10, wxIMAGELIST_DRAW_TRANSPARENT);
    for (int t = 0; t < 3; ++t) {
      const int index = tinted[static_cast<size_t>(i * 3 + t)];
      list.GetList().Draw(index, dc, 170 + t * 22, y + 10, wxIMAGELIST_DRAW_TRANSPARENT);
      list.GetMaskedList().Draw(index, dc, 240 + t * 22, y + 10, wxIMAGELIST_DRAW_TRANSPARENT);
    }
    const wxImage big = DrawActivityPictogram(i, 32);
    dc.DrawBitmap(wxBitmap(big, 24), 320, y + 2);
    wxImage masked = big.Copy();
    masked.SetMaskColour(0, 0, 255);
    dc.DrawBitmap(wxBitmap(masked, 24), 360, y + 2, true);
    dc.DrawText(kActivityPictograms[i].glyph, 400, y + 10);
  }
  dc.SelectObject(wxNullBitmap);
  return Save(sheet, path);
}

// Every drawn icon at 32 and 16 pixels on the theme's ribbon faces, as the
// ribbon hands them over, then every drawn bitmap strip.
bool DrawIcons(const std::string& path, const std::string& themeClass) {
  std::unique_ptr<CPaintManager> theme = CreatePaintManager(themeClass);
  if (!theme) return false;
  wxRibbonAUIArtProvider art;
  ApplyPaletteToRibbonArt(art, theme->GetPalette());
  const std::vector<wxColour> faces = RibbonIconFaces(art);
  const std::vector<int> ids = GetDrawnIconIds();
  const int columns = 10, cell = 64;
  const int iconRows = (static_cast<int>(ids.size()) + columns - 1) / columns;
  const int strips[] = {IDB_ACTIVITIES,   IDB_TREE_IMAGES, IDB_SYNC_PROFILE,    IDB_FILE_BUTTON,
                        IDB_SYNC_ANIMATION, IDB_DIET_TABS, IDB_FOOD_GROUPS,     IDB_FOOD_FOLDERS,
                        IDB_WEATHER,      IDB_FACES,       IDB_TREE_GLYPHS,     IDB_MEAL_TREE,
                        IDB_WORKOUT_TREE, IDB_HEALTH_TREE, IDB_EXERCISE_SETS,   IDB_SUMMARY_LAYOUTS,
                        IDB_EXERCISE_HEADER, IDB_INTERVAL_HEADER, IDB_LAP_HEADER,
                        IDB_DEVICE_SYNC};
  int stripHeight = 0;
  for (int id : strips) stripHeight += LoadBitmapResource(id).GetHeight() + 16;
  wxImage welcome;
  LoadImageResource(IDR_WELCOME_PICTURE, welcome);
  const int welcomeHeight = welcome.IsOk() ? welcome.GetHeight() + 8 : 0;
  wxBitmap sheet(columns * cell, iconRows * cell + stripHeight + welcomeHeight + 8, 24);
  wxMemoryDC dc(sheet);
  dc.SetBackground(wxBrush(faces.empty() ? *wxWHITE : faces.front()));
  dc.Clear();
  dc.SetFont(wxFontInfo(7));
  for (size_t n = 0; n < ids.size(); ++n) {
    const int x = static_cast<int>(n % columns) * cell, y = static_cast<int>(n / columns) * cell;
    dc.DrawText(wxString::Format("%d", ids[n]), x + 2, y + 1);
    dc.DrawBitmap(IconForFaces(LoadIconResource(ids[n]), faces), x + 2, y + 14, true);
    dc.DrawBitmap(IconForFaces(LoadIconResource(ids[n], wxSize(16, 16)), faces), x + 40, y + 14,
                  true);
  }
  int y = iconRows * cell + 4;
  for (int id : strips) {
    const wxBitmap strip = LoadBitmapResource(id);
    dc.DrawText(wxString::Format("%d", id), 2, y);
    wxImage image = strip.ConvertToImage();
    image.SetMaskColour(0, 128, 128);  // the strips' transparent colour
    dc.DrawBitmap(wxBitmap(image), 30, y, true);
    y += strip.GetHeight() + 16;
  }
  // The welcome page's picture, under the strips.
  if (welcome.IsOk()) {
    dc.DrawText(wxString::Format("%d", IDR_WELCOME_PICTURE), 2, y);
    dc.DrawBitmap(wxBitmap(welcome), 30, y);
  }
  dc.SelectObject(wxNullBitmap);
  return Save(sheet, path);
}

}  // namespace

// Outside the anonymous namespace: the toolkit's macro defines wxGetApp() for
// it, which would otherwise be an unused function of this file alone.
class CGalleryApp : public wxApp {
 public:
  bool OnInit() override { return true; }
  // Draws the sheets instead of running an event loop.
  int OnRun() override {
    wxInitAllImageHandlers();
    const std::string folder = argc > 1 ? std::string(argv[1].utf8_str()) : std::string(".");
    const std::string prefix = argc > 2 ? std::string(argv[2].utf8_str()) : std::string("gallery");
    bool ok = DrawActivities(folder + "/" + prefix + "-activities.png");
    const struct {
      const char* name;
      const char* className;
    } themes[] = {{"silver", CPaintManagerEx_Silver::kClassName},
                  {"blue", CPaintManagerEx_Blue::kClassName},
                  {"black", CPaintManagerEx_Black::kClassName}};
    for (const auto& theme : themes)
      ok = DrawIcons(folder + "/" + prefix + "-icons-" + theme.name + ".png", theme.className) && ok;
    return ok ? 0 : 1;
  }
};

wxIMPLEMENT_APP_NO_MAIN(CGalleryApp);

int main(int argc, char** argv) { return wxEntry(argc, argv); }

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "controls/EGridSpin.h"
#include "tests/controls/gallery/ListControlsFrame.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"

namespace {

class EGridGallery : public ZolmTest {};

// Runs what the program has to do now (see tests/support/GuiPump.h).
void PumpEvents() { PumpIdle(); }

// What the screen shows of a rectangle; each test case has an X server of
// its own, so nothing else can cover it. Read once per test: the toolkit may
// hand a later read the same picture.
wxImage ScreenImage(const wxRect& rect) {
  wxBitmap bitmap(rect.width, rect.height, 24);
  {
    wxMemoryDC memory(bitmap);
    wxScreenDC screen;
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
  }
  return bitmap.ConvertToImage();
}

bool SavePng(const wxImage& image, const wxString& path) {
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  return image.SaveFile(path, wxBITMAP_TYPE_PNG);
}

COLORREF PixelAt(const wxImage& image, const wxPoint& p) {
  return RGB(image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y));
}

// The lists' frame as the gallery shows it, with the grid's number editor
// open (the combo box's list would take the focus and close it; the
// gallery's own picture shows that list). The picture is kept beside the
// gallery's for the developer to look at, and a few probes make sure the
// lists are drawn as designed.
TEST_F(EGridGallery, ListsFrameScreenshotIsKept) {
  auto* frame = new gallery::CListControlsFrame(nullptr);
  frame->Move(0, 0);
  frame->Show();
  PumpEvents();
  CEGridCtrl* grid = frame->GetGrid();

  frame->OpenEditors();
  PumpEvents();
  ASSERT_NE(grid->GetNumberEditor(), nullptr);
  ASSERT_NE(grid->GetSpinButton(), nullptr);
  const wxRect all = frame->GetScreenRect();
  const wxImage page = ScreenImage(all);

  const wxFileName exe(wxStandardPaths::Get().GetExecutablePath());
  const wxString folder = exe.GetPath() + "/test-outputs";
  ASSERT_TRUE(wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL));
  const wxString path = folder + "/controls_lists.png";
  EXPECT_TRUE(SavePng(page, path));
  std::printf("lists screenshot: %s\n", path.utf8_str().data());

  // Window positions in the frame's own picture.
  const wxImage& shot = page;
  auto inFrame = [&](wxWindow* window, const wxPoint& client) {
    return window->ClientToScreen(client) - all.GetTopLeft();
  };
  // The grid: a light grey frame round each cell, the name column's fill.
  wxRect cell;
  ASSERT_TRUE(grid->GetCellBounds(1, 0, cell));
  EXPECT_EQ(PixelAt(shot, inFrame(grid, cell.GetTopLeft() + wxPoint(0, 3))), RGB(192, 192, 192));
  EXPECT_EQ(PixelAt(shot, inFrame(grid, cell.GetTopLeft() + wxPoint(20, 0))), RGB(192, 192, 192));
  EXPECT_EQ(PixelAt(shot, inFrame(grid, cell.GetTopLeft() + wxPoint(cell.width - 3, 3))),
            RGB(240, 240, 240));
  // The blank zero: the grams cell of row 1 holds no text.
  ASSERT_TRUE(grid->GetCellBounds(1, 1, cell));
  EXPECT_EQ(grid->GetCellText(1, 1), "");
  EXPECT_EQ(grid->GetCellText(0, 2), "1:30");
  EXPECT_EQ(grid->GetCellText(2, 3), "High");

  // The recently-used list: the block's light blue, its separator, then
  // the other rows on the window colour.
  CCachedListCtrl* cached = frame->GetCachedList();
  ASSERT_EQ(cached->m_nCachedCount, 2);
  wxRect row;
  ASSERT_TRUE(cached->GetItemRect(0, row, LVIR_BOUNDS));
  EXPECT_EQ(PixelAt(shot, inFrame(cached, row.GetTopLeft() + wxPoint(150, 2))), RGB(221, 237, 254));
  ASSERT_TRUE(cached->GetItemRect(1, row, LVIR_BOUNDS));
  EXPECT_EQ(PixelAt(shot, inFrame(cached, wxPoint(row.x + 150, RectBottom(row) - 1))),
            RGB(172, 168, 153));
  ASSERT_TRUE(cached->GetItemRect(2, row, LVIR_BOUNDS));
  EXPECT_EQ(PixelAt(shot, inFrame(cached, row.GetTopLeft() + wxPoint(150, 2))), GetSysColor(COLOR_WINDOW));

  frame->Destroy();
  PumpEvents();
}

}  // namespace

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/text/Colors.h"
#include "core/gui/ControlHelpers.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/PixelPainter.h"
#include "core/gui/ResourceImages.h"
#include "core/gui/WizardPictures.h"
#include "tests/support/TestEnv.h"

namespace {

class DrawnResources : public ZolmTest {};

bool SameArea(const wxImage& image, int x1, int x2, int size) {
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (image.GetRed(x1 + x, y) != image.GetRed(x2 + x, y) ||
          image.GetGreen(x1 + x, y) != image.GetGreen(x2 + x, y) ||
          image.GetBlue(x1 + x, y) != image.GetBlue(x2 + x, y))
        return false;
  return true;
}

// Pixels of an area that are not the transparent colour.
int InkedPixels(const wxImage& image, int left, int size) {
  int count = 0;
  for (int y = 0; y < size; ++y)
    for (int x = left; x < left + size; ++x)
      if (RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)) != kTransparentColor)
        ++count;
  return count;
}

// The PNG bytes of a 4 x 2 picture that stands in for a drawn one; empty
// when it cannot be encoded.
std::vector<unsigned char> ReplacementPng() {
  wxImage replacement(4, 2);
  replacement.SetRGB(wxRect(0, 0, 4, 2), 1, 2, 3);
  wxMemoryOutputStream out;
  if (!replacement.SaveFile(out, wxBITMAP_TYPE_PNG)) return {};
  std::vector<unsigned char> png(out.GetSize());
  out.CopyTo(png.data(), png.size());
  return png;
}

}  // namespace

TEST_F(DrawnResources, ProfileDialogIconsAreDrawnWithTransparentCorners) {
  for (int id : {IDR_APPICON, IDI_ADD, IDI_EDIT, IDI_DELETE, IDI_PASSWORD, 2199}) {
    const wxBitmap icon = LoadIconResource(id);
    ASSERT_TRUE(icon.IsOk()) << id;
    EXPECT_EQ(icon.GetSize(), wxSize(32, 32)) << id;
    const wxImage image = icon.ConvertToImage();
    ASSERT_TRUE(image.HasAlpha()) << id;
    EXPECT_EQ(image.GetAlpha(31, 31), 0) << id;
    int opaque = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) opaque += image.GetAlpha(x, y) != 0;
    EXPECT_GT(opaque, 40) << id;  // something is drawn
  }
}

TEST_F(DrawnResources, SyncSymbolIsOneSmallImageOnTheTransparentColour) {
  const wxImage image = LoadBitmapResource(IDB_SYNC_PROFILE).ConvertToImage();
  ASSERT_TRUE(image.IsOk());
  EXPECT_EQ(image.GetSize(), wxSize(16, 16));
  EXPECT_EQ(RGB(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0)), kTransparentColor);
  EXPECT_GT(InkedPixels(image, 0, 16), 20);
}

TEST_F(DrawnResources, SyncAnimationGivesSixteenDistinctFramesToAnImageList) {
  const wxBitmap strip = LoadBitmapResource(IDB_SYNC_ANIMATION);
  ASSERT_TRUE(strip.IsOk());
  EXPECT_EQ(strip.GetSize(), wxSize(16 * 16, 16));
  const wxImage image = strip.ConvertToImage();
  for (int frame = 0; frame < kSyncAnimationFrames; ++frame) {
    EXPECT_GT(InkedPixels(image, frame * 16, 16), 20) << frame;
    const int next = (frame + 1) % kSyncAnimationFrames;
    EXPECT_FALSE(SameArea(image, frame * 16, next * 16, 16)) << frame;  // it turns
  }
  wxImageList list;
  ASSERT_TRUE(CreateImageListFromBitmap(list, 16, 16, strip));
  EXPECT_EQ(list.GetImageCount(), kSyncAnimationFrames);
}

// A picture painted ahead on a worker is the one its id loads, each id its
// own; a picture registered in the meantime wins, and a later load paints
// the picture again.
TEST_F(DrawnResources, APicturePaintedAheadIsTheOneItsIdLoads) {
  const auto same = [](const wxImage& a, const wxImage& b) {
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + 3L * a.GetWidth() * a.GetHeight(), b.GetData());
  };
  const wxImage summary = DrawSummaryPicture(), welcome = DrawWelcomePicture();
  wxImage loaded;
  PaintImageResourceAhead(IDR_WELCOME_PICTURE);
  PaintImageResourceAhead(IDR_SUMMARY_PICTURE);
  PaintImageResourceAhead(4242);  // no picture the program draws
  ASSERT_TRUE(LoadImageResource(IDR_SUMMARY_PICTURE, loaded));
  EXPECT_TRUE(same(loaded, summary));
  ASSERT_TRUE(LoadImageResource(IDR_WELCOME_PICTURE, loaded));
  EXPECT_TRUE(same(loaded, welcome));
  EXPECT_FALSE(LoadImageResource(4242, loaded));
  ASSERT_TRUE(LoadImageResource(IDR_SUMMARY_PICTURE, loaded));
  EXPECT_TRUE(same(loaded, summary));

  const std::vector<unsigned char> png = ReplacementPng();
  ASSERT_FALSE(png.empty());
  PaintImageResourceAhead(IDR_SUMMARY_PICTURE);
  RegisterImageResource(IDR_SUMMARY_PICTURE, png);
  ASSERT_TRUE(LoadImageResource(IDR_SUMMARY_PICTURE, loaded));
  EXPECT_EQ(loaded.GetSize(), wxSize(4, 2));
  UnregisterImageResource(IDR_SUMMARY_PICTURE);
  ASSERT_TRUE(LoadImageResource(IDR_SUMMARY_PICTURE, loaded));
  EXPECT_TRUE(same(loaded, summary));
}

TEST_F(DrawnResources, SummaryPictureIsServedUntilAnotherIsRegistered) {
  wxImage picture;
  ASSERT_TRUE(LoadImageResource(IDR_SUMMARY_PICTURE, picture));
  EXPECT_EQ(picture.GetSize(), wxSize(kSummaryPictureWidth, kSummaryPictureHeight));
  EXPECT_FALSE(GetImageResourceBytes(IDR_SUMMARY_PICTURE).empty());  // what picture boxes read

  const std::vector<unsigned char> png = ReplacementPng();
  ASSERT_FALSE(png.empty());
  RegisterImageResource(IDR_SUMMARY_PICTURE, png);
  ASSERT_TRUE(LoadImageResource(IDR_SUMMARY_PICTURE, picture));
  EXPECT_EQ(picture.GetSize(), wxSize(4, 2));
  UnregisterImageResource(IDR_SUMMARY_PICTURE);
  ASSERT_TRUE(LoadImageResource(IDR_SUMMARY_PICTURE, picture));
  EXPECT_EQ(picture.GetSize(), wxSize(kSummaryPictureWidth, kSummaryPictureHeight));

  EXPECT_FALSE(DrawImageResource(4242).IsOk());
  EXPECT_TRUE(GetImageResourceBytes(4242).empty());
}

// A drawn picture is handed over as drawn: the same pixels, transparency
// and size as its PNG bytes decode to.
TEST_F(DrawnResources, DrawnPicturesLoadAsTheirBytesDecode) {
  wxInitAllImageHandlers();
  for (int id : {IDR_SUMMARY_PICTURE, IDR_WELCOME_PICTURE}) {
    SCOPED_TRACE(id);
    const std::vector<unsigned char> bytes = GetImageResourceBytes(id);
    ASSERT_FALSE(bytes.empty());
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    wxImage decoded;
    ASSERT_TRUE(decoded.LoadFile(stream, wxBITMAP_TYPE_PNG));
    wxImage loaded;
    ASSERT_TRUE(LoadImageResource(id, loaded));
    ASSERT_EQ(loaded.GetSize(), decoded.GetSize());
    const int pixels = loaded.GetWidth() * loaded.GetHeight();
    EXPECT_TRUE(std::equal(loaded.GetData(), loaded.GetData() + 3 * pixels, decoded.GetData()));
    ASSERT_EQ(loaded.HasAlpha(), decoded.HasAlpha());
    if (loaded.HasAlpha()) {
      EXPECT_TRUE(std::equal(loaded.GetAlpha(), loaded.GetAlpha() + pixels, decoded.GetAlpha()));
    }
    EXPECT_EQ(loaded.HasMask(), decoded.HasMask());
  }
}

TEST_F(DrawnResources, DietStripsHoldTheirImagesEachDrawnApart) {
  const struct {
    int id;
    int count;
  } strips[] = {{IDB_DIET_TABS, kDietTabImageCount},
                {IDB_FOOD_GROUPS, kFoodGroupImageCount},
                {IDB_FOOD_FOLDERS, kFoodFolderImageCount}};
  for (const auto& strip : strips) {
    const wxBitmap bitmap = LoadBitmapResource(strip.id);
    ASSERT_TRUE(bitmap.IsOk()) << strip.id;
    EXPECT_EQ(16 * strip.count, bitmap.GetWidth()) << strip.id;
    EXPECT_EQ(16, bitmap.GetHeight()) << strip.id;
    const wxImage image = bitmap.ConvertToImage();
    for (int i = 0; i < strip.count; ++i) {
      EXPECT_GT(InkedPixels(image, 16 * i, 16), 20) << strip.id << " image " << i;
      if (i > 0) {
        EXPECT_FALSE(SameArea(image, 16 * (i - 1), 16 * i, 16)) << strip.id << " image " << i;
      }
    }
    wxImageList list;
    EXPECT_TRUE(CreateImageListFromBitmap(list, 16, 16, bitmap));
    EXPECT_EQ(strip.count, list.GetImageCount());
  }
  // The diet windows' icons.
  for (int id : {353, 367, 373, 377, 379, 410, 452, 614, 620, 2134, 2136})
    EXPECT_TRUE(LoadIconResource(id, wxSize(16, 16)).IsOk()) << id;
}

TEST_F(DrawnResources, FaceStripCutsIntoFourteenDistinctFacesWithCleanMaskEdges) {
  const wxBitmap strip = LoadBitmapResource(IDB_FACES);
  ASSERT_TRUE(strip.IsOk());
  EXPECT_EQ(strip.GetSize(), wxSize(kFaceImageWidth * kFaceImageCount, kFaceImageHeight));
  const wxImage image = strip.ConvertToImage();
  for (int face = 0; face < kFaceImageCount; ++face) {
    const int left = face * kFaceImageWidth;
    EXPECT_EQ(RGB(image.GetRed(left, 17), image.GetGreen(left, 17), image.GetBlue(left, 17)),
              kTransparentColor)
        << face;
    int inked = 0, fringe = 0;
    for (int y = 0; y < kFaceImageHeight; ++y)
      for (int x = left; x < left + kFaceImageWidth; ++x) {
        const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
        if (RGB(r, g, b) == kTransparentColor) continue;
        ++inked;
        // A pixel half-mixed with the mask colour would show as a teal fringe.
        if (std::abs(r - 0) < 40 && std::abs(g - 128) < 40 && std::abs(b - 128) < 40) ++fringe;
      }
    EXPECT_GT(inked, 60) << face;
    EXPECT_EQ(fringe, 0) << face;
    for (int other = 0; other < face; ++other)
      EXPECT_FALSE(SameArea(image, left, other * kFaceImageWidth, kFaceImageWidth))
          << face << " looks like " << other;
  }
  wxImageList list;
  ASSERT_TRUE(CreateImageListFromBitmap(list, kFaceImageWidth, kFaceImageHeight, strip));
  EXPECT_EQ(list.GetImageCount(), kFaceImageCount);
}

// The Calendar's diet faces (images 9 to 11, the day's diet state) read as
// the rows they stand on: on the plan a smile in green, past the plan in
// the diet's direction (a dieter ahead of the plan) a smile in yellow, short
// of it (behind the plan) a frown in red. The mood faces "Great" (1) and
// "Miserable" (3) are the witnesses that the measure tells a smile from a
// frown.
TEST_F(DrawnResources, DietFacesSmileOnAndAheadOfThePlanAndFrownBehindIt) {
  const wxImage image = LoadBitmapResource(IDB_FACES).ConvertToImage();
  const auto luminance = [&](int x, int y) {
    return (299 * image.GetRed(x, y) + 587 * image.GetGreen(x, y) + 114 * image.GetBlue(x, y)) / 1000;
  };
  // Where the mouth's middle sits below (+) or above (-) its corners: the
  // mean row of the ink darker than the head, in the middle columns (7, 8)
  // less that in the corner columns (5, 10), rows 9 to 14.
  const auto mouthCurve = [&](int face) {
    const int left = face * kFaceImageWidth;
    const int head = luminance(left + 8, 4);
    const auto meanRow = [&](std::initializer_list<int> columns) {
      double sum = 0, weight = 0;
      for (int x : columns)
        for (int y = 9; y <= 14; ++y) {
          const int ink = std::max(0, head - luminance(left + x, y));
          sum += ink * y;
          weight += ink;
        }
      return weight > 0 ? sum / weight : 0.0;
    };
    return meanRow({7, 8}) - meanRow({5, 10});
  };
  const auto headColour = [&](int face) {
    const int x = face * kFaceImageWidth + 8;
    return wxColour(image.GetRed(x, 4), image.GetGreen(x, 4), image.GetBlue(x, 4));
  };
  EXPECT_GT(mouthCurve(1), 1.0) << "Great";
  EXPECT_LT(mouthCurve(3), -1.0) << "Miserable";

  EXPECT_GT(mouthCurve(9), 1.0) << "on the plan";
  EXPECT_GT(mouthCurve(10), 1.0) << "ahead of the plan";
  EXPECT_LT(mouthCurve(11), -1.0) << "behind the plan";
  const wxColour onPlan = headColour(9), ahead = headColour(10), behind = headColour(11);
  EXPECT_TRUE(onPlan.Green() > 150 && onPlan.Red() < 150) << "green";
  EXPECT_TRUE(ahead.Red() > 200 && ahead.Green() > 150 && ahead.Blue() < 100) << "yellow";
  EXPECT_TRUE(behind.Red() > 200 && behind.Green() < 120 && behind.Blue() < 120) << "red";
}

// The pictures painted pixel by pixel, as a digest of their colours. The
// figures are those the painter gave when it still went through the image's
// checked accessors for every pixel: a painter that reads and writes the
// pixels more directly must give the same pictures, bit for bit. The faces'
// figure is that of the strip since the diet faces 10 and 11 were redrawn
// (checked by DietFacesSmileOnAndAheadOfThePlanAndFrownBehindIt).
TEST_F(DrawnResources, PaintedPicturesKeepTheirPixels) {
  const auto digest = [](const wxImage& image) {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a over the RGB bytes
    const unsigned char* data = image.GetData();
    for (long i = 0; i < 3L * image.GetWidth() * image.GetHeight(); ++i) {
      hash ^= data[i];
      hash *= 1099511628211ull;
    }
    return hash;
  };
  EXPECT_EQ(digest(DrawSummaryPicture()), 1173962017988074796u) << "summary";
  EXPECT_EQ(digest(DrawWelcomePicture()), 17419446206727220239u) << "welcome";
  EXPECT_EQ(digest(DrawFaceStrip().ConvertToImage()), 1184715346193526341u) << "faces";
}

// An image painted while another shares its pixels gets its own: the other
// keeps its colours, as with the toolkit's own pixel setters.
TEST_F(DrawnResources, PainterLeavesAnImageSharingThePixelsAlone) {
  wxImage original(4, 4);
  original.SetRGB(wxRect(0, 0, 4, 4), 10, 20, 30);
  wxImage painted = original;
  CPixelPainter painter(painted);
  painter.FillRect(0, 0, 4, 4, wxColour(200, 100, 50));
  EXPECT_EQ(original.GetRed(2, 2), 10);
  EXPECT_EQ(painted.GetRed(2, 2), 200);
  EXPECT_EQ(painted.GetBlue(3, 3), 50);
}

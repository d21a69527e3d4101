#include "controls/Picture.h"

#include <fcntl.h>
#include <unistd.h>
#include <wx/dc.h>
#include <wx/dcprint.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "core/gui/ResourceImages.h"
#include "platform/FileIo.h"

namespace {

// The handlers of the formats pictures come in; the program may not have
// added them all yet.
void EnsureImageHandlers() {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxImage::AddHandler(new wxJPEGHandler);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_GIF)) wxImage::AddHandler(new wxGIFHandler);
}

bool IsPrinterDc(const wxDC& dc) {
#if wxUSE_PRINTING_ARCHITECTURE
  return dc.IsKindOf(wxCLASSINFO(wxPrinterDC));
#else
  (void)dc;
  return false;
#endif
}

}  // namespace

const wxBitmap& CPicture::GetBitmap(wxSize size) const {
  if (!m_cached.IsOk() || m_cached.GetSize() != size) {
    if (size == m_image.GetSize()) {
      m_cached = wxBitmap(m_image);
    } else {
      m_cached = wxBitmap(m_image.Scale(size.x, size.y, wxIMAGE_QUALITY_HIGH));
    }
  }
  return m_cached;
}

bool LoadPictureFromStream(PicturePtr& picture, wxInputStream& stream) {
  picture.reset();
  EnsureImageHandlers();
  // A stream that is no picture makes the handlers log an error, which a
  // GUI program would show as a message box; the caller reports failure.
  wxLogNull quiet;
  wxImage image;
  if (!image.LoadFile(stream, wxBITMAP_TYPE_ANY) || !image.IsOk()) return false;
  picture = std::make_unique<CPicture>(std::move(image));
  return true;
}

bool LoadPictureFromResource(PicturePtr& picture, int id) {
  picture.reset();
  wxImage image;
  if (!LoadImageResource(id, image) || !image.IsOk()) return false;
  picture = std::make_unique<CPicture>(std::move(image));
  return true;
}

bool LoadPictureFromFile(PicturePtr& picture, const std::string& path) {
  picture.reset();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string bytes;
  const int error = ReadAll(fd, bytes);
  ::close(fd);
  if (error != 0 || bytes.empty()) return false;
  wxMemoryInputStream stream(bytes.data(), bytes.size());
  return LoadPictureFromStream(picture, stream);
}

wxSize GetPictureSize(wxDC& dc, const CPicture& picture) {
  wxSize size = picture.GetSize();
  if (IsPrinterDc(dc)) {
    // A picture's pixels are screen pixels; a printer has many more per inch.
    const wxSize printer = dc.GetPPI();
    const wxSize screen = wxGetDisplayPPI();
    if (printer.x > 0 && printer.y > 0 && screen.x > 0 && screen.y > 0) {
      size.x = static_cast<int>(static_cast<long long>(size.x) * printer.x / screen.x);
      size.y = static_cast<int>(static_cast<long long>(size.y) * printer.y / screen.y);
    }
  }
  return size;
}

void DrawPicture(wxDC& dc, const wxRect& rect, const CPicture* picture) {
  if (picture == nullptr) return;
  wxRect target = rect;
  if (target.x == 0 && target.y == 0 && target.width == 0 && target.height == 0) {
    target.SetSize(GetPictureSize(dc, *picture));
  }
  if (target.width <= 0 || target.height <= 0) return;
  dc.DrawBitmap(picture->GetBitmap(target.GetSize()), target.x, target.y, true);
}

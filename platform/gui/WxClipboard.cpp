/*
 * Moves raw bytes to and from the toolkit clipboard. Each call first turns the numeric format into
 * a named one, then holds the clipboard open through a locker until it returns.
 */
#include "platform/gui/WxClipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace {

// False for an id nobody registered.
bool ToDataFormat(UINT format, wxDataFormat& dataFormat) {
  const std::string name = IClipboardService::FormatName(format);
  if (name.empty()) return false;
  dataFormat = wxDataFormat(wxString::FromUTF8(name));
  return true;
}

}  // namespace

bool CWxClipboard::SetData(UINT format, const std::uint8_t* bytes, std::size_t size) {
  wxDataFormat dataFormat;
  // Null bytes are accepted only with size 0, which stores an empty object.
  if (!ToDataFormat(format, dataFormat) || (bytes == nullptr && size != 0)) return false;
  wxClipboardLocker locker;
  if (!locker) return false;
  auto* object = new wxCustomDataObject(dataFormat);
  // The object copies the bytes; setting it then replaces whatever the clipboard held.
  object->SetData(size, bytes);
  // The clipboard owns the object from here, also when setting fails.
  return wxTheClipboard->SetData(object);
}

bool CWxClipboard::GetData(UINT format, std::vector<std::uint8_t>& bytes) {
  wxDataFormat dataFormat;
  if (!ToDataFormat(format, dataFormat)) return false;
  wxClipboardLocker locker;
  // Every failure returns before the assign, leaving the caller's bytes untouched.
  if (!locker || !wxTheClipboard->IsSupported(dataFormat)) return false;
  wxCustomDataObject object(dataFormat);
  if (!wxTheClipboard->GetData(object)) return false;
  const auto* data = static_cast<const std::uint8_t*>(object.GetData());
  bytes.assign(data, data + object.GetSize());
  return true;
}

bool CWxClipboard::HasFormat(UINT format) {
  wxDataFormat dataFormat;
  if (!ToDataFormat(format, dataFormat)) return false;
  wxClipboardLocker locker;
  // The locker offers only operator!, hence the double negation.
  return !!locker && wxTheClipboard->IsSupported(dataFormat);
}

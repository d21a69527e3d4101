/*
 * Converts by explicit length, not up to a terminator.
 */
#include "platform/gui/WxText.h"

#include "platform/TextConv.h"

wxString ToWx(std::string_view text) {
  // Bytes C3 A9 pass as UTF-8; a lone E9 goes through LegacyToUtf8.
  if (IsValidUtf8(text)) return wxString::FromUTF8(text.data(), text.size());
  const std::string utf8 = LegacyToUtf8(text);
  return wxString::FromUTF8(utf8.data(), utf8.size());
}

std::string FromWx(const wxString& text) {
  const wxScopedCharBuffer utf8 = text.utf8_str();
  return std::string(utf8.data(), utf8.length());
}

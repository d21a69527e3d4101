/*
 * Passes bytes to and from the clipboard service and turns its answer into a BOOL; format 0 fails
 * in both directions before the service is asked.
 */
#include "core/records/ClipboardHelpers.h"

#include "platform/Clipboard.h"

BOOL CopyBytesToClipboard(std::size_t size, const void* bytes, UINT format) {
  if (format == 0 || (bytes == nullptr && size != 0)) return FALSE;
  return Clipboard().SetData(format, static_cast<const BYTE*>(bytes), size) ? TRUE : FALSE;
}

BOOL ReadClipboardBytes(UINT format, std::vector<BYTE>& block) {
  if (format == 0) return FALSE;
  IClipboardService& clipboard = Clipboard();
  if (!clipboard.HasFormat(format)) return FALSE;
  return clipboard.GetData(format, block) ? TRUE : FALSE;
}

// The toolkit's clipboard behind the clipboard service: each format is a
// custom data format of the format's registered name. Installed by the
// program at start (SetClipboardService); call it on the UI thread.
#pragma once

#include "platform/Clipboard.h"

class CWxClipboard : public IClipboardService {
 public:
  bool SetData(UINT format, const std::uint8_t* bytes, std::size_t size) override;
  bool GetData(UINT format, std::vector<std::uint8_t>& bytes) override;
  bool HasFormat(UINT format) override;
};

// The clipboard for private record formats: blocks of bytes under a named
// format. Format ids are process-wide (the same name always gives the same
// id, whichever service is installed), so a record class may keep its id
// for the life of the process. The program installs the toolkit's service
// (platform/gui/WxClipboard.h) at start; without one an in-memory clipboard
// answers, so the data code and its tests stay headless.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

class IClipboardService {
 public:
  virtual ~IClipboardService() = default;

  // The id of a format name (ids start at 0xC000); 0 for an empty name.
  UINT RegisterFormat(const std::string& name);
  // The name a registered id stands for; "" for an unknown id.
  static std::string FormatName(UINT format);

  // Replaces the clipboard's whole contents with the bytes under the format;
  // false when the clipboard could not be opened or filled.
  virtual bool SetData(UINT format, const std::uint8_t* bytes, std::size_t size) = 0;
  // False, with `bytes` untouched, when the clipboard holds nothing in the
  // format or cannot be read.
  virtual bool GetData(UINT format, std::vector<std::uint8_t>& bytes) = 0;
  virtual bool HasFormat(UINT format) = 0;
};

// A clipboard held in memory by the process.
class CMemoryClipboard : public IClipboardService {
 public:
  bool SetData(UINT format, const std::uint8_t* bytes, std::size_t size) override;
  bool GetData(UINT format, std::vector<std::uint8_t>& bytes) override;
  bool HasFormat(UINT format) override;
  void Clear();

 private:
  std::mutex m_mutex;
  std::map<UINT, std::vector<std::uint8_t>> m_data;
};

// The service in use: the installed one, else a process-wide in-memory one.
IClipboardService& Clipboard();
// Installs a service (not owned); nullptr restores the in-memory one.
void SetClipboardService(IClipboardService* service);

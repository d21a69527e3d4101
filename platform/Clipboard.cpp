/*
 * Hands out process-wide format ids and picks the clipboard service in use. Both are shared state,
 * each behind its own mutex, and the in-memory clipboard guards its data with a third.
 */
#include "platform/Clipboard.h"

namespace {

struct FormatTable {
  std::mutex mutex;
  std::map<std::string, UINT> ids;
  std::map<UINT, std::string> names;
};

// Built on first use, so a format can be registered even while globals are still being
// initialised.
FormatTable& Formats() {
  static FormatTable table;
  return table;
}

constexpr UINT kFirstFormatId = 0xC000;

std::mutex g_serviceMutex;
IClipboardService* g_service = nullptr;

}  // namespace

UINT IClipboardService::RegisterFormat(const std::string& name) {
  if (name.empty()) return 0;
  FormatTable& table = Formats();
  std::lock_guard<std::mutex> lock(table.mutex);
  auto found = table.ids.find(name);
  if (found != table.ids.end()) return found->second;
  // Names are not removed, so the count gives a fresh id: 0xC000, then 0xC001.
  const UINT id = kFirstFormatId + static_cast<UINT>(table.ids.size());
  table.ids.emplace(name, id);
  table.names.emplace(id, name);
  return id;
}

std::string IClipboardService::FormatName(UINT format) {
  FormatTable& table = Formats();
  std::lock_guard<std::mutex> lock(table.mutex);
  auto found = table.names.find(format);
  return found == table.names.end() ? std::string() : found->second;
}

bool CMemoryClipboard::SetData(UINT format, const std::uint8_t* bytes, std::size_t size) {
  if (format == 0 || (bytes == nullptr && size != 0)) return false;
  std::lock_guard<std::mutex> lock(m_mutex);
  m_data.clear();
  // With size 0 the format is still present, holding an empty block.
  m_data[format].assign(bytes, bytes + size);
  return true;
}

bool CMemoryClipboard::GetData(UINT format, std::vector<std::uint8_t>& bytes) {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto found = m_data.find(format);
  if (found == m_data.end()) return false;
  bytes = found->second;
  return true;
}

bool CMemoryClipboard::HasFormat(UINT format) {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_data.count(format) != 0;
}

void CMemoryClipboard::Clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_data.clear();
}

// The lock covers only the choice of service; the reference is used after it is released, so an
// installed service must outlive its callers.
IClipboardService& Clipboard() {
  static CMemoryClipboard memory;
  std::lock_guard<std::mutex> lock(g_serviceMutex);
  return g_service ? *g_service : memory;
}

void SetClipboardService(IClipboardService* service) {
  std::lock_guard<std::mutex> lock(g_serviceMutex);
  g_service = service;
}

/*
 * Reads small text files whole and replaces them in one step. ReadTextLines supplies the lines,
 * MatchIniKey splits off a value and IniNumber turns it into a number. CAtomicLineWriter works in
 * the order constructor, Line, Commit: a failed line is only remembered in m_ok, and Commit
 * reports it.
 */
#include "devices/HrmIniFile.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/system/Mail.h"

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines) {
  lines.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  // Reaching the end also stops getline, so only the bad state tells a read error from a normal
  // end.
  return !in.bad();
}

CAtomicLineWriter::CAtomicLineWriter(std::string path) : m_path(std::move(path)) {
  // The temporary file sits in the target's directory because rename cannot cross file systems.
  std::string tmpl = m_path + ".XXXXXX";
  int fd = mkstemp(tmpl.data());
  if (fd < 0) return;
  m_tempPath = tmpl;
  m_file = fdopen(fd, "wb");
  if (!m_file) {
    close(fd);
    unlink(m_tempPath.c_str());
    m_tempPath.clear();
  }
}

CAtomicLineWriter::~CAtomicLineWriter() {
  if (m_file) std::fclose(m_file);
  if (!m_tempPath.empty()) unlink(m_tempPath.c_str());
}

void CAtomicLineWriter::Line(const char* format, ...) {
  if (!m_file) return;
  char buffer[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (!WriteFormattedLine(m_file, "%s", buffer)) m_ok = false;
}

bool CAtomicLineWriter::Commit() {
  if (!m_file) return false;
  // The data must reach the disk before the rename, or a crash could leave the new name on an
  // incomplete file.
  bool ok = m_ok && std::fflush(m_file) == 0 && fsync(fileno(m_file)) == 0;
  // The fclose stands first so that it runs even when an earlier step failed.
  ok = (std::fclose(m_file) == 0) && ok;
  m_file = nullptr;
  if (!ok) return false;
  if (std::rename(m_tempPath.c_str(), m_path.c_str()) != 0) return false;
  m_tempPath.clear();
  return true;
}

bool MatchIniKey(std::string_view line, std::string_view key, std::string_view& value) {
  if (line.size() <= key.size() || line.compare(0, key.size(), key) != 0 || line[key.size()] != '=')
    return false;
  value = line.substr(key.size() + 1);
  return true;
}

int IniNumber(std::string_view text) {
  // A string_view has no terminating zero, which atoi needs.
  std::string copy(text.substr(0, 32));
  return std::atoi(copy.c_str());
}

void CopyRecordText(char* dest, std::size_t size, std::string_view text, std::size_t maxChars) {
  std::memset(dest, 0, size);
  std::size_t end = 0, chars = 0;
  while (end < text.size() && chars < maxChars) {
    std::size_t len = 1;
    auto lead = static_cast<unsigned char>(text[end]);
    if (lead >= 0xF0) len = 4;
    else if (lead >= 0xE0) len = 3;
    else if (lead >= 0xC0) len = 2;
    // With size 4 and a text of one 1-byte and two 2-byte characters, end reaches 3 and the last
    // character is dropped, leaving byte 3 as the terminator.
    if (end + len > text.size() || end + len > size - 1) break;
    end += len;
    ++chars;
  }
  std::memcpy(dest, text.data(), end);
}

std::string RecordText(const char* src, std::size_t size) {
  return std::string(src, strnlen(src, size));
}

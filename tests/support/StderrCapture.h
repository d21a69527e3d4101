// What the process writes to its standard error while a capture lives: for
// libraries that print their complaints there themselves rather than through
// GLib's log, which the GUI tests' handler sees (pixman's "Invalid rectangle
// passed" for an area of negative size).
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

class CStderrCapture {
 public:
  CStderrCapture() {
    std::fflush(stderr);
    m_file = std::tmpfile();
    m_saved = dup(2);
    if (m_file && m_saved >= 0) dup2(fileno(m_file), 2);
  }
  ~CStderrCapture() {
    std::fflush(stderr);
    if (m_saved >= 0) {
      dup2(m_saved, 2);
      close(m_saved);
    }
    if (m_file) std::fclose(m_file);
  }
  CStderrCapture(const CStderrCapture&) = delete;
  CStderrCapture& operator=(const CStderrCapture&) = delete;

  // Everything written since the capture began.
  std::string Text() {
    std::fflush(stderr);
    std::string text;
    if (!m_file) return text;
    std::rewind(m_file);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0;) text.append(buffer, n);
    std::fseek(m_file, 0, SEEK_END);
    return text;
  }

 private:
  std::FILE* m_file = nullptr;
  int m_saved = -1;
};

// Plain "key=value" text files with "[Section]" headers, as the monitor's
// mirror files and the simulated monitor keep them: lines read with either
// line end, written with CR LF into a temporary file renamed into place.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The lines of a text file without their line ends; false when it cannot be
// opened or read.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines);

// Writes a file atomically: lines go to a temporary file beside the target,
// which Commit renames into place. A writer destroyed without a successful
// Commit removes its temporary file and leaves the target as it was.
class CAtomicLineWriter {
 public:
  explicit CAtomicLineWriter(std::string path);
  ~CAtomicLineWriter();
  CAtomicLineWriter(const CAtomicLineWriter&) = delete;
  CAtomicLineWriter& operator=(const CAtomicLineWriter&) = delete;

  // False when the temporary file could not be created.
  bool IsOpen() const { return m_file != nullptr; }
  // One formatted line and CR LF (cut at 255 characters).
  void Line(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Flushes, closes and renames; false when any step or line failed.
  bool Commit();

 private:
  std::string m_path;
  std::string m_tempPath;
  std::FILE* m_file = nullptr;
  bool m_ok = true;
};

// The value behind "key=" when line starts with it (whole key name), else
// false.
bool MatchIniKey(std::string_view line, std::string_view key, std::string_view& value);
// The decimal number at the start of text (atoi's reading: 0 when none).
int IniNumber(std::string_view text);

// Copies text into a zero-terminated byte array of `size` bytes, cut to at
// most maxChars characters without splitting a UTF-8 character, and further
// when its bytes would not fit.
void CopyRecordText(char* dest, std::size_t size, std::string_view text, std::size_t maxChars);
// The text of a zero-terminated byte array (stops at the array's end).
std::string RecordText(const char* src, std::size_t size);

// The file an exercise is read from or written to. A .hrm or .hrb file is
// always read whole as bytes; a .hrm file is written through a buffer with
// its line ends given explicitly ("\r\n"). A failed write, flush or close is
// remembered, so the writer can tell its caller the file is not complete.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CExerciseFile {
 public:
  // Open flags, with the values callers of the exercise files pass.
  static constexpr unsigned modeRead = 0x0000;
  static constexpr unsigned modeWrite = 0x0001;
  static constexpr unsigned modeCreate = 0x1000;
  static constexpr unsigned modeCreateWrite = modeCreate | modeWrite;  // 4097

  CExerciseFile() = default;
  ~CExerciseFile();
  CExerciseFile(const CExerciseFile&) = delete;
  CExerciseFile& operator=(const CExerciseFile&) = delete;

  // modeRead opens an existing file for reading; modeCreateWrite creates or
  // truncates it for writing. Any other flags are refused. An open file is
  // closed first. False with the errno in LastError() on failure.
  bool Open(const std::string& path, unsigned flags);
  bool IsOpen() const { return m_fd >= 0; }
  const std::string& GetFilePath() const { return m_path; }

  // Reads from the current position to the end. False when the file is not
  // open for reading or a read fails.
  bool ReadAll(std::vector<std::uint8_t>& bytes);
  bool ReadAll(std::string& text);

  // Buffered write; false (and the file marked failed) when the file is not
  // open for writing or the bytes could not be handed to the system.
  bool Write(std::string_view bytes);
  // Writes out the buffer; false when that or any earlier write failed.
  bool Flush();
  // Flushes and closes. False when a write, the flush or the close failed at
  // any time since Open (asked again after closing, the answer stays).
  bool Close();

  // The errno of the first failure since Open (0: none).
  int LastError() const { return m_error; }

 private:
  bool Fail(int error);

  int m_fd = -1;
  bool m_writing = false;
  int m_error = 0;
  std::string m_path;
  std::string m_buffer;
};

// Whole-buffer reads and writes on descriptors, and flushing a folder, with
// errno results. Interrupted calls are resumed.
#pragma once

#include <cstddef>
#include <string>

// Writes all size bytes; 0 or the errno of the failed write.
int WriteAll(int fd, const void* data, std::size_t size);
// Reads to the end of the file into text; 0 or the errno.
int ReadAll(int fd, std::string& text);
// Reads `count` bytes at offset `at` into `into`, reading again where a read
// returns short; the bytes read, fewer at the file's end or on an error.
std::size_t ReadAllAt(int fd, void* into, std::size_t count, std::size_t at);
// Copies the regular file `from` into the open descriptor and flushes it;
// 0 or the errno (EISDIR for a folder, EINVAL for another kind of file).
int CopyFileInto(const std::string& from, int out);
// Flushes a folder, so that a rename inside it survives a crash.
int SyncFolder(const std::string& folder);
// Flushes a file's bytes to the disk; 0 or the errno.
int SyncFile(const std::string& path);
// A new empty file "<base>-XXXXXX" in the folder of base, mode 0600; its
// name (with the open descriptor in fdOut when given, else closed), or ""
// with errno set. Renaming over it never replaces anybody else's file.
std::string MakeUniqueFile(const std::string& base, int* fdOut = nullptr);
// A second name "<base>-XXXXXX" for the existing file, made in one link, so
// no empty file ever stands under that name; the name, or "" with errno set
// (EPERM, EXDEV... where the file system has no links).
std::string LinkUnique(const std::string& existing, const std::string& base);

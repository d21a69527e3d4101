// The hand-over of a second viewer start to the running viewer: the second
// start's command line travels as a copy-data message {tag, size, bytes} on
// the single-instance channel, and the running viewer opens it.
//
// Wire form of a message: the tag and the size as 32-bit little-endian
// numbers, then exactly size bytes: the text, quotes included, and a
// terminating zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The only tag the receiver handles.
inline constexpr std::uint32_t kHandOverTag = 0;
// No payload is longer than a path of PATH_MAX bytes, two quotes and a zero.
inline constexpr std::size_t kMaxHandOverPayload = 4096 + 3;

// The text a second start sends for its first argument: "" for none;
// otherwise the path made absolute against cwd (the running viewer's
// working folder is another) and put in double quotes.
std::string BuildHandOverText(const std::string& argument, const std::string& cwd);

// A message of the tag with text and its terminating zero.
std::vector<std::uint8_t> EncodeCopyData(std::uint32_t tag, const std::string& text);

// The path a received message asks to open, without one pair of
// surrounding quotes. False (open nothing) for a tag other than 0, a size
// that does not match the bytes, a payload longer than kMaxHandOverPayload,
// without its terminating zero, with a zero inside, or empty.
bool DecodeCopyData(const std::uint8_t* data, std::size_t size, std::string& path);

// Absolute, with "." and ".." parts and repeated separators removed: the
// form in which open documents are compared.
std::string NormalizeDocumentPath(const std::string& path, const std::string& cwd);

// Which document a name opens: ".gpbx" in any letter case a GPS document,
// every other name a heart-rate document.
enum class EDocumentKind { HeartRate, Gps };
EDocumentKind ChooseDocumentKind(const std::string& path);

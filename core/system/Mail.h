// Handing files to the user's mail program, and writing small text files
// line by line.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Opens the mail program's compose window (xdg-email) with the subject, the
// files attached and, when recipient is not empty, that recipient. Blocks
// until xdg-email returns. Failures are shown to the user; nothing is
// returned. A compose window the user cancels is the mail program's affair.
void SendMailWithAttachments(const std::string& recipient, const std::string& subject,
                             const std::vector<std::string>& paths);

// Formats printf-style (at most 255 characters; a longer text is cut between
// characters), writes it and "\r\n" to file and flushes it, so that a
// failure shows in this call. False when writing failed; throws nothing.
bool WriteFormattedLine(std::FILE* file, const char* format, ...) __attribute__((format(printf, 2, 3)));

#include "core/system/Mail.h"

#include <cstdarg>

#include "core/text/TextHelpers.h"
#include "platform/Launcher.h"
#include "platform/TextConv.h"
#include "platform/UiService.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

namespace {

// xdg-email's exit status when no mail program could be found.
constexpr int kXdgToolNotFound = 3;

// The recipient as the address of a "mailto:" URI. Everything but the
// characters an address is made of is percent-encoded, so that a "?" or "&"
// in the text cannot add headers, a body or attachments to the message.
std::string MailtoUri(const std::string& recipient) {
  return "mailto:" + PercentEncode(recipient, "@.-_+~");
}

void ShowMailError(unsigned id) { UiMessageBox(LoadResString(id), MB_OK | MB_ICONEXCLAMATION); }

// "--utf8" first, the subject, one "--attach" per file, the recipient last.
std::vector<std::string> BuildMailArguments(const std::string& recipient, const std::string& subject,
                                            const std::vector<std::string>& paths) {
  std::vector<std::string> args = {"--utf8", "--subject", subject};
  for (const std::string& path : paths) {
    args.push_back("--attach");
    args.push_back(path);
  }
  if (!recipient.empty()) args.push_back(MailtoUri(recipient));
  return args;
}

}  // namespace

void SendMailWithAttachments(const std::string& recipient, const std::string& subject,
                             const std::vector<std::string>& paths) {
  int status = 0;
  if (!RunProgramAndWait("xdg-email", BuildMailArguments(recipient, subject, paths), &status)) {
    ShowMailError(IDS_MAIL_LOAD_FAILED);
    return;
  }
  if (status == 0) return;
  ShowMailError(status == kXdgToolNotFound ? IDS_MAIL_INVALID : IDS_MAIL_SEND_FAILED);
}

bool WriteFormattedLine(std::FILE* file, const char* format, ...) {
  if (!file || !format) return false;
  std::va_list args;
  va_start(args, format);
  std::va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text;
  if (length > 0) {
    text.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<std::size_t>(length));
  }
  va_end(args);
  if (length < 0) return false;
  text = Utf8Left(text, 255);
  text += "\r\n";
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fflush(file) == 0 && written;
}

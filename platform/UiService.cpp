/*
 * Gives the rest of the program one shared user interface service and application title, both
 * guarded by the same mutex, with a fallback that works without a display. Ui() picks the
 * installed service or the fallback, and UiMessageBox adds the caption and forwards to it.
 * CompleteSavePath asks its overwrite question by that route. DescribeMessageBox and
 * ConvertFileFilter are pure translations of Windows flags and filter strings; the fallback takes
 * its answers from the former.
 */
#include "platform/UiService.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>

namespace {

// Answers when no toolkit is installed (a tool run without a display): tells
// the text on stderr and gives the answer of closing the box.
class CHeadlessUi : public IUiService {
 public:
  int MessageBox(const std::string& text, const std::string& caption, UINT flags,
                 void*) override {
    // The string returned by GetAppTitle() lives until the whole fprintf call ends, so its c_str()
    // stays valid here.
    std::fprintf(stderr, "%s: %s\n", caption.empty() ? GetAppTitle().c_str() : caption.c_str(),
                 text.c_str());
    // A Yes/No question is thus answered IDNO, so CompleteSavePath keeps an existing file when
    // nobody can be asked.
    return DescribeMessageBox(flags).closeResult;
  }
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}
  int OpenWaitWindow(const std::string&, const std::string&, const std::string&) override {
    return 0;
  }
  void UpdateWaitWindow(int, const std::string&, const std::string&) override {}
  void CloseWaitWindow(int) override {}
  bool PickOpenFiles(const OpenFilesRequest&, std::vector<std::string>&) override { return false; }
  bool PickFolder(const std::string&, const std::string&, void*, std::string&) override {
    return false;
  }
  void CloseMainWindow() override {}
};

// Not recursive: no function here calls another one that locks it while holding it.
std::mutex g_mutex;
IUiService* g_service = nullptr;
std::string g_title;

}  // namespace

IUiService& Ui() {
  static CHeadlessUi headless;
  // The lock covers only the choice of pointer. The caller uses the reference after it is
  // released, so an installed service must outlive any call still running on it.
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_service ? *g_service : headless;
}

void SetUiService(IUiService* service) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_service = service;
}

void SetAppTitle(const std::string& title) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_title = title;
}

std::string GetAppTitle() {
  std::lock_guard<std::mutex> lock(g_mutex);
  // The copy is made while the lock is held, so a later SetAppTitle cannot change what the caller
  // received.
  return g_title;
}

int UiMessageBox(const std::string& text, UINT flags, const std::string& caption, void* owner) {
  return Ui().MessageBox(text, caption.empty() ? GetAppTitle() : caption, flags, owner);
}

// Changes path in place, and the added extension stays even when the answer is false.
bool CompleteSavePath(const SaveFileRequest& request, std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Only the part after the last slash is searched, so a dot in a folder name does not count. Any
  // dot in the name does: "report.old" stays, while "report" with "csv" becomes "report.csv".
  if (!request.defaultExtension.empty() && name.find('.') == std::string::npos)
    path += request.defaultExtension[0] == '.' ? request.defaultExtension
                                               : "." + request.defaultExtension;
  if (!request.overwritePrompt) return true;
  std::error_code error;
  // This overload reports errors through error instead of throwing; a path whose status cannot be
  // determined is accepted without a question.
  if (!std::filesystem::exists(path, error)) return true;
  // slash is still right, because the extension was appended behind it.
  const std::string final = slash == std::string::npos ? path : path.substr(slash + 1);
  return UiMessageBox(final + " already exists.\nDo you want to replace it?",
                      MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, request.title, request.owner) == IDYES;
}

MessageBoxLayout DescribeMessageBox(UINT flags) {
  MessageBoxLayout l;
  // The flags pack button set, default button and icon into separate bit groups, so each is masked
  // out before comparing. Closing answers Cancel where that button exists, otherwise No, Abort or
  // OK.
  switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: l.buttons = {IDOK, IDCANCEL}; l.closeResult = IDCANCEL; break;
    case MB_ABORTRETRYIGNORE: l.buttons = {IDABORT, IDRETRY, IDIGNORE}; l.closeResult = IDABORT; break;
    case MB_YESNOCANCEL: l.buttons = {IDYES, IDNO, IDCANCEL}; l.closeResult = IDCANCEL; break;
    case MB_YESNO: l.buttons = {IDYES, IDNO}; l.closeResult = IDNO; break;
    case MB_RETRYCANCEL: l.buttons = {IDRETRY, IDCANCEL}; l.closeResult = IDCANCEL; break;
    default: l.buttons = {IDOK}; l.closeResult = IDOK; break;
  }
  std::size_t def = 0;
  switch (flags & MB_DEFMASK) {
    case MB_DEFBUTTON2: def = 1; break;
    case MB_DEFBUTTON3: def = 2; break;
    default: def = 0; break;
  }
  // A default beyond the last button falls back to the first: MB_DEFBUTTON3 with MB_YESNO gives
  // index 2 of 2 buttons, hence IDYES.
  if (def >= l.buttons.size()) def = 0;
  l.defaultButton = l.buttons[def];
  switch (flags & MB_ICONMASK) {
    case MB_ICONHAND: l.icon = MbIcon::Error; break;
    case MB_ICONQUESTION: l.icon = MbIcon::Question; break;
    case MB_ICONEXCLAMATION: l.icon = MbIcon::Warning; break;
    case MB_ICONASTERISK: l.icon = MbIcon::Information; break;
    default: l.icon = MbIcon::None; break;
  }
  return l;
}

namespace {

// Keeps empty fields, which ConvertFileFilter needs to see the end of its list: "a||" gives "a",
// "" and "".
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == sep) { out.push_back(cur); cur.clear(); }
    else cur += c;
  }
  out.push_back(cur);
  return out;
}

// Touches only a-z, so the bytes of multi-byte UTF-8 characters pass unchanged.
std::string ToUpperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

std::string ConvertFileFilter(const std::string& windowsFilter) {
  // "Name|patterns|Name|patterns||": the list ends at the first empty name.
  std::vector<std::string> parts = Split(windowsFilter, '|');
  std::string out;
  // Takes name and patterns in pairs; a last name without a pattern field is dropped.
  // "Logs|*.log|All|*.*||" becomes "Logs|*.log;*.LOG|All|*".
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    const std::string& name = parts[i];
    if (name.empty()) break;
    std::vector<std::string> patterns;
    for (const std::string& p : Split(parts[i + 1], ';')) {
      if (p.empty()) continue;
      if (p == "*.*" || p == "*") {
        patterns.push_back("*");
        continue;
      }
      patterns.push_back(p);
      patterns.push_back(ToUpperAscii(p));
    }
    // A filter converted once already stays as it is.
    std::vector<std::string> unique;
    // Keeps the first of equal patterns, in order. "*.x;*.X" expands to *.x, *.X, *.X, *.X and
    // shrinks back to the same two; a pattern without lower-case letters also appears once.
    for (const std::string& p : patterns)
      if (std::find(unique.begin(), unique.end(), p) == unique.end()) unique.push_back(p);
    patterns = unique;
    std::string joined;
    for (const std::string& p : patterns) joined += (joined.empty() ? "" : ";") + p;
    out += (out.empty() ? "" : "|") + name + "|" + joined;
  }
  return out;
}

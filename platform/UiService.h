// The few things the data code asks of the user interface: message boxes,
// the wait cursor, a wait window, the file and folder pickers, and closing
// the main window. The program installs the toolkit's implementation
// (platform/gui); tests install a responder that answers from a queue.
// No toolkit header is needed here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

struct OpenFilesRequest {
  std::string title;
  std::string filter;            // the toolkit's form (see ConvertFileFilter): "Name (*.x)|*.x;*.X|All|*"
  std::string defaultExtension;  // ".hrm"
  // "" : the picker's own default, the folder the last picker of the run
  // was confirmed in (the documents folder before any).
  std::string initialFolder;
  bool multiple = true;
  bool mustExist = true;
  void* owner = nullptr;
};

struct SaveFileRequest {
  std::string title;
  std::string filter;            // the toolkit's form (see ConvertFileFilter)
  std::string defaultExtension;  // "qxe" or ".csv": added to a name typed without an extension
  std::string initialFolder;     // "" : as for OpenFilesRequest
  std::string fileName;          // the name proposed, without folder
  std::string acceptLabel;       // the accept button's text where the toolkit lets it be set
  bool overwritePrompt = true;   // ask before replacing an existing file
  // An optional check box shown in the dialog: its label, and its value,
  // read on entry and written back when the user confirms.
  std::string checkBoxLabel;
  BOOL* checkBox = nullptr;
  void* owner = nullptr;
};

class IUiService {
 public:
  virtual ~IUiService() = default;

  // text, caption ("" = the application title), MB_* flags, owner window
  // (nullptr = none). Returns IDOK ... IDNO.
  virtual int MessageBox(const std::string& text, const std::string& caption, UINT flags,
                         void* owner) = 0;

  // Wait cursor; calls nest.
  virtual void BeginWaitCursor() = 0;
  virtual void EndWaitCursor() = 0;

  // A modeless window over the main window with a caption and up to two
  // lines of text, shown until closed. Returns an id for Update/Close.
  virtual int OpenWaitWindow(const std::string& caption, const std::string& line1,
                             const std::string& line2) = 0;
  virtual void UpdateWaitWindow(int id, const std::string& line1, const std::string& line2) = 0;
  virtual void CloseWaitWindow(int id) = 0;

  // Pickers: true and the chosen paths, or false on Cancel.
  virtual bool PickOpenFiles(const OpenFilesRequest& request, std::vector<std::string>& paths) = 0;
  virtual bool PickFolder(const std::string& title, const std::string& initialFolder, void* owner,
                          std::string& path) = 0;

  // Save picker: true and the chosen path, or false on Cancel. The path is
  // completed by CompleteSavePath (extension, overwrite question). The
  // fallback cancels.
  virtual bool PickSaveFile(const SaveFileRequest& request, std::string& path) {
    (void)request;
    (void)path;
    return false;
  }

  // Asks the main window to close (as if the user closed it).
  virtual void CloseMainWindow() = 0;

  // Closes the start-up splash window at once; nothing when none is shown.
  virtual void CloseSplash() {}
};

// The service in use. Without an installed one a headless fallback answers:
// message boxes return their close result and write the text to stderr,
// pickers cancel.
IUiService& Ui();
// Installs a service (not owned); nullptr restores the fallback.
void SetUiService(IUiService* service);

// A name the user typed in a save picker, made final: the default extension
// added when the name has none, then, when asked for, the overwrite question
// (Yes/No, warning icon) for that final name if the file exists. False when
// the user would not replace it.
bool CompleteSavePath(const SaveFileRequest& request, std::string& path);

// The caption a message box gets when none is given.
void SetAppTitle(const std::string& title);
std::string GetAppTitle();

// Message box through the service with the application title as caption.
int UiMessageBox(const std::string& text, UINT flags = MB_OK, const std::string& caption = "",
                 void* owner = nullptr);

// A wait cursor for the lifetime of the guard.
class CWaitCursorGuard {
 public:
  CWaitCursorGuard() { Ui().BeginWaitCursor(); }
  ~CWaitCursorGuard() { Ui().EndWaitCursor(); }
  CWaitCursorGuard(const CWaitCursorGuard&) = delete;
  CWaitCursorGuard& operator=(const CWaitCursorGuard&) = delete;
};

// What a message box of the given flags shows, and what closing it without
// a button answers. The toolkit implementation and its tests use this table.
enum class MbIcon { None, Error, Question, Warning, Information };
struct MessageBoxLayout {
  std::vector<int> buttons;  // ID* results, in the order shown
  int defaultButton = IDOK;  // ID* result of the default button
  MbIcon icon = MbIcon::None;
  int closeResult = IDCANCEL;  // closing the box without a button
};
MessageBoxLayout DescribeMessageBox(UINT flags);

// A Windows filter "A (*.x)|*.x|All Files (*.*)|*.*||" as the toolkit's:
// each pattern gains its upper-case spelling and "*.*" becomes "*".
std::string ConvertFileFilter(const std::string& windowsFilter);

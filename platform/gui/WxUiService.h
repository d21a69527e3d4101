// The toolkit's implementation of the UI service. Call it on the UI thread;
// the owners it is given (void*) are wxWindow pointers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/UiService.h"

class wxWindow;
class wxTopLevelWindow;

// How wait windows are made when the program has windows of its own for
// them (the shell installs its painted ones, as platform/ stands below the
// controls). open makes the window over parent (may be null) for a caption
// and two lines and shows it when it wants to be seen; null lets the service
// make its plain one. update changes the lines of a window open made and
// lets it paint; it is also how long work that processes no events keeps
// the window alive (the same lines again).
struct SWaitWindowMaker {
  std::function<wxTopLevelWindow*(wxWindow* parent, const std::string& caption,
                                  const std::string& line1, const std::string& line2)>
      open;
  std::function<void(wxTopLevelWindow* window, const std::string& line1,
                     const std::string& line2)>
      update;
};

class CWxUiService : public IUiService {
 public:
  CWxUiService();
  // Closes the wait windows still open and ends the wait cursors still
  // begun (while the toolkit still runs).
  ~CWxUiService() override;
  CWxUiService(const CWxUiService&) = delete;
  CWxUiService& operator=(const CWxUiService&) = delete;

  // The main window (null until it exists): wait windows open over it and
  // CloseMainWindow closes it. Tracked weakly: a destroyed window reads null.
  void SetMainWindow(wxWindow* window);
  wxWindow* MainWindow() const;

  // Wait windows made by maker from now on (an empty maker: the plain ones).
  void SetWaitWindowMaker(SWaitWindowMaker maker);

  // The open wait window of an id; null once closed or for an unknown id.
  wxTopLevelWindow* WaitWindow(int id) const;

  // The parent of a box or picker that names none: the active top-level
  // window of the program (wait windows aside), else the main window when
  // shown, else null. The toolkit centres the box over it.
  wxWindow* DefaultParent() const;
  // The parent of a box or picker given `owner` (a wxWindow*, may be null):
  // ChooseModalParent with this service's main and wait windows.
  wxWindow* ParentFor(void* owner) const;

  int MessageBox(const std::string& text, const std::string& caption, UINT flags,
                 void* owner) override;
  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  int OpenWaitWindow(const std::string& caption, const std::string& line1,
                     const std::string& line2) override;
  void UpdateWaitWindow(int id, const std::string& line1, const std::string& line2) override;
  void CloseWaitWindow(int id) override;
  bool PickOpenFiles(const OpenFilesRequest& request, std::vector<std::string>& paths) override;
  bool PickSaveFile(const SaveFileRequest& request, std::string& path) override;
  bool PickFolder(const std::string& title, const std::string& initialFolder, void* owner,
                  std::string& path) override;
  void CloseMainWindow() override;
  // Runs the handler the program installed (the main window's own close of
  // its start-up picture); nothing without one.
  void CloseSplash() override;
  void SetCloseSplashHandler(std::function<void()> handler);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The window a message box, picker or modal dialog opens over: the
// program's active top-level window (wait windows, those `skip` names, and
// pop-ups aside), whoever asked; when none is active, `owner`'s top-level
// window, else `mainWindow` (null: the application's top window), when
// shown; else null. A modal window over any other than the active one
// would open behind it, and the program would look frozen.
wxWindow* ChooseModalParent(wxWindow* owner, wxWindow* mainWindow = nullptr,
                            const std::function<bool(const wxWindow*)>& skip = {});

// Installs the program's one toolkit UI service; the main window (may be
// null until it exists) owns wait windows and receives the close request.
void InstallWxUiService();
void SetUiMainWindow(wxWindow* window);
// What the program's service runs for CloseSplash (empty: nothing).
void SetUiCloseSplashHandler(std::function<void()> handler);
// The program's service makes its wait windows through maker (empty: the
// plain ones).
void SetUiWaitWindowMaker(SWaitWindowMaker maker);

// The UI responder of the tests: answers message boxes and pickers from
// queues and records every call. A box or picker shown with nothing queued
// fails the test at once (and answers Cancel) instead of blocking.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/UiService.h"

class CTestUi : public IUiService {
 public:
  struct Box {
    std::string text, caption;
    UINT flags = 0;
    void* owner = nullptr;
  };
  struct Picker {
    std::string kind;  // "files", "folder" or "save"
    std::string title, filter, defaultExtension, initialFolder;
    bool multiple = false, mustExist = false;
    std::string fileName, checkBoxLabel;  // save pickers
    BOOL checkBoxShown = FALSE;           // the box's value when the picker opened
  };
  struct WaitWindow {
    int id = 0;
    std::string caption, line1, line2;
    bool open = false;
  };

  // Answers, used in order.
  void QueueAnswer(int id) { answers_.push_back(id); }
  void QueueFiles(std::vector<std::string> paths) { files_.push_back({true, std::move(paths)}); }
  void QueueFolder(std::string path) { files_.push_back({true, {std::move(path)}}); }
  void QueuePickerCancel() { files_.push_back({false, {}}); }
  // A save picker's answer: the name as typed (completed as the program's
  // picker completes it), and the value its check box is left at (-1: as it
  // was shown).
  void QueueSaveFile(std::string path, int checkBox = -1) {
    files_.push_back({true, {std::move(path)}, checkBox});
  }

  // What was shown.
  std::vector<Box> boxes;
  // Called with each box as it is shown, before it is answered: what stands
  // behind it then.
  std::function<void(const Box&)> onBox;
  std::vector<Picker> pickers;
  std::vector<WaitWindow> waitWindows;
  int waitCursorDepth = 0;
  int waitCursorCalls = 0;
  int closeMainWindowCalls = 0;
  int closeSplashCalls = 0;

  int MessageBox(const std::string& text, const std::string& caption, UINT flags,
                 void* owner) override;
  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  int OpenWaitWindow(const std::string& caption, const std::string& line1,
                     const std::string& line2) override;
  void UpdateWaitWindow(int id, const std::string& line1, const std::string& line2) override;
  void CloseWaitWindow(int id) override;
  bool PickOpenFiles(const OpenFilesRequest& request, std::vector<std::string>& paths) override;
  bool PickFolder(const std::string& title, const std::string& initialFolder, void* owner,
                  std::string& path) override;
  bool PickSaveFile(const SaveFileRequest& request, std::string& path) override;
  void CloseMainWindow() override { ++closeMainWindowCalls; }
  void CloseSplash() override { ++closeSplashCalls; }

 private:
  struct PickAnswer {
    bool ok;
    std::vector<std::string> paths;
    int checkBox = -1;
  };
  std::deque<int> answers_;
  std::deque<PickAnswer> files_;
};

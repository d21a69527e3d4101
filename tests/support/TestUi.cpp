#include "tests/support/TestUi.h"

#include <gtest/gtest.h>

int CTestUi::MessageBox(const std::string& text, const std::string& caption, UINT flags,
                        void* owner) {
  boxes.push_back({text, caption.empty() ? GetAppTitle() : caption, flags, owner});
  if (onBox) onBox(boxes.back());
  if (answers_.empty()) {
    ADD_FAILURE() << "message box shown with no answer queued: \"" << text << "\"";
    return DescribeMessageBox(flags).closeResult;
  }
  int id = answers_.front();
  answers_.pop_front();
  return id;
}

void CTestUi::BeginWaitCursor() {
  ++waitCursorDepth;
  ++waitCursorCalls;
}

void CTestUi::EndWaitCursor() {
  if (waitCursorDepth > 0) --waitCursorDepth;
}

int CTestUi::OpenWaitWindow(const std::string& caption, const std::string& line1,
                            const std::string& line2) {
  int id = static_cast<int>(waitWindows.size()) + 1;
  waitWindows.push_back({id, caption, line1, line2, true});
  return id;
}

void CTestUi::UpdateWaitWindow(int id, const std::string& line1, const std::string& line2) {
  if (id >= 1 && id <= static_cast<int>(waitWindows.size())) {
    waitWindows[id - 1].line1 = line1;
    waitWindows[id - 1].line2 = line2;
  }
}

void CTestUi::CloseWaitWindow(int id) {
  if (id >= 1 && id <= static_cast<int>(waitWindows.size())) waitWindows[id - 1].open = false;
}

bool CTestUi::PickOpenFiles(const OpenFilesRequest& r, std::vector<std::string>& paths) {
  pickers.push_back({"files", r.title, r.filter, r.defaultExtension, r.initialFolder, r.multiple,
                     r.mustExist, {}, {}, FALSE});
  if (files_.empty()) {
    ADD_FAILURE() << "file picker shown with no answer queued: \"" << r.title << "\"";
    return false;
  }
  PickAnswer a = files_.front();
  files_.pop_front();
  if (a.ok) paths = a.paths;
  return a.ok;
}

bool CTestUi::PickSaveFile(const SaveFileRequest& r, std::string& path) {
  Picker picker{"save", r.title, r.filter, r.defaultExtension, r.initialFolder, false, false, {}, {}, FALSE};
  picker.fileName = r.fileName;
  picker.checkBoxLabel = r.checkBoxLabel;
  picker.checkBoxShown = r.checkBox != nullptr ? *r.checkBox : FALSE;
  pickers.push_back(picker);
  if (files_.empty()) {
    ADD_FAILURE() << "save picker shown with no answer queued: \"" << r.title << "\"";
    return false;
  }
  PickAnswer a = files_.front();
  files_.pop_front();
  if (!a.ok || a.paths.empty()) return false;
  std::string chosen = a.paths.front();
  if (!CompleteSavePath(r, chosen)) return false;
  path = chosen;
  if (r.checkBox != nullptr && a.checkBox >= 0) *r.checkBox = a.checkBox;
  return true;
}

bool CTestUi::PickFolder(const std::string& title, const std::string& initialFolder, void*,
                         std::string& path) {
  pickers.push_back({"folder", title, "", "", initialFolder, false, false, {}, {}, FALSE});
  if (files_.empty()) {
    ADD_FAILURE() << "folder picker shown with no answer queued: \"" << title << "\"";
    return false;
  }
  PickAnswer a = files_.front();
  files_.pop_front();
  if (a.ok && !a.paths.empty()) path = a.paths.front();
  return a.ok;
}

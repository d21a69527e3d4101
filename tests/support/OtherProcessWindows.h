// Another process's windows on the test's display, reached through a
// connection of their own: a test answers a message box that a program it
// started shows, as a user would.
#pragma once

#include <sys/types.h>

class COtherProcessWindows {
 public:
  COtherProcessWindows();
  ~COtherProcessWindows();
  COtherProcessWindows(const COtherProcessWindows&) = delete;
  COtherProcessWindows& operator=(const COtherProcessWindows&) = delete;

  // A shown top-level window of the process that stands over another (a
  // message box: transient for its frame, or of the dialog type), or 0.
  unsigned long MessageBoxOf(pid_t pid);
  // Return in the window, which presses its default button; false without a
  // display or its test extension.
  bool PressReturn(unsigned long window);

 private:
  unsigned long Find(unsigned long parent, pid_t pid, int depth);
  bool IsDialog(unsigned long window);
  void* m_display = nullptr;
};

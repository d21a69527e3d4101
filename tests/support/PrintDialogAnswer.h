// Answers the toolkit's print dialog from inside its own loop: while an
// object of this class lives, a timer looks for GTK's print dialog every
// 20 ms and answers it with Cancel as soon as it is shown. The dialog runs
// its loop within the print call; the timer fires in that loop, so a test
// calls the print and finds it returned with the dialog answered.
#pragma once

#include <memory>

class CCancelPrintDialog {
 public:
  CCancelPrintDialog();
  ~CCancelPrintDialog();
  CCancelPrintDialog(const CCancelPrintDialog&) = delete;
  CCancelPrintDialog& operator=(const CCancelPrintDialog&) = delete;

  // How many print dialogs were answered.
  int Answered() const;

 private:
  struct SImpl;
  std::unique_ptr<SImpl> m_impl;
};

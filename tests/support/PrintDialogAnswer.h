// Answers the toolkit's print dialog from inside its own loop: while an
// object of these classes lives, a timer looks for GTK's print dialog every
// 20 ms and answers it as soon as it is shown. The dialog runs its loop
// within the print call; the timer fires in that loop, so a test calls the
// print and finds it returned with the dialog answered.
#pragma once

#include <functional>
#include <memory>
#include <string>

class wxPrintData;

class CPrintDialogAnswer {
 public:
  enum class EAnswer {
    Cancel,
    // The dialog's Preview button.
    Preview,
    // Print, once GTK's file printer ("Print to File") is the selected
    // printer: the job goes to the file the dialog shows.
    PrintToFile,
  };
  explicit CPrintDialogAnswer(EAnswer answer);
  ~CPrintDialogAnswer();
  CPrintDialogAnswer(const CPrintDialogAnswer&) = delete;
  CPrintDialogAnswer& operator=(const CPrintDialogAnswer&) = delete;

  // How many print dialogs were answered.
  int Answered() const;
  // PrintToFile: the path of the file the last answered dialog printed to.
  std::string OutputFile() const;

 private:
  struct SImpl;
  std::unique_ptr<SImpl> m_impl;
};

// The file GTK's file printer proposes with these settings: the path of
// their output URI, "" where they have none.
std::string ProposedOutputPath(wxPrintData& data);

class CCancelPrintDialog : public CPrintDialogAnswer {
 public:
  CCancelPrintDialog() : CPrintDialogAnswer(EAnswer::Cancel) {}
};

// Runs print() (a view's print with its dialog) through GTK's print
// operation, the dialog answered with its file printer on A4, and waits for
// the PDF it writes: its path, "" when the print failed or wrote none. The
// shared print settings are put back after.
std::string PrintThroughDialogToPdf(const std::function<bool()>& print);

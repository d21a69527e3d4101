// Answers every modal dialog as ShowModal starts, before any modal loop:
// the callback inspects the dialog and returns its result. A dialog the
// callback would let through fails the test and is cancelled instead.
#pragma once

#include <gtest/gtest.h>
#include <wx/defs.h>
#include <wx/modalhook.h>

#include <functional>
#include <utility>

class CAnswerDialogs : public wxModalDialogHook {
 public:
  explicit CAnswerDialogs(std::function<int(wxDialog*)> answer) : answer_(std::move(answer)) {
    Register();
  }

  int calls = 0;

 protected:
  int Enter(wxDialog* dialog) override {
    ++calls;
    const int result = answer_(dialog);
    if (result != wxID_NONE) return result;
    ADD_FAILURE() << "a dialog would have been shown";
    return wxID_CANCEL;
  }

 private:
  std::function<int(wxDialog*)> answer_;
};

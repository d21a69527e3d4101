// The base of the tests' answers to the exercise imports (IHrmImportUi):
// every question a test does not expect (the existing-workout, back-to-back
// and same-day questions) fails the test and is cancelled. A test's stand-in
// derives from it, answers the activity chooser and the editor, and
// overrides a question it does expect.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/records/Workout.h"
#include "devices/gui/HrmImport.h"
#include "platform/Time.h"
#include "platform/WinTypes.h"

class CZynDoc;

class CImportUiStandIn : public IHrmImportUi {
 public:
  int AskExistingWorkout(CZynDoc&, const CWorkout&, const std::string&, int&) override {
    ADD_FAILURE() << "unexpected existing-workout question";
    return IDCANCEL;
  }
  int AskBackToBack(CZynDoc&, const CWorkout&, int&, bool) override {
    ADD_FAILURE() << "unexpected back-to-back question";
    return IDCANCEL;
  }
  int AskRunExistingWorkout(CZynDoc&, const CTime&, int&, CWorkout&) override {
    ADD_FAILURE() << "unexpected same-day question";
    return IDCANCEL;
  }
};

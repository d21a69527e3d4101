// Answers that tests give the stand-in dialogs of the record commands. A set
// function answers in place of the stand-in (which cancels); tests clear
// them again (ClearPlaceholderDialogScripts). The real dialogs remove their
// stand-in and its entry here together.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/WinTypes.h"

class CTime;
class CWorkout;
class CHealth;

struct SPlaceholderDialogScripts {
  std::function<int(std::int16_t* activityId)> chooseActivity;
  std::function<int(const CTime& time, std::int16_t activity, std::int16_t* storedActivity)>
      newWorkout;
  std::function<int(const CWorkout& workout)> editWorkout;
  std::function<int(const CWorkout* workout, BOOL* deleteFiles)> deleteWorkout;
  std::function<int(const CTime& time)> newHealth;
  std::function<int(const CHealth& health)> editHealth;
};

SPlaceholderDialogScripts& PlaceholderDialogScripts();
void ClearPlaceholderDialogScripts();

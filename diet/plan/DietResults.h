// How a diet is going, in four texts: the weight change and the position
// against the planned weight, the energy balance against the daily goal,
// how often and how long the user exercises, and what to do. The texts are
// computed from their inputs alone; reading the weights and workouts from
// the diary is a step of its own. The "Result" dialog shows them
// (diet/plan/ResultsDlg.h).
#pragma once

#include <cstdint>
#include <string>

#include "core/profile/ProfileSettings.h"
#include "platform/Time.h"

class CZynDoc;

struct SDietResultsInput {
  SDIETGOALS goals;
  CTime now;
  int prefUnits = 1;        // 1 metric, else American (pounds)
  bool oneDecimal = false;  // Use1DecWithBodyWeight
  int energyUnit = 0;       // 1 kJ, else cal
  float currentKg = 0.0f;   // the weight over the diet's period
  float plannedKg = 0.0f;   // the goal's weight today
  int workouts = 0;         // from the start day through now (or the end date)
  std::int64_t workoutSeconds = 0;
};

struct SDietResults {
  std::string weight, eating, exercising, whatToDo;
  int eatingRating = 0;    // 0 nothing known, 1 needs change, 2 good, 3 very good
  int exerciseRating = 0;  // the same scale
};

SDietResults ComputeResults(const SDietResultsInput& input);

// The inputs for now from the diet goals, the current profile and the
// diary's health records and workouts.
SDietResultsInput ReadDietResultsInput(CZynDoc& document, const CTime& now);

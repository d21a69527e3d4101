/*
 * Fills the workout slots of a feature table with this folder's functions, so that whoever holds
 * the table can run them through it.
 */
#include "workouts/WorkoutFeatures.h"

// Only the slots named here are written; the others keep what they held.
void RegisterWorkoutFeatures(CFeatureTable& table) {
  table.runNewActivityDlg = &RunNewActivityDlg;
  table.runChooseActivityDlg = &RunChooseActivityDlg;
  table.runActivityOrganizerDlg = &RunActivityOrganizerDlg;
  // The three forms of the workout editor, picked by the slots' types.
  table.runNewWorkoutDlg = &RunDailyWorkoutDlg;
  table.runWorkoutDlg = &RunDailyWorkoutDlg;
  table.runWorkoutWithSetsDlg = &RunDailyWorkoutDlg;
  table.runDeleteWorkoutDlg = &RunDeleteWorkoutDlg;
  table.runTrainingZonesDlg = &RunTrainingZonesDlg;
  table.runGoalsDlg = &RunGoalsDlg;
  table.runTrackableGearsDlg = &RunTrackableGearsDlg;
  table.runPersonalBestDlg = &RunPersonalBestDlg;
  table.createActivityListCtrl = &CreateActivityListCtrl;
}

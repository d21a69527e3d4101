// The workouts folder's dialogs and the Add dialog's activity list, which the
// shell reaches through its feature table (shell/frame/FeatureTable.h, where each
// is described) and the later feature folders call directly, and the
// function that fills the table's workout slots.
#pragma once

#include "shell/frame/FeatureTable.h"

int RunNewActivityDlg(wxWindow* parent, SActivityEditFields& fields);
int RunChooseActivityDlg(wxWindow* parent, CZynDoc* document, std::int16_t* activityId);
int RunActivityOrganizerDlg(wxWindow* parent, CZynDoc* document);
int RunDailyWorkoutDlg(wxWindow* parent, const CTime& time, std::int16_t activity,
                       std::int16_t* storedActivity);
int RunDailyWorkoutDlg(wxWindow* parent, const CWorkout& workout, BOOL isNew);
int RunDailyWorkoutDlg(wxWindow* parent, const CWorkout& workout, std::vector<CWorkoutSet>* sets,
                       BOOL isNew);
// Asks whether an imported heart-rate file continues `workout`; *answer is 0
// (merge) or 1 (a different workout), set by the caller before and read
// after IDOK. Without canMerge the merge is not offered: the question
// says why and starts on a different workout.
int RunBackToBackWorkoutDlg(wxWindow* parent, CZynDoc* document, const CWorkout& workout,
                            int* answer, bool canMerge = true);
int RunDeleteWorkoutDlg(wxWindow* parent, CZynDoc* document, const CWorkout* workout,
                        BOOL* deleteFiles);
int RunTrainingZonesDlg(wxWindow* parent, CZynDoc* document);
int RunGoalsDlg(wxWindow* parent, CZynDoc* document);
int RunTrackableGearsDlg(wxWindow* parent, CZynDoc* document);
int RunPersonalBestDlg(wxWindow* parent);
IActivityList* CreateActivityListCtrl(wxWindow* parent, int id, CZynDoc* document,
                                      BOOL recentFirst, BOOL showAll);

// Fills the workout slots.
void RegisterWorkoutFeatures(CFeatureTable& table);

// The meal, diet-plan and food dialogs that the shell reaches through its
// feature table (shell/frame/FeatureTable.h, where each is described), and the
// function that fills the table's diet slots.
#pragma once

#include "shell/frame/FeatureTable.h"

int RunDailyMealDlg(wxWindow* parent, const CTime& time);  // a new meal
int RunDailyMealDlg(wxWindow* parent, const CMeal& meal);
int RunDietDlg(wxWindow* parent);
int RunResultsDlg(wxWindow* parent);
int RunFoodOrganizerDlg(wxWindow* parent);

// Fills the diet slots.
void RegisterDietFeatures(CFeatureTable& table);

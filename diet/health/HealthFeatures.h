// The health record editor, the wizards and the BMI chart that the shell
// reaches through its feature table (shell/frame/FeatureTable.h, where each is
// described), and the function that fills the table's health slots.
#pragma once

#include "shell/frame/FeatureTable.h"

int RunDailyHealthDlg(wxWindow* parent, const CTime& time);  // a new health record
int RunDailyHealthDlg(wxWindow* parent, const CHealth& health);
int RunDietWizard(wxWindow* parent);
int RunWelcomeWizard(wxWindow* parent, bool firstRun, bool* handheldSync);
IBMIChart* CreateBMIChart(wxWindow* parent, int id, bool metric);

// Fills the health slots.
void RegisterHealthFeatures(CFeatureTable& table);

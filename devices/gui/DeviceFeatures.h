// The device wizards, the file exchange, the exercise file importers and the
// workout editor's route commands that the shell and the workouts and diet
// dialogs reach through the feature table (shell/frame/FeatureTable.h, where each
// is described), and the function that fills the table's device slots.
#pragma once

#include "shell/frame/FeatureTable.h"

int RunHrmPropertySheet(wxWindow* parent, int modeMask, const std::vector<HrmPage>& pages,
                        CZynDoc* document);
void CloseMonitorConnection();
bool WaitForSonicLinkData(int family, wxWindow* window);
int RunGarminPropertySheet(wxWindow* parent);
int RunExportDlg(wxWindow* parent, CZynDoc* document);
int RunImportWizard(wxWindow* parent, CZynDoc* document, std::int16_t* activityId,
                    int* reviewOption);
int RunHrb2HrmDialog(wxWindow* parent, std::string& outputFolder, BOOL* stopOnError,
                     std::vector<std::string>* paths);
int ExportFoodCategory(CZynDoc& document, const CTypedName& category, wxWindow* parent,
                       const std::vector<CTypedName>& foods);
int ImportFoodCategory(CZynDoc& document, CTypedName& category, wxWindow* parent);
int ExportActivityRoutine(CZynDoc& document, const CWorkout& routine, wxWindow* parent,
                          const std::vector<CWorkoutSet>& sets);
int ImportActivityRoutine(CZynDoc& document, CTypedName& activity, wxWindow* parent);
BOOL ImportHrmFileAsWorkout(SImportOptions& options, CZynDoc* document, CHrmFile& file);
BOOL SaveGarminRunAsWorkout(CGarminData& data, int run, SImportOptions& options,
                            CZynDoc* document);
void ShowWorkoutGpsMap(wxWindow* parent, CZynDoc& document, const CWorkout& workout);
void RunGarminViewDlg(wxWindow* parent, const SGpbxRoute& route);
BOOL WriteRouteMapHtml(const SGpbxRoute& route, const std::string& path);
BOOL WriteRouteGpxFile(const SGpbxRoute& route, const std::string& path);
int ExportWorkoutRoutine(CZynDoc& document, const CWorkout& workout, wxWindow* parent,
                         const std::vector<CWorkoutSet>& sets);

// Fills the device slots.
void RegisterDeviceFeatures(CFeatureTable& table);

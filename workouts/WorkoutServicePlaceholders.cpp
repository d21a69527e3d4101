// Stand-ins for the route map page, the route dialog and the .gpb map view
// until their code is built: nothing is shown and nothing written.
#include "workouts/WorkoutServices.h"

void ShowWorkoutGpsMap(wxWindow*, CZynDoc&, const CWorkout&) {}

void RunGarminViewDlg(wxWindow*, const SGpbxRoute&) {}

BOOL WriteRouteMapHtml(const SGpbxRoute&, const std::string&) { return FALSE; }

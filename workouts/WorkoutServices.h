// What the workout editor asks of the parts of the program that print,
// draw route maps and write exchange files, which workouts/ may not include:
// declared here, defined beside the code that does the work (devices/gui:
// the route map page and dialog, the GPX file and the routine export).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/WinTypes.h"
#include "workouts/items/GpbxRoute.h"

class CWorkout;
class CWorkoutSet;
class CZynDoc;
class wxWindow;

// Printing a workout: the printer the program registers at start-up prints
// the record as edited and, when given, its sets in row order. While none is
// registered the editor's "&Print" stays disabled. An empty printer clears.
using WorkoutPrinter = std::function<void(wxWindow* parent, CZynDoc& document, const CWorkout& workout,
                                          const std::vector<CWorkoutSet>* sets)>;
void RegisterWorkoutPrinter(WorkoutPrinter printer);
const WorkoutPrinter& GetWorkoutPrinter();

// The map page of the workout's .gpb track, opened in the browser.
void ShowWorkoutGpsMap(wxWindow* parent, CZynDoc& document, const CWorkout& workout);
// The route dialog over a checked .gpbx file: its run, laps and points.
void RunGarminViewDlg(wxWindow* parent, const SGpbxRoute& route);
// The route written as a map page or as a GPX file; TRUE when written.
BOOL WriteRouteMapHtml(const SGpbxRoute& route, const std::string& path);
BOOL WriteRouteGpxFile(const SGpbxRoute& route, const std::string& path);
// The workout with its sets written as a routine to a file the user picks:
// above 0 written, 0 cancelled, below 0 failed.
int ExportWorkoutRoutine(CZynDoc& document, const CWorkout& workout, wxWindow* parent,
                         const std::vector<CWorkoutSet>& sets);

// Starting the viewer programs on a workout's attached files, and mailing
// its heart-rate file. Only core services are used (paths, the launcher,
// mail, message boxes), so the workout editor and the reports call these
// without reaching into devices/.
#pragma once

#include <functional>
#include <string>

class CWorkout;

// Starts the workout-file viewer "ZOLMviewer" with path as its one argument
// (no shell, so blanks and quotes stay in the path). The program is looked
// up in the installation folder first, then along PATH; the call does not
// wait for it. When it cannot be started an error box says so.
void RunHrmViewer(const std::string& path);
// The same for a file made for the viewer alone: onEnd runs (on a thread of
// its own) once the viewer has ended. False (after the error box) when the
// viewer could not be started; onEnd then never runs.
bool RunHrmViewerThen(const std::string& path, std::function<void()> onEnd);
// The workout's heart-rate file (.hrm, else the raw .hrb) in the viewer;
// "<path>\n\nThe workout file could not be found." when it is missing.
void ViewWorkoutHrmFile(const CWorkout& workout);
// The same for the GPS viewer "ZOLMgps", a program outside this system.
void RunGpsViewer(const std::string& path);
// The workout's .gpb track in the GPS viewer; "The GPS file could not be
// found." when there is none.
void ViewWorkoutGpsFile(const CWorkout& workout);
// Opens the mail program with the workout's heart-rate file attached, no
// recipient and the subject "HRM exercise file". A missing file: "<path>\n\n
// The workout file does not exist.", or "The workout file could not be
// found." when the workout names none.
void MailWorkoutHrmFile(const CWorkout& workout);

// Exercise files the monitor pages make in the temporary folder ("ZYN*.hrm")
// for the viewer or the import. While one exists its path is listed in a
// note in the diary's data folder, so that what a killed diary left is
// removed at its next start; the note names only files this program made,
// and nothing else in the temporary folder is ever touched.
#pragma once

#include <functional>
#include <string>

// Makes a new exercise file "ZYN??????.hrm" in the temporary folder
// ($TMPDIR, else /tmp), mode 0600, its name listed in the note before the
// file is made, so a kill at any moment leaves nothing the next start does
// not know; the path, or "" (nothing listed, errno set) when it could not be
// made.
std::string MakeListedTemporaryExercise();
// Lists a file about to be made ("ZYN??????.hrm").
void ListTemporaryExercise(const std::string& path);
// The file is no longer needed: it goes, and its line with it.
void RemoveTemporaryExercise(const std::string& path);
// At the start: every listed file still there goes (a regular file of that
// name only, never through a link), and the note with them, as do the
// note's own temporaries ("TemporaryExercises.XXXXXX" that read as a note)
// and the files they list.
void RemoveTemporaryExercisesLeftBehind();
// The note's path: "TemporaryExercises" in the diary's data folder.
std::string GetTemporaryExercisesNotePath();

// A test sees the moments of MakeListedTemporaryExercise ("listed", "made").
void SetTemporaryExerciseStepHookForTest(std::function<void(const char* step)> hook);

// Exercise files the monitor pages make in the temporary folder ("ZYN*.hrm")
// for the viewer or the import. While one exists its path is listed in a
// note in the diary's data folder, so that what a killed diary left is
// removed at its next start; the note names only files this program made,
// and nothing else in the temporary folder is ever touched.
#pragma once

#include <string>

// Lists a file just made (a name MakeTemporaryExerciseFile gives).
void ListTemporaryExercise(const std::string& path);
// The file is no longer needed: it goes, and its line with it.
void RemoveTemporaryExercise(const std::string& path);
// At the start: every listed file still there goes (a regular file of that
// name only, never through a link), and the note with them.
void RemoveTemporaryExercisesLeftBehind();
// The note's path: "TemporaryExercises" in the diary's data folder.
std::string GetTemporaryExercisesNotePath();

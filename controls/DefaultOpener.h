// Opening a file with the desktop's default program (xdg-open), watched
// until it has ended: its exit status says whether a program showed the
// file. xdg-open may take seconds to find one, so the pointer shows the
// busy cursor while it works, for at most kOpenerBusyMilliseconds (on a
// desktop without an opener of its own xdg-open runs the viewer itself
// and ends only with it). The watch goes on after the call returns.
#pragma once

#include <functional>
#include <string>

inline constexpr int kOpenerBusyMilliseconds = 10000;
// xdg-open's exit status when no program opens the file's type.
inline constexpr int kOpenerFoundNoProgram = 3;

// Starts xdg-open on `path`. False when it could not start (the errno in
// *error); otherwise true, and once xdg-open has ended with another status
// than 0, `onFailed` runs on the user-interface thread with that status
// (3: no program opens the file; -1: the status was lost).
bool OpenWithDefaultProgram(const std::string& path, std::function<void(int status)> onFailed,
                            int* error = nullptr);

// The user's message for a file that could not be opened: "<path>\n\nThe
// file could not be opened" and the reason (no program for its kind,
// xdg-open missing, or the program's failure).
std::string DescribeOpenFailure(const std::string& path, int status, int startError);

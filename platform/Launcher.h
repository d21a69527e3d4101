// Starting other programs: a path and an argument vector, never a shell
// string. Started children are reaped in the background.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Starts program with args (args[0] is not the program name: the launcher
// passes the program path as argv[0]). A path without "/" is searched in
// PATH. Returns true when the program started; otherwise false and *error
// (when given) receives the errno.
bool LaunchProgram(const std::string& program, const std::vector<std::string>& args,
                   int* error = nullptr);

// Starts program as LaunchProgram does; once it has ended, onEnd runs on a
// thread of its own. Under a test's launch hook a started program counts as
// ended at once: onEnd runs before the call returns. Not started: false,
// onEnd never runs.
bool LaunchProgramThen(const std::string& program, const std::vector<std::string>& args,
                       std::function<void()> onEnd, int* error = nullptr);

// Starts program with args as LaunchProgram does and waits until it ends.
// Returns true when it started; *exitStatus (when given) then receives its
// exit status, 128 + the signal number when a signal ended it, or -1 when
// the status was lost (another part of the process reaped it). Returns
// false when it could not start, with the errno in *error (when given).
bool RunProgramAndWait(const std::string& program, const std::vector<std::string>& args,
                       int* exitStatus, int* error = nullptr);

// Opens a file or address with the desktop's default application
// (xdg-open).
bool LaunchDefault(const std::string& pathOrUrl, int* error = nullptr);

// The same, watched: xdg-open's exit status tells whether the desktop could
// show the file, but on a desktop without its own opener xdg-open runs the
// viewer and ends only with it, so nobody waits for it. The caller asks
// PollWatchedProgram until it has ended, or gives the watch up with
// ReleaseWatchedProgram (the child is then reaped in the background).
// False when it could not start, with the errno in *error (when given).
bool LaunchDefaultWatched(const std::string& pathOrUrl, long* watch, int* error = nullptr);
// False while the watched program runs; once it has ended, true with its
// exit status as RunProgramAndWait gives it. A watch answers true once.
bool PollWatchedProgram(long watch, int* exitStatus);
void ReleaseWatchedProgram(long watch);

// Tests replace the launcher: the fake receives every launch and answers it.
using LaunchHook =
    std::function<bool(const std::string& program, const std::vector<std::string>& args, int* error)>;
void SetLaunchHookForTest(LaunchHook hook);  // an empty hook restores the real launcher (both forms)
// The same for RunProgramAndWait and a watched program (which a launch hook
// alone answers as ended at once with status 0): the fake answers whether
// the program started and its exit status.
using RunHook = std::function<bool(const std::string& program, const std::vector<std::string>& args,
                                   int* exitStatus, int* error)>;
void SetRunHookForTest(RunHook hook);  // an empty hook restores the real one

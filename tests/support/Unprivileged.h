// A step of a test run where file permissions count. The suite often runs
// as root (CI does), for whom they do not: the step runs in a child process
// that gives up root's power first.
#pragma once

#include <functional>
#include <string>

// Runs `body` in a child process and gives its exit code (128 + signal when
// it was killed, -1 when no child could be made); the child never returns
// into the test. As root the child first gives `tree` (a test's temporary
// folder) to the user "nobody" and becomes that user; where that user does
// not exist (a user namespace that maps root alone) it stays root but drops
// the capabilities that override file permissions. 77: neither could be done.
int RunUnprivileged(const std::string& tree, const std::function<int()>& body);

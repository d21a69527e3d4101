// The main thread's stack, written to standard error from another thread:
// what the GUI test programs' case watchdog (gui_main.cpp) says of a case
// that ran past its limit, whatever the main thread is blocked in (a join,
// a modal loop, a wait on the X server).
//
// The main thread is interrupted with SIGUSR2; its handler only records the
// return addresses (backtrace()) and says it is done through a pipe. The
// calling thread then names each frame: function, file and line from the
// program's debug information (addr2line, one run per library), else the
// nearest exported symbol, else the library and offset. Nothing of it runs
// in the handler but the recording, so a main thread stopped inside the
// allocator or the toolkit cannot block it.
#pragma once

#include <chrono>

// Called on the main thread once, before any other thread may ask: the
// handler and its pipe are set up, and the unwinder is loaded (its first use
// loads a library, which a signal handler must not do).
void PrepareMainThreadStack();

// Interrupts the main thread and writes its stack to standard error; waits
// at most `limit` for the main thread's answer and for each addr2line run.
// False, after saying why, when the stack could not be had.
bool WriteMainThreadStack(std::chrono::milliseconds limit);

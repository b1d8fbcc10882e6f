#pragma once
// A report of when the program's windows reached the screen, written to the
// standard output for the start-up benchmark (bench/startup_bench.cpp), which
// starts the program as a user does and sends it keys. Each line is one of
//   shown <window name> <ns>     the program showed the window (the events of the showing follow)
//   exposed <window name> <ns>   the window system showed the window (mapped and exposed)
//   drawn <window name> <ns>     the events of that exposure were handled: the window is drawn
// with the time on the system's monotonic clock in nanoseconds (one clock
// for every process), a window named as in the focus report (its object
// name, or the Qt class of a box or dialog). Lines are written, and flushed,
// as the windows are shown.
namespace ui {

// The system's monotonic clock in nanoseconds.
long long monotonicNs();

// Starts the report.
void reportWindowTimes();

}  // namespace ui

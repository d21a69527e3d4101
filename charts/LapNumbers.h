// Where the numbers of lap lines are written over a chart's plot, so that
// each is read as its own lap's: the viewer's workout chart and the diary's
// heart-rate chart of a monitor file place them by this one rule.
#pragma once

#include <vector>

// One lap's number over its line.
struct SLapNumber {
  int line = 0;    // x of the lap's line
  int centre = 0;  // x of the number's centre: on its line, or kept inside
                   // the plot's ends; moved by SpreadLapNumbers
  int width = 0;   // the number's width in its font
  bool numbered = true;
};

// Numbers too close to read apart, from the last lap back: each is moved
// left until `gap` pixels part it from the next number written, while its
// digits stay over its own line and it stays nearer that line than the line
// of the lap before (`firstLine` before the first lap: the plot's left
// edge). A number that would go further is not written (`numbered` false):
// moved off their lines, the numbers of laps ending seconds apart read as
// one ("4 5" over two lines 3 pixels apart), and one moved towards the lap
// before reads as that lap's. `numbers` are in the order of their lines.
void SpreadLapNumbers(std::vector<SLapNumber>& numbers, int firstLine, int gap);

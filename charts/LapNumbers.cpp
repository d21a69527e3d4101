/*
 * Walks the numbers from right to left and compares each with the nearest one to its right that is
 * still written.
 */
#include "charts/LapNumbers.h"

void SpreadLapNumbers(std::vector<SLapNumber>& numbers, int firstLine, int gap) {
  if (numbers.size() < 2) return;
  const SLapNumber* written = &numbers.back();  // the next number written
  for (std::size_t i = numbers.size(); i-- > 1;) {
    SLapNumber& before = numbers[i - 1];
    // Two numbers 7 wide with a gap of 3 need 10 pixels: lines at 100 and 108 move the first
    // number to 98, while lines at 100 and 103 would need 93 and drop it.
    const int apart = (before.width + written->width + 1) / 2 + gap;
    if (written->centre - before.centre < apart) {
      const int centre = written->centre - apart;
      const int lineBefore = i >= 2 ? numbers[i - 2].line : firstLine;
      const bool offItsLine = 2 * (before.line - centre) > before.width;
      if (offItsLine || 2 * centre <= lineBefore + before.line) {
        before.numbered = false;
        continue;
      }
      before.centre = centre;
    }
    written = &before;
  }
}

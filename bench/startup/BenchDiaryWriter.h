// The records of the ten-year benchmark diaries, written through the core's
// data layer: each day holds one workout with three sets, three meals of
// four items and one health record. Shared by the start-up benchmark's
// diary generator and the chart series builder's benchmark.
#pragma once

class CZynDatabase;

// Writes `days` days of records ending yesterday (one savepoint per year);
// false, with a line on standard error, when a write failed.
bool WriteBenchDiaryDays(CZynDatabase& db, int days);

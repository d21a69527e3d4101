// Writes the TCX file of the import benchmark: one activity of `points`
// track points (default 100000) in laps of 1000, each point with position,
// altitude, distance, heart rate and cadence.
//
//   make_bench_tcx <output.tcx> [points]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// Formats in UTC, as the literal Z promises, whatever the machine's time zone. The text takes 20
// characters and a terminating null, so the buffer needs at least 21.
void Stamp(char* out, std::size_t size, std::time_t t) {
  std::tm tm{};
  gmtime_r(&t, &tm);
  std::strftime(out, size, "%Y-%m-%dT%H:%M:%SZ", &tm);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_bench_tcx <output.tcx> [points]\n");
    return 2;
  }
  // Text that is no number reads as 0, and a count of 0 or less writes an activity without laps.
  const long points = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 100000;
  constexpr long kLapPoints = 1000;
  FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  const std::time_t start = 1243850400;  // 2009-06-01 10:00:00 UTC
  char time[32];
  std::fprintf(out,
               "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
               "<TrainingCenterDatabase "
               "xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\">\n"
               "  <Activities>\n    <Activity Sport=\"Running\">\n");
  Stamp(time, sizeof time, start);
  std::fprintf(out, "      <Id>%s</Id>\n", time);
  // Runs on across the laps, while each lap's header states only that lap's own distance.
  double distance = 0;
  // Rounds the number of laps up: 2500 points give laps of 1000, 1000 and 500.
  for (long lap = 0; lap * kLapPoints < points; ++lap) {
    const long first = lap * kLapPoints;
    const long count = std::min(kLapPoints, points - first);
    // Points are one second apart, so a point's index is also its offset from the start; the
    // second lap begins at 10:16:40. The buffer is used again for each point below, once the
    // header has been written.
    Stamp(time, sizeof time, start + first);
    std::fprintf(out,
                 "      <Lap StartTime=\"%s\">\n        <TotalTimeSeconds>%ld</TotalTimeSeconds>\n"
                 "        <DistanceMeters>%.1f</DistanceMeters>\n"
                 "        <MaximumSpeed>4.2</MaximumSpeed>\n        <Calories>70</Calories>\n"
                 "        <AverageHeartRateBpm><Value>145</Value></AverageHeartRateBpm>\n"
                 "        <MaximumHeartRateBpm><Value>170</Value></MaximumHeartRateBpm>\n"
                 "        <Intensity>Active</Intensity>\n        <Cadence>85</Cadence>\n"
                 "        <TriggerMethod>Distance</TriggerMethod>\n        <Track>\n",
                 time, count, count * 3.0);
    for (long i = first; i < first + count; ++i) {
      Stamp(time, sizeof time, start + i);
      // Added before the point is written, so the first point stands at 3 metres and the last of a
      // full first lap at 3000, the distance in its header.
      distance += 3.0;
      // The steady drift in longitude gives each point a position of its own at seven decimals.
      // Heart rate cycles through 120 to 169 and cadence through 80 to 89, which keeps them in
      // line with the fixed average and maximum in the lap header.
      std::fprintf(out,
                   "          <Trackpoint>\n            <Time>%s</Time>\n"
                   "            <Position>\n              <LatitudeDegrees>%.7f</LatitudeDegrees>\n"
                   "              <LongitudeDegrees>%.7f</LongitudeDegrees>\n            </Position>\n"
                   "            <AltitudeMeters>%.3f</AltitudeMeters>\n"
                   "            <DistanceMeters>%.3f</DistanceMeters>\n"
                   "            <HeartRateBpm><Value>%ld</Value></HeartRateBpm>\n"
                   "            <Cadence>%ld</Cadence>\n          </Trackpoint>\n",
                   time, 50.0 + 0.0001 * std::sin(i / 500.0) + i * 1e-6, 7.0 + i * 2e-6,
                   100 + 20 * std::sin(i / 300.0), distance, 120 + i % 50, 80 + i % 10);
    }
    std::fprintf(out, "        </Track>\n      </Lap>\n");
  }
  std::fprintf(out,
               "      <Creator><Name>Bench Generator</Name></Creator>\n    </Activity>\n"
               "  </Activities>\n</TrainingCenterDatabase>\n");
  // Closing writes out what is still buffered, so a failure at that point also ends in exit code
  // 1.
  return std::fclose(out) == 0 ? 0 : 1;
}

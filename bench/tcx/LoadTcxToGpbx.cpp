// The import side of the TCX benchmark: reads a TCX file as the diary's
// import does and writes its run as a .gpbx file.
//
//   load_tcx_to_gpbx <input.tcx> <output.gpbx>
#include <cstdio>

#include "devices/GarminData.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: load_tcx_to_gpbx <input.tcx> <output.gpbx>\n");
    return 2;
  }
  CGarminData data;
  if (!data.LoadTcxFile(argv[1])) {
    std::fprintf(stderr, "%s: not read\n", argv[1]);
    return 1;
  }
  if (!WriteGpbxFile(data, argv[2], 0)) {
    std::fprintf(stderr, "%s: not written\n", argv[2]);
    return 1;
  }
  std::printf("%zu samples, %zu laps\n", data.m_arrSamples.size(), data.m_arrLaps.size());
  return 0;
}

// The workout editor's calls into the exchange code (workouts/WorkoutServices.h):
// the routine export, and the route of a checked .gpbx file as a GPX file, a
// map page or the route dialog.
#include "core/records/ByteStream.h"
#include "devices/GarminData.h"
#include "devices/RouteMapPage.h"
#include "devices/gui/DeviceFeatures.h"
#include "devices/gui/ExchangeOperations.h"
#include "devices/gui/GarminViewDlg.h"
#include "workouts/items/GpbxRoute.h"

namespace {

// The run, laps and points of a route CheckGpbxFile accepted.
bool ReadRoute(const SGpbxRoute& route, SGARMINRUN& run, std::vector<SGARMINLAP>& laps,
               std::vector<SGARMINSAMPLE>& samples) {
  CByteReader in(route.file);
  if (!in.Seek(SGpbxRoute::kRunOffset) || !ReadGarminRun(in, run) || !in.Seek(route.LapsOffset())) return false;
  laps.resize(route.laps);
  for (SGARMINLAP& lap : laps)
    if (!ReadGarminLap(in, lap)) return false;
  samples.resize(route.points);
  for (SGARMINSAMPLE& sample : samples)
    if (!ReadGarminSample(in, sample)) return false;
  return true;
}

}  // namespace

BOOL WriteRouteGpxFile(const SGpbxRoute& route, const std::string& path) {
  SGARMINRUN run;
  std::vector<SGARMINLAP> laps;
  std::vector<SGARMINSAMPLE> samples;
  if (!ReadRoute(route, run, laps, samples)) return FALSE;
  return WriteGpxFile(run, laps, samples, path);
}

BOOL WriteRouteMapHtml(const SGpbxRoute& route, const std::string& path) {
  SGARMINRUN run;
  std::vector<SGARMINLAP> laps;
  std::vector<SGARMINSAMPLE> samples;
  if (!ReadRoute(route, run, laps, samples)) return FALSE;
  return WriteRouteMapHtml(samples, run, laps, path);
}

void RunGarminViewDlg(wxWindow* parent, const SGpbxRoute& route) {
  SGARMINRUN run;
  std::vector<SGARMINLAP> laps;
  std::vector<SGARMINSAMPLE> samples;
  if (!ReadRoute(route, run, laps, samples)) return;
  CGarminViewDlg dialog(run, laps, samples, parent);
  dialog.ShowModal();
}

int ExportWorkoutRoutine(CZynDoc& document, const CWorkout& workout, wxWindow* parent,
                         const std::vector<CWorkoutSet>& sets) {
  return ExportRoutine(document, workout, parent, sets);
}

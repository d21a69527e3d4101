/*
 * Translates the viewer's settings into the Options dialog's control states and back.
 * OptionsFromProfile turns stored scale maxima into list entries and a magnifying factor, and
 * ApplyOptions turns those into maxima again. Both directions share the same lists, speed base and
 * colour order, so a change to one of these affects loading and storing alike.
 */
#include "viewer/OptionsModel.h"

#include <algorithm>

#include "viewer/ViewerProfile.h"

namespace viewer {

namespace {

constexpr int kSpeedScaleBase = 2500;
// Stored when no list entry applies. It must stay out of both scale lists: FindEntry then gives -1
// and the box loads unticked.
constexpr int kUnscaled = 250;

int FindEntry(const std::vector<int>& entries, int value) {
  const auto it = std::find(entries.begin(), entries.end(), value);
  return it == entries.end() ? -1 : static_cast<int>(it - entries.begin());
}

// The order must match kDefaultCurveColors, as colours are paired by index alone. The pointers
// lead into p and are valid only while it lives.
std::array<COLORREF*, kOptionColorCount> ColorFields(CViewerProfile& p) {
  return {&p.m_clrHR,    &p.m_clrSpeed,      &p.m_clrCadence, &p.m_clrAltitude,
          &p.m_clrPower, &p.m_clrPowerIndex, &p.m_clrLRBal};
}

}  // namespace

const std::vector<int>& AltitudeScales() {
  static const std::vector<int> scales = {500, 1000, 2500, 5000, 10000};
  return scales;
}

const std::vector<int>& PowerScales() {
  static const std::vector<int> scales = {500, 1000};
  return scales;
}

const std::vector<std::string>& BackgroundNames() {
  static const std::vector<std::string> names = {"No background", "Lines", "HR Zones"};
  return names;
}

SOptionsState OptionsFromProfile(const CViewerProfile& profile) {
  SOptionsState state;
  state.background = std::clamp(profile.m_nBackground, 0, 2);
  state.smooth = profile.m_bCorrectCurves != 0;
  state.showLaps = profile.m_bShowLaps != 0;
  state.altitudeEntry = FindEntry(AltitudeScales(), profile.m_nAltScaleMax);
  state.altitudeScale = state.altitudeEntry >= 0;
  state.powerEntry = FindEntry(PowerScales(), profile.m_nPowerScaleMax);
  state.powerScale = state.powerEntry >= 0;
  // Whole-number division undoes the one in ApplyOptions: factor 3 is stored as 833, and 2500 /
  // 833 gives 3 again. A maximum above 1250 gives 1 or 0, which counts as not magnified; the test
  // for a positive maximum prevents a division by zero.
  const int factor = profile.m_nSpeedScaleMax > 0 ? kSpeedScaleBase / profile.m_nSpeedScaleMax : 1;
  state.magnifySpeed = factor >= SOptionsState::kMinFactor;
  // The edit box holds a valid factor even when the box is unticked: 1 shows as 2, and a stored
  // 250 gives 10, shown as 5.
  state.speedFactor = std::clamp(factor, SOptionsState::kMinFactor, SOptionsState::kMaxFactor);
  // ColorFields needs a profile it may change, so the colours are read through a copy and the
  // caller's profile stays const.
  CViewerProfile copy = profile;
  const auto fields = ColorFields(copy);
  for (int i = 0; i < kOptionColorCount; ++i) state.colors[static_cast<size_t>(i)] = *fields[static_cast<size_t>(i)];
  state.thickLines = profile.m_bUseThickLines != 0;
  return state;
}

void ApplyOptions(const SOptionsState& state, CViewerProfile& profile) {
  profile.m_nBackground = std::clamp(state.background, 0, 2);
  profile.m_bCorrectCurves = state.smooth ? 1 : 0;
  profile.m_bShowLaps = state.showLaps ? 1 : 0;
  // The factor never leaves 2-5, so the stored scale is never 0.
  const int factor = state.magnifySpeed
                         ? std::clamp(state.speedFactor, SOptionsState::kMinFactor, SOptionsState::kMaxFactor)
                         : 1;
  profile.m_nSpeedScaleMax = kSpeedScaleBase / factor;
  // A ticked box without a valid selection, such as entry -1, is stored like an unticked one
  // instead of reading outside the list.
  const auto pick = [](bool on, int entry, const std::vector<int>& entries) {
    return on && entry >= 0 && entry < static_cast<int>(entries.size()) ? entries[static_cast<size_t>(entry)]
                                                                         : kUnscaled;
  };
  profile.m_nAltScaleMax = pick(state.altitudeScale, state.altitudeEntry, AltitudeScales());
  profile.m_nPowerScaleMax = pick(state.powerScale, state.powerEntry, PowerScales());
  const auto fields = ColorFields(profile);
  for (int i = 0; i < kOptionColorCount; ++i) *fields[static_cast<size_t>(i)] = state.colors[static_cast<size_t>(i)];
  profile.m_bUseThickLines = state.thickLines ? 1 : 0;
}

void SetAltitudeScale(SOptionsState& state, bool on) {
  state.altitudeScale = on;
  // Replaces a -1 left by a stored value outside the list, which ApplyOptions would otherwise
  // store as unscaled despite the tick.
  if (on) state.altitudeEntry = 0;
}

void SetPowerScale(SOptionsState& state, bool on) {
  state.powerScale = on;
  if (on) state.powerEntry = 0;
}

void ResetColors(SOptionsState& state) { state.colors = kDefaultCurveColors; }

}  // namespace viewer

// The Options dialog's states without a window: the control states made
// from the viewer's settings, and the settings made from the control states
// when the user confirms. The dialog only shows and reads these.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

class CViewerProfile;

namespace viewer {

inline constexpr int kOptionColorCount = 7;
// Heart rate, speed, cadence, altitude, power, power index, balance.
inline constexpr std::array<COLORREF, kOptionColorCount> kDefaultCurveColors = {
    0x0000C0, 0x000000, 0xA05000, 0x208000, 0x5C5C44, 0x808060, 0xACAC8D};

struct SOptionsState {
  static constexpr int kMinFactor = 2;
  static constexpr int kMaxFactor = 5;

  bool smooth = false;
  bool showLaps = true;
  int background = 0;  // 0 "No background", 1 "Lines", 2 "HR Zones"
  bool magnifySpeed = false;
  int speedFactor = 2;  // the edit box, kept within 2-5
  bool altitudeScale = true;
  int altitudeEntry = 1;  // -1 no selection
  bool powerScale = true;
  int powerEntry = 1;
  std::array<COLORREF, kOptionColorCount> colors = kDefaultCurveColors;
  bool thickLines = false;
};

// The entries of the two scale lists.
const std::vector<int>& AltitudeScales();
const std::vector<int>& PowerScales();
const std::vector<std::string>& BackgroundNames();

// The dialog's initial states from the settings.
SOptionsState OptionsFromProfile(const CViewerProfile& profile);
// The settings from the states (nothing saved).
void ApplyOptions(const SOptionsState& state, CViewerProfile& profile);

// Ticking a scale box selects its first entry; unticking keeps the entry.
void SetAltitudeScale(SOptionsState& state, bool on);
void SetPowerScale(SOptionsState& state, bool on);
// The seven colours back to their defaults.
void ResetColors(SOptionsState& state);

}  // namespace viewer

// The item list of the set editors: the exercises (Type 3) or interval
// kinds (Type 4) with the profile's most recently used ones on top, the
// user's own items in bold.
#pragma once

#include <wx/font.h>

#include "controls/CachedComboBox.h"

inline constexpr char kExerciseCacheName[] = "{2BD951B6-7300-48B2-A68D-E5D229E9A866}";
inline constexpr char kIntervalCacheName[] = "{B2CAA381-0881-4dB8-A3BC-FFA40B94476A}";
inline constexpr int kMaxCachedSetItems = 15;
// Ids of the user's own items; built-in items start at 20200.
inline constexpr int kLastUserItemId = 20199;

class CWorkoutSetCB : public CCachedComboBox {
 public:
  // Rooted at the current profile's key.
  CWorkoutSetCB(wxWindow* parent, wxWindowID id, const std::string& cacheName);

  void DrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
  // Whether the entry is drawn in bold (a user item in the list).
  bool IsBoldItem(int item, int flags) const;

 private:
  wxFont m_fontBold;
};

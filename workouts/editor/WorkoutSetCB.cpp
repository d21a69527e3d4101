#include "workouts/editor/WorkoutSetCB.h"

#include <wx/dc.h>

#include "core/profile/UserProfile.h"
#include "core/gui/ControlHelpers.h"
#include "core/gui/Drawing.h"

CWorkoutSetCB::CWorkoutSetCB(wxWindow* parent, wxWindowID id, const std::string& cacheName)
    : CCachedComboBox(parent, id, g_currentProfile.GetKey(), cacheName, kMaxCachedSetItems, wxDefaultPosition,
                      wxSize(220, -1)) {
  m_bShowNone = true;
  if (!CreateBoldWindowFont(m_fontBold, this)) m_fontBold = GetFont().Bold();
}

bool CWorkoutSetCB::IsBoldItem(int item, int flags) const {
  if (item < 0 || (flags & wxODCB_PAINTING_CONTROL)) return false;
  const std::intptr_t id = GetComboItemData(*this, static_cast<unsigned>(item));
  return id >= 1 && id <= kLastUserItemId;
}

void CWorkoutSetCB::DrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const {
  dc.SetFont(IsBoldItem(item, flags) ? m_fontBold : GetFont());
  CCachedComboBox::DrawItem(dc, rect, item, flags);
}

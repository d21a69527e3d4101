// Small pieces the option dialogs share: a whole-number spin bound to its
// edit, and the dark colours of their explaining statics.
#pragma once

#include <wx/spinbutt.h>

#include "platform/WinTypes.h"

class CNumEdit;
class wxWindow;

// Dark blue of the calculators' statics, dark grey of the charts' note.
inline constexpr COLORREF kDarkBlueText = 0x600000;  // RGB(0x00, 0x00, 0x60)
inline constexpr COLORREF kDarkGreyText = 0x404040;  // RGB(0x40, 0x40, 0x40)

// An up-down control that steps the whole number of its buddy edit by one
// within its range (wxSpinButton's range); an empty or out-of-range edit
// starts from the nearest bound.
class CIntSpin : public wxSpinButton {
 public:
  CIntSpin(wxWindow* parent, wxWindowID id, CNumEdit* buddy, int lower, int upper);
  void SetBuddy(CNumEdit* buddy) { m_buddy = buddy; }
  CNumEdit* GetBuddy() const { return m_buddy; }
  // One step up (+1) or down (-1), as a click does.
  void Step(int delta);

 private:
  // The spin's own value takes its buddy's (its bound when empty): the
  // toolkit greys an arrow at the end of the range, so a spin left at its
  // minimum would keep "-" greyed whatever its buddy shows.
  void FollowBuddy();
  // The buddy's number one step on, its bound when empty.
  void StepBuddy(int delta);

  CNumEdit* m_buddy;
};

// The colour of a static as wxWidgets takes it.
void SetStaticColour(wxWindow* window, COLORREF colour);

// The Options dialog (dialog 130 "Options"): how new workout windows start,
// how far speed, altitude and power are stretched, the seven curve colours
// and the line width. It shows and reads SOptionsState (viewer/OptionsModel.h);
// OK stores the settings in the diary's profile.
#pragma once

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>

#include <array>
#include <functional>

#include "controls/DialogEx.h"
#include "viewer/OptionsModel.h"

namespace viewer {

// Opens the full colour picker on a colour; false on Cancel. Tests answer it.
using ColourPicker = std::function<bool(wxWindow* parent, COLORREF& colour)>;
void SetColourPickerForTest(ColourPicker picker);  // empty: the toolkit's dialog

class COptionsDlg : public CDialogEx {
 public:
  enum : int {
    kSmoothId = 1024,
    kBackgroundId = 1026,
    kShowLapsId = 1028,
    kAltitudeListId = 1029,
    kFactorId = 1030,
    kMagnifyId = 1032,
    kPowerListId = 1033,
    kAltitudeCheckId = 1038,
    kFirstColorButtonId = 1040,  // to 1046
    kResetId = 1047,
    kThickLinesId = 1048,
    kPowerCheckId = 1051,
  };
  static constexpr std::array<int, kOptionColorCount> kSwatchIds = {1034, 1035, 1036, 1037,
                                                                    1039, 1049, 1050};

  explicit COptionsDlg(wxWindow* parent);

  // The controls' states as OK would read them.
  SOptionsState ReadControls() const;
  COLORREF GetSwatchColor(int index) const { return m_state.colors[static_cast<size_t>(index)]; }
  wxPanel* GetSwatch(int index) const { return m_swatches[static_cast<size_t>(index)]; }

  // Handlers, callable from tests.
  void OnMagnify();
  void OnAltitudeCheck();
  void OnPowerCheck();
  void OnColorButton(int index);
  void OnReset();
  // Stores every value and ends with OK.
  void OnOK();

 protected:
  bool OnInitDialog() override;

 private:
  void ShowState();
  void ShowSwatch(int index);

  SOptionsState m_state;
  wxCheckBox* m_smooth = nullptr;
  wxCheckBox* m_showLaps = nullptr;
  wxChoice* m_background = nullptr;
  wxCheckBox* m_magnify = nullptr;
  wxSpinCtrl* m_factor = nullptr;
  wxCheckBox* m_altitudeCheck = nullptr;
  wxChoice* m_altitudeList = nullptr;
  wxCheckBox* m_powerCheck = nullptr;
  wxChoice* m_powerList = nullptr;
  wxCheckBox* m_thickLines = nullptr;
  std::array<wxPanel*, kOptionColorCount> m_swatches{};
};

}  // namespace viewer

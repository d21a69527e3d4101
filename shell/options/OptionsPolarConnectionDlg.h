// The heart-rate monitor's connection options: the interface (infrared,
// the IR Interface on a serial port or USB, or sound), the serial ports that
// are present, the monitor model for sound, and a connection test. Every
// change is written into the profile at once; OK and Cancel only close.
#pragma once

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

#include "controls/DialogEx.h"

class wxButton;

// The monitors the sound link knows, in list order, with their model codes.
struct SMonitorModel {
  const char* name;
  int code;
};
inline constexpr SMonitorModel kMonitorModels[] = {{"S410", 9},   {"S510", 10},  {"S520", 6},
                                                   {"F6", 25},    {"F11", 26},   {"CS200", 31},
                                                   {"CS300", 32}, {"RS200", 30}};

class COptionsPolarConnectionDlg : public CDialogEx {
 public:
  enum { IDD = 1011 };
  static constexpr int kIdPort = 1160;
  static constexpr int kIdTest = 1161;
  static constexpr int kIdInterface = 1163;
  static constexpr int kIdSerial = 1164;
  static constexpr int kIdUsb = 1165;
  static constexpr int kIdInstructions = 1331;
  static constexpr int kIdMonitorLabel = 1616;
  static constexpr int kIdMonitor = 1617;

  explicit COptionsPolarConnectionDlg(wxWindow* parent);
  bool OnInitDialog() override;

  // Enables or disables the two radios and the port list.
  virtual void EnablePortControls(bool enable);
  // Shows the saved interface, lists the ports and shows the saved port.
  virtual void InitConnectionControls();

  void OnInterfaceChanged();
  void OnPortChanged();
  void OnSerialClicked();
  void OnUsbClicked();
  void OnTest();
  // Shows the pending notice (a saved port that was not found), once.
  void ShowPendingNotice();

  wxChoice* m_wndInterface = nullptr;
  wxRadioButton* m_wndSerial = nullptr;
  wxRadioButton* m_wndUsb = nullptr;
  wxRadioButton* m_wndNoPort = nullptr;  // hidden: checked when neither is
  wxChoice* m_wndPort = nullptr;
  wxStaticText* m_wndInstructions = nullptr;
  wxButton* m_wndTest = nullptr;
  wxStaticText* m_wndMonitorLabel = nullptr;
  wxComboBox* m_wndMonitor = nullptr;
  std::string m_strPendingNotice;

 protected:
  // The monitor link (a test replaces them).
  virtual bool OpenConnection(const std::string& port, int interfaceIndex);
  virtual void CloseConnection();
  virtual bool WaitForSoundData(int modelCode);

 private:
  void ShowInterface(int index);
  void SetSerialChecked(bool serial, bool usb);
  std::vector<std::string> m_ports;
};

// The connection options on its parent; its result.
int RunOptionsPolarConnectionDlg(wxWindow* parent);

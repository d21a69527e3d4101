// The program's message box for messages the user may silence: an icon, the
// text, up to three buttons of the standard sets and the check box "Don't
// show this message again". Each message has a fixed key; ticking the box
// and pressing a button stores the silence flag, the default REG_DWORD value
// of HKEY_CURRENT_USER "Software\Quorvel\Settings\<key>" (0 silenced, any
// other value or none shown). A silenced message returns its stored answer
// at once and never creates a window.
//
// Enter answers IDOK and Escape or the close box IDCANCEL whatever the
// buttons, and neither stores the check box.
#pragma once

#include <wx/dialog.h>

#include <array>
#include <functional>
#include <string>

#include "platform/WinTypes.h"

class CStaticEx;
class wxButton;
class wxCheckBox;

// Bit 31 of the type: beep even when the message is silenced.
inline constexpr UINT kMsgBoxBeepWhenSilent = 0x80000000;

class CMsgBox : public wxDialog {
 public:
  // The design's control ids.
  static constexpr int IDD = 1028;
  static constexpr int kIconId = 1287;
  static constexpr int kTextId = 1183;
  static constexpr int kCheckId = 1160;
  static constexpr std::array<int, 5> kSlotIds = {1184, 1241, 1247, 1254, 1188};

  // The text from the string table (empty when the id is not there).
  CMsgBox(const std::string& key, UINT textId, UINT type, int silentResult);
  CMsgBox(const std::string& key, const std::string& text, UINT type, int silentResult);

  // A silenced message answers at once (beeping only with
  // kMsgBoxBeepWhenSilent); otherwise the box is built, beeps once and runs
  // modally. Returns the answer.
  int DoModal();

  // TRUE writes REG_DWORD 1, FALSE deletes the message's key; either way
  // the message shows again.
  static void SetMessageEnabled(const std::string& key, BOOL enable);
  // True when the message's flag is REG_DWORD 0.
  static bool IsMessageSilenced(const std::string& key);
  // The answer of a silenced box of this type: silentResult, or when that
  // is -1 the default of the button set (0 for an unknown set).
  static int SilentAnswer(UINT type, int silentResult);

  // Tests answer the box without a modal loop: the answerer receives the
  // box laid out as it would show and acts on it as the user would, through
  // its events (a button, a key, the close box). A box it leaves open
  // answers IDCANCEL. An empty answerer restores the modal loop.
  using Answerer = std::function<void(CMsgBox& box)>;
  static void SetAnswererForTest(Answerer answerer);

  // Makes the box's window laid out as DoModal shows it, not yet shown;
  // false when the window could not be made.
  bool Build();

  // The controls (null before the box is built).
  CStaticEx* GetIconControl() const { return m_icon; }
  CStaticEx* GetTextControl() const { return m_text; }
  wxCheckBox* GetCheckBox() const { return m_check; }
  wxButton* GetSlot(int index) const { return m_slots.at(index); }
  // The art id of the icon shown ("" for none).
  const wxString& GetIconArtId() const { return m_iconArt; }

  std::string m_strKey;
  std::string m_strText;
  UINT m_nType = 0;
  int m_nSilentResult = -1;
  std::array<int, 5> m_nResults{};

 private:
  void FitLayout();
  void SetUpButtons();
  void FitButtons();
  void EndBox(int result);

  void OnSlot(wxCommandEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnClose(wxCloseEvent& event);

  CStaticEx* m_icon = nullptr;
  CStaticEx* m_text = nullptr;
  wxCheckBox* m_check = nullptr;
  std::array<wxButton*, 5> m_slots{};
  wxString m_iconArt;
  bool m_ended = false;
  int m_result = IDCANCEL;
};

// The calls the program uses: a CMsgBox run at once.
int ShowMsgBox(const std::string& text, UINT type, const std::string& key, int silentResult);
int ShowMsgBox(UINT textId, UINT type, const std::string& key, int silentResult);

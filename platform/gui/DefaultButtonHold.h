// The toolkit's list box presses its window's default button on every Return
// that picks one of its rows, after its own activation notice, whoever
// handled that notice. A list that serves as an in-place editor, where
// Return only confirms the pick, holds the default button off while it is
// open: Return then closes the list, not the dialog.
#pragma once

class wxWindow;

class CDefaultButtonHold {
 public:
  // Takes the default button from the top-level window `inside` is in, if
  // it has one.
  explicit CDefaultButtonHold(wxWindow* inside);
  // Gives it back, if the window and the button are still there.
  ~CDefaultButtonHold();
  CDefaultButtonHold(const CDefaultButtonHold&) = delete;
  CDefaultButtonHold& operator=(const CDefaultButtonHold&) = delete;

 private:
  void* m_window = nullptr;  // the toolkit's window, cleared when it goes
  void* m_button = nullptr;  // its default widget, cleared when it goes
};

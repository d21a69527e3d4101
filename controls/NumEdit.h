// The number field of the dialogs: it refuses, with the simple beep, every
// typed character that cannot be part of a number (digits, backspace and
// '-' always pass; '.' and the user's decimal separator only in a decimal
// field; position and count are not checked), and converts between its text
// and int or float values in the user's decimal notation.
//
// Keys that carry no character (arrows, Home, End, Delete) and the dialog
// keys Tab, Enter and Escape pass untouched. Ctrl+A selects the whole
// text, so that what is typed next replaces it. Any other Ctrl+letter
// arrives as a control character and is refused, Ctrl+V included; pasting
// from the context menu is not filtered.
#pragma once

#include <wx/textctrl.h>

#include "platform/WinTypes.h"

// The first character of the user's decimal separator, '.' when the locale
// cannot tell. A character, not a byte: a separator may take more than one
// byte in UTF-8.
char32_t GetUserDecimalChar();
// The text with its first `decimal` replaced by '.', ready for strtod (the
// process keeps LC_NUMERIC at "C").
std::string DecimalToPoint(std::string_view text, char32_t decimal);
// The text with its first '.' replaced by `decimal`.
std::string PointToDecimal(std::string_view text, char32_t decimal);
// strtod's reading of a number text as a float; 0 for no number, and also
// for "inf", "nan" and numbers beyond the float range (pasted text).
float ParseNumberAsFloat(const std::string& text);

class CNumEdit : public wxTextCtrl {
 public:
  explicit CNumEdit(BOOL allowDecimals);
  CNumEdit(BOOL allowDecimals, wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
           long style = 0);
  bool Create(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = 0);

  // The text (at most 31 characters) as atoi reads it; a number beyond the
  // int range gives the nearest limit.
  int GetIntValue() const;
  void SetIntValue(int value);
  // The text (at most 31 characters) with the separator read as a point,
  // as strtod reads it (ParseNumberAsFloat); 0 for no number.
  float GetFloatValue() const;
  // FormatLocaleNumber of the value: 0 decimals the shortest form, a
  // positive count that many, a negative one whole numbers without decimals.
  void SetFloatValue(float value, int decimals);

  // Whether a character event passes the filter: keyCode and unicodeKey as
  // the toolkit reports them (unicodeKey WXK_NONE for keys without a
  // character).
  static bool PassesFilter(int keyCode, int unicodeKey, bool allowDecimals, char32_t decimal);

  BOOL m_bAllowDecimals;
  char32_t m_chDecimal;

 private:
  void OnChar(wxKeyEvent& event);
  std::string TextUpTo31() const;
};

/*
 * Filters typed characters for a number field and converts its text to and from int and float.
 * OnChar asks the static PassesFilter about each character and either lets the default handling
 * insert it or beeps. Since pasted text bypasses that check, the getters take any text: they cut
 * it to 31 characters, swap the decimal separator for a point and limit or reject what does not
 * fit.
 */
#include "controls/NumEdit.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "controls/Beep.h"
#include "core/text/LocaleFormat.h"
#include "platform/LocaleProvider.h"
#include "platform/gui/WxText.h"

namespace {

constexpr size_t kMaxNumberText = 31;

std::string Utf8Of(char32_t ch) { return FromWx(wxString(wxUniChar(static_cast<wxUint32>(ch)))); }

}  // namespace

float ParseNumberAsFloat(const std::string& text) {
  const double value = std::strtod(text.c_str(), nullptr);
  // The range test must precede the cast, because converting a double beyond the float range is
  // undefined. "1e39" is a finite double but gives 0 here.
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return 0.0f;
  return static_cast<float>(value);
}

char32_t GetUserDecimalChar() {
  std::string separator;
  if (!Locale().DecimalSeparator(separator) || separator.empty()) return U'.';
  const wxString text = ToWx(separator);
  return text.empty() ? U'.' : static_cast<char32_t>(text[0].GetValue());
}

std::string DecimalToPoint(std::string_view text, char32_t decimal) {
  std::string copy(text);
  if (decimal == U'.') return copy;
  const std::string sep = Utf8Of(decimal);
  const auto at = copy.find(sep);
  // The separator may take several bytes, so its whole length is replaced: "1,5" with ',' becomes
  // "1.5".
  if (at != std::string::npos) copy.replace(at, sep.size(), ".");
  return copy;
}

std::string PointToDecimal(std::string_view text, char32_t decimal) {
  std::string copy(text);
  if (decimal == U'.') return copy;
  const auto at = copy.find('.');
  if (at != std::string::npos) copy.replace(at, 1, Utf8Of(decimal));
  return copy;
}

// The separator is read once, here; a later locale change does not reach an existing field.
CNumEdit::CNumEdit(BOOL allowDecimals)
    : m_bAllowDecimals(allowDecimals), m_chDecimal(GetUserDecimalChar()) {}

CNumEdit::CNumEdit(BOOL allowDecimals, wxWindow* parent, wxWindowID id, const wxString& value,
                   const wxPoint& pos, const wxSize& size, long style)
    : CNumEdit(allowDecimals) {
  Create(parent, id, value, pos, size, style);
}

bool CNumEdit::Create(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                      const wxSize& size, long style) {
  if (!wxTextCtrl::Create(parent, id, value, pos, size, style)) return false;
  Bind(wxEVT_CHAR, &CNumEdit::OnChar, this);
  return true;
}

bool CNumEdit::PassesFilter(int keyCode, int unicodeKey, bool allowDecimals, char32_t decimal) {
  // Keys without a character never were characters: arrows, Home, End ...
  if (unicodeKey == WXK_NONE) return true;
  switch (keyCode) {
    case WXK_TAB:
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_ESCAPE:
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
    case WXK_BACK:
      return true;
    default:
      break;
  }
  const auto ch = static_cast<char32_t>(unicodeKey);
  if ((ch >= U'0' && ch <= U'9') || ch == U'-') return true;
  return allowDecimals && (ch == U'.' || ch == decimal);
}

void CNumEdit::OnChar(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  // Ctrl+A can arrive as a control character or as the letter with a modifier, so both forms are
  // tested.
  if (key == WXK_CONTROL_A || (event.GetModifiers() == wxMOD_CONTROL && (key == 'A' || key == 'a'))) {
    SelectAll();
    return;
  }
  if (PassesFilter(event.GetKeyCode(), static_cast<int>(event.GetUnicodeKey()), m_bAllowDecimals,
                   m_chDecimal)) {
    // Skipping hands the key to the text control, which inserts it; without the skip, as on the
    // beep path, the key is swallowed.
    event.Skip();
    return;
  }
  MessageBeep(kSimpleBeep);
}

std::string CNumEdit::TextUpTo31() const { return FromWx(GetValue().Left(kMaxNumberText)); }

int CNumEdit::GetIntValue() const {
  // atoi's reading, but a number beyond the int range stops at its limit
  // instead of wrapping to an unrelated value.
  const long value = std::strtol(TextUpTo31().c_str(), nullptr, 10);
  // Where long has 64 bits, "3000000000" is read whole and returns 2147483647. Longer numbers stop
  // at the limit of long first and end up the same; empty text gives 0.
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// SetValue also raises wxEVT_TEXT, as typing does.
void CNumEdit::SetIntValue(int value) { SetValue(wxString::Format("%d", value)); }

float CNumEdit::GetFloatValue() const {
  return ParseNumberAsFloat(DecimalToPoint(TextUpTo31(), m_chDecimal));
}

void CNumEdit::SetFloatValue(float value, int decimals) {
  SetValue(ToWx(FormatLocaleNumber(value, decimals)));
}

// The value of a grid cell: a small tagged value in place of the automation
// VARIANT that the grid's data sources fill, with its text conversions in
// the user's regional format (decimal separator, short date, time of day).
//
// Only the types the grid shows exist: empty, null, 16- and 32-bit
// integers, single and double reals, currency (1/10000 units), dates (OLE
// automation dates), booleans, bytes and text. Free of the toolkit, so the
// conversions run headless.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/OleDateTime.h"
#include "platform/WinTypes.h"

using VARTYPE = std::uint16_t;
inline constexpr VARTYPE VT_EMPTY = 0;
inline constexpr VARTYPE VT_NULL = 1;
inline constexpr VARTYPE VT_I2 = 2;
inline constexpr VARTYPE VT_I4 = 3;
inline constexpr VARTYPE VT_R4 = 4;
inline constexpr VARTYPE VT_R8 = 5;
inline constexpr VARTYPE VT_CY = 6;
inline constexpr VARTYPE VT_DATE = 7;
inline constexpr VARTYPE VT_BSTR = 8;
inline constexpr VARTYPE VT_BOOL = 11;
inline constexpr VARTYPE VT_UI1 = 17;

// A boolean as the automation types hold it.
using VARIANT_BOOL = std::int16_t;
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

class CGridValue {
 public:
  CGridValue() = default;  // VT_EMPTY

  static CGridValue Null();
  static CGridValue I2(short value);
  static CGridValue I4(LONG value);
  static CGridValue R4(float value);
  static CGridValue R8(double value);
  // Currency in 1/10000 units (12.5 is 125000).
  static CGridValue Cy(std::int64_t tenThousandths);
  static CGridValue Date(DATE value);
  static CGridValue Bool(bool value);
  static CGridValue UI1(BYTE value);
  static CGridValue Text(std::string value);
  // The value 0 (false, empty text) of a type; VT_EMPTY for a type the
  // grid does not know.
  static CGridValue Zero(VARTYPE type);

  VARTYPE Type() const { return m_vt; }
  // Back to VT_EMPTY.
  void Clear() { *this = CGridValue(); }

  // The value of each type; a getter of another type than Type() answers 0
  // (empty text).
  short GetI2() const { return m_vt == VT_I2 ? static_cast<short>(m_int) : 0; }
  LONG GetI4() const { return m_vt == VT_I4 ? static_cast<LONG>(m_int) : 0; }
  float GetR4() const { return m_vt == VT_R4 ? static_cast<float>(m_real) : 0.0f; }
  double GetR8() const { return m_vt == VT_R8 ? m_real : 0.0; }
  std::int64_t GetCy() const { return m_vt == VT_CY ? m_int : 0; }
  DATE GetDate() const { return m_vt == VT_DATE ? m_real : 0.0; }
  VARIANT_BOOL GetBool() const { return m_vt == VT_BOOL ? static_cast<VARIANT_BOOL>(m_int) : 0; }
  BYTE GetUI1() const { return m_vt == VT_UI1 ? static_cast<BYTE>(m_int) : 0; }
  const std::string& GetText() const { return m_text; }

  // Any number as a double (currency in whole units, booleans -1 or 0);
  // 0 for empty, null and text.
  double AsDouble() const;
  // The number of a choice: integers and booleans as they are, reals cut
  // toward zero; -1 for empty, null, text and reals outside the int range.
  LONG ChoiceIndex() const;
  // VT_I2, VT_I4, VT_R4, VT_R8 or VT_UI1 holding 0; other types are never
  // zero.
  bool IsZero() const;

  // Equal type and value.
  bool operator==(const CGridValue& other) const;

 private:
  static CGridValue OfInt(VARTYPE type, std::int64_t value);
  static CGridValue OfReal(VARTYPE type, double value);

  VARTYPE m_vt = VT_EMPTY;
  std::int64_t m_int = 0;  // I2, I4, CY, BOOL, UI1
  double m_real = 0.0;     // R4 (held exactly as its float), R8, DATE
  std::string m_text;      // BSTR
};

// The value's text in the user's format: empty and null give "", integers
// in decimal, VT_R4 with 7 and VT_R8 with 15 significant digits (0.1 reads
// "0.1"), currency with up to 4 decimals, each with the user's decimal
// separator; dates as the short date and the time of day (only the date at
// midnight, only the time on 1899-12-30); booleans "True" or "False"; text
// as it is. Reals that are not finite give "".
std::string FormatGridValue(const CGridValue& value);

// The text (its first 127 characters) as a value of `type`, read in the
// user's format: numbers with the user's (or a plain '.') decimal separator
// and blanks around them, integers rounded half away from zero and checked
// against the type's range; dates in the short-date order with an optional
// time (or a time alone); booleans "True"/"False" in any case or a number
// (not 0 is true); VT_BSTR takes the text as it is. False when the text
// does not convert or the type is none of those: `out` is then the value 0
// of the type, as the grid commits it.
bool ParseGridValue(std::string_view text, VARTYPE type, CGridValue& out);

// Whether the user's language is English: the language of LC_ALL,
// LC_MESSAGES or LANG (the first that is set) begins with "en" in any case;
// the C and POSIX locales and an unset language count as English.
bool IsUserLanguageEnglish();

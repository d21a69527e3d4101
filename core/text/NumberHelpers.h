// Small number helpers shared by the whole program: the one rounding rule
// (half away from zero) and short printf texts into a fixed buffer.
#pragma once

#include <cstddef>
#include <string>

// Half away from zero (2.5 -> 3, -2.5 -> -3). NaN gives 0; values beyond the
// int range give INT_MIN or INT_MAX instead of an undefined conversion.
int RoundFloatToInt(float value);
int RoundToInt(double value);
// The average of `count` values adding up to `sum`, to the nearest whole
// number, halves up (157.93 -> 158, 147.5 -> 148): the one rounding of every
// average the programs show or store. 0 when count is 0 or less.
int RoundedAverage(long long sum, long long count);

// The value with `decimals` digits after the point, rounded half away from
// zero on its decimal digits, as a person rounds what is written: 0.25 ->
// "0.3", 2.675 -> "2.68", -0.25 -> "-0.3" (printf rounds the binary value,
// ties to even: "0.2", "2.67"). The decimal digits are the shortest ones that
// read back as the same double, or as the same float when the value is one,
// so 0.35f gives "0.4". A value that rounds to zero shows no minus sign.
// Negative decimals count as 0; NaN and infinities give printf's text.
std::string FormatFixedDecimals(double value, int decimals);
// The same rounding as a number: the double nearest to that text, so that
// "%.*f" with the same decimals shows the digits FormatFixedDecimals shows.
double RoundToDecimals(double value, int decimals);

// The buffer size of number texts, terminating NUL included.
inline constexpr std::size_t kNumberTextSize = 32;

// printf into a caller's buffer of kNumberTextSize bytes. A longer result is
// cut at a character boundary and stays NUL-terminated. Numbers format with
// a point: the process keeps LC_NUMERIC at "C". Returns the length written.
// (The buffer is taken as an array so that FormatNumberText("%s", text)
// can only mean the string form.)
int FormatNumberText(char (&buffer)[kNumberTextSize], const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// The same text as a string (at most kNumberTextSize - 1 bytes).
std::string FormatNumberText(const char* format, ...) __attribute__((format(printf, 1, 2)));

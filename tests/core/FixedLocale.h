// Fixed locale answers for the number, date and time formats while the
// object lives; the machine's own come back when it goes.
#pragma once

#include <utility>

#include "core/text/LocaleFormat.h"
#include "platform/LocaleProvider.h"

class CFixedLocale {
 public:
  explicit CFixedLocale(SLocaleAnswers answers) : m_provider(std::move(answers)) {
    SetLocaleProvider(&m_provider);
    InitLocaleFormats();
  }
  ~CFixedLocale() {
    SetLocaleProvider(nullptr);
    ResetLocaleFormats();
  }
  CFixedLocale(const CFixedLocale&) = delete;
  CFixedLocale& operator=(const CFixedLocale&) = delete;

  // United States answers on a 24-hour clock without an hour leading zero,
  // ":" between hours and minutes and a point before the decimals.
  static SLocaleAnswers UnitedStates24Hour() {
    SLocaleAnswers answers = SLocaleAnswers::UnitedStates();
    answers.uses24Hour = true;
    answers.hourLeadingZero = false;
    answers.timeSeparator = ":";
    answers.decimalSeparator = ".";
    return answers;
  }

 private:
  CFixedLocaleProvider m_provider;
};

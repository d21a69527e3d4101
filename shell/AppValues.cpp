/*
 * Hands out one program-wide SAppValues, made on the first call.
 */
#include "shell/AppValues.h"

SAppValues& GetAppValues() {
  static SAppValues values;
  return values;
}

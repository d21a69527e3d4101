#include "shell/frame/AppValues.h"

SAppValues& GetAppValues() {
  static SAppValues values;
  return values;
}

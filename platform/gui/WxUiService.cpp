#include "platform/gui/WxUiService.h"
// Implemented in the UI service's own change.

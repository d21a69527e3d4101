#include "platform/gui/FontsEarly.h"

#include <pango/pangocairo.h>

void StartLoadingFontsEarly() {
  // The default font map is the one the toolkit's text uses on this thread;
  // making it starts the loading thread, and nothing here waits for it.
  (void)pango_cairo_font_map_get_default();
}

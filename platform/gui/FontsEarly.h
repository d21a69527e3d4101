// The toolkit's fonts set up while the first window is being made.
//
// Pango loads the system's font configuration (fontconfig's files and its
// font list) on a thread of its own, started when the first font is asked
// for, and the first text measured then waits for it: at the diary's start
// that was its navigator's first icon, 15-20 ms of waiting. Asking for the
// font map right after the toolkit has started lets the loading run beside
// the making of the top-level window, which does not need fonts and takes
// longer. Call it on the main thread, once the toolkit has started (the font
// map is the thread's); it neither waits nor changes what is drawn.
#pragma once

void StartLoadingFontsEarly();

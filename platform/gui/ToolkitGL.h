// The toolkit started without its OpenGL set-up.
//
// GTK 3 opens the system's OpenGL driver when it connects to an X display,
// to learn which visuals GL drawing could use, unless a GTK program of the
// same X session already stored them on the screen. None of our programs draw
// with OpenGL, and the driver is then the largest part of the toolkit's start:
// under Xvfb's software driver about 60-90 ms and 55 MB, before a window is
// made (every start on a fresh Xvfb, each test program's among them). GDK
// reads GDK_GL as it starts, and "disable" leaves GL out; the windows draw as
// before, through cairo.
//
// The guard sets the variable for the toolkit's start only: a value the user
// set stands, and once the guard goes the environment is as it was, so the
// programs ours start (a browser, a document viewer) get the user's own.
// Make one around wxApp::Initialize (or wxEntryStart), before any thread of
// ours reads the environment.
#pragma once

class CToolkitStartWithoutGL {
 public:
  CToolkitStartWithoutGL();
  ~CToolkitStartWithoutGL();
  CToolkitStartWithoutGL(const CToolkitStartWithoutGL&) = delete;
  CToolkitStartWithoutGL& operator=(const CToolkitStartWithoutGL&) = delete;

 private:
  bool m_set = false;
};

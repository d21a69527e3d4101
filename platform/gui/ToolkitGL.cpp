/*
 * Remembers whether the constructor added the variable, so the destructor leaves an existing
 * value, even an empty one, alone.
 */
#include "platform/gui/ToolkitGL.h"

#include <cstdlib>

namespace {
constexpr const char* kGdkGL = "GDK_GL";
}

CToolkitStartWithoutGL::CToolkitStartWithoutGL() {
  if (std::getenv(kGdkGL) != nullptr) return;  // the user's choice stands
  m_set = ::setenv(kGdkGL, "disable", 0) == 0;
}

CToolkitStartWithoutGL::~CToolkitStartWithoutGL() {
  if (m_set) ::unsetenv(kGdkGL);
}

// The diary program: its application object lives in the shell library.
#include "shell/frame/ZynApp.h"

wxIMPLEMENT_APP(CZynApp);

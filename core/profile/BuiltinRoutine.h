// A routine of a built-in activity: an exchange file of a workout of a
// built-in activity puts its routine back on that activity. No typed name
// holds a built-in activity, so the routine waits in the profile's settings
// (REG_BINARY "Activity<number>" under "Profile\Routines": the wide packed
// workout with its sets, as a custom activity's Blob holds one) until the
// next new workout of that activity takes it, once.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/WinTypes.h"

// Keeps `packed` for the built-in activity (1 and up); false when no
// profile is open or the settings cannot be written.
bool SetBuiltinActivityRoutine(std::int16_t activity, const std::vector<BYTE>& packed);
// The routine kept for the built-in activity; false (and `packed` empty)
// when there is none.
bool GetBuiltinActivityRoutine(std::int16_t activity, std::vector<BYTE>& packed);
// The routine was taken: it goes.
void ClearBuiltinActivityRoutine(std::int16_t activity);

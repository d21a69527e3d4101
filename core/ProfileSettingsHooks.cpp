// The steps of ReloadProfileSettings whose lists belong to other parts of
// the program: the favourite foods, the food filter and the personal bests.
// Each part fills its function here when it arrives; until then the step
// does nothing.
#include "core/ProfileSettings.h"

#include "core/FavoriteFoods.h"
#include "core/FoodFilter.h"
#include "core/PersonalBests.h"

void LoadFavoriteFoodsForProfile() { g_favoriteFoods.Load(); }

void LoadFoodFilterForProfile() { LoadFoodFilter(); }

void LoadPersonalBestsForProfile() { LoadPersonalBests(); }

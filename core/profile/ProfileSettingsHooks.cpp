// The steps of ReloadProfileSettings whose lists belong to other parts of
// the program: the favourite foods, the food filter and the personal bests.
// Each part fills its function here when it arrives; until then the step
// does nothing.
#include "core/profile/ProfileSettings.h"

#include "core/food/FavoriteFoods.h"
#include "core/food/FoodFilter.h"
#include "core/profile/PersonalBests.h"

void LoadFavoriteFoodsForProfile() { g_favoriteFoods.Load(); }

void LoadFoodFilterForProfile() { LoadFoodFilter(); }

void LoadPersonalBestsForProfile() { LoadPersonalBests(); }

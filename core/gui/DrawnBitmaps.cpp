/*
 * Two switches map a resource id to the painter that draws it, one for bitmaps and one for images.
 * Neither keeps the result, so each call goes to the painter again. A new id needs a case here as
 * well as its constant and painter in the header, or it falls to the default.
 */
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/WizardPictures.h"

wxBitmap DrawBitmapResource(int id) {
  switch (id) {
    case IDB_ACTIVITIES: return DrawActivityStrip();
    case IDB_TREE_IMAGES: return DrawTreeImageStrip();
    case IDB_SYNC_PROFILE: return DrawSyncProfileBitmap();
    case IDB_FILE_BUTTON: return DrawFileButtonBitmap();
    case IDB_SYNC_ANIMATION: return DrawSyncAnimationStrip();
    case IDB_DIET_TABS: return DrawDietTabStrip();
    case IDB_FOOD_GROUPS: return DrawFoodGroupStrip();
    case IDB_FOOD_FOLDERS: return DrawFoodFolderStrip();
    case IDB_WEATHER: return DrawWeatherStrip();
    case IDB_FACES: return DrawFaceStrip();
    case IDB_TREE_GLYPHS: return DrawTreeGlyphStrip();
    case IDB_MEAL_TREE: return DrawMealTreeStrip();
    case IDB_WORKOUT_TREE: return DrawWorkoutTreeStrip();
    case IDB_HEALTH_TREE: return DrawHealthTreeStrip();
    case IDB_EXERCISE_SETS: return DrawExerciseSetStrip();
    case IDB_SUMMARY_LAYOUTS: return DrawSummaryLayoutsBitmap();
    case IDB_DEVICE_SYNC: return DrawDeviceSyncBitmap();
    // The three header ids share one painter, which gets the id to tell them apart.
    case IDB_EXERCISE_HEADER:
    case IDB_INTERVAL_HEADER:
    case IDB_LAP_HEADER: return DrawSetHeaderStrip(id);
    default: return wxBitmap();
  }
}

// The ids of the two switches don't mix: 401 is drawn here but gives an invalid bitmap above.
wxImage DrawImageResource(int id) {
  switch (id) {
    case IDR_SUMMARY_PICTURE: return DrawSummaryPicture();
    case IDR_WELCOME_PICTURE: return DrawWelcomePicture();
    default: return wxImage();
  }
}

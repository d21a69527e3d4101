// Bitmap resources the program draws itself instead of decoding stored
// bytes: strips of small images that image lists cut into pieces, and the
// pictures that stand in for "IMAGE" resources.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>

// Bitmap ids drawn by code.
inline constexpr int IDB_ACTIVITIES = 144;      // 31 activity images of 16 x 16, image i = activity i
inline constexpr int IDB_TREE_IMAGES = 149;     // the navigator trees' images of 16 x 16
inline constexpr int IDB_SYNC_PROFILE = 244;    // 16 x 16: the profile that syncs with handhelds
inline constexpr int IDB_FILE_BUTTON = 414;     // the ribbon's file button
inline constexpr int IDB_SYNC_ANIMATION = 459;  // 16 frames of 16 x 16 of the sync animation
inline constexpr int IDB_DIET_TABS = 160;       // the Diet Plan sheet's four tab images of 16 x 16
inline constexpr int IDB_FOOD_GROUPS = 625;     // 26 of 16 x 16: 0 "My Food", 1-25 the food groups
inline constexpr int IDB_FOOD_FOLDERS = 458;    // 2 of 16 x 16: closed and open folder
inline constexpr int IDB_WEATHER = 363;         // 7 of 16 x 16: clear .. snow, masked on RGB(0, 128, 128)
// The day journal's trees: the expand/collapse glyphs (0 collapsed, 1
// expanded, 11 x 11), and the detail-line images of 16 x 16 of the meal tree
// (8, followed there by IDB_FOOD_GROUPS), the workout tree (16) and the
// health tree (12), masked on RGB(0, 128, 128).
inline constexpr int IDB_TREE_GLYPHS = 348;
inline constexpr int IDB_MEAL_TREE = 357;
inline constexpr int IDB_WORKOUT_TREE = 2119;
inline constexpr int IDB_HEALTH_TREE = 2122;
inline constexpr int kTreeGlyphSize = 11;
// 2 of 16 x 16 on RGB(0, 128, 128): 0 an interval exercise set, 1 a continuous one
inline constexpr int IDB_EXERCISE_SETS = 207;
// The summary dashboard's six layout pictures, 60 x 60 each at (10 + 70 * column,
// 10 or 80), on the mask colour RGB(0, 128, 128).
inline constexpr int IDB_SUMMARY_LAYOUTS = 411;
inline constexpr int kSummaryLayoutsWidth = 220;
inline constexpr int kSummaryLayoutsHeight = 150;
// 14 faces of 16 x 18: moods 0-8, diet states 9-11, "Average" 12, personal best 13
inline constexpr int IDB_FACES = 253;

// The set lists' header pictures, strips of 18 x 15 on the transparent colour.
inline constexpr int IDB_EXERCISE_HEADER = 135;  // 6: exercise, sets, repetitions, weights, rest, notes
inline constexpr int IDB_INTERVAL_HEADER = 136;  // 5: interval, sets, duration, recovery, notes
inline constexpr int IDB_LAP_HEADER = 365;       // 5: lap, lap time, total time, heart rate, notes
inline constexpr int kSetHeaderImageWidth = 18;
inline constexpr int kSetHeaderImageHeight = 15;

inline constexpr int kDietTabImageCount = 4;
inline constexpr int kFoodGroupImageCount = 26;
inline constexpr int kFoodFolderImageCount = 2;
inline constexpr int kWeatherImageCount = 7;
inline constexpr int kFaceImageCount = 14;
inline constexpr int kFaceImageWidth = 16;
inline constexpr int kFaceImageHeight = 18;

inline constexpr int kSyncAnimationFrames = 16;
inline constexpr int kSyncAnimationFrameSize = 16;

// "IMAGE" picture ids drawn by code.
inline constexpr int IDR_SUMMARY_PICTURE = 401;  // the Summary pane's default picture
inline constexpr int kSummaryPictureWidth = 200;
inline constexpr int kSummaryPictureHeight = 150;

// The drawn bitmap of an id; invalid when the id is not drawn by code.
wxBitmap DrawBitmapResource(int id);
// The drawn "IMAGE" picture of an id; invalid when the id is not drawn by
// code. Drawn with pixel operations only, so no display is needed.
wxImage DrawImageResource(int id);

// The painters of each drawn bitmap, one per strip.
wxBitmap DrawActivityStrip();
wxBitmap DrawTreeImageStrip();
wxBitmap DrawFileButtonBitmap();
wxBitmap DrawSyncProfileBitmap();
wxBitmap DrawSyncAnimationStrip();
wxBitmap DrawDietTabStrip();
wxBitmap DrawSetHeaderStrip(int id);
wxBitmap DrawFoodGroupStrip();
wxBitmap DrawFoodFolderStrip();
wxBitmap DrawWeatherStrip();
wxBitmap DrawFaceStrip();
wxBitmap DrawExerciseSetStrip();
wxBitmap DrawSummaryLayoutsBitmap();
wxImage DrawSummaryPicture();
wxBitmap DrawTreeGlyphStrip();
wxBitmap DrawMealTreeStrip();
wxBitmap DrawWorkoutTreeStrip();
wxBitmap DrawHealthTreeStrip();

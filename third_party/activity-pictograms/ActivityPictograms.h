// The pictogram of each built-in activity: a glyph of an icon font packaged
// by Debian (see README.md beside this file for the sets, their versions and
// licences). Image i of the activity strip is activity i; image 0 stands for
// any activity without a picture of its own.
#pragma once

// The icon fonts, by the family name fontconfig knows them under, and the
// packages that install them.
inline constexpr const char* kMaterialIconsFace = "Material Icons";
inline constexpr const char* kMaterialIconsPackage = "fonts-material-design-icons-iconfont";
inline constexpr const char* kSymbolaFace = "Symbola";
inline constexpr const char* kSymbolaPackage = "fonts-symbola";

struct SActivityPictogram {
  const char* activity;  // the built-in activity's name, for the reader
  const char* face;      // the font family
  char32_t code;         // the glyph's code point in that font
  const char* glyph;     // the glyph's name in its set
};

inline constexpr SActivityPictogram kActivityPictograms[] = {
    {"(any other)", kMaterialIconsFace, 0xEA30, "sports"},
    {"Aerobics", kMaterialIconsFace, 0xE92C, "accessibility_new"},
    {"Mountain biking", kMaterialIconsFace, 0xEB29, "pedal_bike"},
    {"Road cycling", kMaterialIconsFace, 0xE52F, "directions_bike"},
    {"Running", kMaterialIconsFace, 0xE566, "directions_run"},
    {"Swimming", kMaterialIconsFace, 0xEB48, "pool"},
    {"Triathlon", kMaterialIconsFace, 0xEA23, "emoji_events"},
    {"Walking", kMaterialIconsFace, 0xE536, "directions_walk"},
    {"Strength Training", kMaterialIconsFace, 0xEB43, "fitness_center"},
    {"Baseball", kMaterialIconsFace, 0xEA51, "sports_baseball"},
    {"Basketball", kMaterialIconsFace, 0xEA26, "sports_basketball"},
    {"Boxing", kSymbolaFace, 0x1F94A, "BOXING GLOVE"},
    {"Volleyball", kMaterialIconsFace, 0xEA31, "sports_volleyball"},
    {"Soccer", kMaterialIconsFace, 0xEA2F, "sports_soccer"},
    {"Tennis", kMaterialIconsFace, 0xEA32, "sports_tennis"},
    {"Golf", kMaterialIconsFace, 0xEB45, "golf_course"},
    {"Diving", kMaterialIconsFace, 0xEBCE, "scuba_diving"},
    {"Equestrian", kSymbolaFace, 0x1F3C7, "HORSE RACING"},
    {"Fencing", kSymbolaFace, 0x1F93A, "FENCER"},
    {"Hockey", kMaterialIconsFace, 0xEA2B, "sports_hockey"},
    {"Kayak", kMaterialIconsFace, 0xE50C, "kayaking"},
    {"Shooting", kMaterialIconsFace, 0xE1B3, "gps_fixed"},
    {"Stretching", kMaterialIconsFace, 0xEA78, "self_improvement"},
    {"Stairs", kMaterialIconsFace, 0xF1A9, "stairs"},
    {"Ice skating", kMaterialIconsFace, 0xE50B, "ice_skating"},
    {"Skiing (XC)", kMaterialIconsFace, 0xE50E, "nordic_walking"},
    {"Skiing (DH)", kMaterialIconsFace, 0xE509, "downhill_skiing"},
    {"Snow boarding", kMaterialIconsFace, 0xE513, "snowboarding"},
    {"Gymnastics", kMaterialIconsFace, 0xEBC4, "sports_gymnastics"},
    {"Martial arts", kMaterialIconsFace, 0xEAE9, "sports_martial_arts"},
    {"Rowing", kSymbolaFace, 0x1F6A3, "ROWBOAT"},
};

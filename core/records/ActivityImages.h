// The icons of activities and typed names, kept headless: the document holds
// the icon-key cache and its rules, and draws nothing itself. The GUI side
// implements IActivityImageList with two lists of 16 x 16 images (one plain,
// one masked) and the main frame installs it on the document.
//
// An icon key is a typed name's icon: for activities its Name_Data, whose
// top byte is the built-in image and whose low 24 bits are the colour
// (COLORREF); for every other type 0x808080 (image 0, grey).
#pragma once

#include <map>
#include <memory>

#include "platform/WinTypes.h"

class CTypedName;

// The number of built-in activity icons (image i is built-in activity i).
inline constexpr int kBuiltinActivityImages = 31;
// The icon key of every typed name that is not an activity.
inline constexpr DWORD kDefaultIconKey = 0x808080;
// The colour reported for a built-in activity's icon (COLORREF: blue).
inline constexpr COLORREF kBuiltinActivityColor = 0xFF0000;

class IActivityImageList {
 public:
  virtual ~IActivityImageList() = default;
  // Adds the built-in strip to both lists (the plain one with black as mask
  // colour, the masked one with pure blue); the plain list's image count.
  virtual int AddBuiltinStrip() = 0;
  // Adds image `image` of the masked list drawn with its blue pixels in
  // `color`: to the plain list without mask, to the masked list with the
  // colour as mask. The new image's index in the plain list, -1 on failure.
  virtual int AddTintedImage(int image, COLORREF color) = 0;
  virtual int GetImageCount() const = 0;
};

// The icon key of a typed name.
DWORD GetTypedNameIconKey(const CTypedName& record);

// The document's image lists and the images made for icon keys so far.
class CActivityImages {
 public:
  // Takes the list, adds the built-in strip to it and forgets earlier keys.
  void Install(std::unique_ptr<IActivityImageList> list);
  IActivityImageList* GetList() const { return m_list.get(); }
  // The last built-in image's index (-1 while no list is installed).
  int GetLastBuiltinImage() const { return m_nLastBuiltinImage; }

  // The image of an icon key: the one made earlier for it, or a new tinted
  // copy of its built-in image. A built-in image beyond the strip is taken
  // as image 0. Image 0 while no list is installed or the add fails.
  int GetImageForKey(DWORD key);

 private:
  std::unique_ptr<IActivityImageList> m_list;
  int m_nLastBuiltinImage = -1;
  std::map<DWORD, int> m_mapIconKeyToImage;
};

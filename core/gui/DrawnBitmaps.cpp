#include "core/gui/DrawnBitmaps.h"

wxBitmap DrawBitmapResource(int id) {
  switch (id) {
    case IDB_ACTIVITIES: return DrawActivityStrip();
    case IDB_TREE_IMAGES: return DrawTreeImageStrip();
    case IDB_FILE_BUTTON: return DrawFileButtonBitmap();
    default: return wxBitmap();
  }
}

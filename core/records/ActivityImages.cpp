/*
 * Turns icon keys into image indices on demand: the first request for a key adds a tinted copy to
 * the installed list, and later ones are answered from the map.
 */
#include "core/records/ActivityImages.h"

#include <utility>

#include "core/db/TypedName.h"

DWORD GetTypedNameIconKey(const CTypedName& record) {
  return record.Type == kTypeActivity ? static_cast<DWORD>(record.Name_Data) : kDefaultIconKey;
}

void CActivityImages::Install(std::unique_ptr<IActivityImageList> list) {
  m_list = std::move(list);
  m_mapIconKeyToImage.clear();
  m_nLastBuiltinImage = m_list ? m_list->AddBuiltinStrip() - 1 : -1;
}

int CActivityImages::GetImageForKey(DWORD key) {
  const auto found = m_mapIconKeyToImage.find(key);
  if (found != m_mapIconKeyToImage.end()) return found->second;
  if (!m_list) return 0;
  // The top byte comes from the file and may name an image the strip lacks.
  int image = static_cast<int>(key >> 24);
  if (image > m_nLastBuiltinImage) image = 0;
  const int index = m_list->AddTintedImage(image, key & 0xFFFFFF);
  // A failed add is not cached, so the next request for the key tries again.
  if (index < 0) return 0;
  m_mapIconKeyToImage[key] = index;
  return index;
}

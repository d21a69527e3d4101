/*
 * Stores a list of texts as one registry multi-string; reading and writing resolve the root and
 * build the subkey through the same helpers, so a list is found again under the name that saved
 * it.
 */
#include "controls/CachedItemsStore.h"

#include "core/system/AppSettings.h"

namespace {

const char kCachedItemsValue[] = "CachedItems";

HKEY RootOrAppKey(const HKEY& rootKey) { return rootKey ? rootKey : OpenAppUserKey(); }

std::string Subkey(const std::string& cacheName) { return "Settings\\" + cacheName; }

}  // namespace

bool ReadCachedTexts(const HKEY& rootKey, const std::string& cacheName,
                     std::vector<std::string>& texts) {
  if (cacheName.empty()) return false;
  const HKEY root = RootOrAppKey(rootKey);
  HKEY key;
  if (!root || RegOpenKey(root, Subkey(cacheName), key) != 0) return false;
  // Filled aside and moved over only after a good read, so a failure leaves the caller's list as
  // it was.
  std::vector<std::string> read;
  if (RegGetMultiString(key, kCachedItemsValue, read) != RegRead::Ok) return false;
  texts = std::move(read);
  return true;
}

void WriteCachedTexts(const HKEY& rootKey, const std::string& cacheName,
                      const std::vector<std::string>& texts) {
  if (cacheName.empty()) return;
  const HKEY root = RootOrAppKey(rootKey);
  if (!root) return;
  if (texts.empty()) {
    // With the subkey gone, the next read returns false instead of an empty list.
    RegDeleteTree(root, Subkey(cacheName));
    return;
  }
  HKEY key;
  if (RegCreateKey(root, Subkey(cacheName), key) != 0) return;
  RegSetMultiString(key, kCachedItemsValue, texts);
}

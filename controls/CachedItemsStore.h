// Where the recently-used lists and combo boxes keep their block: the
// REG_MULTI_SZ "CachedItems" under "Settings\<cache name>" of a root key,
// the application's user key when the root is null.
#pragma once

#include <string>
#include <vector>

#include "platform/Registry.h"

// The saved texts in order; false (texts untouched) when there is no name,
// no key or no value.
bool ReadCachedTexts(const HKEY& rootKey, const std::string& cacheName,
                     std::vector<std::string>& texts);
// Saves the texts; an empty list deletes the subkey instead. An empty name
// saves nothing: its subkey would be "Settings" itself.
void WriteCachedTexts(const HKEY& rootKey, const std::string& cacheName,
                      const std::vector<std::string>& texts);

// The recently-used block of one list or combo box as its tests write and
// read it in the settings store.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/Registry.h"

class CCachedItemsKeys {
 public:
  using Texts = std::vector<std::string>;

  // subkey: "Settings\<cache name>" below the root key.
  explicit CCachedItemsKeys(std::string subkey) : m_subkey(std::move(subkey)) {}

  // The application's user key, where a block without its own root lives.
  static HKEY AppKey() {
    HKEY key;
    EXPECT_EQ(0, RegOpenKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM", key, true));
    return key;
  }
  void WriteSaved(const HKEY& root, const Texts& texts) const {
    HKEY key;
    ASSERT_EQ(0, RegCreateKey(root, m_subkey, key));
    ASSERT_EQ(0, RegSetMultiString(key, "CachedItems", texts));
  }
  Texts ReadSaved(const HKEY& root) const {
    HKEY key;
    Texts texts;
    if (RegOpenKey(root, m_subkey, key) == 0) RegGetMultiString(key, "CachedItems", texts);
    return texts;
  }

 private:
  std::string m_subkey;
};

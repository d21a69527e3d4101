// The in-memory tree of one settings hive and its text form. Used by the
// settings store (Registry.cpp) only; it knows nothing of files or locks.
//
// The text is UTF-8 in the style of a .reg export:
//
//   Quorvel Settings Store Version 1
//
//   [Software\Quorvel\ZOLM]
//   "Version"=dword:00000349
//   "BackupPath"="/home/me/Backup \"new\"\n"
//   "Key"=hex:00,01,fe
//   @="the default value"
//
// One section per key by full path, empty keys kept; values of a type this
// program does not know are kept as hex(<type>):bytes, so a later type never
// makes an older program drop a value.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Registry.h"

namespace regstore {

// The first line of every hive file.
inline constexpr std::string_view kFormatLine = "Quorvel Settings Store Version 1";

// Deepest key path accepted (the registry's own limit); keeps recursion bounded.
inline constexpr std::size_t kMaxKeyDepth = 512;

// Names compare without regard to ASCII case, as the registry's do. Folding
// to upper case also gives the registry's enumeration order.
std::string FoldName(std::string_view name);

struct NamedValue {
  std::string name;  // the spelling it was first written with
  RegValue value;
};

class KeyNode {
 public:
  explicit KeyNode(std::string name = {}) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }

  KeyNode* FindSubkey(std::string_view name) const;
  KeyNode& EnsureSubkey(std::string_view name);  // keeps an existing spelling
  bool EraseSubkey(std::string_view name);
  const std::map<std::string, std::unique_ptr<KeyNode>>& Subkeys() const { return subkeys_; }

  const NamedValue* FindValue(std::string_view name) const;
  void SetValue(std::string_view name, const RegValue& value);  // keeps an existing spelling
  bool EraseValue(std::string_view name);
  const std::map<std::string, NamedValue>& Values() const { return values_; }

  void Clear();
  bool Empty() const { return subkeys_.empty() && values_.empty(); }

 private:
  std::string name_;
  std::map<std::string, std::unique_ptr<KeyNode>> subkeys_;  // by folded name
  std::map<std::string, NamedValue> values_;                  // by folded name
};

// Splits "A\B\C" into its names; empty names (doubled or outer "\") are
// dropped. False for a path the file cannot hold: a control character in a
// name, or more than kMaxKeyDepth levels.
bool SplitKeyPath(std::string_view path, std::vector<std::string>& names);

// The key at the end of `names` below `root`, or null. `spelled`, when given,
// receives the path as the keys spell themselves.
KeyNode* FindKey(const KeyNode& root, const std::vector<std::string>& names,
                 std::string* spelled = nullptr);

std::string FormatHive(const KeyNode& root);

// Fills `root` from `text`. A damaged line is skipped and described in
// `problems` (line number and cause, never the line's content, which may
// hold a setting the user keeps private); every other line still counts.
void ParseHive(std::string_view text, KeyNode& root, std::vector<std::string>& problems);

}  // namespace regstore

#include "data/food/FoodDbWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

namespace fooddb {
namespace {

constexpr std::size_t kHeaderSize = 20;
constexpr std::size_t kGroupSize = 12, kCategorySize = 12, kFoodSize = 60, kMeasureSize = 16;

void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The string area: each distinct text once, offsets from file offset 4.
class StringArea {
 public:
  explicit StringArea(std::size_t fileOffset) : fileOffset_(fileOffset) {}
  bool Add(const std::string& text, std::uint32_t& offset) {
    if (text.find('\0') != std::string::npos) return false;
    auto it = offsets_.find(text);
    if (it == offsets_.end()) {
      std::size_t at = fileOffset_ + bytes_.size() - 4;
      if (at > 0xFFFFFFFFu) return false;
      it = offsets_.emplace(text, static_cast<std::uint32_t>(at)).first;
      bytes_.insert(bytes_.end(), text.begin(), text.end());
      bytes_.push_back(0);
    }
    offset = it->second;
    return true;
  }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::size_t fileOffset_;
  std::vector<std::uint8_t> bytes_;
  std::map<std::string, std::uint32_t> offsets_;
};

bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

}  // namespace

bool WriteFoodDb(const Model& model, std::vector<std::uint8_t>& out, std::string* error) {
  std::size_t nGroups = model.groups.size(), nCategories = 0, nFoods = 0, nMeasures = 0;
  for (const Group& g : model.groups) {
    nCategories += g.categories.size();
    for (const Category& c : g.categories) {
      nFoods += c.foods.size();
      for (const Food& f : c.foods) nMeasures += f.measures.size();
    }
  }
  if (nGroups > 256) return Fail(error, "more than 256 groups");
  // A first-measure index is 16 bits, and 0xFFFF means "none".
  if (nMeasures > 0xFFFF) return Fail(error, "too many measures for a 16-bit index");

  const std::size_t categoriesAt = kHeaderSize + kGroupSize * nGroups;
  const std::size_t foodsAt = categoriesAt + kCategorySize * nCategories;
  const std::size_t measuresAt = foodsAt + kFoodSize * nFoods;
  const std::size_t stringsAt = measuresAt + kMeasureSize * nMeasures;

  std::vector<std::uint8_t> b(stringsAt, 0);
  Put32(b, 4, static_cast<std::uint32_t>(nGroups));
  Put32(b, 8, static_cast<std::uint32_t>(nCategories));
  Put32(b, 12, static_cast<std::uint32_t>(nFoods));
  Put32(b, 16, static_cast<std::uint32_t>(nMeasures));

  StringArea strings(stringsAt);
  std::uint32_t offset = 0;
  std::size_t ci = 0, fi = 0, mi = 0;
  for (std::size_t gi = 0; gi < nGroups; ++gi) {
    const Group& g = model.groups[gi];
    std::size_t gAt = kHeaderSize + kGroupSize * gi;
    Put32(b, gAt, static_cast<std::uint32_t>(ci));
    if (!strings.Add(g.name, offset)) return Fail(error, "bad group name");
    Put32(b, gAt + 8, offset);
    for (const Category& c : g.categories) {
      std::size_t cAt = categoriesAt + kCategorySize * ci;
      Put32(b, cAt, static_cast<std::uint32_t>(fi));
      b[cAt + 4] = static_cast<std::uint8_t>(gi);
      if (!strings.Add(c.name, offset)) return Fail(error, "bad category name: " + c.name);
      Put32(b, cAt + 8, offset);
      for (const Food& f : c.foods) {
        std::size_t fAt = foodsAt + kFoodSize * fi;
        Put32(b, fAt, static_cast<std::uint32_t>(f.number));
        b[fAt + 4] = f.foodGroup;
        b[fAt + 5] = f.flags;
        Put32(b, fAt + 8, static_cast<std::uint32_t>(ci));
        if (!strings.Add(f.name, offset)) return Fail(error, "bad food name: " + f.name);
        Put32(b, fAt + 12, offset);
        std::uint16_t first = 0xFFFF;
        if (!f.measures.empty())
          first = static_cast<std::uint16_t>(mi);
        else if (f.noMeasureMark == NoMeasureMark::kPastEnd)
          first = static_cast<std::uint16_t>(nMeasures);
        Put16(b, fAt + 16, first);
        Put16(b, fAt + 18, f.serving);
        std::uint32_t bits;
        std::memcpy(&bits, &f.energy, sizeof bits);
        Put32(b, fAt + 20, bits);
        Put16(b, fAt + 24, f.carbShare);
        Put16(b, fAt + 26, f.proteinShare);
        Put16(b, fAt + 28, f.fatShare);
        for (int v = 0; v < kFoodValueCount; ++v) Put16(b, fAt + 30 + 2 * v, f.values[v]);
        for (const Measure& m : f.measures) {
          std::size_t mAt = measuresAt + kMeasureSize * mi;
          Put32(b, mAt, static_cast<std::uint32_t>(f.number));
          Put16(b, mAt + 4, static_cast<std::uint16_t>(m.key));
          Put16(b, mAt + 6, m.quantity);
          Put16(b, mAt + 8, m.weight);
          if (!strings.Add(m.name, offset)) return Fail(error, "bad measure name: " + m.name);
          Put32(b, mAt + 12, offset);
          ++mi;
        }
        ++fi;
      }
      ++ci;
    }
  }
  b.insert(b.end(), strings.Bytes().begin(), strings.Bytes().end());
  out.swap(b);
  return true;
}

bool WriteFoodDbFile(const Model& model, const std::string& path, std::string* error) {
  std::vector<std::uint8_t> bytes;
  if (!WriteFoodDb(model, bytes, error)) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return Fail(error, "cannot create " + path + ": " + std::strerror(errno));
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) return Fail(error, "cannot write " + path);
  return true;
}

}  // namespace fooddb

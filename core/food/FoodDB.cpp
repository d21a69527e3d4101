#include "core/food/FoodDB.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "core/text/LocaleFormat.h"
#include "core/system/TraceLog.h"

namespace {

constexpr std::size_t kHeaderSize = 20;
constexpr std::uint64_t kGroupSize = 12, kCategorySize = 12, kFoodSize = 60, kMeasureSize = 16;

// A quantity no caller passes, so FormatQuantity never blanks one.
const double kNoValue = std::numeric_limits<double>::quiet_NaN();

void TraceOpenFailure(const std::string& path, const char* why) {
  if (g_traceLog.IsOpen()) {
    char text[1025];
    std::snprintf(text, sizeof text, "%s", why);
    g_traceLog.Trace("%s: %s\r\n", path.c_str(), text);
  }
}

// Reads a whole file with one read where the system allows (more only when
// a read returns short). False with errno set on failure.
bool ReadWholeFile(int fd, std::unique_ptr<std::uint8_t[]>& block, std::size_t& size) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return false;
  if (!S_ISREG(st.st_mode)) {
    errno = EINVAL;
    return false;
  }
  size = static_cast<std::size_t>(st.st_size);
  block.reset(new std::uint8_t[size ? size : 1]);
  std::size_t got = 0;
  while (got < size) {
    ssize_t n = ::read(fd, block.get() + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;  // shrank while reading: use what is there
    got += static_cast<std::size_t>(n);
  }
  size = got;
  return true;
}

}  // namespace

int CFoodDB::Open(const std::string& path) {
  Close();
  g_traceLog.Trace("Opening food database: %s\r\n", path.c_str());
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    TraceOpenFailure(path, std::strerror(errno));
    return 0;
  }
  std::unique_ptr<std::uint8_t[]> block;
  std::size_t size = 0;
  bool read = ReadWholeFile(fd, block, size);
  int readErrno = errno;
  ::close(fd);
  if (!read) {
    TraceOpenFailure(path, std::strerror(readErrno));
    return 0;
  }
  block_ = std::move(block);
  size_ = size;
  if (!Validate()) {
    TraceOpenFailure(path, "the file is damaged");
    Close();
    return 0;
  }

  index_.resize(nFoods_);
  for (std::uint32_t i = 0; i < nFoods_; ++i) index_[i] = SINDEXNODE{GetFood(i)->Number(), i};
  // Compared as less/greater, never by difference: numbers span the whole
  // 32-bit range.
  std::stable_sort(index_.begin(), index_.end(),
                   [](const SINDEXNODE& a, const SINDEXNODE& b) { return a.number < b.number; });
  return 1;
}

// Every count, table, index and string offset against the block, so that
// the accessors can use the records without further checks on the block.
bool CFoodDB::Validate() {
  if (size_ < kHeaderSize) return false;
  const std::uint8_t* b = block_.get();
  nGroups_ = fooddb_le::U32(b + 4);
  nCategories_ = fooddb_le::U32(b + 8);
  nFoods_ = fooddb_le::U32(b + 12);
  nMeasures_ = fooddb_le::U32(b + 16);
  // 64-bit sums: four 32-bit counts times at most 60 cannot overflow.
  std::uint64_t at = kHeaderSize;
  groupsAt_ = static_cast<std::size_t>(at);
  at += kGroupSize * nGroups_;
  categoriesAt_ = static_cast<std::size_t>(std::min<std::uint64_t>(at, size_));
  at += kCategorySize * nCategories_;
  foodsAt_ = static_cast<std::size_t>(std::min<std::uint64_t>(at, size_));
  at += kFoodSize * nFoods_;
  measuresAt_ = static_cast<std::size_t>(std::min<std::uint64_t>(at, size_));
  at += kMeasureSize * nMeasures_;
  if (at > size_) return false;
  stringsAt_ = static_cast<std::size_t>(at);

  // A text must start in the string area and end with a zero inside the
  // block: no zero after the last one means the offset is bad.
  lastZero_ = 0;
  bool anyZero = false;
  for (std::size_t i = size_; i > stringsAt_; --i) {
    if (b[i - 1] == 0) {
      lastZero_ = i - 1;
      anyZero = true;
      break;
    }
  }
  auto textOk = [&](std::uint32_t offset) {
    std::uint64_t pos = 4ull + offset;
    return anyZero && pos >= stringsAt_ && pos <= lastZero_;
  };

  for (std::uint32_t i = 0; i < nGroups_; ++i) {
    const SFOODGROUP* g = GetGroup(i);
    if (g->FirstCategory() > nCategories_ || !textOk(g->NameOffset())) return false;
  }
  for (std::uint32_t i = 0; i < nCategories_; ++i) {
    const SFOODCATEGORY* c = GetCategory(i);
    if (c->FirstFood() > nFoods_ || !textOk(c->NameOffset())) return false;
  }
  for (std::uint32_t i = 0; i < nFoods_; ++i) {
    const SFOODENTRY* f = GetFood(i);
    if (f->CategoryIndex() < 0 || static_cast<std::uint32_t>(f->CategoryIndex()) >= nCategories_)
      return false;
    if (f->FirstMeasure() != kNoFirstMeasure && f->FirstMeasure() > nMeasures_) return false;
    if (!textOk(f->NameOffset())) return false;
  }
  for (std::uint32_t i = 0; i < nMeasures_; ++i)
    if (!textOk(GetMeasure(i)->NameOffset())) return false;
  return true;
}

void CFoodDB::Close() {
  block_.reset();
  size_ = 0;
  nGroups_ = nCategories_ = nFoods_ = nMeasures_ = 0;
  groupsAt_ = categoriesAt_ = foodsAt_ = measuresAt_ = stringsAt_ = 0;
  lastZero_ = 0;
  index_.clear();
  index_.shrink_to_fit();
  iterActive_ = false;
}

const SFOODGROUP* CFoodDB::GetGroup(std::uint32_t i) const {
  if (!block_ || i >= nGroups_) return nullptr;
  return reinterpret_cast<const SFOODGROUP*>(block_.get() + groupsAt_ + kGroupSize * i);
}
const SFOODCATEGORY* CFoodDB::GetCategory(std::uint32_t i) const {
  if (!block_ || i >= nCategories_) return nullptr;
  return reinterpret_cast<const SFOODCATEGORY*>(block_.get() + categoriesAt_ + kCategorySize * i);
}
const SFOODENTRY* CFoodDB::GetFood(std::uint32_t i) const {
  if (!block_ || i >= nFoods_) return nullptr;
  return reinterpret_cast<const SFOODENTRY*>(block_.get() + foodsAt_ + kFoodSize * i);
}
const SFOODMEASURE* CFoodDB::GetMeasure(std::uint32_t i) const {
  if (!block_ || i >= nMeasures_) return nullptr;
  return reinterpret_cast<const SFOODMEASURE*>(block_.get() + measuresAt_ + kMeasureSize * i);
}
const SFOODENTRY* CFoodDB::GetFoodByIndex(std::uint32_t position) const {
  if (position >= index_.size()) return nullptr;
  return GetFood(index_[position].position);
}

const char* CFoodDB::GetString(std::uint32_t offset) const {
  std::uint64_t pos = 4ull + offset;
  if (!block_ || pos < stringsAt_ || pos > lastZero_) return "";
  return reinterpret_cast<const char*>(block_.get() + pos);
}

const SFOODENTRY* CFoodDB::FindFood(std::int32_t number) const {
  int i = FindFoodIndex(number);
  return i < 0 ? nullptr : GetFoodByIndex(static_cast<std::uint32_t>(i));
}

int CFoodDB::FindFoodIndex(std::int32_t number) const {
  auto it = std::lower_bound(index_.begin(), index_.end(), number,
                             [](const SINDEXNODE& n, std::int32_t v) { return n.number < v; });
  if (it == index_.end() || it->number != number) return -1;
  return static_cast<int>(it - index_.begin());
}

std::string CFoodDB::GetFoodName(const SFOODENTRY* food) const {
  return food ? GetString(food->NameOffset()) : "";
}

std::string CFoodDB::CategoryPrefixed(const SFOODENTRY& food, const std::string& name) const {
  if (food.Number() < 0) return name;
  const SFOODCATEGORY* category =
      food.CategoryIndex() < 0 ? nullptr
                               : GetCategory(static_cast<std::uint32_t>(food.CategoryIndex()));
  if (!category) return name;
  const std::string prefix = GetFoodGroupName(*this, category);
  // The category only where it adds something: a food named as its
  // category ("Apples" in "Apples"), or whose name already opens with it as
  // a word ("Apples, raw", "Apple pie" in "Apple"), shows its name alone,
  // never "Apples, Apples".
  const auto sameLetters = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  if (prefix.empty()) return name;
  if (name.size() >= prefix.size() &&
      std::equal(prefix.begin(), prefix.end(), name.begin(), sameLetters) &&
      (name.size() == prefix.size() || name[prefix.size()] == ',' || name[prefix.size()] == ' '))
    return name;
  return prefix + ", " + name;
}

std::string CFoodDB::GetFoodDisplayName(const SFOODENTRY* food) const {
  if (!food) return "";
  return CategoryPrefixed(*food, GetFoodName(food));
}

std::string CFoodDB::GetFoodDisplayName(const CFoodEntry& food) const {
  return CategoryPrefixed(food.record, food.name);
}

const SFOODMEASURE* CFoodDB::MeasureRunAt(std::uint32_t position, std::int32_t number) const {
  const SFOODMEASURE* m = GetMeasure(position);
  return (m && m->FoodNumber() == number) ? m : nullptr;
}

const SFOODMEASURE* CFoodDB::GetFirstMeasure(const SFOODENTRY* food) {
  iterActive_ = false;
  if (!food) return nullptr;
  if (food->FirstMeasure() == kNoFirstMeasure) return nullptr;
  const SFOODMEASURE* m = MeasureRunAt(food->FirstMeasure(), food->Number());
  if (m) {
    iterActive_ = true;
    iterFood_ = food->Number();
    iterNext_ = static_cast<std::uint32_t>(food->FirstMeasure()) + 1;
  }
  return m;
}

const SFOODMEASURE* CFoodDB::GetNextMeasure() {
  if (!iterActive_) return nullptr;
  const SFOODMEASURE* m = MeasureRunAt(iterNext_, iterFood_);
  if (m)
    ++iterNext_;
  else
    iterActive_ = false;
  return m;
}

const SFOODMEASURE* CFoodDB::FindMeasure(const SFOODENTRY* food, int key) const {
  if (!food || food->FirstMeasure() == kNoFirstMeasure) return nullptr;
  for (std::uint32_t i = food->FirstMeasure();; ++i) {
    const SFOODMEASURE* m = MeasureRunAt(i, food->Number());
    if (!m) return nullptr;
    if (m->Key() == key) return m;
  }
}

std::string CFoodDB::FormatMeasureAmount(const SFOODENTRY* food, double quantity, int key) const {
  const SFOODMEASURE* m = FindMeasure(food, key);
  if (!m) return "";
  return FormatQuantity(quantity, 2, kNoValue) + " " + GetString(m->NameOffset());
}

std::string CFoodDB::GetServingMeasureText(const SFOODENTRY* food) const {
  if (!food || food->FirstMeasure() == kNoFirstMeasure) return "";
  for (std::uint32_t i = food->FirstMeasure();; ++i) {
    const SFOODMEASURE* m = MeasureRunAt(i, food->Number());
    if (!m) return "";
    if (static_cast<std::uint32_t>(m->Weight()) * 10 == food->ServingSize())
      return FormatQuantity(m->Quantity() / 1000.0, 2, kNoValue) + " " +
             GetString(m->NameOffset());
  }
}

std::string GetFoodGroupName(const CFoodDB& db, const SFOODGROUP* group) {
  return group ? db.GetString(group->NameOffset()) : "";
}

std::string GetFoodGroupName(const CFoodDB& db, const SFOODCATEGORY* category) {
  return category ? db.GetString(category->NameOffset()) : "";
}

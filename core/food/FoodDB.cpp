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
  struct stat st {};
  bool read = ReadWholeFile(fd, block, size) && ::fstat(fd, &st) == 0;
  int readErrno = errno;
  if (!read) {
    ::close(fd);
    TraceOpenFailure(path, std::strerror(readErrno));
    return 0;
  }
  SLayout layout;
  if (!ReadLayout(block.get(), size, layout)) {
    ::close(fd);
    TraceOpenFailure(path, "the file is damaged");
    return 0;
  }
  size_ = size;
  nGroups_ = layout.nGroups;
  nCategories_ = layout.nCategories;
  nFoods_ = layout.nFoods;
  nMeasures_ = layout.nMeasures;
  groupsAt_ = layout.groupsAt;
  categoriesAt_ = layout.categoriesAt;
  foodsAt_ = layout.foodsAt;
  measuresAt_ = layout.measuresAt;
  stringsAt_ = layout.stringsAt;
  lastZero_ = layout.lastZero;

  index_.resize(nFoods_);
  for (std::uint32_t i = 0; i < nFoods_; ++i)
    index_[i] = SINDEXNODE{
        reinterpret_cast<const SFOODENTRY*>(block.get() + foodsAt_ + kFoodSize * i)->Number(), i};
  // Compared as less/greater, never by difference: numbers span the whole
  // 32-bit range.
  std::stable_sort(index_.begin(), index_.end(),
                   [](const SINDEXNODE& a, const SINDEXNODE& b) { return a.number < b.number; });
  // The block goes: the start needs only the counts and the index, and the
  // records are read again when first asked for.
  fd_ = fd;
  mtimeSec_ = static_cast<std::int64_t>(st.st_mtim.tv_sec);
  mtimeNsec_ = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
  open_ = true;
  return 1;
}

const std::uint8_t* CFoodDB::Block() const {
  const std::uint8_t* data = data_.load(std::memory_order_acquire);
  return data ? data : LoadBlock();
}

const std::uint8_t* CFoodDB::LoadBlock() const {
  std::lock_guard<std::mutex> lock(blockMutex_);
  if (const std::uint8_t* data = data_.load(std::memory_order_acquire)) return data;
  if (!open_ || loadFailed_) return nullptr;
  // The file Open checked, through its descriptor (a file put in its place
  // since is not this one), unchanged since.
  const char* why = nullptr;
  struct stat st {};
  auto block = std::make_unique<std::uint8_t[]>(size_ ? size_ : 1);
  std::size_t got = 0;
  if (::fstat(fd_, &st) != 0 || static_cast<std::size_t>(st.st_size) != size_ ||
      static_cast<std::int64_t>(st.st_mtim.tv_sec) != mtimeSec_ ||
      static_cast<std::int64_t>(st.st_mtim.tv_nsec) != mtimeNsec_) {
    why = "the file changed since it was opened";
  } else {
    while (got < size_) {
      ssize_t n = ::pread(fd_, block.get() + got, size_ - got, static_cast<off_t>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    SLayout layout;
    const SLayout kept{nGroups_,   nCategories_, nFoods_,     nMeasures_, groupsAt_, categoriesAt_,
                       foodsAt_,   measuresAt_,  stringsAt_, lastZero_};
    if (got != size_)
      why = "the file could not be read again";
    else if (!ReadLayout(block.get(), size_, layout) || !(layout == kept))
      why = "the file changed since it was opened";
  }
  if (why) {
    loadFailed_ = true;
    g_traceLog.Trace("Food database: %s; its records are not available\r\n", why);
    return nullptr;
  }
  block_ = std::move(block);
  data_.store(block_.get(), std::memory_order_release);
  return block_.get();
}

// Every count, table, index and string offset against the block, so that
// the accessors can use the records without further checks on the block.
bool CFoodDB::ReadLayout(const std::uint8_t* b, std::size_t size, SLayout& layout) {
  if (size < kHeaderSize) return false;
  SLayout l;
  l.nGroups = fooddb_le::U32(b + 4);
  l.nCategories = fooddb_le::U32(b + 8);
  l.nFoods = fooddb_le::U32(b + 12);
  l.nMeasures = fooddb_le::U32(b + 16);
  // 64-bit sums: four 32-bit counts times at most 60 cannot overflow.
  std::uint64_t at = kHeaderSize;
  l.groupsAt = static_cast<std::size_t>(at);
  at += kGroupSize * l.nGroups;
  l.categoriesAt = static_cast<std::size_t>(std::min<std::uint64_t>(at, size));
  at += kCategorySize * l.nCategories;
  l.foodsAt = static_cast<std::size_t>(std::min<std::uint64_t>(at, size));
  at += kFoodSize * l.nFoods;
  l.measuresAt = static_cast<std::size_t>(std::min<std::uint64_t>(at, size));
  at += kMeasureSize * l.nMeasures;
  if (at > size) return false;
  l.stringsAt = static_cast<std::size_t>(at);

  // A text must start in the string area and end with a zero inside the
  // block: no zero after the last one means the offset is bad.
  bool anyZero = false;
  for (std::size_t i = size; i > l.stringsAt; --i) {
    if (b[i - 1] == 0) {
      l.lastZero = i - 1;
      anyZero = true;
      break;
    }
  }
  auto textOk = [&](std::uint32_t offset) {
    std::uint64_t pos = 4ull + offset;
    return anyZero && pos >= l.stringsAt && pos <= l.lastZero;
  };

  for (std::uint32_t i = 0; i < l.nGroups; ++i) {
    const auto* g = reinterpret_cast<const SFOODGROUP*>(b + l.groupsAt + kGroupSize * i);
    if (g->FirstCategory() > l.nCategories || !textOk(g->NameOffset())) return false;
  }
  for (std::uint32_t i = 0; i < l.nCategories; ++i) {
    const auto* c = reinterpret_cast<const SFOODCATEGORY*>(b + l.categoriesAt + kCategorySize * i);
    if (c->FirstFood() > l.nFoods || !textOk(c->NameOffset())) return false;
  }
  for (std::uint32_t i = 0; i < l.nFoods; ++i) {
    const auto* f = reinterpret_cast<const SFOODENTRY*>(b + l.foodsAt + kFoodSize * i);
    if (f->CategoryIndex() < 0 || static_cast<std::uint32_t>(f->CategoryIndex()) >= l.nCategories)
      return false;
    if (f->FirstMeasure() != kNoFirstMeasure && f->FirstMeasure() > l.nMeasures) return false;
    if (!textOk(f->NameOffset())) return false;
  }
  for (std::uint32_t i = 0; i < l.nMeasures; ++i) {
    const auto* m = reinterpret_cast<const SFOODMEASURE*>(b + l.measuresAt + kMeasureSize * i);
    if (!textOk(m->NameOffset())) return false;
  }
  layout = l;
  return true;
}

void CFoodDB::Close() {
  data_.store(nullptr, std::memory_order_release);
  block_.reset();
  loadFailed_ = false;
  open_ = false;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  mtimeSec_ = mtimeNsec_ = 0;
  size_ = 0;
  nGroups_ = nCategories_ = nFoods_ = nMeasures_ = 0;
  groupsAt_ = categoriesAt_ = foodsAt_ = measuresAt_ = stringsAt_ = 0;
  lastZero_ = 0;
  index_.clear();
  index_.shrink_to_fit();
  iterActive_ = false;
}

const SFOODGROUP* CFoodDB::GetGroup(std::uint32_t i) const {
  const std::uint8_t* b = i < nGroups_ ? Block() : nullptr;
  return b ? reinterpret_cast<const SFOODGROUP*>(b + groupsAt_ + kGroupSize * i) : nullptr;
}
const SFOODCATEGORY* CFoodDB::GetCategory(std::uint32_t i) const {
  const std::uint8_t* b = i < nCategories_ ? Block() : nullptr;
  return b ? reinterpret_cast<const SFOODCATEGORY*>(b + categoriesAt_ + kCategorySize * i) : nullptr;
}
const SFOODENTRY* CFoodDB::GetFood(std::uint32_t i) const {
  const std::uint8_t* b = i < nFoods_ ? Block() : nullptr;
  return b ? reinterpret_cast<const SFOODENTRY*>(b + foodsAt_ + kFoodSize * i) : nullptr;
}
const SFOODMEASURE* CFoodDB::GetMeasure(std::uint32_t i) const {
  const std::uint8_t* b = i < nMeasures_ ? Block() : nullptr;
  return b ? reinterpret_cast<const SFOODMEASURE*>(b + measuresAt_ + kMeasureSize * i) : nullptr;
}
const SFOODENTRY* CFoodDB::GetFoodByIndex(std::uint32_t position) const {
  if (position >= index_.size()) return nullptr;
  return GetFood(index_[position].position);
}

const char* CFoodDB::GetString(std::uint32_t offset) const {
  std::uint64_t pos = 4ull + offset;
  const std::uint8_t* b = open_ && pos >= stringsAt_ && pos <= lastZero_ ? Block() : nullptr;
  return b ? reinterpret_cast<const char*>(b + pos) : "";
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

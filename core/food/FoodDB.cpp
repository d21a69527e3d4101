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
#include <vector>

#include "core/text/LocaleFormat.h"
#include "core/system/TraceLog.h"
#include "platform/FileIo.h"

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

// The bytes of a food table for the layout's checks: a block in memory.
class CBlockBytes {
 public:
  explicit CBlockBytes(const std::uint8_t* block) : block_(block) {}
  // The caller asks only for ranges inside the size it checked.
  const std::uint8_t* At(std::size_t at, std::size_t) { return block_ + at; }

 private:
  const std::uint8_t* block_;
};

// The bytes of a food table file, read through a window of their own as the
// checks walk the tables: the start needs only the counts and the index, so
// the whole file is never held (about 1 MB, each page of it new memory).
class CFileWindow {
 public:
  CFileWindow(int fd, std::size_t size, std::size_t window)
      : fd_(fd), size_(size), window_(std::max<std::size_t>(window, 1)) {}
  // The `count` bytes at `at`, or null when the file no longer holds them.
  const std::uint8_t* At(std::size_t at, std::size_t count) {
    if (at >= start_ && at - start_ <= held_ && held_ - (at - start_) >= count)
      return buffer_.data() + (at - start_);
    if (at > size_ || size_ - at < count) return nullptr;
    const std::size_t want = std::min(std::max(window_, count), size_ - at);
    buffer_.resize(std::max(buffer_.size(), want));
    start_ = at;
    // Fewer bytes where the file was cut short since its size was taken.
    held_ = ReadAllAt(fd_, buffer_.data(), want, at);
    if (held_ < count) {
      held_ = 0;
      return nullptr;
    }
    return buffer_.data();
  }

 private:
  int fd_;
  std::size_t size_, window_;
  std::vector<std::uint8_t> buffer_;
  std::size_t start_ = 0, held_ = 0;
};

std::size_t g_fileWindow = CFoodDB::kReadWindow;

}  // namespace

int CFoodDB::Open(const std::string& path) {
  Close();
  g_traceLog.Trace("Opening food database: %s\r\n", path.c_str());
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    TraceOpenFailure(path, std::strerror(errno));
    return 0;
  }
  struct stat st {};
  const bool statted = ::fstat(fd, &st) == 0;
  if (!statted || !S_ISREG(st.st_mode)) {
    const int why = statted ? EINVAL : errno;
    ::close(fd);
    TraceOpenFailure(path, std::strerror(why));
    return 0;
  }
  const auto size = static_cast<std::size_t>(st.st_size);
  CFileWindow bytes(fd, size, g_fileWindow);
  SLayout layout;
  std::vector<SINDEXNODE> index;
  if (!CheckLayout(bytes, size, layout, &index)) {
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

  index_ = std::move(index);
  // Compared as less/greater, never by difference: numbers span the whole
  // 32-bit range.
  std::stable_sort(index_.begin(), index_.end(),
                   [](const SINDEXNODE& a, const SINDEXNODE& b) { return a.number < b.number; });
  // The records are read when first asked for.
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
    got = ReadAllAt(fd_, block.get(), size_, 0);
    SLayout layout;
    const SLayout kept{nGroups_,   nCategories_, nFoods_,     nMeasures_, groupsAt_, categoriesAt_,
                       foodsAt_,   measuresAt_,  stringsAt_, lastZero_};
    if (got != size_)
      why = "the file could not be read again";
    else if (CBlockBytes bytes(block.get()); !CheckLayout(bytes, size_, layout, nullptr) ||
                                              !(layout == kept))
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

// Every count, table, index and string offset against the file's bytes, so
// that the accessors can use the records without further checks on the
// block. `index`, when given, gets each food's number and position.
template <class Bytes>
bool CFoodDB::CheckLayout(Bytes& bytes, std::size_t size, SLayout& layout,
                          std::vector<SINDEXNODE>* index) {
  if (size < kHeaderSize) return false;
  const std::uint8_t* b = bytes.At(0, kHeaderSize);
  if (!b) return false;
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
  // block: no zero after the last one means the offset is bad. The area is
  // searched from its end, 4 KB at a time.
  bool anyZero = false;
  for (std::size_t end = size; end > l.stringsAt && !anyZero;) {
    const std::size_t from = end - std::min<std::size_t>(end - l.stringsAt, 4096);
    const std::uint8_t* run = bytes.At(from, end - from);
    if (!run) return false;
    for (std::size_t i = end; i > from; --i) {
      if (run[i - 1 - from] == 0) {
        l.lastZero = i - 1;
        anyZero = true;
        break;
      }
    }
    end = from;
  }
  auto textOk = [&](std::uint32_t offset) {
    std::uint64_t pos = 4ull + offset;
    return anyZero && pos >= l.stringsAt && pos <= l.lastZero;
  };

  for (std::uint32_t i = 0; i < l.nGroups; ++i) {
    const auto* g = reinterpret_cast<const SFOODGROUP*>(bytes.At(l.groupsAt + kGroupSize * i, kGroupSize));
    if (!g || g->FirstCategory() > l.nCategories || !textOk(g->NameOffset())) return false;
  }
  for (std::uint32_t i = 0; i < l.nCategories; ++i) {
    const auto* c = reinterpret_cast<const SFOODCATEGORY*>(
        bytes.At(l.categoriesAt + kCategorySize * i, kCategorySize));
    if (!c || c->FirstFood() > l.nFoods || !textOk(c->NameOffset())) return false;
  }
  if (index) index->resize(l.nFoods);
  for (std::uint32_t i = 0; i < l.nFoods; ++i) {
    const auto* f = reinterpret_cast<const SFOODENTRY*>(bytes.At(l.foodsAt + kFoodSize * i, kFoodSize));
    if (!f) return false;
    if (f->CategoryIndex() < 0 || static_cast<std::uint32_t>(f->CategoryIndex()) >= l.nCategories)
      return false;
    if (f->FirstMeasure() != kNoFirstMeasure && f->FirstMeasure() > l.nMeasures) return false;
    if (!textOk(f->NameOffset())) return false;
    if (index) (*index)[i] = SINDEXNODE{f->Number(), i};
  }
  for (std::uint32_t i = 0; i < l.nMeasures; ++i) {
    const auto* m = reinterpret_cast<const SFOODMEASURE*>(
        bytes.At(l.measuresAt + kMeasureSize * i, kMeasureSize));
    if (!m || !textOk(m->NameOffset())) return false;
  }
  layout = l;
  return true;
}

void CFoodDB::SetReadWindowForTest(std::size_t bytes) { g_fileWindow = bytes; }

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

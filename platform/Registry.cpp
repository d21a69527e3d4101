// The settings store: one text file per hive (RegistryHive.h has its form),
// shared by several programs and processes.
//
// Reads look at the file's identity (device, inode, size, modification time)
// and parse it again when it changed. Writes take an exclusive flock on
// "<hive>.lock" (never on the hive itself: the rename below gives the hive a
// new inode, so a lock on the old one would protect nothing), re-read the
// hive when another process changed it, apply the change, write
// "<hive>.tmp", fsync it, rename it over the hive and fsync the folder.
//
// The descriptor of the file last read stays open: while it is open, its
// inode number cannot be reused by a later file, so an equal identity really
// means the same file.
//
// One recursive mutex guards everything; a write batch holds it for its whole
// life, so other threads neither see its writes early nor slip their own
// writes between the batch's.
#include "platform/Registry.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileIo.h"
#include "platform/Folders.h"
#include "platform/RegistryHive.h"

namespace {

using regstore::KeyNode;

constexpr const char* kDefaultMachineHive = "/etc/xdg/Quorvel/machine.reg";
// An operation that finds nothing to change; the file is left alone.
constexpr int kUnchanged = -1;

class RecursiveMutex {
 public:
  RecursiveMutex() { Init(); }
  // Also used in a forked child, where the parent's owner no longer exists.
  void Init() {
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&mutex_, &attr);
    pthread_mutexattr_destroy(&attr);
  }
  void Lock() { pthread_mutex_lock(&mutex_); }
  void Unlock() { pthread_mutex_unlock(&mutex_); }

 private:
  pthread_mutex_t mutex_;
};

struct FileId {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{};

  static FileId Of(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim}; }
  bool operator==(const FileId& o) const {
    return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec;
  }
};

struct Hive {
  explicit Hive(RegRoot r) : root(r) {}

  RegRoot root;
  std::string path;     // the file the cached tree belongs to
  bool loaded = false;  // `tree` holds the file's contents (empty for a missing file)
  bool exists = false;
  FileId id;
  int heldFd = -1;  // the file `tree` was read from, kept open (see above)
  KeyNode tree;
  // The text of a file with damaged lines, kept aside before it is replaced.
  bool damaged = false;
  std::string damagedText;

  // A write batch of this thread: its depth, and the lock file once it wrote.
  int batchDepth = 0;
  int batchLockFd = -1;
  bool batchDirty = false;
  int batchError = 0;
  // The hive as the batch found it under its lock, in the file's form: a
  // batch that ends with the same text leaves the file as it is.
  std::string batchBaseText;

  bool BatchOwnsFile() const { return batchDepth > 0 && batchLockFd >= 0; }
  mode_t FileMode() const { return root == RegRoot::CurrentUser ? 0600 : 0644; }
  mode_t FolderMode() const { return root == RegRoot::CurrentUser ? 0700 : 0755; }
};

struct Store {
  RecursiveMutex mutex;
  Hive user{RegRoot::CurrentUser};
  Hive machine{RegRoot::LocalMachine};
  RegDiagnosticHook hook;
  std::vector<std::string> pending;  // diagnostics, handed to the hook after unlocking

  Hive* HiveOf(RegRoot root) {
    if (root == RegRoot::CurrentUser) return &user;
    if (root == RegRoot::LocalMachine) return &machine;
    return nullptr;
  }
};

void ForgetTree(Hive& h) {
  if (h.heldFd >= 0) ::close(h.heldFd);
  h.heldFd = -1;
  h.loaded = false;
  h.exists = false;
  h.tree.Clear();
  h.damaged = false;
  h.damagedText.clear();
}

void ForkPrepare();
void ForkParent();
void ForkChild();

// Never destroyed: programs may touch settings from destructors of globals.
Store& TheStore() {
  static Store* store = [] {
    auto* s = new Store;
    pthread_atfork(&ForkPrepare, &ForkParent, &ForkChild);
    return s;
  }();
  return *store;
}

// fork() waits until no other thread is inside the store, so the child
// starts from a consistent state; the child then forgets what it cached and
// any batch of the parent (whose lock stays with the parent).
// (A fork() on one thread therefore waits for a batch open on another.)
void ForkPrepare() { TheStore().mutex.Lock(); }
void ForkParent() { TheStore().mutex.Unlock(); }
void ForkChild() {
  Store& s = TheStore();
  s.mutex.Init();
  for (Hive* h : {&s.user, &s.machine}) {
    if (h->batchLockFd >= 0) ::close(h->batchLockFd);
    h->batchLockFd = -1;
    h->batchDepth = 0;
    h->batchDirty = false;
    h->batchError = 0;
    ForgetTree(*h);
  }
  s.pending.clear();
}

// Holds the store's mutex for one operation; diagnostics gathered meanwhile
// go to the hook after the mutex is released, so a hook may use the store.
class Locked {
 public:
  Locked() : store_(TheStore()) { store_.mutex.Lock(); }
  ~Locked() {
    std::vector<std::string> messages;
    RegDiagnosticHook hook;
    if (!store_.pending.empty()) {
      messages.swap(store_.pending);
      hook = store_.hook;
    }
    store_.mutex.Unlock();
    if (hook)
      for (const std::string& m : messages) hook(m);
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
  Store& store() { return store_; }

 private:
  Store& store_;
};

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string HivePathNow(RegRoot root) {
  if (root == RegRoot::CurrentUser) {
    const std::string config = GetXdgConfigHome();
    return config.empty() ? "" : config + "/Quorvel/user.reg";
  }
  if (root == RegRoot::LocalMachine) {
    const char* file = std::getenv("ZOLM_MACHINE_HIVE");
    return file && *file ? file : kDefaultMachineHive;
  }
  return "";
}

// Whether a write could replace the hive: the file, when it exists, and the
// nearest existing folder above it must be writable.
bool CanWriteHive(const std::string& path) {
  if (path.empty()) return false;
  if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) return false;
  std::string folder = FolderOf(path);
  struct stat st;
  while (::stat(folder.c_str(), &st) != 0) {
    if (errno != ENOENT || folder == "/" || folder == ".") return false;
    folder = FolderOf(folder);
  }
  return S_ISDIR(st.st_mode) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// Takes the exclusive lock of the hive at `path` into `fd`.
int LockHiveFile(const Hive& h, const std::string& path, int& fd) {
  if (path.empty()) return ENOENT;
  if (int err = MakeFolders(FolderOf(path), h.FolderMode())) return err;
  const std::string lockPath = path + ".lock";
  for (;;) {
    fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, h.FileMode());
    if (fd < 0 && errno == EACCES) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return errno;
    while (::flock(fd, LOCK_EX) != 0) {
      if (errno != EINTR) {
        const int err = errno;
        ::close(fd);
        fd = -1;
        return err;
      }
    }
    // A lock file removed and made anew meanwhile would shut nobody else out.
    struct stat held, named;
    if (::fstat(fd, &held) == 0 && ::stat(lockPath.c_str(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino)
      return 0;
    ::close(fd);
  }
}

void UnlockHiveFile(int& fd) {
  if (fd >= 0) ::close(fd);  // closing releases the flock
  fd = -1;
}

// Parses the hive file again when it is not the one the tree was read from.
int RefreshFromFile(Store& s, Hive& h) {
  const std::string path = HivePathNow(h.root);
  if (path != h.path) {
    ForgetTree(h);
    h.path = path;
  }
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0) {
    if (!path.empty() && errno != ENOENT && errno != ENOTDIR) return errno;
    if (!h.loaded || h.exists) {
      ForgetTree(h);
      h.loaded = true;
    }
    return 0;
  }
  if (h.loaded && h.exists && h.id == FileId::Of(st)) return 0;

  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) return errno;
    ForgetTree(h);
    h.loaded = true;
    return 0;
  }
  std::string text;
  int err = ::fstat(fd, &st) == 0 ? 0 : errno;
  if (!err) err = ReadAll(fd, text);
  if (err) {
    ::close(fd);
    return err;
  }
  ForgetTree(h);
  std::vector<std::string> problems;
  regstore::ParseHive(text, h.tree, problems);
  h.heldFd = fd;
  h.id = FileId::Of(st);
  h.loaded = h.exists = true;
  if (!problems.empty()) {
    h.damaged = true;
    h.damagedText = std::move(text);
    constexpr std::size_t kMaxReported = 20;
    for (std::size_t i = 0; i < problems.size() && i < kMaxReported; ++i)
      s.pending.push_back("Settings file " + path + " " + problems[i]);
    if (problems.size() > kMaxReported)
      s.pending.push_back("Settings file " + path + ": " +
                          std::to_string(problems.size() - kMaxReported) + " more damaged lines skipped");
  }
  return 0;
}

// While a batch of this thread holds the file lock, its tree is the truth.
int Refresh(Store& s, Hive& h) { return h.BatchOwnsFile() ? 0 : RefreshFromFile(s, h); }

// Keeps a damaged hive's text beside it before it is replaced, under the
// first free name of "<hive>.corrupt", "<hive>.corrupt.1", ...
int KeepDamagedCopy(Store& s, Hive& h) {
  for (int n = 0; n < 1000; ++n) {
    std::string name = h.path + ".corrupt";
    if (n) name += '.' + std::to_string(n);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return errno;
    }
    int err = WriteAll(fd, h.damagedText.data(), h.damagedText.size());
    if (!err && ::fsync(fd) != 0) err = errno;
    ::close(fd);
    if (err) {
      ::unlink(name.c_str());
      return err;
    }
    s.pending.push_back("Settings file " + h.path + " had damaged lines; kept as " + name);
    return 0;
  }
  return EEXIST;
}

// Writes the tree over the hive: temporary file, fsync, rename, fsync of the
// folder. On failure the old hive stays whole and the errno is returned.
int ReplaceHive(Store& s, Hive& h) {
  const std::string text = regstore::FormatHive(h.tree);
  if (h.damaged)
    if (int err = KeepDamagedCopy(s, h)) return err;
  const std::string tmp = h.path + ".tmp";
  ::unlink(tmp.c_str());  // a leftover of a writer that died; we hold the lock
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, h.FileMode());
  if (fd < 0) return errno;
  int err = ::fchmod(fd, h.FileMode()) == 0 ? 0 : errno;  // whatever the umask says
  if (!err) err = WriteAll(fd, text.data(), text.size());
  if (!err && ::fsync(fd) != 0) err = errno;
  struct stat st;
  if (!err && ::fstat(fd, &st) != 0) err = errno;
  if (!err && ::rename(tmp.c_str(), h.path.c_str()) != 0) err = errno;
  if (err) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return err;
  }
  if (h.heldFd >= 0) ::close(h.heldFd);
  h.heldFd = fd;
  h.id = FileId::Of(st);
  h.loaded = h.exists = true;
  h.damaged = false;
  h.damagedText.clear();
  return SyncFolder(FolderOf(h.path));
}

// One change to a hive. `op(tree, false)` only checks: 0 when it would
// change the tree, kUnchanged when there is nothing to do, or an errno.
// `op(tree, true)` applies it. The check runs first on the cached tree, so a
// write that cannot succeed creates no folder and no lock file.
template <typename Op>
int WriteHive(RegRoot root, Op&& op) {
  Locked lock;
  Store& s = lock.store();
  Hive* h = s.HiveOf(root);
  if (!h) return EBADF;
  const bool inBatch = h->batchDepth > 0;
  if (inBatch && h->batchError) return h->batchError;

  if (h->BatchOwnsFile()) {
    const int r = op(h->tree, true);
    if (r == 0) h->batchDirty = true;
    return r == kUnchanged ? 0 : r;
  }

  if (int err = RefreshFromFile(s, *h)) {
    if (inBatch) h->batchError = err;
    return err;
  }
  // The machine hive is read-only for users, as on the system it stands in for.
  if (h->root == RegRoot::LocalMachine && !CanWriteHive(h->path)) {
    if (inBatch) h->batchError = EACCES;  // End() reports it too
    return EACCES;
  }
  const int check = op(h->tree, false);
  if (check) return check == kUnchanged ? 0 : check;

  int fd = -1;
  int err = LockHiveFile(*h, h->path, fd);
  if (!err) err = RefreshFromFile(s, *h);
  if (err) {
    UnlockHiveFile(fd);
    if (inBatch) h->batchError = err;
    return err;
  }
  if (inBatch) h->batchBaseText = regstore::FormatHive(h->tree);
  int r = op(h->tree, true);
  if (inBatch) {
    h->batchLockFd = fd;
    if (r == 0) h->batchDirty = true;
    return r == kUnchanged ? 0 : r;
  }
  if (r == 0) {
    r = ReplaceHive(s, *h);
    if (r) ForgetTree(*h);  // read the file again: it still holds the old hive
  }
  UnlockHiveFile(fd);
  return r == kUnchanged ? 0 : r;
}

// Runs `fn(hive)` on a fresh view of the hive for reading.
template <typename Fn>
int ReadHive(RegRoot root, Fn&& fn) {
  Locked lock;
  Store& s = lock.store();
  Hive* h = s.HiveOf(root);
  if (!h) return EBADF;
  if (int err = Refresh(s, *h)) return err;
  return fn(*h);
}

bool KeyNames(const HKEY& key, std::string_view subkey, std::vector<std::string>& names) {
  std::string path = key.Path();
  if (!subkey.empty()) {
    path += '\\';
    path += subkey;
  }
  return regstore::SplitKeyPath(path, names);
}

RegValue DwordValue(DWORD value) {
  RegValue v;
  v.type = REG_DWORD;
  v.data = {std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16),
            std::uint8_t(value >> 24)};
  return v;
}

}  // namespace

const std::string& HKEY::EmptyPath() {
  static const std::string empty;
  return empty;
}

// `result` may be `parent` itself (key = open(key, "Sub")): read the parent first.
int RegOpenKey(const HKEY& parent, std::string_view subkey, HKEY& result, bool writable) {
  std::vector<std::string> names;
  const RegRoot root = parent.Root();
  const bool valid = parent && KeyNames(parent, subkey, names);
  result = HKEY();
  if (!valid) return root == RegRoot::None ? EBADF : EINVAL;
  return ReadHive(root, [&](Hive& h) {
    std::string spelled;
    if (!regstore::FindKey(h.tree, names, &spelled)) return ENOENT;
    if (writable && h.root == RegRoot::LocalMachine && !CanWriteHive(h.path)) return EACCES;
    result = HKEY(h.root, spelled, writable);
    return 0;
  });
}

int RegCreateKey(const HKEY& parent, std::string_view subkey, HKEY& result) {
  std::vector<std::string> parentNames, names;
  const RegRoot root = parent.Root();
  const bool valid = parent && KeyNames(parent, "", parentNames) && KeyNames(parent, subkey, names);
  result = HKEY();
  if (!valid) return root == RegRoot::None ? EBADF : EINVAL;
  std::string spelled;
  const int err = WriteHive(root, [&](KeyNode& tree, bool apply) {
    // The parent must still exist: a handle never brings its key back.
    if (!regstore::FindKey(tree, parentNames)) return ENOENT;
    if (!apply) return regstore::FindKey(tree, names, &spelled) ? kUnchanged : 0;
    KeyNode* key = &tree;
    for (const std::string& name : names) key = &key->EnsureSubkey(name);
    regstore::FindKey(tree, names, &spelled);
    return 0;
  });
  if (err == 0) result = HKEY(root, spelled, true);
  return err;
}

int RegSetValue(const HKEY& key, std::string_view name, const RegValue& value) {
  std::vector<std::string> names;
  if (!key) return EBADF;
  if (!key.Writable()) return EACCES;
  if (value.type == REG_DWORD && value.data.size() != 4) return EINVAL;
  if (!KeyNames(key, "", names)) return EINVAL;
  return WriteHive(key.Root(), [&](KeyNode& tree, bool apply) {
    KeyNode* node = regstore::FindKey(tree, names);
    if (!node) return ENOENT;
    if (!apply) {
      const regstore::NamedValue* old = node->FindValue(name);
      return old && old->value.type == value.type && old->value.data == value.data ? kUnchanged : 0;
    }
    node->SetValue(name, value);
    return 0;
  });
}

int RegSetDword(const HKEY& key, std::string_view name, DWORD value) {
  return RegSetValue(key, name, DwordValue(value));
}

int RegSetString(const HKEY& key, std::string_view name, std::string_view value) {
  RegValue v;
  v.type = REG_SZ;
  v.data.assign(value.begin(), value.end());
  return RegSetValue(key, name, v);
}

int RegSetBinary(const HKEY& key, std::string_view name, const void* data, std::size_t size) {
  RegValue v;
  v.type = REG_BINARY;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  if (size) v.data.assign(bytes, bytes + size);
  return RegSetValue(key, name, v);
}

int RegSetMultiString(const HKEY& key, std::string_view name,
                      const std::vector<std::string>& texts) {
  RegValue v;
  v.type = REG_MULTI_SZ;
  for (const std::string& text : texts) {
    if (text.empty()) continue;
    v.data.insert(v.data.end(), text.begin(), text.end());
    v.data.push_back(0);
  }
  v.data.push_back(0);
  return RegSetValue(key, name, v);
}

namespace {

// Runs read on the node of key under the hive's read lock: EBADF for a null
// handle, ENOENT when the key is gone, else what read answers.
template <typename Read>
int ReadKey(const HKEY& key, Read read) {
  std::vector<std::string> names;
  if (!key) return EBADF;
  if (!KeyNames(key, "", names)) return EINVAL;
  return ReadHive(key.Root(), [&](Hive& h) {
    const KeyNode* node = regstore::FindKey(h.tree, names);
    return node ? read(*node) : ENOENT;
  });
}

}  // namespace

int RegQueryValue(const HKEY& key, std::string_view name, RegValue& value) {
  return ReadKey(key, [&](const KeyNode& node) {
    const regstore::NamedValue* v = node.FindValue(name);
    if (!v) return ENOENT;
    value = v->value;
    return 0;
  });
}

RegRead RegGetDword(const HKEY& key, std::string_view name, DWORD& value) {
  RegValue v;
  if (RegQueryValue(key, name, v) != 0) return RegRead::Missing;
  if (v.type != REG_DWORD || v.data.size() != 4) return RegRead::WrongType;
  value = DWORD(v.data[0]) | DWORD(v.data[1]) << 8 | DWORD(v.data[2]) << 16 | DWORD(v.data[3]) << 24;
  return RegRead::Ok;
}

RegRead RegGetString(const HKEY& key, std::string_view name, std::string& value) {
  RegValue v;
  if (RegQueryValue(key, name, v) != 0) return RegRead::Missing;
  if (v.type != REG_SZ) return RegRead::WrongType;
  value.assign(v.data.begin(), v.data.end());
  return RegRead::Ok;
}

RegRead RegGetBinary(const HKEY& key, std::string_view name, std::vector<std::uint8_t>& value) {
  RegValue v;
  if (RegQueryValue(key, name, v) != 0) return RegRead::Missing;
  if (v.type != REG_BINARY) return RegRead::WrongType;
  value = std::move(v.data);
  return RegRead::Ok;
}

RegRead RegGetMultiString(const HKEY& key, std::string_view name,
                          std::vector<std::string>& texts) {
  RegValue v;
  if (RegQueryValue(key, name, v) != 0) return RegRead::Missing;
  if (v.type != REG_MULTI_SZ) return RegRead::WrongType;
  texts.clear();
  auto start = v.data.begin();
  while (start != v.data.end() && *start != 0) {
    const auto end = std::find(start, v.data.end(), std::uint8_t{0});
    texts.emplace_back(start, end);
    if (end == v.data.end()) break;
    start = end + 1;
  }
  return RegRead::Ok;
}

int RegEnumKey(const HKEY& key, DWORD index, std::string& name) {
  return ReadKey(key, [&](const KeyNode& node) {
    if (index >= node.Subkeys().size()) return ERROR_NO_MORE_ITEMS;
    name = std::next(node.Subkeys().begin(), index)->second->Name();
    return 0;
  });
}

int RegEnumValue(const HKEY& key, DWORD index, std::string& name, RegType* type) {
  return ReadKey(key, [&](const KeyNode& node) {
    if (index >= node.Values().size()) return ERROR_NO_MORE_ITEMS;
    const regstore::NamedValue& v = std::next(node.Values().begin(), index)->second;
    name = v.name;
    if (type) *type = v.value.type;
    return 0;
  });
}

int RegDeleteValue(const HKEY& key, std::string_view name) {
  std::vector<std::string> names;
  if (!key) return EBADF;
  if (!key.Writable()) return EACCES;
  if (!KeyNames(key, "", names)) return EINVAL;
  return WriteHive(key.Root(), [&](KeyNode& tree, bool apply) {
    KeyNode* node = regstore::FindKey(tree, names);
    if (!node || !node->FindValue(name)) return ENOENT;
    if (apply) node->EraseValue(name);
    return 0;
  });
}

int RegDeleteTree(const HKEY& parent, std::string_view subkey) {
  std::vector<std::string> names;
  if (!parent) return EBADF;
  if (!parent.Writable()) return EACCES;
  if (!KeyNames(parent, subkey, names)) return EINVAL;
  std::vector<std::string> subkeyNames;
  regstore::SplitKeyPath(subkey, subkeyNames);
  return WriteHive(parent.Root(), [&](KeyNode& tree, bool apply) {
    KeyNode* node = regstore::FindKey(tree, names);
    if (!node) return ENOENT;
    // As the registry does, an empty subkey empties the key but keeps it.
    if (subkeyNames.empty() || names.empty()) {
      if (node->Empty()) return kUnchanged;
      if (apply) node->Clear();
      return 0;
    }
    if (apply) {
      std::vector<std::string> above(names.begin(), names.end() - 1);
      regstore::FindKey(tree, above)->EraseSubkey(names.back());
    }
    return 0;
  });
}

CRegWriteBatch::CRegWriteBatch(RegRoot root) : root_(root) {
  Store& s = TheStore();
  s.mutex.Lock();  // held until End()
  if (Hive* h = s.HiveOf(root_)) {
    if (h->batchDepth++ == 0) {
      h->batchLockFd = -1;
      h->batchDirty = false;
      h->batchError = 0;
    }
  }
  open_ = true;
}

CRegWriteBatch::~CRegWriteBatch() { End(); }

int CRegWriteBatch::End() {
  if (!open_) return 0;
  open_ = false;
  int err = 0;
  {
    Locked lock;
    Store& s = lock.store();
    Hive* h = s.HiveOf(root_);
    if (h && h->batchDepth > 0) {
      err = h->batchError;
      if (--h->batchDepth == 0) {
        // Values deleted and written again as they were (a list saved
        // whole) need no replace: the file holds them already. A damaged
        // file is still replaced, its text kept aside.
        if (!err && h->batchDirty &&
            (h->damaged || regstore::FormatHive(h->tree) != h->batchBaseText)) {
          err = ReplaceHive(s, *h);
          if (err) ForgetTree(*h);
        }
        UnlockHiveFile(h->batchLockFd);
        h->batchDirty = false;
        h->batchError = 0;
        h->batchBaseText.clear();
      }
    }
  }
  TheStore().mutex.Unlock();  // taken by the constructor
  return err;
}

std::string RegHivePath(RegRoot root) { return HivePathNow(root); }

int RegRemoveHiveIfEmpty(RegRoot root) {
  Locked lock;
  Store& s = lock.store();
  Hive* h = s.HiveOf(root);
  if (!h) return EBADF;
  if (h->batchDepth > 0) return EBUSY;
  if (int err = RefreshFromFile(s, *h)) return err;
  const auto holdsSomething = [h] {
    return h->damaged || !h->tree.Values().empty() || !h->tree.Subkeys().empty();
  };
  if (holdsSomething()) return ENOTEMPTY;
  const std::string lockPath = h->path + ".lock";
  struct stat st;
  if (h->path.empty() || (!h->exists && ::lstat(lockPath.c_str(), &st) != 0)) return 0;
  int fd = -1;
  int err = LockHiveFile(*h, h->path, fd);
  if (!err) err = RefreshFromFile(s, *h);
  if (!err && holdsSomething()) err = ENOTEMPTY;
  if (!err && ::unlink(h->path.c_str()) != 0 && errno != ENOENT) err = errno;
  if (!err) {
    ::unlink((h->path + ".tmp").c_str());  // a leftover of a writer that died
    // Removed while held: whoever opened it meanwhile finds, once it has
    // the lock, that the name no longer leads to it, and makes a new one.
    if (::unlink(lockPath.c_str()) != 0 && errno != ENOENT) err = errno;
    ForgetTree(*h);
    h->loaded = true;  // the hive is known to be missing now
    if (!err) err = SyncFolder(FolderOf(h->path));
  }
  UnlockHiveFile(fd);
  return err;
}

void SetRegDiagnosticHook(RegDiagnosticHook hook) {
  Locked lock;
  lock.store().hook = std::move(hook);
}

// One running diary per user. The first start holds a lock named after the
// main window's class and the user, and listens on a local endpoint (a
// Unix-domain socket beside the lock); a later start finds the lock taken
// and sends the running one a named request instead of starting itself.
//
// Requests are plain names ("show"); a name the listener does not know is
// ignored, so later requests can be added without changing the channel.
// The folder is $XDG_RUNTIME_DIR, else a 0700 folder of ours under the
// user's cache folder: only the user's own processes can reach the socket.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The request that shows, restores and raises the running main window.
inline constexpr const char* kShowRequest = "show";

// The clean-up tool's own lock, held for its whole run (its question open
// too) beside the diary's and the viewer's, which it holds as well: a
// program that finds its lock taken asks this one whether the clean-up is
// the holder, and then says so instead of starting.
inline constexpr const char* kCleanupToolLockName = "ZOLMClean";

class CSingleInstance {
 public:
  // name: the base name ("ZOLM_Class"); the user's name is added. folder:
  // "" for the default folder (see above).
  explicit CSingleInstance(const std::string& name, const std::string& folder = "");
  ~CSingleInstance();
  CSingleInstance(const CSingleInstance&) = delete;
  CSingleInstance& operator=(const CSingleInstance&) = delete;

  // Takes the lock. True when no other live instance holds it (a lock left
  // by a dead process does not count); false when one does, or when the
  // lock cannot be made at all (then IsAnotherRunning() is false).
  bool Acquire();
  bool OwnsLock() const;
  bool IsAnotherRunning() const { return anotherRunning_; }

  // The first instance, once it owns the lock: removes a stale socket file
  // and starts listening. Requests reach handler on the UI thread.
  using RequestHandler = std::function<void(const std::string& request)>;
  bool Listen(RequestHandler handler);
  // Data messages (a block of bytes): the sender is answered at once that
  // the block is taken, and the handler runs on the UI thread once the
  // sender has disconnected, so a window it shows never holds the sender. Set before Listen;
  // without one every block is refused.
  using DataHandler = std::function<void(const std::vector<std::uint8_t>& bytes)>;
  void SetDataHandler(DataHandler handler) { dataHandler_ = std::move(handler); }
  bool IsListening() const;
  void StopListening();

  // A later start: delivers the request to the running instance. While the
  // first instance is not yet listening, tries again every intervalMs up to
  // attempts times in all. True when the request was delivered.
  bool SendRequest(const std::string& request, int attempts = 10, int intervalMs = 200);
  // A later start: delivers a data block (connecting as SendRequest does);
  // accepted tells whether the running instance has a handler for it. True
  // when the block was delivered and answered.
  bool SendData(const std::vector<std::uint8_t>& bytes, bool& accepted, int attempts = 10,
                int intervalMs = 200);
  // The number of connection attempts of the last SendRequest.
  int LastAttempts() const { return lastAttempts_; }

  const std::string& Folder() const { return folder_; }
  std::string LockPath() const;
  std::string SocketPath() const;

  // The default folder ("" when even the fallback cannot be made).
  static std::string DefaultFolder();
  // Whether a live process holds the lock `name` (in the default folder).
  // A lock nobody holds is taken for the moment of the look and let go.
  static bool IsHeldElsewhere(const std::string& name);

  // Tests: runs between two connection attempts (attempt = the number done).
  void SetRetryHookForTest(std::function<void(int attempt)> hook) { retryHook_ = std::move(hook); }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string folder_;
  std::string baseName_;
  bool anotherRunning_ = false;
  int lastAttempts_ = 0;
  std::function<void(int)> retryHook_;
  DataHandler dataHandler_;
};

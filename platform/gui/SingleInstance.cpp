#include "platform/gui/SingleInstance.h"

#include <wx/app.h>
#include <wx/ipc.h>
#include <wx/log.h>
#include <wx/snglinst.h>
#include <wx/utils.h>

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Folders.h"

namespace {

// The one topic of the endpoint; requests are the executed data.
const char kTopic[] = "ZOLM";
// The item of data blocks: poked first (stored only), then requested (the
// reply says whether a handler takes it; the handler runs once the sender
// has disconnected).
const char kDataItem[] = "data";

std::string UserName() {
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name && *pw->pw_name)
    return pw->pw_name;
  return std::to_string(::getuid());
}

// A folder for our lock and socket: must be ours, a real folder, and closed
// to others. Only a folder of our own making is tightened when it is not;
// the session's runtime folder is not ours to change.
bool IsPrivateFolder(const std::string& path, bool tighten) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
    return false;
  if ((st.st_mode & 077) == 0) return true;
  return tighten && ::chmod(path.c_str(), 0700) == 0;
}

class CRequestConnection : public wxConnection {
 public:
  CRequestConnection(CSingleInstance::RequestHandler handler,
                     CSingleInstance::DataHandler dataHandler)
      : handler_(std::move(handler)), dataHandler_(std::move(dataHandler)) {}

  // Only stores the block: no window may open inside this callback, or a
  // nested loop could run the request that follows before this one ends.
  bool OnPoke(const wxString&, const wxString& item, const void* data, size_t size,
              wxIPCFormat) override {
    if (item != kDataItem || data == nullptr) return false;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    block_.assign(bytes, bytes + size);
    havePoke_ = true;
    return true;
  }

  // Answers at once whether a handler takes the stored block. The handler
  // runs once the sender has disconnected (or is gone): a window it shows
  // must never hold the reply, since writing the reply may dispatch events,
  // and a sender that ends while it waits would leave the reply to a
  // connection deleted under it.
  const void* OnRequest(const wxString&, const wxString& item, size_t* size,
                        wxIPCFormat) override {
    if (item != kDataItem) return nullptr;
    const bool accepted = havePoke_ && dataHandler_;
    if (accepted) taken_.push_back(std::move(block_));
    havePoke_ = false;
    block_.clear();
    answer_ = accepted ? '1' : '0';
    if (size) *size = 1;
    return &answer_;
  }

  bool OnDisconnect() override {
    if (!taken_.empty() && dataHandler_ && wxTheApp) {
      auto handler = dataHandler_;
      wxTheApp->CallAfter([handler, blocks = std::move(taken_)] {
        for (const auto& block : blocks) handler(block);
      });
    }
    return wxConnection::OnDisconnect();
  }

  bool OnExecute(const wxString&, const void* data, size_t size, wxIPCFormat) override {
    std::string request(static_cast<const char*>(data), size);
    while (!request.empty() && request.back() == '\0') request.pop_back();
    // Handled once the socket's own event is through: showing a window from
    // inside the socket's callback would nest the toolkit's loops.
    if (handler_ && wxTheApp) {
      auto handler = handler_;
      wxTheApp->CallAfter([handler, request] { handler(request); });
    }
    return true;
  }

 private:
  CSingleInstance::RequestHandler handler_;
  CSingleInstance::DataHandler dataHandler_;
  std::vector<std::uint8_t> block_;
  // Blocks answered, handed to the handler when the sender has gone.
  std::vector<std::vector<std::uint8_t>> taken_;
  bool havePoke_ = false;
  char answer_ = '0';
};

class CRequestServer : public wxServer {
 public:
  CRequestServer(CSingleInstance::RequestHandler handler, CSingleInstance::DataHandler dataHandler)
      : handler_(std::move(handler)), dataHandler_(std::move(dataHandler)) {}

  wxConnectionBase* OnAcceptConnection(const wxString& topic) override {
    if (topic != kTopic) return nullptr;
    return new CRequestConnection(handler_, dataHandler_);
  }

 private:
  CSingleInstance::RequestHandler handler_;
  CSingleInstance::DataHandler dataHandler_;
};

}  // namespace

struct CSingleInstance::Impl {
  wxSingleInstanceChecker checker;
  bool created = false;
  std::unique_ptr<CRequestServer> server;
};

CSingleInstance::CSingleInstance(const std::string& name, const std::string& folder)
    : impl_(std::make_unique<Impl>()),
      folder_(folder.empty() ? DefaultFolder() : folder),
      baseName_(name + "-" + UserName()) {}

CSingleInstance::~CSingleInstance() { StopListening(); }

std::string CSingleInstance::DefaultFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/' && IsPrivateFolder(runtime, false)) return runtime;
  const std::string folder = JoinPath(GetXdgCacheHome(), "Quorvel/zolm-run");
  if (MakeFolders(folder, 0700) != 0 || !IsPrivateFolder(folder, true)) return "";
  return folder;
}

std::string CSingleInstance::LockPath() const { return JoinPath(folder_, baseName_ + ".lock"); }

std::string CSingleInstance::SocketPath() const { return JoinPath(folder_, baseName_ + ".sock"); }

bool CSingleInstance::Acquire() {
  anotherRunning_ = false;
  if (folder_.empty()) return false;
  if (!impl_->created) {
    // The checker logs its own complaints (a foreign lock file); a start
    // that cannot lock simply runs without the single-instance guard.
    wxLogNull quiet;
    impl_->created = impl_->checker.Create(wxString::FromUTF8(baseName_ + ".lock"),
                                           wxString::FromUTF8(folder_));
  }
  if (!impl_->created) return false;
  anotherRunning_ = impl_->checker.IsAnotherRunning();
  return !anotherRunning_;
}

bool CSingleInstance::IsHeldElsewhere(const std::string& name) {
  CSingleInstance probe(name);
  return !probe.Acquire() && probe.IsAnotherRunning();
}

bool CSingleInstance::OwnsLock() const { return impl_->created && !anotherRunning_; }

bool CSingleInstance::Listen(RequestHandler handler) {
  if (!OwnsLock()) return false;
  StopListening();
  // The lock proves that no live instance owns a socket left here.
  const std::string socket = SocketPath();
  if (::unlink(socket.c_str()) != 0 && errno != ENOENT) return false;
  auto server = std::make_unique<CRequestServer>(std::move(handler), dataHandler_);
  if (!server->Create(wxString::FromUTF8(socket))) return false;
  impl_->server = std::move(server);
  return true;
}

bool CSingleInstance::IsListening() const { return impl_->server != nullptr; }

void CSingleInstance::StopListening() { impl_->server.reset(); }

bool CSingleInstance::SendRequest(const std::string& request, int attempts, int intervalMs) {
  lastAttempts_ = 0;
  if (folder_.empty()) return false;
  const wxString socket = wxString::FromUTF8(SocketPath());
  wxClient client;
  for (int i = 0; i < std::max(1, attempts); ++i) {
    if (i > 0) {
      if (retryHook_) retryHook_(i);
      wxMilliSleep(static_cast<unsigned long>(std::max(0, intervalMs)));
    }
    ++lastAttempts_;
    wxLogNull quiet;  // a refused connection is expected while the first starts
    std::unique_ptr<wxConnectionBase> connection(
        client.MakeConnection("localhost", socket, kTopic));
    if (!connection) continue;
    const bool sent = connection->Execute(request.data(), request.size(), wxIPC_PRIVATE);
    connection->Disconnect();
    return sent;
  }
  return false;
}

bool CSingleInstance::SendData(const std::vector<std::uint8_t>& bytes, bool& accepted, int attempts,
                               int intervalMs) {
  accepted = false;
  lastAttempts_ = 0;
  if (folder_.empty()) return false;
  const wxString socket = wxString::FromUTF8(SocketPath());
  wxClient client;
  for (int i = 0; i < std::max(1, attempts); ++i) {
    if (i > 0) {
      if (retryHook_) retryHook_(i);
      wxMilliSleep(static_cast<unsigned long>(std::max(0, intervalMs)));
    }
    ++lastAttempts_;
    wxLogNull quiet;
    std::unique_ptr<wxConnectionBase> connection(
        client.MakeConnection("localhost", socket, kTopic));
    if (!connection) continue;
    bool answered = false;
    if (connection->Poke(kDataItem, bytes.data(), bytes.size(), wxIPC_PRIVATE)) {
      size_t size = 0;
      const void* answer = connection->Request(kDataItem, &size, wxIPC_PRIVATE);
      answered = answer != nullptr;
      accepted = answered && size >= 1 && static_cast<const char*>(answer)[0] == '1';
    }
    connection->Disconnect();
    return answered;
  }
  return false;
}

// A throw-away home for tests and benchmarks: HOME, every XDG variable and
// the machine hive point into a fresh temporary folder, removed afterwards.
// Also pins TZ to Europe/Berlin (a zone with daylight saving) and keeps
// LC_NUMERIC at "C". Needs nothing of GoogleTest.
#pragma once

#include <map>
#include <optional>
#include <string>

class CTempHome {
 public:
  CTempHome();
  ~CTempHome();
  CTempHome(const CTempHome&) = delete;
  CTempHome& operator=(const CTempHome&) = delete;

  const std::string& Root() const { return root_; }  // the temporary folder
  std::string Home() const { return root_ + "/home"; }
  std::string DataHome() const { return root_ + "/home/.local/share"; }
  std::string StateHome() const { return root_ + "/home/.local/state"; }
  std::string ConfigHome() const { return root_ + "/home/.config"; }
  std::string CacheHome() const { return root_ + "/home/.cache"; }
  std::string RuntimeDir() const { return root_ + "/run"; }
  std::string DocumentsDir() const { return root_ + "/home/Documents"; }
  std::string MachineHive() const { return root_ + "/machine/machine.reg"; }
  std::string UserHive() const { return ConfigHome() + "/Quorvel/user.reg"; }

 private:
  std::string root_;
  std::map<std::string, std::optional<std::string>> saved_;
};

// Removes a folder tree; ignores what cannot be removed.
void RemoveTree(const std::string& path);
// Reads a whole file ("" when it cannot be read).
std::string ReadWholeFile(const std::string& path);

// The viewer's CSV export of an exercise's samples.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>

#include "core/system/AppFolders.h"
#include "devices/HrmFile.h"
#include "platform/UiService.h"

namespace {

constexpr const char* kCannotCreate =
    "The export file could not be opened. Make sure it is not being used in another "
    "application (such as Excel).";

// Whether a comma is due is judged by the line being non-empty, so the first item must not be an
// empty text.
void AppendItem(std::string& line, const std::string& item) {
  if (!line.empty()) line += ',';
  line += item;
}

}  // namespace

// Header and rows test the same flags in the same order, which keeps the columns aligned. With
// heart rate and cadence on, a row reads "142,88"; with no flag set, each row is a bare line end.
std::string CHrmFile::FormatCsv() const {
  std::string text;
  std::string header;
  if (m_bHR) AppendItem(header, "HR");
  if (m_bSpeed) AppendItem(header, "Speed");
  if (m_bCadence) AppendItem(header, "Cadence");
  if (m_bAltitude) AppendItem(header, "Altimeter");
  if (m_bPower) AppendItem(header, "Power, PI %, LRB");
  text += header + "\r\n";
  for (const SSAMPLE& s : m_samples) {
    std::string line;
    if (m_bHR) AppendItem(line, std::to_string(s.HR));
    if (m_bSpeed) AppendItem(line, std::to_string(s.Speed));
    if (m_bCadence) AppendItem(line, std::to_string(s.Cadence));
    if (m_bAltitude) AppendItem(line, std::to_string(s.Altitude));
    // One flag covers three columns, matching the three names in the header item.
    if (m_bPower)
      AppendItem(line, std::to_string(s.Power) + "," + std::to_string(s.PedallingIndex) + "," +
                           std::to_string(s.Balance));
    text += line + "\r\n";
  }
  return text;
}

bool CHrmFile::ExportCsv(const std::string& path) const {
  CExerciseFile file;
  if (!file.Open(path, CExerciseFile::modeCreateWrite)) {
    Ui().MessageBox(kCannotCreate, "", MB_OK | MB_ICONERROR, nullptr);
    return false;
  }
  CWaitCursorGuard wait;
  bool ok = false;
  try {
    // The whole text is built in memory first, which is where memory can run out.
    ok = file.Write(FormatCsv());
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  // Close comes first in the expression so that it runs even after a failed write.
  ok = file.Close() && ok;
  if (!ok) {
    // Running out of memory leaves no file error, so ENOMEM is reported instead.
    const int error = file.LastError() != 0 ? file.LastError() : ENOMEM;
    // A cut export is of no use; a device such as /dev/full stays.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
    ShowSystemErrorMessage(path, error);
  }
  return ok;
}

// The conversion of raw .hrb monitor files into .hrm files: the output
// names, and the loop the progress dialog's worker thread runs, which asks
// every question through its host and never touches a window itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "devices/HrmProfile.h"
#include "platform/WinTypes.h"

struct SProgressJob;

// What the .hrb chooser gave: the output folder, the stop-on-error option
// and the chosen files, with the profile's weight and zones the outputs
// carry, read before the worker starts (the worker reads no diary and no
// profile global). The progress job carries it as its file chooser.
struct SHrbConversion {
  std::string outputFolder;
  BOOL stopOnError = FALSE;
  std::vector<std::string> paths;
  SHrmProfileValues profile;
};

// The output file of an input: the output folder, "/" and the input's file
// name with the text after its last "." replaced by "hrm" (".hrm" appended
// when the name has no "."; a "." in a folder name does not count).
std::string MakeHrmOutputPath(const std::string& outputFolder, const std::string& input);

// What the conversion needs of its progress window.
class IConversionHost {
 public:
  virtual ~IConversionHost() = default;
  // False once the user cancelled.
  virtual bool IsRunning() = 0;
  virtual void SetProgressRange(int lower, int upper) = 0;
  virtual void SetProgressPos(int pos) = 0;
  // A message box on the user-interface thread; the button pressed.
  virtual int AskUser(const std::string& text, UINT type) = 0;
};

// Converts the chosen files one by one while the host runs. A file that
// cannot be opened, decoded or written is reported and not counted; the
// partial output of a failed write is removed. Stop-on-error ends the run
// at the first such file. Files converted, and files kept because the user
// declined to overwrite them, are counted and reported at the end. Returns
// the count.
int ConvertHrbFiles(const SHrbConversion& conversion, IConversionHost& host);

// The worker routine of the progress dialog: ConvertHrbFiles over the job's
// dialog and chooser (an SHrbConversion), then the end notice.
void ConvertHrbFilesWorker(SProgressJob& job);

// Tests: maps each output path before it is used (an empty function: none).
void SetHrmOutputPathMapForTest(std::function<std::string(const std::string&)> map);

#include <gtest/gtest.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>

#include <sys/stat.h>

#include "platform/Folders.h"
#include "platform/gui/WxText.h"
#include "platform/gui/WxUiService.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"

// The pickers' dialogs are answered as ShowModal starts; what they were
// given is read from them there.
class WxPickerTest : public ZolmTest {
 protected:
  CWxUiService service_;
};

TEST_F(WxPickerTest, OpenFilesDialogGetsTitleFilterFolderAndStyle) {
  const std::string folder = home().Home() + "/Ünterlagen";
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  OpenFilesRequest request;
  request.title = "Import HRM Polar File(s)";
  request.filter = "Polar HRM Files (*.hrm)|*.hrm|All Files (*.*)|*.*||";
  request.defaultExtension = ".hrm";
  request.initialFolder = folder;
  long style = 0;
  std::string title, wildcard, directory;
  CAnswerDialogs hook([&](wxDialog* d) {
    auto* dialog = dynamic_cast<wxFileDialog*>(d);
    if (!dialog) return wxID_CANCEL;
    style = dialog->GetWindowStyle();
    title = FromWx(dialog->GetMessage());
    wildcard = FromWx(dialog->GetWildcard());
    directory = FromWx(dialog->GetDirectory());
    return wxID_CANCEL;
  });
  std::vector<std::string> paths = {"kept"};
  EXPECT_FALSE(service_.PickOpenFiles(request, paths));
  EXPECT_EQ(paths, std::vector<std::string>{"kept"});
  ASSERT_EQ(hook.calls, 1);
  EXPECT_EQ(title, "Import HRM Polar File(s)");
  EXPECT_EQ(wildcard, "Polar HRM Files (*.hrm)|*.hrm;*.HRM|All Files (*.*)|*");
  EXPECT_EQ(directory, folder);
  EXPECT_TRUE(style & wxFD_OPEN);
  EXPECT_TRUE(style & wxFD_MULTIPLE);
  EXPECT_TRUE(style & wxFD_FILE_MUST_EXIST);

  request.multiple = false;
  request.mustExist = false;
  EXPECT_FALSE(service_.PickOpenFiles(request, paths));
  EXPECT_FALSE(style & wxFD_MULTIPLE);
  EXPECT_FALSE(style & wxFD_FILE_MUST_EXIST);
}

TEST_F(WxPickerTest, FolderDialogGetsTitleAndOffersExistingFoldersOnly) {
  const std::string folder = home().Home() + "/Sicherung";
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  std::string title;
  long style = 0;
  CAnswerDialogs hook([&](wxDialog* d) {
    auto* dialog = dynamic_cast<wxDirDialog*>(d);
    if (!dialog) return wxID_CANCEL;
    title = FromWx(dialog->GetMessage());
    style = dialog->GetWindowStyle();
    return wxID_CANCEL;
  });
  std::string chosen = "unchanged";
  EXPECT_FALSE(service_.PickFolder("Output Folder", folder, nullptr, chosen));
  EXPECT_EQ(chosen, "unchanged");
  ASSERT_EQ(hook.calls, 1);
  EXPECT_EQ(title, "Output Folder");
  EXPECT_TRUE(style & wxDD_DIR_MUST_EXIST);
}

// A picker asked for no folder starts where the last one of the run was
// confirmed, as the system pickers do, else in the documents folder: never
// in the process's working folder, GTK's own default (the program's build or
// installation folder when the diary starts the viewer).
TEST_F(WxPickerTest, PickersWithoutAFolderStartWhereTheLastOneWasConfirmed) {
  const std::string documents = GetDocumentsFolder();
  const std::string samples = home().Home() + "/Läufe";
  ASSERT_EQ(::mkdir(documents.c_str(), 0700), 0);
  ASSERT_EQ(::mkdir(samples.c_str(), 0700), 0);
  std::vector<std::string> started;
  std::string confirmIn;  // the folder a picker is confirmed in ("" : Cancel)
  CAnswerDialogs hook([&](wxDialog* d) {
    auto* dialog = dynamic_cast<wxFileDialog*>(d);
    if (!dialog) return wxID_CANCEL;
    started.push_back(FromWx(dialog->GetDirectory()));
    // The chooser reads a folder it is shown in the background: its work
    // is let finish while it lives, or it lands on the next test's windows.
    PumpIdle();
    if (confirmIn.empty()) return wxID_CANCEL;
    dialog->SetDirectory(ToWx(confirmIn));
    PumpIdle();
    return wxID_OK;
  });
  OpenFilesRequest open;
  std::vector<std::string> paths;
  SaveFileRequest save;
  save.fileName = "02112001.csv";
  save.defaultExtension = ".csv";
  std::string saved;

  EXPECT_FALSE(service_.PickOpenFiles(open, paths));
  EXPECT_FALSE(service_.PickSaveFile(save, saved));
  // Cancel remembers nothing.
  EXPECT_FALSE(service_.PickOpenFiles(open, paths));
  confirmIn = samples;
  service_.PickOpenFiles(open, paths);
  confirmIn.clear();
  EXPECT_FALSE(service_.PickOpenFiles(open, paths));
  EXPECT_FALSE(service_.PickSaveFile(save, saved));
  // A folder asked for wins.
  open.initialFolder = documents;
  EXPECT_FALSE(service_.PickOpenFiles(open, paths));
  EXPECT_EQ(started, (std::vector<std::string>{documents, documents, documents, documents,
                                                samples, samples, documents}));
}

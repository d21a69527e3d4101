// A file an import writes for the workout it stores. It is written under a
// temporary name beside its final one ("<final>.new-XXXXXX") and takes its
// final name (as a second name of the same file) only when the workout is
// about to be stored or handed to the editor; the temporary name goes once
// the workout is stored. An import cut short (a kill, a power cut) leaves the
// temporary name behind, and the next start or import removes what no
// workout names (RemoveInterruptedImportFiles), so an orphan never passes for
// a later workout's file nor holds its name or number.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CWorkout;
class CZynDoc;

class CImportedFile {
 public:
  CImportedFile() = default;
  // Abandons whatever was not committed.
  ~CImportedFile();
  CImportedFile(const CImportedFile&) = delete;
  CImportedFile& operator=(const CImportedFile&) = delete;

  // Makes the temporary file beside finalPath; its path, or "" (errno set).
  std::string Begin(const std::string& finalPath);
  const std::string& TemporaryPath() const { return m_temporary; }
  // Gives the written file its final name too; false when that name is
  // taken or cannot be made.
  bool Publish();
  // A file already written under its final name: the temporary name is made
  // as its second name, as after Publish.
  bool Adopt(const std::string& finalPath);
  // The workout is stored: only the final name stays.
  void Commit();
  // Not stored: the temporary file goes, and the final name when it is
  // still this file.
  void Abandon();

 private:
  std::string m_final;
  std::string m_temporary;
  bool m_published = false;
};

// A folder an import may make for its files: when it did not exist as the
// import began, it goes again at the end if it is empty (nothing was kept
// in it); a folder that held anything, or was there before, stays.
class CFolderMadeForImport {
 public:
  explicit CFolderMadeForImport(std::string path);
  ~CFolderMadeForImport();
  CFolderMadeForImport(const CFolderMadeForImport&) = delete;
  CFolderMadeForImport& operator=(const CFolderMadeForImport&) = delete;

 private:
  std::string m_path;
  bool m_existed = true;
};

// The files of a workout an import replaces (its row deleted, overwritten
// or merged away) that the workout stored in its place does not name. Each
// gets a second name beside it, "<path>.new-XXXXXX" as an import's own
// files have, before the store: a kill between the store and their
// deletion leaves them to the next start's clean-up, which removes them
// once no workout names them. Without Remove (nothing stored) only the
// second names go and the files stay with the workout that still names
// them. A file outside the folders the clean-up looks in gets no second
// name.
class CReplacedFiles {
 public:
  CReplacedFiles(const CWorkout& replaced, const CWorkout& stored);
  ~CReplacedFiles();
  CReplacedFiles(const CReplacedFiles&) = delete;
  CReplacedFiles& operator=(const CReplacedFiles&) = delete;
  // The store is done: each file goes (while it is still the one marked),
  // then its second name.
  void Remove();

 private:
  struct SFile {
    std::string path;
    std::unique_ptr<CImportedFile> mark;
  };
  std::vector<SFile> m_files;
};

// The name a track an update replaces waits under until the workout is
// stored: "<path>.replaced-<stamp>", stamp the Last_Modified of the workout
// the diary held at that Date before the update (0: none).
std::string ReplacedTrackName(const std::string& path, std::int64_t diaryStamp);

// Removes what imports cut short left in the document's GPS folder and
// heart-rate year folders: each temporary file (also the one a writer made
// of it), and its final name too when that is still the same file and no
// workout names it: a workout of any profile that keeps its files in the
// same folder (or of a profile whose settings are gone). For a track an update had set aside the
// diary decides: when the workout at its Date names the track and carries
// another stamp than the one set down, the update was stored and the old
// track goes; otherwise the new track goes and the old one is back.
void RemoveInterruptedImportFiles(CZynDoc& document);

// The About box: product name, version, two web links and a support link
// that composes a mail to technical support in the user's mail program.
// With the right Ctrl key held while clicking the support link, the mail
// carries a copy of the diary file (and the trace log when it is active) so
// that support can look at the user's data.
#pragma once

#include <wx/stattext.h>

#include <string>

#include "controls/DialogEx.h"
#include "controls/IExploreCtrl.h"

class CZynDoc;

class CAboutDlg : public CDialogEx {
 public:
  enum { IDD = 102 };
  // Control ids of the box.
  static constexpr int kIdProduct = 1099;
  static constexpr int kIdVersion = 1115;
  static constexpr int kIdMakerLink = 1027;
  static constexpr int kIdPicturesLink = 1028;
  static constexpr int kIdSupportLink = 1029;

  // doc: the document whose diary file a support mail may carry; null means
  // the diary file of the data folder.
  explicit CAboutDlg(wxWindow* parent = nullptr, const CZynDoc* doc = nullptr);

  bool OnInitDialog() override;

  // The support link's work (1029): composes the mail, with the diary copy
  // and the trace log attached when the right Ctrl key is held. A failure
  // is shown to the user and the box stays open.
  void OnSupportLink();

  // The version text the box and the mail's subject show ("3.7.3").
  std::string m_strVersion;

  wxStaticText* m_wndProduct = nullptr;
  wxStaticText* m_wndVersion = nullptr;
  CIExploreCtrl* m_wndMakerLink = nullptr;
  CIExploreCtrl* m_wndPicturesLink = nullptr;
  CIExploreCtrl* m_wndSupportLink = nullptr;

 private:
  void OnLinkClicked(wxCommandEvent& event);
  std::string GetDiaryPath() const;

  const CZynDoc* m_pDoc = nullptr;
};

// The subject of the support mail: "About Halvetra <version>...".
std::string MakeSupportMailSubject(const std::string& version);

// Copies the diary file at diaryPath into the support copy folder (a private
// folder made with mode 0700 under $TMPDIR or /tmp, once per run, and again
// should it no longer be ours) under the name "ZOLMDB.db". The copy is made while holding a read lock on the diary,
// so no write can be half done in it. Returns false (with a reason in
// *error) when the folder or the copy could not be made.
bool MakeSupportCopy(const std::string& diaryPath, std::string* copyPath, std::string* error);

// The support copy folder of this run; empty while none was made.
std::string GetSupportCopyFolder();

// Removes the support copy folder and its contents (program exit). The mail
// program may read attachments after it returned, so the folder lives until
// then. Nothing happens when none was made.
void RemoveSupportCopyFolder();

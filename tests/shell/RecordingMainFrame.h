// The main frame with the steps of its profile transitions recorded by name
// (each still carried out), its dialogs scripted and its posts recorded
// instead of queued.
#pragma once

#include <wx/timer.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/WinTypes.h"
#include "shell/frame/FeatureTable.h"
#include "shell/frame/HrbConversion.h"
#include "shell/frame/MainFrame.h"
#include "tests/support/GuiPump.h"

class CRecordingMainFrame : public CMainFrame {
 public:
  // Makes and creates a frame (hidden); null when the creation failed.
  static CRecordingMainFrame* Make() {
    auto* frame = new CRecordingMainFrame;
    if (!frame->LoadFrame()) {
      frame->wxFrame::Destroy();
      return nullptr;
    }
    return frame;
  }
  // Lets the toolkit delete a frame that was destroyed or closed, or
  // destroys it first.
  static void Dispose(CRecordingMainFrame*& frame) {
    if (!frame) return;
    if (!frame->IsBeingDeleted()) {
      frame->DestroyBuiltinViews();
      frame->Destroy();
    }
    frame = nullptr;
    for (int i = 0; i < 5; ++i) wxYield();
  }

  // Sends timer 1's event, as the 1500 ms would.
  void FireSplashTimer() {
    wxTimer timer(this, kSplashTimer);
    wxTimerEvent event(timer);
    ProcessWindowEvent(event);
  }

  // The frame's own posting, which the recording replaces.
  void PostFrameCommandForReal(int id) { CMainFrame::PostFrameCommand(id); }
  void PostQuitForReal() { CMainFrame::PostQuit(); }

  std::vector<std::string> calls;
  // Dialog scripts; without one the dialog answers Cancel.
  std::function<int(int currentId, int& chosenId)> chooser;
  std::function<int(bool firstRun, bool& handheldSync)> welcome;
  // The backup reminder answers Exit and the backup dialog Cancel unless
  // scripted; backup runs in place of the dialog and gives its result.
  std::function<int()> autoBackup;
  std::function<int(BOOL& succeeded)> backup;
  // The Add dialog: choice in and out, the activity's item data, the name.
  std::function<int(int& choice, int& activity, std::string& name)> newDlg;
  // The conversion's progress dialog; without a script it is not run.
  std::function<int(SHrbConversion& conversion)> conversion;
  // Makes the built-in views' windows in place of the frame (index 0-4).
  std::function<CQVBaseWnd*(int index)> viewWindow;
  std::vector<int> posted;
  int quits = 0;
  // The recorded step of that name throws instead of running.
  std::string throwAt;

  void CreateBuiltinViews() override {
    Step("CreateBuiltinViews", [&] { CMainFrame::CreateBuiltinViews(); });
  }
  void DestroyBuiltinViews() override {
    Step("DestroyBuiltinViews", [&] { CMainFrame::DestroyBuiltinViews(); });
  }
  void ActivateActiveView() override {
    Step("ActivateActiveView", [&] { CMainFrame::ActivateActiveView(); });
  }
  void SaveSavedViews() override {
    Step("SaveSavedViews", [&] { CMainFrame::SaveSavedViews(); });
  }
  void LoadSavedViews() override {
    Step("LoadSavedViews", [&] { CMainFrame::LoadSavedViews(); });
  }
  void CheckProfileComplete() override {
    Step("CheckProfileComplete", [&] { CMainFrame::CheckProfileComplete(); });
  }
  void UpdateTitle() override {
    Step("UpdateTitle", [&] { CMainFrame::UpdateTitle(); });
  }
  void LoadSummaryPicture() override {
    Step("LoadSummaryPicture", [&] { CMainFrame::LoadSummaryPicture(); });
  }
  void ApplyProfileSettings() override {
    Step("ApplyProfileSettings", [&] { CMainFrame::ApplyProfileSettings(); });
  }

 protected:
  void SaveProfileSettings() override {
    Step("SaveSettings", [&] { CMainFrame::SaveProfileSettings(); });
  }
  void CloseProfileKey() override {
    Step("CloseKey", [&] { CMainFrame::CloseProfileKey(); });
  }
  BOOL SwitchDatabaseProfile(int id) override {
    calls.push_back("SwitchUserProfile(" + std::to_string(id) + ")");
    return CMainFrame::SwitchDatabaseProfile(id);
  }
  BOOL LoadDatabaseProfile(int id) override {
    calls.push_back("SetUserProfileID(" + std::to_string(id) + ")");
    return CMainFrame::LoadDatabaseProfile(id);
  }
  BOOL DeleteProfileKey(int id) override {
    calls.push_back("DeleteProfile(" + std::to_string(id) + ")");
    return CMainFrame::DeleteProfileKey(id);
  }
  BOOL OpenUserProfile(int id) override {
    calls.push_back("OpenProfile(" + std::to_string(id) + ")");
    return CMainFrame::OpenUserProfile(id);
  }
  void LoadProfileSettings() override {
    Step("LoadSettings", [&] { CMainFrame::LoadProfileSettings(); });
  }
  void ReloadSettingsRows() override {
    Step("ReloadProfileSettings", [&] { CMainFrame::ReloadSettingsRows(); });
  }
  void CloseDocument() override {
    Step("OnCloseDocument", [&] { CMainFrame::CloseDocument(); });
  }

  int RunProfileChooser(int currentId, int& chosenId) override {
    calls.push_back("RunProfileChooser(" + std::to_string(currentId) + ")");
    return chooser ? chooser(currentId, chosenId) : IDCANCEL;
  }
  int RunWelcome(bool firstRun, bool& handheldSync) override {
    calls.push_back(firstRun ? "RunWelcome(first)" : "RunWelcome(added)");
    // Unscripted, a first start's wizard is cancelled and an added
    // profile's finished.
    if (!welcome) return firstRun ? IDCANCEL : kWizardFinish;
    return welcome(firstRun, handheldSync);
  }
  void RunMyProfile() override { calls.push_back("RunMyProfile"); }
  int RunNewDlg(int& choice, int& activity, std::string& name) override {
    calls.push_back("CNewDlg(" + std::to_string(choice) + ")");
    return newDlg ? newDlg(choice, activity, name) : IDCANCEL;
  }
  int RunAutoBackupDlg() override {
    calls.push_back("CAutoBackupDlg");
    return autoBackup ? autoBackup() : IDCANCEL;
  }
  int RunBackupDlg(BOOL& succeeded) override {
    calls.push_back("CBackupDlg");
    succeeded = FALSE;
    return backup ? backup(succeeded) : IDCANCEL;
  }
  int RunConversionProgress(SHrbConversion& job) override {
    calls.push_back("CProgressDlg");
    return conversion ? conversion(job) : IDCANCEL;
  }
  CQVBaseWnd* CreateBuiltinViewWindow(int index) override {
    return viewWindow ? viewWindow(index) : CMainFrame::CreateBuiltinViewWindow(index);
  }
  void PostFrameCommand(int id) override {
    calls.push_back("Post(" + std::to_string(id) + ")");
    posted.push_back(id);
  }
  void PostQuit() override {
    calls.push_back("PostQuit");
    ++quits;
  }

 private:
  template <typename F>
  void Step(const char* name, F&& f) {
    calls.push_back(name);
    if (throwAt == name) throw std::runtime_error(std::string(name) + " failed");
    f();
  }
};

#include "platform/gui/WxUiService.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/filefn.h>
#include <wx/dirdlg.h>
#include <wx/filedlgcustomize.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <map>
#include <utility>

#include "platform/Folders.h"
#include "platform/gui/WaitWindow.h"
#include "platform/gui/WxMessageBox.h"
#include "platform/gui/WxText.h"

struct CWxUiService::Impl {
  wxWeakRef<wxWindow> mainWindow;
  std::map<int, wxWeakRef<wxTopLevelWindow>> waitWindows;
  SWaitWindowMaker maker;
  int nextWaitId = 1;
  int busyDepth = 0;
  std::function<void()> closeSplash;
  // The folder the last open or save picker was confirmed in.
  std::string lastPickerFolder;

  // Where a picker starts. GTK's own default is the process's working
  // folder (the program's, when the diary starts the viewer), unlike the
  // system pickers that remember the folder last used: an empty request
  // takes that folder, else the documents folder, else home.
  std::string PickerFolder(const std::string& requested) const {
    if (!requested.empty()) return requested;
    for (const std::string& folder : {lastPickerFolder, GetDocumentsFolder()})
      if (!folder.empty() && wxDirExists(ToWx(folder))) return folder;
    return GetHomeFolder();
  }

  wxTopLevelWindow* Find(int id) const {
    auto it = waitWindows.find(id);
    return it == waitWindows.end() ? nullptr : it->second.get();
  }
  bool IsWaitWindow(const wxWindow* window) const {
    for (const auto& [id, open] : waitWindows)
      if (open.get() == window) return true;
    return false;
  }
};

CWxUiService::CWxUiService() : impl_(std::make_unique<Impl>()) {}

CWxUiService::~CWxUiService() {
  if (&Ui() == this) SetUiService(nullptr);
  // After the toolkit has shut down its windows are gone (the weak
  // references read null) and there is no cursor left to restore.
  if (!wxTheApp) return;
  for (auto& [id, frame] : impl_->waitWindows)
    if (frame) frame->Destroy();
  while (impl_->busyDepth > 0) {
    --impl_->busyDepth;
    wxEndBusyCursor();
  }
}

void CWxUiService::SetMainWindow(wxWindow* window) { impl_->mainWindow = window; }

void CWxUiService::SetWaitWindowMaker(SWaitWindowMaker maker) { impl_->maker = std::move(maker); }

wxWindow* CWxUiService::MainWindow() const { return impl_->mainWindow.get(); }

wxTopLevelWindow* CWxUiService::WaitWindow(int id) const { return impl_->Find(id); }

namespace {

bool CanBeParent(const wxWindow* window) {
  return window != nullptr && window->IsShown() && !window->IsBeingDeleted();
}

}  // namespace

wxWindow* ChooseModalParent(wxWindow* owner, wxWindow* mainWindow,
                            const std::function<bool(const wxWindow*)>& skip) {
  // The window the user is in: a box or dialog over any other would open
  // behind it, or under a modal dialog that keeps the user from reaching it.
  for (wxWindow* window : wxTopLevelWindows) {
    auto* top = dynamic_cast<wxTopLevelWindow*>(window);
    if (!CanBeParent(top) || dynamic_cast<CWaitFrame*>(top) || (skip && skip(top))) continue;
    if (top->IsActive()) return top;
  }
  // None is active (the user is in another program): the owner's window,
  // else the main window.
  wxWindow* ownerTop = owner != nullptr ? wxGetTopLevelParent(owner) : nullptr;
  if (CanBeParent(ownerTop) && !dynamic_cast<CWaitFrame*>(ownerTop) && !(skip && skip(ownerTop)))
    return ownerTop;
  if (mainWindow == nullptr && wxTheApp != nullptr) mainWindow = wxTheApp->GetTopWindow();
  return CanBeParent(mainWindow) ? mainWindow : nullptr;
}

wxWindow* CWxUiService::DefaultParent() const { return ParentFor(nullptr); }

wxWindow* CWxUiService::ParentFor(void* owner) const {
  return ChooseModalParent(static_cast<wxWindow*>(owner), impl_->mainWindow.get(),
                           [this](const wxWindow* window) { return impl_->IsWaitWindow(window); });
}

int CWxUiService::MessageBox(const std::string& text, const std::string& caption, UINT flags,
                             void* owner) {
  WxMessageBoxSetup setup;
  wxWindow* parent = ParentFor(owner);
  // A window shown a moment ago (the main window at start-up) is not yet
  // placed by the window manager, which would then put the box at the
  // screen's corner: its events run first, for a short while at most.
  if (auto* top = dynamic_cast<wxTopLevelWindow*>(parent ? wxGetTopLevelParent(parent) : nullptr);
      top && top->IsShown() && !top->IsActive() && wxTheApp) {
    const wxLongLong end = wxGetLocalTimeMillis() + 500;
    while (!top->IsActive() && wxGetLocalTimeMillis() < end) {
      wxSafeYield(nullptr, true);
      wxMilliSleep(10);
    }
  }
  std::unique_ptr<CWxMessageBox> dialog = CreateMessageDialog(text, caption, flags, parent, setup);
  return MapMessageBoxResult(setup, dialog->ShowModal());
}

void CWxUiService::BeginWaitCursor() {
  ++impl_->busyDepth;
  wxBeginBusyCursor();
}

void CWxUiService::EndWaitCursor() {
  // An unmatched end is ignored: the toolkit's own count must not go below
  // zero, or the next begin would not show the cursor.
  if (impl_->busyDepth == 0) return;
  --impl_->busyDepth;
  wxEndBusyCursor();
}

int CWxUiService::OpenWaitWindow(const std::string& caption, const std::string& line1,
                                 const std::string& line2) {
  wxTopLevelWindow* window = nullptr;
  if (impl_->maker.open) window = impl_->maker.open(impl_->mainWindow.get(), caption, line1, line2);
  if (!window) {
    auto* frame =
        new CWaitFrame(impl_->mainWindow.get(), ToWx(caption), ToWx(line1), ToWx(line2));
    frame->Show();
    frame->PaintNow();
    window = frame;
  }
  const int id = impl_->nextWaitId++;
  impl_->waitWindows[id] = window;
  return id;
}

void CWxUiService::UpdateWaitWindow(int id, const std::string& line1, const std::string& line2) {
  wxTopLevelWindow* window = impl_->Find(id);
  if (auto* frame = dynamic_cast<CWaitFrame*>(window)) {
    frame->SetLines(ToWx(line1), ToWx(line2));
    frame->PaintNow();
  } else if (window && impl_->maker.update) {
    impl_->maker.update(window, line1, line2);
  }
}

void CWxUiService::CloseWaitWindow(int id) {
  auto it = impl_->waitWindows.find(id);
  if (it == impl_->waitWindows.end()) return;
  if (wxTopLevelWindow* frame = it->second.get()) {
    // Hidden now, deleted once pending events are through.
    frame->Hide();
    frame->Destroy();
  }
  impl_->waitWindows.erase(it);
}

bool CWxUiService::PickOpenFiles(const OpenFilesRequest& request,
                                 std::vector<std::string>& paths) {
  long style = wxFD_OPEN;
  if (request.mustExist) style |= wxFD_FILE_MUST_EXIST;
  if (request.multiple) style |= wxFD_MULTIPLE;
  const std::string filter = ConvertFileFilter(request.filter);
  wxFileDialog dialog(ParentFor(request.owner),
                      request.title.empty() ? wxString(wxFileSelectorPromptStr)
                                            : ToWx(request.title),
                      ToWx(impl_->PickerFolder(request.initialFolder)), wxString(),
                      filter.empty() ? wxString(wxFileSelectorDefaultWildcardStr) : ToWx(filter),
                      style);
  if (dialog.ShowModal() != wxID_OK) return false;
  impl_->lastPickerFolder = FromWx(dialog.GetDirectory());
  wxArrayString chosen;
  if (request.multiple) dialog.GetPaths(chosen);
  else chosen.Add(dialog.GetPath());
  paths.clear();
  for (const wxString& p : chosen) paths.push_back(FromWx(p));
  return true;
}

namespace {

// The optional check box of a save picker: shown with the request's value,
// read back when the user confirms.
class CSaveCheckBoxHook : public wxFileDialogCustomizeHook {
 public:
  CSaveCheckBoxHook(const wxString& label, bool value) : m_label(label), m_value(value) {}
  void AddCustomControls(wxFileDialogCustomize& customizer) override {
    m_box = customizer.AddCheckBox(m_label);
    m_box->SetValue(m_value);
  }
  void TransferDataFromCustomControls() override { m_value = m_box->GetValue(); }
  bool GetValue() const { return m_value; }

 private:
  wxString m_label;
  bool m_value;
  wxFileDialogCheckBox* m_box = nullptr;
};

}  // namespace

bool CWxUiService::PickSaveFile(const SaveFileRequest& request, std::string& path) {
  // The toolkit's own overwrite question sees the name before the extension
  // is added: the question is asked for the final name instead.
  const std::string filter = ConvertFileFilter(request.filter);
  std::string folder = impl_->PickerFolder(request.initialFolder);
  std::string name = request.fileName;
  bool boxValue = request.checkBox != nullptr && *request.checkBox != FALSE;
  for (;;) {
    wxFileDialog dialog(ParentFor(request.owner),
                        request.title.empty() ? wxString(wxFileSelectorPromptStr) : ToWx(request.title),
                        ToWx(folder), ToWx(name),
                        filter.empty() ? wxString(wxFileSelectorDefaultWildcardStr) : ToWx(filter),
                        wxFD_SAVE);
    CSaveCheckBoxHook hook(ToWx(request.checkBoxLabel), boxValue);
    if (request.checkBox != nullptr) dialog.SetCustomizeHook(hook);
    if (dialog.ShowModal() != wxID_OK) return false;
    if (request.checkBox != nullptr) boxValue = hook.GetValue();
    std::string chosen = FromWx(dialog.GetPath());
    if (CompleteSavePath(request, chosen)) {
      path = chosen;
      impl_->lastPickerFolder = FromWx(dialog.GetDirectory());
      if (request.checkBox != nullptr) *request.checkBox = boxValue ? TRUE : FALSE;
      return true;
    }
    folder = FromWx(dialog.GetDirectory());
    name = FromWx(dialog.GetFilename());
  }
}

bool CWxUiService::PickFolder(const std::string& title, const std::string& initialFolder,
                              void* owner, std::string& path) {
  wxDirDialog dialog(ParentFor(owner),
                     title.empty() ? wxString(wxDirSelectorPromptStr) : ToWx(title),
                     ToWx(initialFolder), wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return false;
  path = FromWx(dialog.GetPath());
  return true;
}

void CWxUiService::CloseMainWindow() {
  // Not forced: the window's close handlers run and may refuse, as when
  // the user closes it.
  if (wxWindow* window = impl_->mainWindow.get()) window->Close(false);
}

void CWxUiService::CloseSplash() {
  if (impl_->closeSplash) impl_->closeSplash();
}

void CWxUiService::SetCloseSplashHandler(std::function<void()> handler) {
  impl_->closeSplash = std::move(handler);
}

namespace {

CWxUiService& ProgramService() {
  static CWxUiService service;
  return service;
}

}  // namespace

void InstallWxUiService() { SetUiService(&ProgramService()); }

void SetUiMainWindow(wxWindow* window) { ProgramService().SetMainWindow(window); }

void SetUiWaitWindowMaker(SWaitWindowMaker maker) {
  ProgramService().SetWaitWindowMaker(std::move(maker));
}

void SetUiCloseSplashHandler(std::function<void()> handler) {
  ProgramService().SetCloseSplashHandler(std::move(handler));
}

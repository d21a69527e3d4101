// The diary's application object. Start-up follows the program's fixed
// order; later steps of the full start-up slot in between these.
#include <wx/wx.h>

#include <clocale>
#include <cstring>

#include "core/AppFolders.h"
#include "core/AppSettings.h"
#include "core/TraceLog.h"
#include "platform/gui/WxAsserts.h"
#include "platform/gui/WxClipboard.h"
#include "platform/gui/WxUiService.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

class CZynApp : public wxApp {
 public:
  bool OnInit() override;
  int OnExit() override;

  // Program version under which the diary last ran (256 when unknown).
  DWORD m_previousVersion = 256;

 private:
  // Copies and pastes of records go through the desktop's clipboard.
  CWxClipboard m_clipboard;

  bool HasSwitch(const char* name) const;
};

wxIMPLEMENT_APP(CZynApp);

bool CZynApp::HasSwitch(const char* name) const {
  for (int i = 1; i < argc; ++i)
    if (argv[i].utf8_string() == name) return true;
  return false;
}

bool CZynApp::OnInit() {
  AllowWideWindowIds();  // the program's command ids reach 57600 and above

  // The toolkit sets the process locale as it starts; every number the
  // program writes into SQL or files needs a decimal point.
  std::setlocale(LC_NUMERIC, "C");

  // Settings live under Software\Quorvel\ZOLM.
  SetAppRegistryNames("Quorvel", "ZOLM");

  // The trace log: forced on by --trace, otherwise its own setting decides.
  g_traceLog.Open(HasSwitch("--trace"));
  g_traceLog.Trace("ZOLM %d.%d\r\n", 3, 73);

  m_previousVersion = GetRegistryVersion();
  SetRegistryVersion();

  std::string dataFolder;
  if (!GetDataFolder(dataFolder))
    g_traceLog.Trace("InitInstance(): the data folder could not be created\r\n");

  InstallWxUiService();
  SetClipboardService(&m_clipboard);
  SetAppTitle(LoadResString(IDS_APP_TITLE));

  auto* frame = new wxFrame(nullptr, wxID_ANY, "ZOLM", wxDefaultPosition, wxSize(1024, 720));
  SetTopWindow(frame);
  SetUiMainWindow(frame);
  frame->Show();
  return true;
}

int CZynApp::OnExit() {
  SetUiMainWindow(nullptr);
  SetClipboardService(nullptr);
  g_traceLog.Close();
  return wxApp::OnExit();
}

#include "shell/frame/ZynApp.h"

#include <wx/printdlg.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/gui/PrintCanvas.h"
#include "platform/UiService.h"
#include "platform/gui/FontsEarly.h"
#include "platform/gui/ToolkitGL.h"
#include "platform/gui/WxAsserts.h"
#include "platform/gui/WxClipboard.h"
#include "platform/gui/WxUiService.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "shell/dialogs/AboutDlg.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/MainFrameRibbon.h"
#include "shell/frame/Startup.h"

CZynApp::CZynApp() {
  // Before the toolkit connects to a display.
  PreferX11Backend();
}

CZynApp::~CZynApp() = default;

bool CZynApp::Initialize(int& argc, wxChar** argv) {
  {
    CToolkitStartWithoutGL noGL;
    if (!wxApp::Initialize(argc, argv)) return false;
  }
  StartLoadingFontsEarly();
  return true;
}

bool CZynApp::OnInit() {
  AllowWideWindowIds();  // the program's command ids reach 57600 and above
  // The toolkit has just set the process locale from the environment.
  RestoreNumericLocale();

  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(argv[i].utf8_string());
  const SStartupSwitches switches = ParseStartupSwitches(args);
  if (switches.printDecimal) {
    // A check of the number format the started program runs with.
    std::printf("%f\n", 1.5);
    std::fflush(stdout);
    m_endEarly = true;
    return true;
  }

  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnAppAbout(); }, ID_APP_ABOUT);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFilePrintSetup(); }, ID_APP_PRINT_SETUP);

  InstallWxUiService();
  m_clipboard = std::make_unique<CWxClipboard>();
  SetClipboardService(m_clipboard.get());
  SetAppTitle(LoadResString(IDS_APP_TITLE));
  // The program's own message boxes take their caption from here.
  SetAppDisplayName(wxString::FromUTF8(LoadResString(IDS_APP_TITLE)));

  m_startup = std::make_unique<CStartup>(switches);
  if (!m_startup->Run()) {
    m_endEarly = true;
    m_exitCode = m_startup->EarlyExitStatus();
  }
  return true;
}

int CZynApp::OnRun() {
  if (m_endEarly) return m_exitCode;
  return wxApp::OnRun();
}

int CZynApp::OnExit() {
  // The exit steps, and the local endpoint closed while the toolkit runs.
  if (m_startup) m_startup->Exit();
  m_startup.reset();
  SetUiMainWindow(nullptr);
  SetClipboardService(nullptr);
  return wxApp::OnExit();
}

void CZynApp::OnAppAbout() {
  CMainFrame* frame = m_startup ? m_startup->Frame() : nullptr;
  CAboutDlg dialog(frame, frame ? &frame->GetDocument() : nullptr);
  dialog.ShowModal();
}

void CZynApp::OnFilePrintSetup() {
  // The page set-up works on the same settings as printing and previews.
  wxPrintDialogData& printing = GetPrintDialogData();
  wxPageSetupDialogData data(printing.GetPrintData());
  wxPageSetupDialog dialog(m_startup ? m_startup->Frame() : nullptr, &data);
  if (dialog.ShowModal() == wxID_OK)
    printing.SetPrintData(dialog.GetPageSetupDialogData().GetPrintData());
}

/*
 * Builds the viewer's main window and ties together its menus, toolbar, document tabs and the side
 * pane of statistics and properties. A file from the picker, a drop or the recent list goes
 * through OpenDocumentFile, which loads a document, pairs it with a view in m_pages and hands that
 * view to ActivateView. ActivateView is the one place where the active view changes, and it fills
 * or empties the side pane to match. Menu and toolbar commands are either handled by the frame or
 * passed to the active view when it says it handles them. The window placement and recent files
 * are read in the constructor and written back on close, the recent files also whenever their list
 * changes.
 */
#include "viewer/gui/MainFrame.h"

#include <wx/artprov.h>
#include <wx/dnd.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <filesystem>

#include "core/system/Mail.h"
#include "platform/Registry.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "viewer/GpbxDoc.h"
#include "viewer/HRMDoc.h"
#include "viewer/HandOver.h"
#include "viewer/Placement.h"
#include "viewer/ViewerState.h"
#include "viewer/gui/FileView.h"
#include "viewer/gui/StatsListCtrl.h"
#include "viewer/gui/ViewerDialogs.h"
#include "viewer/gui/ViewerIds.h"
#include "viewer/gui/ViewerImages.h"

namespace viewer {

// A sender puts the curve's entry in the event's extra long and its check state in the int; the
// handler in BindCommands reads them from there.
wxDEFINE_EVENT(EVT_CURVE_CHECKED, wxCommandEvent);

namespace {

const std::string kRecentKey = std::string(kViewerKey) + "\\Recent File List";
// Used both as the sizer border in BuildPane and in FitPane's width sum, so the two stay in step.
constexpr int kPaneInset = 4;
constexpr int kStatsRows = 7;

// The base for relative paths in OpenDocumentFile. The error_code overload does not throw when the
// working folder has been removed; the root stands in for it then.
std::string CurrentFolder() {
  std::error_code error;
  const std::filesystem::path cwd = std::filesystem::current_path(error);
  return error ? std::string("/") : cwd.string();
}

// Takes files dropped on the frame. The window it is set on owns it, so it keeps only a plain
// pointer back to the frame.
class CDropTarget : public wxFileDropTarget {
 public:
  explicit CDropTarget(CMainFrame* frame) : m_frame(frame) {}
  bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) override {
    // The names are copied because the opening runs later, when the toolkit's array is gone.
    std::vector<std::string> paths;
    for (const wxString& name : names) paths.push_back(name.utf8_string());
    // Opened once the drop has ended: a failure box inside the drop would
    // run inside the toolkit's drag loop.
    m_frame->CallAfter([frame = m_frame, paths] { frame->OpenDroppedFiles(paths); });
    // Accepts the drop itself; whether the files can be opened is not known yet.
    return true;
  }

 private:
  CMainFrame* m_frame;
};

// The prompts of the status bar, the text before "\n" of each command's
// string.
const char* PromptOf(int id) {
  // Append uses this text for menu items and BuildToolBar for the tools' long help, so one command
  // shows the same prompt in both. A new command needs a case here or its prompt stays empty.
  switch (id) {
    case ID_FILE_OPEN: return "Open an existing document";
    case ID_FILE_CLOSE: return "Close the active document";
    case ID_FILE_PRINT: return "Print the active document";
    case ID_FILE_PRINT_SETUP: return "Change the printer and printing options";
    case ID_APP_EXIT: return "Quit the application; prompts to save documents";
    case ID_WINDOW_TILE_HORZ: return "Arrange windows as non-overlapping tiles";
    case ID_APP_ABOUT: return "Display program information, version number and copyright";
    case ID_FILE_SEND_MAIL: return "Send the active document through electronic mail";
    case ID_EXPORT_CSV: return "Export to .CSV file.";
    case ID_OPTIONS: return "Change options\\Options";
    case ID_SHOW_LAPS: return "Show lap times and statistics";
    case ID_ZOOM_IN: return "Zoom In";
    case ID_ZOOM_OUT: return "Zoom Out";
    case ID_SNAPSHOT: return "Select and view a snapshot of the workout";
    case ID_TIME_IN_ZONES: return "Show the time in the heart rate zones";
    default: return "";
  }
}

void Append(wxMenu* menu, int id, const char* text, wxItemKind kind = wxITEM_NORMAL) {
  menu->Append(id, text, PromptOf(id), kind);
}

}  // namespace

// The order of the steps matters: the menus must exist before LoadRecentFiles inserts entries into
// them, and the notebook before BindCommands binds to it.
CMainFrame::CMainFrame() {
  SStoredPlacement stored = LoadPlacement();
  wxPoint position = wxDefaultPosition;
  wxSize size(1000, 700);
  if (stored.rect) {
    position = wxPoint(stored.rect->x, stored.rect->y);
    size = wxSize(stored.rect->cx, stored.rect->cy);
  }
  // A frame made with its total size is shown by the toolkit only once the
  // window manager has told its decorations, and then laid out once at a
  // size of 2 x 1 pixels (GTK's warnings about a negative toolbar and box
  // width at every start). Made at no size and given the size as its client
  // size, it shows at once; the total size is set once the decorations are
  // known, so that the stored size comes back as it was saved.
  Create(nullptr, wxID_ANY, kViewerTitle, position, wxDefaultSize);
  SetClientSize(size);
  // A size other than wxSize() here means the frame still waits for its decorations; the size
  // handler below resets it when the wait is over.
  m_outerSizeToTake = size;
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    if (m_outerSizeToTake == wxSize()) return;
    // The first size event only records the client size, against which later events are compared.
    if (m_clientSizeShown == wxSize()) {
      m_clientSizeShown = GetClientSize();
      return;
    }
    // The decorations' arrival grows the total size around the same client
    // area; any other change (the user's, a maximize) ends the wait.
    const wxSize outer = m_outerSizeToTake;
    // With a stored size of 1000 x 700 the client area is first 1000 x 700. If the decorations
    // then add 37 pixels of height, the client size is unchanged but the total is 1000 x 737, so
    // the total is set back to 1000 x 700. A changed client size ends the wait without resizing.
    const bool decorations = GetClientSize() == m_clientSizeShown && GetSize() != outer;
    if (decorations || GetClientSize() != m_clientSizeShown) m_outerSizeToTake = wxSize();
    if (decorations && !IsMaximized())
      CallAfter([this, outer] {
        // Tested again because the window may have been maximized between the event and this
        // deferred call.
        if (!IsMaximized()) SetSize(outer);
      });
  });
  SetIcons(MakeViewerIcons(128));
  m_aui.SetManagedWindow(this);

  BuildMenus();
  BuildToolBar();
  CreateStatusBar(1);
  SetStatusBarPane(0);
  SetStatusText(kIdlePrompt);

  m_notebook = new wxAuiNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxAUI_NB_DEFAULT_STYLE | wxAUI_NB_CLOSE_ON_ALL_TABS);
  m_aui.AddPane(m_notebook, wxAuiPaneInfo().CenterPane().Name("pages"));
  BuildPane();
  m_aui.Update();

  BindCommands();
  // The window takes ownership of the drop target.
  SetDropTarget(new CDropTarget(this));
  LoadRecentFiles();
  UpdateMenuBar();
}

// The grid's change handler tests m_shownStore, so it is cleared first to keep a late change from
// reaching a store. The AUI manager must be detached from the frame before the frame is destroyed.
CMainFrame::~CMainFrame() {
  m_shownStore = nullptr;
  m_aui.UnInit();
}

// Builds both menu bars once; UpdateMenuBar later switches between them. The File menu comes from
// a lambda because a wxMenu can belong to only one bar, and both copies are kept for
// RefreshRecentMenus.
void CMainFrame::BuildMenus() {
  auto fileMenu = [](bool document) {
    auto* file = new wxMenu;
    Append(file, ID_FILE_OPEN, "&Open...\tCtrl+O");
    if (document) {
      Append(file, ID_FILE_CLOSE, "&Close");
      Append(file, ID_FILE_PRINT, "&Print...\tCtrl+P");
    }
    // RefreshRecentMenus finds its place by this item and Exit and replaces everything between
    // them, so a fixed item put there would be lost at the next refresh.
    Append(file, ID_FILE_PRINT_SETUP, "P&rint Setup...");
    file->AppendSeparator();
    Append(file, ID_APP_EXIT, "E&xit");
    return file;
  };
  auto helpMenu = [] {
    auto* help = new wxMenu;
    Append(help, ID_APP_ABOUT, "&About Quorvel Viewer...");
    return help;
  };

  m_fileMenuNoDocument = fileMenu(false);
  m_barNoDocument = new wxMenuBar;
  m_barNoDocument->Append(m_fileMenuNoDocument, "&File");
  m_barNoDocument->Append(helpMenu(), "&Help");

  m_fileMenuDocument = fileMenu(true);
  auto* tools = new wxMenu;
  Append(tools, ID_WINDOW_TILE_HORZ, "&Tile");
  // Ticked while their window is open.
  Append(tools, ID_SHOW_LAPS, "Show &Laps", wxITEM_CHECK);
  Append(tools, ID_SNAPSHOT, "Select &Snapshot", wxITEM_CHECK);
  Append(tools, ID_TIME_IN_ZONES, "&Time in Zones", wxITEM_CHECK);
  Append(tools, ID_FILE_SEND_MAIL, "Send to &Mail Recipient...");
  Append(tools, ID_EXPORT_CSV, "&Export to CSV File...");
  Append(tools, ID_OPTIONS, "&Options...");
  m_barDocument = new wxMenuBar;
  m_barDocument->Append(m_fileMenuDocument, "&File");
  m_barDocument->Append(tools, "&Tools");
  m_barDocument->Append(helpMenu(), "&Help");
  SetMenuBar(m_barNoDocument);
}

void CMainFrame::BuildToolBar() {
  wxToolBar* bar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT);
  // The check kind given here must agree with the commands that BindCommands unticks when no view
  // handles them.
  auto tool = [&](int id, const char* tip, wxItemKind kind = wxITEM_NORMAL) {
    bar->AddTool(id, "", MakeToolBarImage(id), tip, kind);
    bar->SetToolLongHelp(id, PromptOf(id));
  };
  tool(ID_FILE_OPEN, "Open");
  bar->AddSeparator();
  tool(ID_FILE_PRINT, "Print");
  bar->AddSeparator();
  tool(ID_FILE_SEND_MAIL, "Send Mail");
  tool(ID_EXPORT_CSV, "Export");
  bar->AddSeparator();
  tool(ID_ZOOM_IN, "Zoom In");
  tool(ID_ZOOM_OUT, "Zoom Out");
  bar->AddSeparator();
  tool(ID_SHOW_LAPS, "Lap Times", wxITEM_CHECK);
  tool(ID_SNAPSHOT, "Snapshot", wxITEM_CHECK);
  tool(ID_TIME_IN_ZONES, "Time in Zones", wxITEM_CHECK);
  // Tools added to a bar appear only after Realize, so it comes after the last of them.
  bar->Realize();
}

// Puts the statistics list above the property grid. The list keeps a fixed minimum height and the
// grid takes the rest, since only the grid has a sizer proportion.
void CMainFrame::BuildPane() {
  m_pane = new wxPanel(this, wxID_ANY);
  m_stats = new CStatsListCtrl(m_pane, 1022);
  m_stats->InsertColumns();
  m_stats->SetOwner(this);
  m_grid = new wxPropertyGrid(m_pane, 1060, wxDefaultPosition, wxDefaultSize,
                              wxPG_DEFAULT_STYLE);
  m_grid->SetExtraStyle(wxPG_EX_HELP_AS_TOOLTIPS);
  // A changed value goes to the store shown, that is to the active view.
  m_grid->Bind(wxEVT_PG_CHANGED, [this](wxPropertyGridEvent& e) {
    // No store is shown while no view is active, and a change is then dropped. The property's name
    // is the key by which the store finds what to change.
    if (m_shownStore && e.GetProperty())
      m_shownStore->ApplyChange(e.GetPropertyName().utf8_string(), e.GetPropertyValue());
  });
  // Room for seven rows below the header: with a character height of 15 a row is 21 pixels, so the
  // rows take 147, and 4 more are added to the header's height.
  const int rowHeight = m_stats->GetCharHeight() + 6;
  m_stats->SetMinSize(wxSize(200, m_stats->GetHeaderHeight() + kStatsRows * rowHeight + 4));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_stats, 0, wxEXPAND | wxALL, kPaneInset);
  sizer->Add(m_grid, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kPaneInset);
  m_pane->SetSizer(sizer);
  // A larger font than the designed one: the pane widens to the statistics'
  // item names and values.
  m_stats->onNeedsWidth = [this](int width) {
    // Kept in a member because FitPane also runs when a view is activated and then needs the last
    // width reported.
    m_statsWidth = width;
    FitPane();
  };
  SetDrawnTextHook(m_grid, [this] { return GetGridValueTexts(); });
  m_pane->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    // Skip lets the panel's own handler lay out the sizer. The column is fitted in a deferred
    // call, when the list already has its new width.
    event.Skip();
    CallAfter([this] { m_stats->FitFirstColumn(); });
  });
  // The best size of 260 x 400 and the minimum width of 220 are repeated in FitPane as its lower
  // limits; change them together.
  m_aui.AddPane(m_pane, wxAuiPaneInfo()
                            .Name("pane")
                            .Right()
                            .CloseButton(false)
                            .Floatable(false)
                            .CaptionVisible(false)
                            .BestSize(260, 400)
                            .MinSize(220, 200));
}

void CMainFrame::BindCommands() {
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFileOpen(); }, ID_FILE_OPEN);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { CloseActiveDocument(); }, ID_FILE_CLOSE);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { RunPrintSetup(this); }, ID_FILE_PRINT_SETUP);
  // Goes through Close rather than Destroy, so the close handler below saves the placement and the
  // recent files.
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, ID_APP_EXIT);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnTile(); }, ID_WINDOW_TILE_HORZ);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnOptions(); }, ID_OPTIONS);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { RunAboutDialog(this); }, ID_APP_ABOUT);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSendMail(); }, ID_FILE_SEND_MAIL);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    if (m_activeView && m_activeView->GetDocument()) m_activeView->GetDocument()->OnExportCsv(this);
  }, ID_EXPORT_CSV);
  // Four consecutive ids belong to the recent files; the offset from the first is the index into
  // the history.
  Bind(wxEVT_MENU, [this](wxCommandEvent& e) { OnRecentFile(e.GetId() - ID_FILE_MRU_FIRST); },
       ID_FILE_MRU_FIRST, ID_FILE_MRU_FIRST + 3);

  // Commands of the view: disabled while the active view does not handle them.
  for (int id : {ID_FILE_PRINT, ID_SHOW_LAPS, ID_SNAPSHOT, ID_TIME_IN_ZONES, ID_ZOOM_IN,
                 ID_ZOOM_OUT}) {
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
      if (m_activeView && m_activeView->HandlesCommand(e.GetId())) {
        m_activeView->UpdateCommandUI(e);
      } else {
        e.Enable(false);
        const int command = e.GetId();
        // Only these three of the bound commands are check items. Without a view to handle them
        // they are unticked too, or they would keep the state of the view that was last active.
        if (command == ID_SHOW_LAPS || command == ID_SNAPSHOT || command == ID_TIME_IN_ZONES)
          e.Check(false);
      }
    }, id);
    // The view carries the command out; the frame only passes it on.
    if (id == ID_FILE_PRINT) {
      Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        if (m_activeView && m_activeView->HandlesCommand(ID_FILE_PRINT)) m_activeView->OnFilePrint();
      }, id);
    } else {
      Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
        // Asked again here, because a command can arrive before the last idle update has greyed it
        // out.
        if (m_activeView && m_activeView->HandlesCommand(e.GetId())) m_activeView->OnCommand(e.GetId());
      }, id);
    }
  }
  for (int id : {ID_FILE_CLOSE, ID_FILE_SEND_MAIL, ID_WINDOW_TILE_HORZ}) {
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(m_activeView != nullptr); }, id);
  }
  // A GPS run has no samples file to export: the command is greyed for it.
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
    e.Enable(m_activeView && m_activeView->GetDocument() &&
             m_activeView->GetDocument()->CanExportCsv());
  }, ID_EXPORT_CSV);
  Bind(EVT_CURVE_CHECKED, [this](wxCommandEvent& e) {
    OnCurveChecked(static_cast<int>(e.GetExtraLong()), e.GetInt());
  });

  m_notebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, [this](wxAuiNotebookEvent& e) {
    e.Skip();
    const int selection = m_notebook->GetSelection();
    // The notebook's selection is read afresh, and no selection becomes a null view, which empties
    // the side pane.
    ActivateView(selection == wxNOT_FOUND
                     ? nullptr
                     : dynamic_cast<CFileView*>(m_notebook->GetPage(static_cast<size_t>(selection))));
    UpdateTitle();
  });
  m_notebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, [this](wxAuiNotebookEvent& e) {
    // The tab's close button is Close: the page goes with its document.
    e.Veto();
    const int page = e.GetSelection();
    if (page != wxNOT_FOUND) CallAfter([this, page] { ClosePage(static_cast<size_t>(page)); });
  });

  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
    // Set before the view is deactivated: page changes that arrive during the teardown may still
    // reach ActivateView, which then no longer fills the pane.
    m_closing = true;
    SavePlacementNow();
    SaveRecentFiles();
    ActivateView(nullptr);
    e.Skip();
  });
}

// Once a file has been picked in this session, its folder wins. Before that the profile's data
// folder is offered, but only when it exists as a directory.
std::string CMainFrame::GetOpenFolder() const {
  if (m_openedPicker) return m_pickerFolder;
  const std::string folder = ViewerState().Profile().GetDataFolder();
  std::error_code error;
  return !folder.empty() && std::filesystem::is_directory(folder, error) ? folder : "";
}

void CMainFrame::OnFileOpen() {
  OpenFilesRequest request;
  request.title = "Open";
  request.filter = ConvertFileFilter(kOpenFilter);
  request.defaultExtension = ".hrb";
  request.initialFolder = GetOpenFolder();
  request.multiple = false;
  request.mustExist = true;
  request.owner = this;
  std::vector<std::string> paths;
  if (!Ui().PickOpenFiles(request, paths) || paths.empty()) return;
  // Remembered before the file is opened, so the next picker starts in this folder even when the
  // file could not be read.
  m_openedPicker = true;
  m_pickerFolder = std::filesystem::path(paths.front()).parent_path().string();
  OpenDocumentFile(paths.front());
}

// Returns an index into m_pages, which is in the order of opening and need not match the order of
// the tabs. The comparison is exact, so the path must have been normalized first.
int CMainFrame::FindPage(const std::string& normalizedPath) const {
  for (size_t i = 0; i < m_pages.size(); ++i)
    if (m_pages[i].document->GetPathName() == normalizedPath) return static_cast<int>(i);
  return -1;
}

// Returns true when the file is open afterwards, whether loaded now or already shown in a tab. A
// failed load leaves the pages, the history and the active view as they were.
bool CMainFrame::OpenDocumentFile(const std::string& path) {
  if (path.empty()) return false;
  const std::string normalized = NormalizeDocumentPath(path, CurrentFolder());
  if (const int open = FindPage(normalized); open >= 0) {
    m_history.AddFileToHistory(wxString::FromUTF8(normalized));
    SaveRecentFiles();
    // The tab is looked up by its view, since the index into m_pages is no tab position.
    const int index = m_notebook->GetPageIndex(m_pages[static_cast<size_t>(open)].view);
    if (index != wxNOT_FOUND) m_notebook->SetSelection(static_cast<size_t>(index));
    return true;
  }
  std::unique_ptr<CFileDoc> document;
  if (ChooseDocumentKind(normalized) == EDocumentKind::Gps)
    document = std::make_unique<CGpbxDoc>();
  else
    document = std::make_unique<CHRMDoc>();
  bool opened = false;
  {
    // The block ends the wait cursor with the load, before any view is built.
    CWaitCursorGuard wait;
    opened = document->OnOpenDocument(normalized);
  }
  if (!opened) return false;

  // Holds back repainting until the page is added and activated, when the function returns.
  wxWindowUpdateLocker freeze(m_notebook);
  CFileView* view = m_viewFactory ? m_viewFactory(m_notebook, document.get())
                                  : new CFileView(m_notebook, document.get());
  // Stored before AddPage, because selecting the new page can run the page-changed handler at
  // once. The local pointer is empty from here on, so the title is read through m_pages.
  m_pages.push_back(SPage{std::move(document), view});
  const bool first = m_pages.size() == 1;
  m_notebook->AddPage(view, wxString::FromUTF8(m_pages.back().document->GetTitle()), true,
                      MakeViewerIcons(ChooseDocumentKind(normalized) == EDocumentKind::Gps ? 141 : 129)
                          .GetIcon(wxSize(16, 16)));
  m_history.AddFileToHistory(wxString::FromUTF8(normalized));
  SaveRecentFiles();
  // The bar depends only on whether m_pages is empty, so it can change only with the first page.
  if (first) UpdateMenuBar();
  // The notebook sends no page change for its first page.
  ActivateView(view);
  UpdateTitle();
  return true;
}

bool CMainFrame::CloseActiveDocument() {
  const int selection = m_notebook->GetSelection();
  if (selection == wxNOT_FOUND) return false;
  ClosePage(static_cast<size_t>(selection));
  return true;
}

// Takes a tab position, which may be out of date after a deferred call, hence the range check. The
// matching entry of m_pages is found by its view pointer.
void CMainFrame::ClosePage(size_t index) {
  if (index >= m_notebook->GetPageCount()) return;
  wxWindow* page = m_notebook->GetPage(index);
  auto it = std::find_if(m_pages.begin(), m_pages.end(),
                         [page](const SPage& p) { return p.view == page; });
  // The grid and the statistics list let go of the view while it still exists.
  if (page == m_activeView) ActivateView(nullptr);
  // The page goes first and its document after it, so the view is never left with a pointer to a
  // deleted document.
  m_notebook->DeletePage(index);
  if (it != m_pages.end()) m_pages.erase(it);
  const int selection = m_notebook->GetSelection();
  // Shows the tab the notebook has chosen instead. When the closed tab was not the active one,
  // this is the same view and ActivateView returns at once.
  if (selection != wxNOT_FOUND)
    ActivateView(dynamic_cast<CFileView*>(m_notebook->GetPage(static_cast<size_t>(selection))));
  if (m_pages.empty()) UpdateMenuBar();
  UpdateTitle();
}

// Moves the side pane and the tool windows from the old view to the new one; null leaves no view
// active. Calling it again with the same view does nothing, which lets OpenDocumentFile and the
// page-changed handler both call it for one page.
void CMainFrame::ActivateView(CFileView* view) {
  if (view == m_activeView) return;
  if (m_activeView) {
    // Deactivation: the store leaves the grid, the list is emptied.
    m_shownStore = nullptr;
    if (m_grid) m_grid->Clear();
    m_activeView->UpdateStatsPane(false, m_stats);
    // Another file's chart comes forward: this one's tool windows go with
    // its chart (a view that closes takes its windows with it).
    if (view) m_activeView->ShowToolWindows(false);
  }
  m_activeView = view;
  if (view) view->ShowToolWindows(true);
  // While the frame closes, a view may still become active but the pane is no longer filled.
  if (view && !m_closing) {
    m_shownStore = view->GetPropertyStore();
    if (m_grid && m_shownStore) {
      m_shownStore->ShowIn(*m_grid);
      // The names whole ("Smooth Curves" at a larger font); the values take
      // the rest.
      m_grid->SetSplitterLeft(true);
      FitPane();
    }
    if (m_grid) m_grid->Refresh();
    view->UpdateStatsPane(true, m_stats);
  }
}

// Lists each value text with the cell it is drawn in and the size it needs. The drawn-text hook
// set in BuildPane reports these, and FitPane sizes the pane from them.
std::vector<SDrawnText> CMainFrame::GetGridValueTexts() const {
  std::vector<SDrawnText> texts;
  if (m_grid == nullptr) return texts;
  // The value column runs from the splitter, plus the grid's own text inset, to the right edge of
  // the client area.
  const int left = m_grid->GetSplitterPosition() + wxPG_XBEFORETEXT;
  const int right = m_grid->GetClientSize().x;
  for (wxPropertyGridIterator it = m_grid->GetIterator(); !it.AtEnd(); ++it) {
    const wxPGProperty* property = *it;
    // A category has no value; a tick box shows none as text.
    if (property->IsCategory() || dynamic_cast<const wxBoolProperty*>(property) != nullptr) continue;
    const wxString value = property->GetValueAsString();
    if (value.empty()) continue;
    const wxRect row = m_grid->GetPropertyRect(property, property);
    int width = 0, height = 0;
    m_grid->GetTextExtent(value, &width, &height);
    texts.push_back({value.utf8_string(), wxRect(left, row.y, right - left, row.height), {width, height}});
  }
  return texts;
}

// Widens the pane to its longest text, within limits. In a window 1200 wide, a value needing 500
// is cut to 400; with statistics of 230 the need is 400, and two insets of 4 make the pane 408
// wide. The statistics' width is not capped, and the best width never falls below 260.
void CMainFrame::FitPane() {
  int values = 0;
  for (const SDrawnText& text : GetGridValueTexts())
    values = std::max(values, text.rect.x + text.need.x + wxPG_XBEFORETEXT);
  // A long value takes up to a third of the window; the chart keeps the rest.
  const int need = std::max(m_statsWidth, std::min(values, GetClientSize().x / 3));
  wxAuiPaneInfo& pane = m_aui.GetPane(m_pane);
  const int paneWidth = need + 2 * kPaneInset;
  const wxSize best(std::max(260, paneWidth), 400);
  if (pane.best_size == best) return;  // laid out already
  pane.BestSize(best).MinSize(std::max(220, paneWidth), 200);
  m_aui.Update();
}

// Call it after m_pages has changed, since the choice rests on whether any page is left.
void CMainFrame::UpdateMenuBar() {
  wxMenuBar* wanted = m_pages.empty() ? m_barNoDocument : m_barDocument;
  if (GetMenuBar() == wanted) return;
  // The bar not shown stays ours; SetMenuBar does not delete the old one.
  SetMenuBar(wanted);
}

// Adds the parts in a fixed order: the viewer's title, the document's title, the mark for an
// incomplete file, then the text about samples left out. Without an active document the viewer's
// title stands alone.
void CMainFrame::UpdateTitle() {
  std::string title = kViewerTitle;
  if (m_activeView && m_activeView->GetDocument()) {
    title += " - " + m_activeView->GetDocument()->GetTitle();
    if (m_activeView->GetDocument()->IsIncomplete()) title += " (incomplete)";
    title += SamplesLeftOutTitle(m_activeView->GetDocument()->GetSamplesLeftOut());
  }
  SetTitle(wxString::FromUTF8(title));
}

// Counts in the order of opening, not of the tabs. The frame keeps ownership, so the pointer is
// good only until that page is closed.
CFileDoc* CMainFrame::GetDocument(int index) const {
  if (index < 0 || index >= GetDocumentCount()) return nullptr;
  return m_pages[static_cast<size_t>(index)].document.get();
}

void CMainFrame::UpdateAllViews(int hint) {
  for (const SPage& page : m_pages)
    if (page.view) page.view->OnUpdate(hint);
}

void CMainFrame::OnTile() {
  // Every page side by side.
  const size_t count = m_notebook->GetPageCount();
  // The first page stays where it is and each further one is split off to the right; with fewer
  // than two pages nothing happens.
  for (size_t i = 1; i < count; ++i) m_notebook->Split(i, wxRIGHT);
}

void CMainFrame::OnOptions() {
  // Any answer but Cancel refreshes the open views, not just the active one, because the options
  // are not tied to one document.
  if (RunOptionsDialog(this) != wxID_CANCEL) UpdateAllViews(1);
}

void CMainFrame::OnSendMail() {
  if (!m_activeView || !m_activeView->GetDocument()) return;
  const CFileDoc* document = m_activeView->GetDocument();
  // Attaches the file at the document's path, so what is sent is the file as it stands on disk.
  SendMailWithAttachments("", document->GetTitle(), {document->GetPathName()});
}

void CMainFrame::OnRecentFile(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_history.GetCount()) return;
  // Copied out first, because a successful open reorders the history.
  const std::string path = m_history.GetHistoryFile(static_cast<size_t>(index)).utf8_string();
  if (!OpenDocumentFile(path)) {
    // A failed open has not touched the history, so the index still names the same entry. The file
    // leaves the list and the saved copy.
    m_history.RemoveFileFromHistory(static_cast<size_t>(index));
    SaveRecentFiles();
  }
}

void CMainFrame::OpenDroppedFiles(const std::vector<std::string>& paths) {
  // A file that fails does not stop the ones after it; the last one opened ends up active.
  for (const std::string& path : paths) OpenDocumentFile(path);
}

void CMainFrame::OnCurveChecked(int entry, int state) {
  if (m_activeView) m_activeView->OnCurveChecked(entry, state);
}

void CMainFrame::BringForward() {
  if (IsIconized()) Iconize(false);
  Show();
  Raise();
  // A window manager may refuse to let a window raise itself; the user is then alerted instead.
  if (!IsActive()) RequestUserAttention();
}

void CMainFrame::ShowWithStoredPlacement() {
  // Maximized before it is shown, so the window does not appear at its normal size first.
  if (LoadPlacement().maximize) Maximize(true);
  Show();
}

// Rebuilds the recent entries in both File menus, the one not on screen too, so that switching
// bars needs no refresh.
void CMainFrame::RefreshRecentMenus() {
  for (wxMenu* menu : {m_fileMenuNoDocument, m_fileMenuDocument}) {
    // Between Print Setup and Exit: a separator, the entries and, when there
    // are any, a separator after them.
    size_t setup = 0, exit = 0;
    menu->FindChildItem(ID_FILE_PRINT_SETUP, &setup);
    menu->FindChildItem(ID_APP_EXIT, &exit);
    // Each pass removes the item right after Print Setup, as the following ones move up. With
    // Print Setup at 1 and Exit at 6, i runs from 6 down to 3 and four items go: two separators
    // and two files.
    for (size_t i = exit; i > setup + 1; --i) menu->Destroy(menu->FindItemByPosition(setup + 1));
    size_t at = setup + 1;
    menu->InsertSeparator(at++);
    const size_t count = m_history.GetCount();
    for (size_t i = 0; i < count; ++i) {
      const wxString name = wxFileName(m_history.GetHistoryFile(i)).GetFullName();
      menu->Insert(at++, ID_FILE_MRU_FIRST + static_cast<int>(i),
                   wxString::Format("&%zu %s", i + 1, name), "Open this document");
    }
    if (count > 0) menu->InsertSeparator(at);
  }
}

void CMainFrame::LoadRecentFiles() {
  HKEY key;
  if (RegOpenKey(HKEY_CURRENT_USER, kRecentKey, key) != 0) return;
  // File1 is the newest; the history adds to the front, so oldest first.
  for (int i = 4; i >= 1; --i) {
    std::string path;
    if (RegGetString(key, "File" + std::to_string(i), path) == RegRead::Ok && !path.empty())
      m_history.AddFileToHistory(wxString::FromUTF8(path));
  }
  // Fills the menus once, after all entries are in.
  RefreshRecentMenus();
}

// The menus are refreshed first, so they follow the history even when the key cannot be created.
void CMainFrame::SaveRecentFiles() {
  RefreshRecentMenus();
  CRegWriteBatch batch;
  HKEY key;
  if (RegCreateKey(HKEY_CURRENT_USER, kRecentKey, key) != 0) return;
  // All four values are gone through each time. With two files in the history, File1 and File2 are
  // written and File3 and File4 deleted, or old entries would come back at the next start. Index 0
  // is the newest and becomes File1, the order LoadRecentFiles expects.
  for (size_t i = 0; i < 4; ++i) {
    const std::string name = "File" + std::to_string(i + 1);
    if (i < m_history.GetCount())
      RegSetString(key, name, m_history.GetHistoryFile(i).utf8_string());
    else
      RegDeleteValue(key, name);
  }
}

void CMainFrame::SavePlacementNow() {
  SWindowPlacement window;
  window.maximized = IsMaximized();
  window.minimized = IsIconized();
  // The total size with the decorations, the same measure the constructor restores. For a
  // maximized window this is the maximized rectangle, which is why the two flags are passed along
  // with it.
  const wxRect rect = GetRect();
  window.x = rect.x;
  window.y = rect.y;
  window.cx = rect.width;
  window.cy = rect.height;
  SavePlacement(ComputePlacementToSave(window));
}

}  // namespace viewer

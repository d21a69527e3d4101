// The viewer's main window: a notebook with one page per open document, the
// pane on the right with the statistics list and the property grid, the
// toolbar, the status bar and the two menu bars (without and with a
// document). Documents are kept here: opening a path already open
// activates its page.
#pragma once

#include <wx/aui/aui.h>
#include <wx/docview.h>
#include <wx/frame.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/DrawnTexts.h"

class CFileDoc;
class wxPropertyGrid;

namespace viewer {

class CFileView;
class CPropertyStore;
class CStatsListCtrl;

class CMainFrame : public wxFrame {
 public:
  CMainFrame();
  ~CMainFrame() override;

  // Opens a file from any source (picker, command line, hand-over, drop,
  // recent list): ".gpbx" a GPS document, any other name a heart-rate
  // document. A path already open activates its page. False when the
  // document could not be opened (the document told the user).
  bool OpenDocumentFile(const std::string& path);

  // Closes the active page's document; false when there is none.
  bool CloseActiveDocument();
  // Every view of every document updates with the hint.
  void UpdateAllViews(int hint);

  // Un-iconises, shows and raises the window; asks for attention when the
  // window manager does not raise it.
  void BringForward();

  // Shows the window as stored under "Position" (maximised for a stored 3).
  void ShowWithStoredPlacement();

  int GetDocumentCount() const { return static_cast<int>(m_pages.size()); }
  CFileDoc* GetDocument(int index) const;
  CFileView* GetActiveView() const { return m_activeView; }
  wxAuiNotebook* GetNotebook() const { return m_notebook; }
  CStatsListCtrl* GetStatsList() const { return m_stats; }
  wxPropertyGrid* GetPropertyGrid() const { return m_grid; }
  // The store the grid shows (null: none).
  CPropertyStore* GetShownStore() const { return m_shownStore; }
  wxFileHistory& GetFileHistory() { return m_history; }
  // The folder the open picker starts in ("" the picker's own).
  std::string GetOpenFolder() const;

  // The command handlers, callable from tests.
  void OnFileOpen();
  void OnSendMail();
  void OnTile();
  void OnOptions();
  void OnRecentFile(int index);
  // Drop: each file opens in turn; a file that fails does not stop the rest.
  void OpenDroppedFiles(const std::vector<std::string>& paths);
  // Passes a curve check of the statistics list on to the active view.
  void OnCurveChecked(int entry, int state);

  // Tests: views of the test's making in place of CFileView.
  using ViewFactory = std::function<CFileView*(wxWindow* parent, CFileDoc* document)>;
  void SetViewFactoryForTest(ViewFactory factory) { m_viewFactory = std::move(factory); }

 private:
  struct SPage {
    std::unique_ptr<CFileDoc> document;
    CFileView* view = nullptr;
  };

  void BuildMenus();
  void BuildToolBar();
  void BuildPane();
  void BindCommands();
  void UpdateMenuBar();
  void UpdateTitle();
  void LoadRecentFiles();
  // The recent files in both File menus, between Print Setup and Exit.
  void RefreshRecentMenus();
  void SaveRecentFiles();
  void SavePlacementNow();
  // The child activation pair: deactivate the old view, then activate the
  // new one (the store shown, the statistics list filled).
  void ActivateView(CFileView* view);
  // The pane as wide as the statistics need and the grid's names and values
  // (a third of the window the most for the values), 260 pixels the least.
  void FitPane();
  // The grid's value texts where it writes them.
  std::vector<SDrawnText> GetGridValueTexts() const;
  void ClosePage(size_t index);
  int FindPage(const std::string& normalizedPath) const;

  wxAuiManager m_aui;
  // The total size the frame takes once the window manager has told its
  // decorations (see the constructor); empty when there is none to take.
  wxSize m_outerSizeToTake;
  wxSize m_clientSizeShown;  // the client area before the decorations came
  wxAuiNotebook* m_notebook = nullptr;
  wxPanel* m_pane = nullptr;
  CStatsListCtrl* m_stats = nullptr;
  wxPropertyGrid* m_grid = nullptr;
  int m_statsWidth = 0;  // what the statistics' columns need
  wxMenuBar* m_barNoDocument = nullptr;
  wxMenuBar* m_barDocument = nullptr;
  wxMenu* m_fileMenuNoDocument = nullptr;
  wxMenu* m_fileMenuDocument = nullptr;
  wxFileHistory m_history{4, ID_FILE_MRU_FIRST};
  std::vector<SPage> m_pages;
  CFileView* m_activeView = nullptr;
  CPropertyStore* m_shownStore = nullptr;
  bool m_openedPicker = false;
  std::string m_pickerFolder;
  bool m_closing = false;
  ViewFactory m_viewFactory;

 public:
  static constexpr int ID_FILE_MRU_FIRST = 57616;
};

}  // namespace viewer

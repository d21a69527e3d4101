// A quick view: the object the main frame keeps for each page of the view
// area. It owns the quick-view window (made lazily on first activation
// unless asked for at once), forwards printing to it and keeps the
// drill-down views opened from it (not owned).
#pragma once

#include <wx/treebase.h>
#include <wx/weakref.h>

#include <string>
#include <vector>

#include "core/gui/PrintCanvas.h"
#include "platform/WinTypes.h"
#include "shell/frame/QVBaseWnd.h"

class CQuickView : public IPrintable {
 public:
  // Takes ownership of window; with createNow the window is made at once
  // and its colours applied.
  CQuickView(CQVBaseWnd* window, const char* name, BOOL createNow);
  // Destroys the window (when made) and forgets the drill-down views.
  ~CQuickView() override;
  CQuickView(const CQuickView&) = delete;
  CQuickView& operator=(const CQuickView&) = delete;

  // Refreshes the window when it exists, else makes it and applies its
  // colours; then shows it. Hiding the previous view is the frame's task.
  void Activate();
  BOOL CanPrint();
  std::string GetPrintHint() const;

  // Printing, forwarded to the window.
  void OnPrepareDC(CPrintCanvas* pDC, CPrintInfo* pInfo) override;
  bool OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CPrintCanvas* pDC, CPrintInfo* pInfo) override;
  void OnPrint(CPrintCanvas* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CPrintCanvas* pDC, CPrintInfo* pInfo) override;
  // The frame's Print and Print Preview commands. prompt shows the print
  // dialog first. False when nothing was printed or shown.
  bool FilePrint(bool prompt = true);
  bool FilePrintPreview();

  // The window, or null once the toolkit destroyed it.
  CQVBaseWnd* GetWindow() const { return m_wnd.get(); }
  const std::string& GetName() const { return m_strName; }

  std::vector<CQuickView*> m_children;  // drill-down views, not owned
  CQuickView* m_pParent = nullptr;      // the view it was opened from, not owned
  int m_nPage = -1;                     // navigator page, -1 until assigned
  wxTreeItemId m_hTreeItem;             // the navigator item that shows it
  int m_nExtra = 0;                     // kept by the main frame

 private:
  bool CreateWindow();

  wxWeakRef<CQVBaseWnd> m_wnd;
  std::string m_strName;
};

// The factory the main frame uses for built-in and drill-down views.
CQuickView* CreateQuickView(CQVBaseWnd* window, const char* name, BOOL createNow);
// Records child as opened from parent (the child's parent and the parent's
// list of children; no duplicates).
void AddDrillDownChild(CQuickView* parent, CQuickView* child);
// Takes the view out of its parent's list of children and forgets its own.
void RemoveDrillDownChild(CQuickView* child);

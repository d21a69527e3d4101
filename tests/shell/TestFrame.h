// A main frame for the shell's tests: the frame base with the derived
// frame's operations recorded instead of carried out.
#pragma once

#include <wx/ribbon/bar.h>
#include <wx/treectrl.h>

#include <stdexcept>
#include <vector>

#include "shell/frame/MainFramePN.h"
#include "shell/navigator/PageNavigatorEx.h"
#include "tests/support/GuiPump.h"

class CTestFrame : public CMainFramePN {
 public:
  struct NavCall {
    bool changed;  // false: OnNavigatorSelChanging, true: OnNavigatorSelChanged
    int newPage;
    int oldPage;
    bool operator==(const NavCall&) const = default;
  };
  struct TreeCall {
    wxEventType type;
    int id;
  };

  // Builds and creates a frame; shows it (placement applied) when asked.
  static CTestFrame* Make(bool show = true) {
    auto* frame = new CTestFrame;
    if (!frame->Create(nullptr, wxID_ANY, "Halvetra")) {
      frame->wxFrame::Destroy();
      return nullptr;
    }
    if (show) frame->ActivateFrame(true);
    return frame;
  }

  // Closes the frame as the program does (state saved) and lets the toolkit
  // delete it.
  static void Close(CTestFrame*& frame) {
    if (!frame) return;
    frame->Destroy();
    frame = nullptr;
    for (int i = 0; i < 5; ++i) wxYield();
  }

  void OnNavigatorSelChanging(int newPage, int oldPage) override {
    navCalls.push_back({false, newPage, oldPage});
  }
  void OnNavigatorSelChanged(int newPage, int oldPage) override {
    navCalls.push_back({true, newPage, oldPage});
  }
  void ApplyColorsToQuickViews() override { ++applyColorsCalls; }

  std::vector<NavCall> navCalls;
  std::vector<TreeCall> treeCalls;
  int applyColorsCalls = 0;
  bool treeHandlersThrow = false;  // the tree handlers fail after recording

 protected:
  void OnTreeSelChanged(wxTreeEvent& event) override { Record(event); }
  void OnTreeKeyDown(wxTreeEvent& event) override { Record(event); }
  void OnTreeRightClick(wxTreeEvent& event) override { Record(event); }

 private:
  void Record(wxTreeEvent& event) {
    treeCalls.push_back({event.GetEventType(), event.GetId()});
    if (treeHandlersThrow) throw std::runtime_error("tree handler failed");
  }
};

// Sends a left click to the navigator at a point of its client area, as the
// user's mouse does.
inline void ClickNavigator(CPageNavigatorEx* nav, const wxPoint& point) {
  for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
    wxMouseEvent event(type);
    event.SetPosition(point);
    event.SetEventObject(nav);
    if (type == wxEVT_LEFT_DOWN) event.SetLeftDown(true);
    nav->GetEventHandler()->ProcessEvent(event);
  }
}

// Shows every page of the ribbon in turn, as a user going through its tabs
// does (a page other than the first gets its groups when first shown), then
// the page shown before again.
inline void ShowEveryRibbonPage(wxRibbonBar* ribbon) {
  const int shown = ribbon->GetActivePage();
  for (size_t page = 0; page < ribbon->GetPageCount(); ++page) ribbon->SetActivePage(page);
  if (shown >= 0) ribbon->SetActivePage(static_cast<size_t>(shown));
}

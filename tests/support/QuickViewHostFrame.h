// A top-level frame that hosts quick views in tests and benchmarks: its view
// area at the top left, the frame registered as the program's quick-view host
// for its lifetime. A second small child (when asked for) keeps the frame
// from stretching the area over its whole client.
#pragma once

#include <wx/frame.h>
#include <wx/window.h>

#include "shell/frame/QuickViewHost.h"

class CQuickViewHostFrame : public wxFrame, public IQuickViewHost {
 public:
  CQuickViewHostFrame(const char* title, const wxPoint& position, const wxSize& frameSize, const wxSize& areaSize,
                      bool keepAreaSize = true)
      : wxFrame(nullptr, wxID_ANY, title, position, frameSize) {
    area = new wxWindow(this, wxID_ANY, wxPoint(0, 0), areaSize);
    if (keepAreaSize) new wxWindow(this, wxID_ANY, wxPoint(areaSize.GetWidth() + 10, 0), wxSize(10, 10));
    SetQuickViewHost(this);
  }
  ~CQuickViewHostFrame() override { ResetQuickViewHost(this); }

  wxWindow* GetViewArea() const override { return area; }
  int NextChildId() override { return next++; }
  wxWindow* GetMainWindow() const override { return const_cast<CQuickViewHostFrame*>(this); }

  wxWindow* area;
  int next = IQuickViewHost::kFirstChildId;
};

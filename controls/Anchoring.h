// Anchoring of child windows to the edges of a resizable host (a dialog or a
// panel). Children are placed first, by a sizer or by hand; anchoring records
// each child's rectangle and the host's client size at that moment. Later the
// host's size changes move each edge of the child by a percentage of the
// change: a top-left anchor of (100, 0) keeps the child's distance to the
// right edge, (0, 0)-(100, 100) grows with both dimensions, (50, 0) keeps the
// offset from the middle. A re-arrangement moves all children in one batch.
//
// The layout is passive: its host calls OnHostSize() from its size handler.
// CAnchoredPanel is such a host for child pages embedded in a dialog.
#pragma once

#include <wx/gdicmn.h>
#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <vector>

// Tracking sizes as a window asks for them before the user resizes it.
// -1 in a component means "no limit".
struct MINMAXINFO {
  wxPoint ptMaxSize{-1, -1};
  wxPoint ptMaxPosition{-1, -1};
  wxPoint ptMinTrackSize{-1, -1};
  wxPoint ptMaxTrackSize{-1, -1};
};

class CAnchorLayout {
 public:
  // The delay of a deferred re-arrangement after the last size change.
  static constexpr int kDelayedLayoutMs = 50;

  explicit CAnchorLayout(wxWindow& host);
  CAnchorLayout(const CAnchorLayout&) = delete;
  CAnchorLayout& operator=(const CAnchorLayout&) = delete;

  // Anchors a child (percentages 0-100 of the host's size change). A
  // bottom-right of (-1, -1) means the same as the top-left. Anchoring a
  // child again replaces its record. False for a null window or an id that
  // names no window of the host.
  bool AddAnchor(wxWindow* child, const wxPoint& topLeft,
                 const wxPoint& bottomRight = wxPoint(-1, -1));
  bool AddAnchor(int id, const wxPoint& topLeft, const wxPoint& bottomRight = wxPoint(-1, -1));
  void RemoveAllAnchors();
  bool IsAnchored(const wxWindow* child) const;
  // Records every anchored child's rectangle and the host's client size
  // again, as they are now: after a sizer of the host placed the children
  // anew, the anchors move them from there.
  void RecordPlaces();

  // Moves every anchored child for the host's client size (the current one
  // when clientSize is wxDefaultSize), with the host frozen while it does.
  void ArrangeLayout(const wxSize& clientSize = wxDefaultSize);

  // From the host's size handler: re-arranges at once, or, once initialised
  // and when delayed, kDelayedLayoutMs after the last call.
  void OnHostSize(bool delayed);
  bool IsInitialised() const { return m_initialised; }
  // Marks the layout initialised. A top-level host records its current
  // window size as the minimum tracking size here.
  void Initialise(bool recordMinimum);

  bool IsLayoutPending() const { return m_timer.IsRunning(); }

  // Tracking sizes; a component of -1 leaves that one unset.
  void SetMinTrackSize(const wxSize& size) { m_minTrack = size; }
  void SetMaxTrackSize(const wxSize& size) { m_maxTrack = size; }
  void SetMaximizedRect(const wxPoint& position, const wxSize& size);
  wxSize GetMinTrackSize() const { return m_minTrack; }
  wxSize GetMaxTrackSize() const { return m_maxTrack; }
  // Fills what the layout has set into info; leaves the rest.
  void FillMinMaxInfo(MINMAXINFO& info) const;

  // How many re-arrangements ran (for the tests of the deferred layout).
  int GetArrangeCount() const { return m_arrangeCount; }

 private:
  struct Anchor {
    wxWeakRef<wxWindow> window;
    wxPoint topLeft, bottomRight;
    wxRect rect;        // in its parent's client coordinates when anchored
    wxSize hostClient;  // the host's client size when anchored
  };

  class DelayTimer : public wxTimer {
   public:
    explicit DelayTimer(CAnchorLayout& layout) : m_layout(layout) {}
    void Notify() override { m_layout.ArrangeLayout(); }

   private:
    CAnchorLayout& m_layout;
  };

  wxWindow& m_host;
  std::vector<Anchor> m_anchors;
  DelayTimer m_timer{*this};
  bool m_initialised = false;
  int m_arrangeCount = 0;
  wxSize m_minTrack{-1, -1}, m_maxTrack{-1, -1};
  wxPoint m_maxPosition{-1, -1};
  wxSize m_maxSize{-1, -1};
};

// A panel whose children follow anchors: the base of the child pages that
// the record editors embed. No size grip and no remembered placement; the
// embedding dialog anchors the page itself, and the page anchors its own
// children after placing them. m_bDelayedLayout defers its re-arrangements
// as in the resizable dialogs.
class CAnchoredPanel : public wxPanel {
 public:
  CAnchoredPanel(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

  bool AddAnchor(wxWindow* child, const wxPoint& topLeft,
                 const wxPoint& bottomRight = wxPoint(-1, -1)) {
    return m_layout.AddAnchor(child, topLeft, bottomRight);
  }
  bool AddAnchor(int id, const wxPoint& topLeft, const wxPoint& bottomRight = wxPoint(-1, -1)) {
    return m_layout.AddAnchor(id, topLeft, bottomRight);
  }
  void RemoveAllAnchors() { m_layout.RemoveAllAnchors(); }
  void ArrangeLayout(const wxSize& clientSize = wxDefaultSize) { m_layout.ArrangeLayout(clientSize); }
  CAnchorLayout& GetAnchorLayout() { return m_layout; }

  bool m_bDelayedLayout = false;

 private:
  void OnSize(wxSizeEvent& event);

  CAnchorLayout m_layout{*this};
};

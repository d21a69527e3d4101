// A dialog the user can resize: anchored children (CAnchorLayout), a size
// grip in the lower right corner, optional deferred re-layout, and, with a
// section name, its screen rectangle remembered under "Settings\<section>"
// of the application's user key.
//
// Opening order: the minimum size is taken (the designed size), the derived
// dialog's OnInitDialog runs (it anchors its children after calling the
// base), a dialog laid out by a sizer takes its content (as the derived
// opening left it) as its least size and grows to it, the small icon and the
// grip are made, then a stored placement is applied, re-arranging the
// children at once; once shown it grows again where the toolkit's measures
// ask for more. A stored rectangle that lies
// on no display keeps its size and is centred over the parent instead. The
// placement is stored whenever the opened dialog closes or is destroyed,
// with the measures of the dialog's font (`PlacementFontMeasure`): a size
// stored at another font (the desktop's text scale changed since) comes
// back in proportion to the font in use, never as the other font's pixels.
#pragma once

#include <wx/window.h>

#include <string>

#include "controls/Anchoring.h"
#include "controls/DialogEx.h"

// The size grip: a small child window drawing a grip glyph in the lower
// right triangle of its square; a press there starts resizing the dialog.
class CSizeGripper : public wxWindow {
 public:
  explicit CSizeGripper(wxWindow* parent);

  // Draws the grip into rect: only the lower-right triangle is touched; the
  // glyph is left out when the dialog is maximised.
  static void Draw(wxDC& dc, const wxRect& rect, bool maximized);
  // Whether a point of the client area lies in the lower-right triangle.
  bool IsInGrip(const wxPoint& point) const;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  // Hands the drag to the toolkit: the window manager resizes the dialog
  // (GDK tracks the pointer itself where no window manager runs).
  bool StartWindowManagerResize(const wxMouseEvent& event);
};

// The measures of the window's font that a stored size is scaled by: the
// width of the alphabet in both cases and the height of a line.
wxSize PlacementFontMeasure(const wxWindow& window);

class CResizableDialog : public CDialogEx {
 public:
  // The timer delay of the deferred re-layout.
  static constexpr int kDelayedLayoutMs = CAnchorLayout::kDelayedLayoutMs;

  // No parent and no placement remembered.
  explicit CResizableDialog(UINT templateId);
  // The placement is remembered under "Settings\<section>" unless section
  // is empty.
  CResizableDialog(UINT templateId, const std::string& section, wxWindow* parent);
  ~CResizableDialog() override;

  // The anchoring layer.
  bool AddAnchor(wxWindow* child, const wxPoint& topLeft,
                 const wxPoint& bottomRight = wxPoint(-1, -1)) {
    return m_layout.AddAnchor(child, topLeft, bottomRight);
  }
  bool AddAnchor(int id, const wxPoint& topLeft, const wxPoint& bottomRight = wxPoint(-1, -1)) {
    return m_layout.AddAnchor(id, topLeft, bottomRight);
  }
  void RemoveAllAnchors() { m_layout.RemoveAllAnchors(); }
  // Re-arranges for a client size; wxDefaultSize means the current one.
  virtual void ArrangeLayout(const wxSize& clientSize = wxDefaultSize);
  // Fills the tracking sizes the layer keeps.
  virtual void FillMinMaxInfo(MINMAXINFO& info) const { m_layout.FillMinMaxInfo(info); }
  // Lets a derived dialog impose limits of its own; empty here.
  virtual void AdjustMinMaxInfo(MINMAXINFO* info);
  virtual void CreateSizeGripper();
  // A least size above the greatest one raises the greatest one with it. The
  // toolkit sets the least size once more after the first show, when the
  // window manager's borders are known, and a fixed width would otherwise
  // stand below it (the toolkit refuses that with an assertion).
  void SetMinSize(const wxSize& minSize) override;

  // Tracking sizes of the user's resizing (a component of -1 leaves it
  // unset); they take effect at once on an opened dialog.
  void SetMinTrackSize(const wxSize& size);
  void SetMinTrackHeight(int height) { SetMinTrackSize({GetMinTrackSize().x, height}); }
  void SetMaxTrackSize(const wxSize& size);
  wxSize GetMinTrackSize() const { return m_layout.GetMinTrackSize(); }
  // Asks FillMinMaxInfo and AdjustMinMaxInfo again and applies the result.
  void UpdateMinMaxInfo();

  CAnchorLayout& GetAnchorLayout() { return m_layout; }
  CSizeGripper* GetSizeGripper() const { return m_wndGripper; }
  bool Show(bool show = true) override;
  // Grows the dialog where its sizers or its tabs' pages now need more room
  // (a longer text set once open); never shrinks it.
  void GrowToItsContent();

  bool m_bShowGripper = true;
  bool m_bDelayedLayout = false;
  std::string m_strSection;

 protected:
  void RunInitDialog() override;
  // Notes where the program places the dialog (Move, or SetSize with a
  // position); the window manager's own placement of the frame does not
  // come this way.
  void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

 private:
  void OnSize(wxSizeEvent& event);
  void PlaceGripper();
  // False when nothing is stored: the opening's centring holds.
  bool RestorePlacement();
  void CentreAgainAtSettledSize();
  void SavePlacement();

  CAnchorLayout m_layout{*this};
  CSizeGripper* m_wndGripper = nullptr;
  bool m_bPlaced = false;  // this opening came from a stored placement
  bool m_bOpened = false;  // opened and not yet closed: the placement is stored on closing
  // Where the program last placed the dialog; the centring places it too.
  wxPoint m_placedAt = wxDefaultPosition;
};

// The page navigator of the main window's left column: a caption with the
// selected page's name, the selected page's panes (each with an optional
// caption bar), a handle, the fully shown page buttons (24 x 24 icons) and a
// strip of 16 x 16 icons for the pages not fully shown. Dragging the handle
// sets how many pages are fully shown.
//
// A click on a page button changes the selection with two notifications
// (changing, changed); a click on the selected page's button reports a
// change from that page to itself. Selecting from code notifies nobody.
// Command events of the panes (tree notifications, panel clicks) pass on to
// the parent unchanged.
#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class wxDC;

class CPageNavigatorEx : public wxWindow {
 public:
  static constexpr int kCaptionHeight = 24;      // the selected page's caption
  static constexpr int kPaneCaptionHeight = 20;  // a pane's caption bar
  static constexpr int kHandleHeight = 7;
  static constexpr int kButtonHeight = 32;       // a fully shown page button
  static constexpr int kStripHeight = 28;        // the strip of small icons
  static constexpr int kStripIconWidth = 24;
  static constexpr int kAutoHeight = -1;

  // What a hit test finds.
  enum class Hit { None, Caption, Pane, Handle, Button, StripIcon, Strip };
  struct HitResult {
    Hit hit = Hit::None;
    int page = -1;
  };

  // The selection notifications: changed = false before, true after.
  using Notify = std::function<void(bool changed, int newPage, int oldPage)>;

  CPageNavigatorEx(wxWindow* parent, wxWindowID id);

  // Appends a page; returns its position. Icons are 24 x 24 and 16 x 16.
  int AddPage(const std::string& caption, int largeIconId, int smallIconId);
  // Appends a pane to a page: window (a child of the navigator), its caption
  // (none when empty) and its height including the caption bar
  // (kAutoHeight shares the room left).
  void AddPane(int page, wxWindow* window, const std::string& caption = {},
               int height = kAutoHeight);
  // A pane whose window is made when it is first needed: when its page is
  // first shown, when its window or height is asked for, or when the fitting
  // of the buttons needs it. `make` returns the window (a child of the
  // navigator), `measure` its pane's fixed height; without `measure` the pane
  // shares the room left, as an automatic pane, and until made the fitting
  // of the buttons leaves its window `leastHeight` (0: none; once made, the
  // window's minimum height counts). A pane made late comes before the panes
  // made earlier that follow it on its page in the Tab order.
  using PaneMaker = std::function<wxWindow*()>;
  using PaneMeasure = std::function<int(wxWindow*)>;
  void AddLatePane(int page, PaneMaker make, const std::string& caption,
                   PaneMeasure measure = {}, int leastHeight = 0);
  // Whether the pane's window has been made.
  bool IsPaneMade(int page, int pane) const { return m_pages.at(page).panes.at(pane).window; }

  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  const std::string& GetPageCaption(int page) const { return m_pages.at(page).caption; }
  int GetPageLargeIcon(int page) const { return m_pages.at(page).largeIcon; }
  int GetPageSmallIcon(int page) const { return m_pages.at(page).smallIcon; }
  const wxBitmap& GetPageLargeBitmap(int page) const { return PageIcon(m_pages.at(page), true); }
  const wxBitmap& GetPageSmallBitmap(int page) const { return PageIcon(m_pages.at(page), false); }
  int GetPaneCount(int page) const { return static_cast<int>(m_pages.at(page).panes.size()); }
  wxWindow* GetPaneWindow(int page, int pane) const { return MakePane(page, pane).window; }
  const std::string& GetPaneCaption(int page, int pane) const {
    return m_pages.at(page).panes.at(pane).caption;
  }
  // The pane's rectangle (caption bar included) as laid out for the selected
  // page; empty for a pane of another page.
  wxRect GetPaneRect(int page, int pane) const;
  int GetPaneHeight(int page, int pane) const { return MakePane(page, pane).height; }

  int GetSelectedPage() const { return m_selected; }
  // Selects a page without notifications (out-of-range pages are ignored).
  void SelectPage(int page);

  // How many pages are shown as full buttons (0 to the page count).
  int GetExpandedCount() const { return m_expanded; }
  void SetExpandedCount(int count);
  // While on, the count follows the height: the most buttons (up to every
  // page) that leave each automatic pane of every page its window's minimum
  // height. Setting a count or dragging the handle ends it.
  void SetFitExpandedCount(bool on);
  bool IsFittingExpandedCount() const { return m_fitting; }
  // The most buttons that leave every automatic pane its minimum height at
  // a client height (0 when even none does).
  int ExpandedCountFitting(int clientHeight) const;

  void SetNotify(Notify notify) { m_notify = std::move(notify); }

  // Geometry of the client area.
  wxRect GetButtonRect(int page) const;  // a full button or the strip icon
  wxRect GetHandleRect() const;
  HitResult HitTest(const wxPoint& point) const;

  void Draw(wxDC& dc);

 private:
  struct Pane {
    wxWindow* window = nullptr;
    std::string caption;
    int height = kAutoHeight;
    wxRect rect;  // laid out
    PaneMaker make;        // a late pane not made yet
    PaneMeasure measure;
    int leastHeight = 0;   // an automatic late pane's window until made
  };
  struct Page {
    std::string caption;
    int largeIcon = 0, smallIcon = 0;
    // Painted when first drawn: a page shows one of the two, as a button or
    // in the strip.
    mutable std::optional<wxBitmap> large, small;
    std::vector<Pane> panes;
  };

  // The page's button (large) or strip (small) icon, painted at its first use.
  static const wxBitmap& PageIcon(const Page& page, bool large);

  // The pane, its window made first if it is a late one.
  Pane& MakePane(int page, int pane) const;
  void MakePanes(int page) const;
  // Shares the room left: made so, or late without a measure.
  static bool IsAutomatic(const Pane& pane);
  // The first pixel row of the buttons.
  int ButtonsTop() const;
  void RecalcLayout();
  void ApplyExpandedCount(int count);
  void ClickPage(int page);
  void OnSize(wxSizeEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnMouse(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);

  // Mutable: a late pane is made by whatever first reads it.
  mutable std::vector<Page> m_pages;
  int m_selected = -1;
  int m_expanded = 0;
  int m_pressed = -1;        // the page whose button the left button went down on
  bool m_dragging = false;   // the handle is being dragged
  bool m_fitting = false;    // the count follows the height
  Notify m_notify;
};

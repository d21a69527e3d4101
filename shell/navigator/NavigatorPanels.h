// The "Current View" panels at the foot of the navigator's pages: check
// boxes and radio buttons that choose what the page's quick view shows. The
// panels keep no option logic: they show the profile's flags (SetOptions)
// and pass every click on to their owner, the view they control (or to their
// parent when no owner is set). The view changes the flag and refreshes.
#pragma once

#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/window.h>

#include <vector>

// A link-like push button: blue text on white. A click sends wxEVT_BUTTON
// with the button's id to its parent.
class CPNHyperLinkButton : public wxWindow {
 public:
  CPNHyperLinkButton() = default;
  CPNHyperLinkButton(wxWindow* parent, wxWindowID id, const wxString& label,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
  bool Create(wxWindow* parent, wxWindowID id, const wxString& label,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

  // The text colour in every state (normal, hover, pressed, visited).
  const wxColour& GetLinkColour() const { return m_linkColour; }
  // Sends the click, as a mouse release over the button does.
  void Click();
  void Draw(wxDC& dc);

 protected:
  wxSize DoGetBestClientSize() const override;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);

  wxColour m_linkColour{0, 0, 255};
};

// What the five panels share: the owner, white painting, the dialog font,
// the 131-dialog-unit width and the forwarding of clicks.
class CPNCurViewDlgBase : public wxPanel {
 public:
  static constexpr int kWidthDlu = 131;

  // The window the clicks go to (not owned); null: the parent.
  void SetOwner(wxWindow* owner) { m_pOwner = owner; }
  wxWindow* GetOwner() const { return m_pOwner; }
  // The owner, or the parent when there is none.
  wxWindow* GetNotifyTarget() const;

  // The controls bound to the panel's ids, in creation order.
  const std::vector<wxWindow*>& GetOptionControls() const { return m_controls; }

 protected:
  CPNCurViewDlgBase() = default;
  // Creates the panel (child style, white, "MS Sans Serif" 8), lets
  // CreateControls add the controls, then fits the height to them.
  bool CreatePanel(wxWindow* parent, wxWindowID id);
  virtual void CreateControls() = 0;
  // Called with a check box's or radio button's id before its click is
  // passed on.
  virtual void BeforeForward(int /*id*/) {}

  wxCheckBox* AddCheckBox(int id, const wxString& label);
  wxRadioButton* AddRadioButton(int id, const wxString& label, bool firstOfGroup, int indent);
  void AddLine();
  void SetCheck(int id, bool on);
  bool IsChecked(int id) const;
  void EnableControl(int id, bool on);

  wxBoxSizer* m_sizer = nullptr;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnEraseBackground(wxEraseEvent& /*event*/) {}
  void OnOptionClicked(wxCommandEvent& event);

  wxWindow* m_pOwner = nullptr;
  std::vector<wxWindow*> m_controls;
};

// Summary page (2178): two link buttons whose clicks go to the main window
// as wxEVT_MENU 1613 / 1614 with the panel as the event object.
class CPNSummaryCurViewDlg : public CPNCurViewDlgBase {
 public:
  static constexpr int IDD = 2178;
  static constexpr int kSelectPicture = 1613;
  static constexpr int kDefaultPicture = 1614;

  bool Create(wxWindow* parent) { return CreatePanel(parent, IDD); }

  CPNHyperLinkButton* m_btnSelectPicture = nullptr;
  CPNHyperLinkButton* m_btnDefaultPicture = nullptr;

 protected:
  void CreateControls() override;

 private:
  void OnLinkClicked(wxCommandEvent& event);
};

// Journal page (2150): "JournalView" bits 0-4 -> 1553-1557.
class CPNJournalCurViewDlg : public CPNCurViewDlgBase {
 public:
  static constexpr int IDD = 2150;
  bool Create(wxWindow* parent) { return CreatePanel(parent, IDD); }
  void SetOptions(int flags);

 protected:
  void CreateControls() override;
};

// Calendar page (2174): "CalendarView" bits 0 distance (1593), 1 weekly
// summary (1594), 2 effort colours (1595), 3 longest (1596), 4 hardest
// (1597), 5 six weeks (1598), 6 weight change (1599), 7 workout duration
// (1600). 1599/1600 follow 1594, 1596/1597 follow 1595.
class CPNCalendarCurViewDlg : public CPNCurViewDlgBase {
 public:
  static constexpr int IDD = 2174;
  bool Create(wxWindow* parent) { return CreatePanel(parent, IDD); }
  void SetOptions(int flags);

 protected:
  void CreateControls() override;
  void BeforeForward(int id) override;

 private:
  void UpdateDependents();
};

// Reports page (2169): "ReportView" bits 0, 2, 3 -> 1585, 1587, 1588.
class CPNReportCurViewDlg : public CPNCurViewDlgBase {
 public:
  static constexpr int IDD = 2169;
  bool Create(wxWindow* parent) { return CreatePanel(parent, IDD); }
  void SetOptions(int flags);

 protected:
  void CreateControls() override;
};

// Graphs page (2159): "GraphView" bit n -> 1561 + n, n = 0-6.
class CPNGraphCurViewDlg : public CPNCurViewDlgBase {
 public:
  static constexpr int IDD = 2159;
  bool Create(wxWindow* parent) { return CreatePanel(parent, IDD); }
  void SetOptions(int flags);

 protected:
  void CreateControls() override;
};

// The small windows beside a workout page: the laps table (dialog 134
// "Laps"), the "Course Snapshot" of a range dragged on the chart (138) and
// the bar chart of the time in each training zone (139). Each is modeless,
// has the view as parent and the document's title as caption, and keeps its
// screen position under its own section of the viewer's key. OK, Cancel,
// Enter, Escape and the close box all hand the window back to the view,
// which stores the position and destroys it.
#pragma once

#include <wx/font.h>
#include <wx/stattext.h>
#include <wx/window.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/DialogEx.h"
#include "controls/DrawnTexts.h"
#include "viewer/ToolWindowMath.h"
#include "viewer/gui/ToolWindows.h"

class CFileDoc;
class CListCtrlEx;
class CSampleSetStats;
class CTrainingZones;

namespace viewer {

class CFileView;

class CToolDialog : public CDialogEx {
 public:
  // The dialog's side of the view's interface.
  class CHandle : public IViewerToolWindow {
   public:
    explicit CHandle(CToolDialog& dialog) : m_dialog(dialog) {}
    void Show() override { m_dialog.Show(true); }
    void Hide() override { m_dialog.Show(false); }
    void BringForward() override { m_dialog.Raise(); }
    void StorePosition() override { m_dialog.StorePosition(); }
    void Destroy() override { m_dialog.DestroyByView(); }
    wxWindow* GetWindow() override { return &m_dialog; }
    void SetSnapshot(const SSnapshotTexts& texts) override { m_dialog.SetSnapshot(texts); }

   private:
    CToolDialog& m_dialog;
  };

  CToolDialog(UINT templateId, CFileView& view, const std::string& caption, std::string section,
              std::function<void()> closedByUser, long style = wxDEFAULT_DIALOG_STYLE);

  // Hides the toolkit's GetHandle() (the native widget) on purpose.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
  IViewerToolWindow* GetHandle() { return &m_handle; }
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
  const std::string& GetSection() const { return m_section; }
  // Writes the window's top-left corner as "x" and "y".
  void StorePosition();
  // The user's own end (OK, Cancel, Enter, Escape, close box).
  void EndByUser();

 protected:
  bool OnInitDialog() override;
  virtual void SetSnapshot(const SSnapshotTexts&) {}
  // Lays out the body with the sizer and closes on the keys and the box.
  void Finish(wxSizer* body);
  // Back where it was when the view hid it (another view was active); else
  // at the stored corner; with none stored, centred over the view where
  // that covers none of the view's other tool windows on show, else beside
  // them (PlaceToolWindow).
  void PlaceAtOpening();
  // Notes where a window the view hides stood.
  bool Show(bool show = true) override;

 private:
  void DestroyByView();

  CHandle m_handle{*this};
  std::string m_section;
  std::function<void()> m_closedByUser;
  bool m_ending = false;
  std::optional<wxPoint> m_hiddenAt;
};

class CLapsDlg : public CToolDialog {
 public:
  static constexpr int kListId = 1054;
  static constexpr COLORREF kAltRowColor = 0xFFD4D4;

  // metric: the document shows km, km/h and m (else mi, mi/h and ft);
  // columns: the figures it has, whose 0 is shown.
  CLapsDlg(const std::vector<unsigned>& lapEndTimes, const std::vector<CSampleSetStats>& lapStats,
           bool metric, const SLapColumns& columns, CFileView& view, const std::string& caption,
           std::function<void()> closedByUser);

  CListCtrlEx* GetList() const { return m_list; }

 protected:
  // Fills the list, widens its columns to their titles and times, and sizes
  // the window to show every lap (within two thirds of the work area's
  // height, with a scroll bar beyond).
  bool OnInitDialog() override;

 private:
  void AddLapRow(int index);
  void FitListToLaps();

  std::vector<unsigned> m_lapEndTimes;
  std::vector<CSampleSetStats> m_lapStats;
  bool m_metric = true;
  SLapColumns m_columns;
  CListCtrlEx* m_list = nullptr;
};

class CSnapshotDlg : public CToolDialog {
 public:
  enum : int {
    kDurationId = 1020,
    kDistanceId = 1021,
    kAscentId = 1055,
    kMinHRId = 1056,
    kMaxHRId = 1057,
    kAvgHRId = 1058,
  };
  CSnapshotDlg(CFileView& view, const std::string& caption, std::function<void()> closedByUser);

  // The text of one of the six figures.
  std::string GetFigure(int id) const;

 protected:
  void SetSnapshot(const SSnapshotTexts& texts) override;
};

// The bars of the time in each zone, zone 1 at the bottom.
class CTimeInZoneChartCtrl : public wxWindow {
 public:
  CTimeInZoneChartCtrl(wxWindow* parent, wxWindowID id, const wxSize& size);
  void SetData(const CTrainingZones* zones, const STimeInZones& times);

  // The client area's bar area (left + 24 to right - 64, or less on the
  // right where the widest row text needs it, and on the left where the
  // turned caption, the zone numbers and their bounds do) and a zone's row
  // top (zone count first, from 4 down).
  int BarAreaLeft() const;
  // Where the zone numbers start: 17, or right of the turned caption.
  int NumberLeft() const;
  // Where each zone's bounds ("120-139 bpm") start: right of the numbers;
  // the bars start right of the widest.
  int BoundsLeft() const;
  std::string BoundsText(int zone) const;
  int BarAreaRight() const;
  // The room right of the bars: 64 pixels, or the widest row text and its
  // 2-pixel gap and margin.
  int LabelAreaWidth() const;
  const wxFont& GetLabelFont() const { return m_labelFont; }
  int RowTop(int zone) const;
  int RowHeight() const;
  // A zone's bar width, rounded from the bar area's width and its share.
  // The control is at least 300 pixels wide, wider by what the row texts
  // take beyond 64.
  int BarWidth(int zone) const;
  std::string RowText(int zone) const;

  // Paints the caption, the bars, the zone numbers and bounds and the row texts; the
  // layout check reads the texts from it (the caption's box turned with it).
  void Draw(wxDC& dc);

 private:
  wxSize TextExtent(const wxString& text, const wxFont& font) const;
  // The top of a row's number and text, centred in its bar.
  int LabelTop(int zone) const;

  const CTrainingZones* m_zones = nullptr;
  STimeInZones m_times;
  wxFont m_labelFont;
  wxFont m_verticalFont;
};

class CTimeInZonesDlg : public CToolDialog {
 public:
  static constexpr int kChartId = 1059;
  CTimeInZonesDlg(const CFileDoc& document, CFileView& view, const std::string& caption,
                  std::function<void()> closedByUser);
  CTimeInZoneChartCtrl* GetChart() const { return m_chart; }
  const STimeInZones& GetTimes() const { return m_times; }

 private:
  STimeInZones m_times;
  CTimeInZoneChartCtrl* m_chart = nullptr;
};

// Makes the window of a kind for a view (the factory the program registers).
IViewerToolWindow* MakeViewerToolWindow(EToolWindow kind, CFileView& view,
                                        const std::string& caption,
                                        std::function<void()> closedByUser);

}  // namespace viewer

// Printing one diary record (a health record, a workout with its sets, a
// meal with its items) on one or more pages. CPrintHelper is the common part:
// the print dialog, the job, the page header and footer, the page breaks and
// the drawing operations the bodies share (grey label bands, the notes). Each
// kind of record draws its body between header and footer (PrintBody).
//
// Pages are laid out in tenths of a millimetre with y negative downwards
// from the top of the printable area (core/gui/PrintCanvas.h): the page
// rectangle runs from (0, 0) to (W, bottom), bottom = minus the page height.
// The bodies start their first bands at y = -200, below the header.
//
// The job is laid out first on a canvas that keeps its pages, then printed
// through the toolkit's printer, so the printer knows the page count ahead.
// A job the printer or the file does not take is reported ("The record could
// not be printed."), never shown as printed.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/gui/PrintCanvas.h"

class CHealth;
class CMeal;
class CMealItem;
class CWorkout;
class CWorkoutSet;
class CZynDoc;
class wxWindow;

class CPrintHelper {
 public:
  explicit CPrintHelper(CZynDoc* pDoc);
  virtual ~CPrintHelper();
  CPrintHelper(const CPrintHelper&) = delete;
  CPrintHelper& operator=(const CPrintHelper&) = delete;

  // A workout or a meal without detail rows.
  void PrintRecord(const CWorkout& workout);
  void PrintRecord(const CMeal& meal);
  // A workout with its sets or a meal with its items, in the order given.
  void PrintRecordWithDetails(const CWorkout& workout, const std::vector<CWorkoutSet>& sets);
  void PrintRecordWithDetails(const CMeal& meal, const std::vector<CMealItem>& items);

  // The print job: the print dialog (a cancel prints nothing and returns
  // quietly), the pages, and the error message when the job failed.
  void Print();
  // The job on a canvas, without a dialog: document, first page, header,
  // body, footer, end of page and document. A document or page that fails
  // to start or to end ends the job and the drawing: false then.
  bool PrintOn(CPrintCanvas& canvas);
  // The parent of the print dialog and of the error message (may be null).
  void SetParent(wxWindow* parent) { m_pParent = parent; }

  // --- What the bodies draw with ---
  // "Halvetra - <profile>" in bold at (100, -100) and today's short date
  // right-aligned 100 units before the right edge.
  void PrintHeader();
  // The notice, the web address centred and the page number right-aligned,
  // on the row at page bottom + height + 100.
  void PrintFooter();
  // A borderless grey band from (left, top) to (right, bottom - 2) with the
  // label in bold at (left + 2, top); selects the text font again.
  void DrawLabelBand(int left, int top, int right, int bottom, std::string_view label);
  // When y is below page bottom + 190: footer, next page, header, y = -200
  // and true. Otherwise false and y unchanged.
  bool NewPageIfNeeded(int& y);
  // The same test for a table row of 40 units at y (y - 40 below the line).
  bool NewPageBeforeRow(int& y);
  // The band "Notes" at y (or at -200 of a new page when the notes do not
  // fit) and the notes word-wrapped below it; lines that do not fit continue
  // on further pages.
  void PrintNotes(int y, std::string_view notes);

  // The name "Print to File" proposes: the record's kind and date
  // ("Workout 2026-12-15"); the document name without a record.
  std::string GetFileTitle() const;

  // The print job's document name, the preview's title: the record's kind
  // ("Halvetra Workout", "Halvetra Meal", "Halvetra Health Record"); a job
  // without a record takes the workout's.
  std::string GetDocumentName() const;
  static constexpr COLORREF kBandColour = RGB(192, 192, 192);
  // The fonts' size in tenths of a point, converted with the screen's
  // vertical resolution into a height in page units (36 at 96 dpi).
  static constexpr int kFontPointSize10 = 270;
  static int FontHeightForScreenPpi(int ppi) { return ppi * kFontPointSize10 / 720; }

  // --- Test seams ---
  // The screen's vertical pixels per inch for the fonts (0: the screen's).
  static void SetScreenPpiForTest(int ppi);
  // Stands in for the print dialog and the printer: the canvas the job is
  // printed on, or null for a cancelled dialog. An empty function restores
  // the dialog.
  static void SetPrintTargetForTest(std::function<CPrintCanvas*()> target);
  // Prints through the toolkit's printer with the print settings as they
  // stand (GetPrintDialogData(), e.g. a file printer), without the dialog.
  static void SetPrintWithoutDialogForTest(bool withoutDialog);

 protected:
  // The record's body between header and footer, on m_pDC.
  virtual void PrintBody() = 0;

  // The common frame of the bodies: band brush, no border, transparent text;
  // EndBody puts back what BeginBody changed.
  void BeginBody();
  void EndBody();

  int PageWidth() const { return m_rectPage.Width(); }
  int PageBottom() const { return m_rectPage.bottom; }
  // The lowest y a row may start at without a page break (bottom + 190).
  int BreakLine() const { return m_rectPage.bottom + 190; }
  // Where the values beside a column of labels at labelX start: `offset`
  // after labelX, or further where the widest label in the current font
  // needs more room (its values then keep the width of "M" apart).
  int ValueX(int labelX, int offset, std::initializer_list<std::string_view> labels) const;
  int ValueX(int labelX, int offset, const std::vector<std::string_view>& labels) const;
  // True once the job failed: drawing goes nowhere from then on.
  bool JobFailed() const { return m_bFailed; }

  // The record and its detail rows (null when not of that kind or absent).
  const CHealth* GetHealth() const;
  const CWorkout* GetWorkout() const;
  const CMeal* GetMeal() const;
  const std::vector<CWorkoutSet>* GetSets() const;
  const std::vector<CMealItem>* GetMealItems() const;

  enum class Kind { None, Health, Workout, Meal };
  void SetRecord(Kind kind, const void* record, const void* details);

  CZynDoc* m_pDoc;                         // not owned
  CPrintCanvas* m_pDC = nullptr;           // the job's canvas while printing
  PrintRect m_rectPage;                    // (0, 0) to (W, -height)
  std::unique_ptr<CPrintFont> m_fontText;  // "MS Sans Serif", 27 points by the screen
  std::unique_ptr<CPrintFont> m_fontBold;  // the same, weight 700
  COLORREF m_brushBand = kBandColour;      // the label bands' fill
  int m_nPage = 1;
  const void* m_pRecord = nullptr;   // CHealth, CWorkout or CMeal; not owned
  const void* m_pDetails = nullptr;  // std::vector of CWorkoutSet or CMealItem; not owned

 private:
  // Ends the page and starts the next; false (job failed) when refused.
  bool TurnPage();
  void Fail();

  Kind m_kind = Kind::None;
  bool m_bFailed = false;
  wxWindow* m_pParent = nullptr;
  std::unique_ptr<CPrintCanvas> m_discard;  // where drawing goes after a failure
};

// A health record: general values, custom fields, sleep, body measurements,
// blood markers, notes.
class CHealthPrintHelper : public CPrintHelper {
 public:
  explicit CHealthPrintHelper(CZynDoc* pDoc);
  void PrintRecord(const CHealth& health);

 protected:
  void PrintBody() override;
};

// A workout: general values, route or location, heart rate, gears and
// custom fields, the exercise or interval table, notes.
class CWorkoutPrintHelper : public CPrintHelper {
 public:
  explicit CWorkoutPrintHelper(CZynDoc* pDoc);

 protected:
  void PrintBody() override;
  // The tables of the detail rows from y (the band's top); both advance y
  // and continue on new pages.
  void PrintExerciseTable(const std::vector<CWorkoutSet>& sets, int& y);
  void PrintIntervalTable(const std::vector<CWorkoutSet>& sets, int& y);
};

// A meal: date, time and energy, the energy breakdown with its bars, the
// items, extra servings, nutrients, notes.
class CMealPrintHelper : public CPrintHelper {
 public:
  explicit CMealPrintHelper(CZynDoc* pDoc);

 protected:
  void PrintBody() override;
  // "<food> - <amount> - <energy> <unit>", the food fitted to 1550 units on
  // the canvas's current font.
  std::string FormatItemLine(const CMealItem& item, CPrintCanvas& canvas) const;
};

// The editors' printers, registered with the health, meal and workout
// editors when the program starts.
void RegisterRecordPrinters();

// The window every quick view derives from: a 28-pixel header band above a
// body inset by 8 pixels, the view's fonts, the empty-view message, the
// commands the main frame routes to the active view (New, Edit, Cut, Copy,
// Paste, Delete, Print) and a one-page print layout that derived views fill
// in through PrintPageBody and GetSubtitle.
#pragma once

#include <wx/font.h>
#include <wx/window.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "core/gui/PrintCanvas.h"
#include "platform/WinTypes.h"

class CZynDoc;
class CTime;
class CMeal;
class CWorkout;
class CHealth;
class wxMenu;

// View kinds.
inline constexpr int kQVKindSummary = 0;
inline constexpr int kQVKindCalendar = 3;
inline constexpr int kQVKindWorkoutList = 4;  // workouts or health records
inline constexpr int kQVKindMealList = 5;
inline constexpr int kQVKindCatalogue = 7;    // report or chart catalogue
inline constexpr int kQVKindChart = 8;
inline constexpr int kQVKindJournal = 9;

class CQVBaseWnd : public wxWindow {
 public:
  static constexpr int kHeaderHeight = 28;
  static constexpr int kBodyInset = 8;

  // Stores both and makes the screen fonts; the window is made later
  // (CreateInViewArea) and the print fonts only while printing.
  CQVBaseWnd(CZynDoc* document, int kind);
  ~CQVBaseWnd() override;

  // Makes the window a visible child of the main frame's view area, over its
  // whole client rectangle, labelled with the name, with the frame's next
  // control id. False when there is no view area or creation failed.
  bool CreateInViewArea(const char* name);
  bool IsCreated() const { return m_bCreated; }

  // 1-3: data and colours. Hides the toolkit's Refresh(bool, const wxRect*)
  // on purpose; Repaint() reaches that one.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
  virtual void Refresh();
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
  virtual void ApplyColors();
  virtual void Reload();
  // 4-15: the record commands the frame routes to the active view.
  virtual BOOL CanNew();
  virtual void DoNew();
  virtual BOOL CanEdit();
  virtual void DoEdit();
  virtual BOOL CanCut();
  virtual void DoCut();
  virtual BOOL CanCopy();
  virtual void DoCopy();
  virtual BOOL CanPaste();
  virtual void DoPaste();
  virtual BOOL CanDelete();
  virtual void DoDelete();
  // 16-25: printing.
  virtual BOOL CanPrint();
  // What Print and Print Preview say in a view that cannot print (what to
  // choose instead); empty: they are greyed there.
  virtual std::string GetPrintHint() const { return {}; }
  virtual void OnPrepareDC(CPrintCanvas* pDC, CPrintInfo* pInfo);
  virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
  virtual void OnBeginPrinting(CPrintCanvas* pDC, CPrintInfo* pInfo);
  virtual void OnPrint(CPrintCanvas* pDC, CPrintInfo* pInfo);
  virtual void OnEndPrinting(CPrintCanvas* pDC, CPrintInfo* pInfo);
  virtual void PrintPageHeader(CPrintCanvas* pDC);
  virtual void PrintPageBody(CPrintCanvas* pDC, int left, int top, int right, int bottom);
  virtual void PrintPageFooter(CPrintCanvas* pDC);
  virtual std::string GetSubtitle();

  // --- Record commands (shell/frame/RecordCommands.cpp). Each works on the
  // view's document (the main frame's without a view), runs the editors and
  // asks its questions, shows its failures, refreshes `view` where it says
  // so, and returns TRUE when the record was stored, changed, copied or
  // deleted. Cut and Copy delete nothing and return FALSE when the record
  // could not be placed on the clipboard. A paste stores the record with
  // its items or sets whole or not at all; its Paste To dialog opens on
  // `day` (today when invalid).
  static BOOL AddMeal(const CTime& day, CQVBaseWnd* view);
  static BOOL EditMeal(const CMeal& meal, CQVBaseWnd* view);
  static BOOL CutMeal(CMeal& meal, CQVBaseWnd* view);
  static BOOL CopyMeal(const CMeal& meal, CQVBaseWnd* view);
  // No refresh: the caller refreshes. meal becomes the pasted meal.
  static BOOL PasteMeal(CMeal& meal, const CTime& day, CQVBaseWnd* view);
  static BOOL DeleteMeal(const CMeal& meal, CQVBaseWnd* view);
  // activity 0: the activity chooser asks first.
  static BOOL AddWorkout(std::int16_t activity, const CTime& day, CQVBaseWnd* view);
  static BOOL EditWorkout(const CWorkout& workout, CQVBaseWnd* view);
  static BOOL CutWorkout(CWorkout& workout, CQVBaseWnd* view);
  static BOOL CopyWorkout(const CWorkout& workout, CQVBaseWnd* view);
  static BOOL PasteWorkout(CWorkout& workout, const CTime& day, CQVBaseWnd* view);
  static BOOL DeleteWorkout(const CWorkout& workout, CQVBaseWnd* view);
  // True when the clipboard holds records of the format.
  static bool ClipboardHolds(UINT format);
  // True when the clipboard holds a workout, a meal or a health record.
  static bool ClipboardHoldsRecord();
  // A view that lists every kind pastes the record the clipboard holds;
  // what was pasted (none when nothing was) and its date.
  enum EPastedKind { kPastedNone, kPastedMeal, kPastedWorkout, kPastedHealth };
  static EPastedKind PasteRecord(const CTime& day, CQVBaseWnd* view, CTime& date);
  static BOOL AddHealth(const CTime& day, CQVBaseWnd* view);
  static BOOL EditHealth(const CHealth& record, CQVBaseWnd* view);
  static BOOL CutHealth(const CHealth& record, CQVBaseWnd* view);
  static BOOL CopyHealth(const CHealth& record, CQVBaseWnd* view);
  // No refresh: the caller refreshes. record becomes the pasted one.
  static BOOL PasteHealth(CHealth& record, const CTime& day, CQVBaseWnd* view);
  static BOOL DeleteHealth(const CHealth& record, CQVBaseWnd* view);

  // Header band and body from the client rectangle.
  void RecalcHeaderLayout();
  // The print information of the job being prepared or printed.
  void SetPrintInfo(CPrintInfo* pInfo) { m_pPrintInfo = pInfo; }

  // The centred one-line message of an empty view, string textId, in the
  // Arial 10-point font and the theme's window-text colour.
  void DrawEmptyMessage(UINT textId, wxDC& dc);
  // The background: docker colour, frames around the client rectangle and
  // the header band, and the header band's caption face.
  void DrawBackground(wxDC& dc);
  // What the paint handler draws: the background, then the view.
  void Draw(wxDC& dc);

  // Enables and checks the popup's items by the command routing: items
  // that neither the view, its parents' update handlers nor the frame serve
  // are greyed. Runs when a popup of this window opens.
  void UpdatePopupMenu(wxMenu& popup);
  // Commands this window handles (popup menus enable them).
  void RecordCommandId(int id) { m_commandIds.insert(id); }

  const wxRect& ClientRect() const { return m_rcClient; }
  const wxRect& HeaderRect() const { return m_rcHeader; }
  const wxRect& BodyRect() const { return m_rcBody; }
  // Asks the toolkit to repaint the window (Refresh above rebuilds data).
  void Repaint() { wxWindow::Refresh(); }
  int GetViewKind() const { return m_nViewKind; }
  CZynDoc* GetDocument() const { return m_pDoc; }

  // The print fonts (null outside printing): regular and bold of the body
  // size, and the pair the page header and footer use.
  const CPrintFont* GetPrintFont() const { return m_pPrintFont.get(); }
  const CPrintFont* GetPrintFontBold() const { return m_pPrintFontBold.get(); }
  const CPrintFont* GetPrintHeaderFont() const { return m_pPrintHeaderFont.get(); }
  const CPrintFont* GetPrintHeaderFontBold() const { return m_pPrintHeaderFontBold.get(); }

  const wxFont& GetTitleFont() const { return m_fontTitle; }
  const wxFont& GetTextFont() const { return m_fontText; }
  const wxFont& GetTextFontBold() const { return m_fontTextBold; }

 protected:
  // Runs right after the window is made (the window's creation handler):
  // lays the header out. False fails the creation.
  virtual bool OnCreate();
  // Derived views call it first from their own size handlers.
  void OnSize(wxSizeEvent& event);
  // Paints the view above the background; the base draws nothing more.
  virtual void DrawView(wxDC& dc);
  // Deletes the print fonts.
  void DeletePrintFonts();

  int m_nViewKind;
  wxFont m_fontTitle;     // Arial bold, 20 pixels
  wxFont m_fontText;      // Arial 10 point
  wxFont m_fontTextBold;  // Arial 10 point bold
  std::unique_ptr<CPrintFont> m_pPrintFont;            // 9 point
  std::unique_ptr<CPrintFont> m_pPrintFontBold;        // 9 point bold
  std::unique_ptr<CPrintFont> m_pPrintHeaderFont;      // 10 point
  std::unique_ptr<CPrintFont> m_pPrintHeaderFontBold;  // 10 point bold
  PrintSize m_sizePrintPage;       // the body's logical size
  PrintSize m_sizePrintViewport;   // what the body is stretched over, page units
  CPrintInfo* m_pPrintInfo = nullptr;
  CZynDoc* m_pDoc;
  wxRect m_rcClient;
  wxRect m_rcHeader;
  wxRect m_rcBody;

 private:
  void OnPaintEvent(wxPaintEvent& event);
  void OnMenuOpen(wxMenuEvent& event);

  bool m_bCreated = false;
  std::set<int> m_commandIds;
};

/*
 * Prints one workout, meal or health record on pages with a header and a footer. A print call
 * stores pointers to the record and runs Print, which lays the pages out on a recording canvas and
 * then hands them to the printer. PrintOn makes one whole pass over a given canvas and resets the
 * page number, fonts and failure flag, so it can be repeated. Drawing goes through m_pDC, which
 * PrintOn sets for the length of a pass and Fail turns to a discarding canvas. Y falls into
 * negative values down the page, so moving down means subtracting.
 */
#include "views/PrintHelper.h"

#include <wx/dcscreen.h>
#include <wx/print.h>

#include <algorithm>
#include <exception>

#include "core/records/Health.h"
#include "core/text/LocaleFormat.h"
#include "core/records/Meal.h"
#include "core/records/MealItem.h"
#include "core/system/TraceLog.h"
#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "core/gui/RecordedPrintPages.h"
#include "platform/Time.h"
#include "platform/UiService.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

namespace {

int g_screenPpiForTest = 0;
bool g_withoutDialogForTest = false;

// The function-local static is built on first use, and the returned reference lets the setter
// replace it. An empty function means that Print takes the normal printer path.
std::function<CPrintCanvas*()>& PrintTargetForTest() {
  static std::function<CPrintCanvas*()> target;
  return target;
}

// A positive test value wins over the real screen; 96 stands in when the screen reports no usable
// resolution.
int ScreenPpi() {
  if (g_screenPpiForTest > 0) return g_screenPpiForTest;
  const int ppi = wxScreenDC().GetPPI().y;
  return ppi > 0 ? ppi : 96;
}

constexpr const char* kTextFace = "MS Sans Serif";
constexpr const char* kPrintFailed = "The record could not be printed.";

// Where the drawing of a failed job goes: nothing is kept, text is measured
// as on a plain canvas so the body still ends.
class CDiscardCanvas : public CPrintCanvas {
 public:
  explicit CDiscardCanvas(PrintRect draw) : m_draw(draw) {}
  // Page units are tenths of a millimetre and bottom is negative: a width of 2100 and a bottom of
  // -2970 give 210 by 297 mm.
  PrintSize GetPageSizeMM() const override { return PrintSize{m_draw.Width() / 10, -m_draw.bottom / 10}; }
  PrintRect GetDrawRect() const override { return m_draw; }
  void TextOut(int, int, std::string_view) override {}
  // The fixed height of 30 matters more than the width: code that steps down by text height must
  // keep moving, or it would not reach its end.
  PrintSize GetTextExtent(std::string_view text) const override {
    return PrintSize{10 * static_cast<int>(text.size()), 30};
  }
  void DrawLine(int, int, int, int, COLORREF, int) override {}
  void FillSolidRect(const PrintRect&, COLORREF) override {}

 private:
  PrintRect m_draw;
};

}  // namespace

// ---- construction and the record ----------------------------------------------

CPrintHelper::CPrintHelper(CZynDoc* pDoc) : m_pDoc(pDoc) {}

CPrintHelper::~CPrintHelper() = default;

// Keeps bare pointers, so the record and its details must outlive the Print call that follows.
// kind must match the real type behind record, because the getters cast back from void* on its
// word alone.
void CPrintHelper::SetRecord(Kind kind, const void* record, const void* details) {
  m_kind = kind;
  m_pRecord = record;
  m_pDetails = details;
}

void CPrintHelper::PrintRecord(const CWorkout& workout) {
  SetRecord(Kind::Workout, &workout, nullptr);
  Print();
}

void CPrintHelper::PrintRecord(const CMeal& meal) {
  SetRecord(Kind::Meal, &meal, nullptr);
  Print();
}

void CPrintHelper::PrintRecordWithDetails(const CWorkout& workout, const std::vector<CWorkoutSet>& sets) {
  SetRecord(Kind::Workout, &workout, &sets);
  Print();
}

void CPrintHelper::PrintRecordWithDetails(const CMeal& meal, const std::vector<CMealItem>& items) {
  SetRecord(Kind::Meal, &meal, &items);
  Print();
}

// The kind is tested before each cast in these getters, so asking for another kind of record gives
// null instead of a misread object.
const CHealth* CPrintHelper::GetHealth() const {
  return m_kind == Kind::Health ? static_cast<const CHealth*>(m_pRecord) : nullptr;
}
const CWorkout* CPrintHelper::GetWorkout() const {
  return m_kind == Kind::Workout ? static_cast<const CWorkout*>(m_pRecord) : nullptr;
}
const CMeal* CPrintHelper::GetMeal() const {
  return m_kind == Kind::Meal ? static_cast<const CMeal*>(m_pRecord) : nullptr;
}
// Null can mean two things: the record is not a workout, or it was printed without details.
const std::vector<CWorkoutSet>* CPrintHelper::GetSets() const {
  return m_kind == Kind::Workout ? static_cast<const std::vector<CWorkoutSet>*>(m_pDetails) : nullptr;
}
const std::vector<CMealItem>* CPrintHelper::GetMealItems() const {
  return m_kind == Kind::Meal ? static_cast<const std::vector<CMealItem>*>(m_pDetails) : nullptr;
}

void CPrintHelper::SetScreenPpiForTest(int ppi) { g_screenPpiForTest = ppi; }

void CPrintHelper::SetPrintWithoutDialogForTest(bool withoutDialog) {
  g_withoutDialogForTest = withoutDialog;
}

void CPrintHelper::SetPrintTargetForTest(std::function<CPrintCanvas*()> target) {
  PrintTargetForTest() = std::move(target);
}

// ---- the job --------------------------------------------------------------------

std::string CPrintHelper::GetDocumentName() const {
  if (GetMeal()) return "Halvetra Meal";
  if (GetHealth()) return "Halvetra Health Record";
  return "Halvetra Workout";
}

// Year-month-day keeps the titles free of slashes and sorts them by date within one kind of
// record.
std::string CPrintHelper::GetFileTitle() const {
  const char* const format = "%Y-%m-%d";
  if (const CWorkout* workout = GetWorkout()) return "Workout " + workout->Date.Format(format);
  if (const CMeal* meal = GetMeal()) return "Meal " + meal->Date.Format(format);
  if (const CHealth* health = GetHealth()) return "Health " + health->Date.Format(format);
  return GetDocumentName();
}

void CPrintHelper::Print() {
  bool printed = true;
  if (const auto& target = PrintTargetForTest()) {
    CPrintCanvas* canvas = target();
    if (canvas == nullptr) return;  // the dialog was cancelled
    CWaitCursorGuard wait;
    printed = PrintOn(*canvas);
  } else {
    // The pages are laid out first, measured at the screen's resolution on
    // the chosen paper, and then go to the printer the dialog chooses: the
    // toolkit's printers want the page count before they print.
    wxPrintDialogData& data = GetPrintDialogData();
    data.EnableSelection(false);
    std::unique_ptr<CPrintCanvas> measure = MakePrintMeasureCanvas(data.GetPrintData());
    CPageRecordingCanvas pages(*measure);
    {
      // The wait cursor is confined to this block, so it is gone before the printer dialog opens.
      CWaitCursorGuard wait;
      printed = PrintOn(pages);
    }
    if (printed) {
      // The printable can ask for the layout again through this callback, which reads the stored
      // record once more; the record must therefore stay unchanged until printing ends.
      CRecordedPagesPrintable printable(pages, [this](CPageRecordingCanvas& again) { return PrintOn(again); });
      data.SetMinPage(1);
      // The page range comes from the recorded pass, which is why the layout has to be finished
      // before the dialog is shown.
      data.SetMaxPage(pages.GetPageCount());
      data.SetFromPage(1);
      data.SetToPage(pages.GetPageCount());
      printed = PrintWithToolkit(printable, m_pParent, wxString::FromUTF8(GetDocumentName()),
                                 !g_withoutDialogForTest, GetFileTitle());
      // A cancelled dialog prints nothing and says nothing.
      if (!printed && wxPrinter::GetLastError() == wxPRINTER_CANCELLED) return;
    }
  }
  if (!printed) UiMessageBox(kPrintFailed, MB_OK | MB_ICONERROR, "", m_pParent);
}

bool CPrintHelper::PrintOn(CPrintCanvas& canvas) {
  m_pDC = &canvas;
  m_bFailed = false;
  m_nPage = 1;
  m_rectPage = canvas.GetDrawRect();
  // Made before anything can go wrong, so Fail only has to switch a pointer.
  m_discard = std::make_unique<CDiscardCanvas>(m_rectPage);
  // The fonts are point fonts made for the screen: their height in page
  // units is the screen's pixel height of 27 points.
  m_fontText = canvas.CreateFontByHeight(FontHeightForScreenPpi(ScreenPpi()), kTextFace);
  m_fontBold = m_fontText->Derive(FW_BOLD, false);
  m_brushBand = kBandColour;
  // Selected back at the end, because the fonts made here belong to this helper and are replaced
  // on the next pass.
  const CPrintFont* previousFont = canvas.GetFont();

  if (!canvas.StartDoc(GetDocumentName())) {
    m_pDC = nullptr;
    return false;
  }
  if (!canvas.StartPage()) {
    Fail();
  } else {
    m_pDC->SelectFont(m_fontText.get());
    try {
      PrintHeader();
      PrintBody();
      PrintFooter();
    } catch (const std::exception& e) {
      // What could be formatted is printed.
      g_traceLog.Trace("record printout: %s\r\n", e.what());
      PrintFooter();
    }
    // canvas is still the real one even after Fail has redirected m_pDC, so the flag keeps EndPage
    // and EndDoc away from a document already aborted.
    if (!m_bFailed && !canvas.EndPage()) Fail();
  }
  if (!m_bFailed && !canvas.EndDoc()) {
    m_bFailed = true;
    canvas.AbortDoc();
  }
  canvas.SelectFont(previousFont);
  m_pDC = nullptr;
  return !m_bFailed;
}

// Only the first failure aborts the document; later calls return at once. Body code needs no error
// checks of its own, since its drawing stays valid on the discarding canvas.
void CPrintHelper::Fail() {
  if (m_bFailed) return;
  m_bFailed = true;
  if (m_pDC) m_pDC->AbortDoc();
  // The body goes on drawing, into nothing.
  m_pDC = m_discard.get();
}

// The footer comes before the page count goes up, so it carries the number of the page being
// closed, while the header already belongs to the new page.
bool CPrintHelper::TurnPage() {
  PrintFooter();
  if (!m_bFailed && !m_pDC->EndPage()) Fail();
  if (!m_bFailed && !m_pDC->StartPage()) Fail();
  ++m_nPage;
  PrintHeader();
  return !m_bFailed;
}

// ---- page furniture -------------------------------------------------------------

void CPrintHelper::PrintHeader() {
  m_pDC->SelectFont(m_fontBold.get());
  m_pDC->TextOut(100, -100, LoadResString(IDS_APP_TITLE) + " - " + g_currentProfile.Name);
  m_pDC->SelectFont(m_fontText.get());
  const std::string today = FormatShortDate(CTime::GetCurrentTime());
  // Right-aligned with a margin of 100: on a page 2100 wide, a date 200 wide starts at 1800. The
  // text font is selected first because the extent depends on it.
  m_pDC->TextOut(PageWidth() - m_pDC->GetTextExtent(today).cx - 100, -100, today);
}

void CPrintHelper::PrintFooter() {
  m_pDC->SelectFont(m_fontText.get());
  const std::string notice = LoadResString(IDS_LEGAL_NOTICE);
  const std::string web = LoadResString(IDS_WEB_ADDRESS);
  // Places the line so that its lower edge ends 100 units above the page bottom: with a bottom of
  // -2970 and text 30 high, y is -2840.
  const int y = PageBottom() + m_pDC->GetTextExtent(notice).cy + 100;
  PrintFooterTexts(*m_pDC, 0, PageWidth(), 100, y, notice, web, m_nPage);
}

int CPrintHelper::ValueX(int labelX, int offset, std::initializer_list<std::string_view> labels) const {
  return ValueX(labelX, offset, std::vector<std::string_view>(labels));
}

// Values start at the given offset unless the widest label plus one "M" needs more: 300 + 25
// against an offset of 250 gives labelX + 325. Labels are measured in the font selected at the
// time, so select the one they are drawn in first.
int CPrintHelper::ValueX(int labelX, int offset, const std::vector<std::string_view>& labels) const {
  int widest = 0;
  for (const std::string_view label : labels) widest = std::max(widest, m_pDC->GetTextExtent(label).cx);
  return labelX + std::max(offset, widest + m_pDC->GetTextExtent("M").cx);
}

// bottom is the smaller number, so the band ends 2 units below it. The text font is selected again
// on return.
void CPrintHelper::DrawLabelBand(int left, int top, int right, int bottom, std::string_view label) {
  m_pDC->FillSolidRect(PrintRect{left, top, right, bottom - 2}, m_brushBand);
  m_pDC->SelectFont(m_fontBold.get());
  m_pDC->TextOut(left + 2, top, label);
  m_pDC->SelectFont(m_fontText.get());
}

// On a page turn y is moved to 200 below the page top, under the header, and the caller must go on
// from there. A y exactly on the break line still fits.
bool CPrintHelper::NewPageIfNeeded(int& y) {
  if (y >= BreakLine()) return false;
  TurnPage();
  y = m_rectPage.top - 200;
  return true;
}

// Tests the lower edge of a row 40 high but changes y only when the page turns: with a break line
// at -2700, y = -2670 turns the page and y = -2650 does not.
bool CPrintHelper::NewPageBeforeRow(int& y) {
  int below = y - 40;
  if (!NewPageIfNeeded(below)) return false;
  y = below;
  return true;
}

void CPrintHelper::BeginBody() { m_pDC->SelectFont(m_fontText.get()); }

void CPrintHelper::EndBody() { m_pDC->SelectFont(m_fontText.get()); }

void CPrintHelper::PrintNotes(int y, std::string_view notes) {
  const int left = 100;
  const int right = PageWidth() - 100;
  const UINT format = DT_WORDBREAK | DT_NOPREFIX;
  m_pDC->SelectFont(m_fontText.get());
  PrintRect measured{left, 0, right, 0};
  // DT_CALCRECT only measures here. The width and the other flags match those given to LayOutText
  // below, so the height agrees with the lines drawn.
  const int height = m_pDC->DrawText(notes, measured, format | DT_CALCRECT);
  // Notes that do not fit below the last element start on a new page (one
  // that holds nothing but the header already is not left empty).
  int start = y;
  int lowest = y - height - 100;
  if (lowest < BreakLine() && y != m_rectPage.top - 200 && NewPageIfNeeded(lowest))
    start = m_rectPage.top - 200;
  DrawLabelBand(left, start, right, start - 40, "Notes");
  // Line by line: a line that would reach below the break line continues on
  // the next page, without the band.
  const int lineHeight = m_pDC->GetTextExtent("Ag").cy;
  int lineY = start - 50;
  for (const std::string& line : m_pDC->LayOutText(notes, right - left, format)) {
    // The second test lets a line at the top of a page be drawn even if it does not fit, since
    // turning again would only add empty pages.
    if (lineY - lineHeight < BreakLine() && lineY != m_rectPage.top - 200) {
      TurnPage();
      lineY = m_rectPage.top - 200;
    }
    // Empty lines draw nothing but still take up their height, which keeps the blank lines in the
    // notes.
    if (!line.empty()) m_pDC->TextOut(left, lineY, line);
    lineY -= lineHeight;
  }
}

// ---- the health record's helper --------------------------------------------------

CHealthPrintHelper::CHealthPrintHelper(CZynDoc* pDoc) : CPrintHelper(pDoc) {}

void CHealthPrintHelper::PrintRecord(const CHealth& health) {
  // Without details, and with the kind set to Health, both GetSets and GetMealItems return null.
  SetRecord(Kind::Health, &health, nullptr);
  Print();
}

// The report list with 10 000 rows: filling it (redraw off around the fill,
// as the program's lists do) and scrolling through it page by page with
// every page painted into a bitmap; beside each a reference doing the same
// work: the toolkit's own list filled with the same rows (frozen around the
// fill), and each page's rows painted straight into the bitmap (the
// alternate rows' ground and every cell's text). Needs a display
// (xvfb-run -a); without one it says so and measures nothing.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/listctrl.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "controls/ListCtrlEx.h"
#include "bench/GuiBenchMain.h"

namespace {

constexpr int kRows = 10000;

wxFrame* g_frame = nullptr;

CListCtrlEx* MakeList() {
  auto* list = new CListCtrlEx(g_frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 600));
  list->InsertColumn(0, "Date", LVCFMT_LEFT, 120);
  list->InsertColumn(1, "Duration", LVCFMT_RIGHT, 80);
  list->InsertColumn(2, "Notes", LVCFMT_CENTER, 160);
  list->m_clrAltRow = RGB(204, 204, 255);
  return list;
}

void Fill(CListCtrlEx& list) {
  list.SetRedraw(false);
  for (int i = 0; i < kRows; ++i) {
    list.InsertItem(LVIF_TEXT | LVIF_PARAM, i, "2026-12-" + std::to_string(i % 28 + 1), 0, 0, 0,
                    i);
    list.SetItemText(i, 1, std::to_string(i % 120) + ":00");
    list.SetItemText(i, 2, "Row " + std::to_string(i));
  }
  list.SetRedraw(true);
}

void BM_FillTenThousandRows(benchmark::State& state) {
  CListCtrlEx* list = MakeList();
  for (auto _ : state) {
    list->DeleteAllItems();
    Fill(*list);
    benchmark::DoNotOptimize(list->GetItemCount());
  }
  list->Destroy();
}
BENCHMARK(BM_FillTenThousandRows)->Unit(benchmark::kMillisecond);

void BM_ScrollThroughTenThousandRows(benchmark::State& state) {
  CListCtrlEx* list = MakeList();
  Fill(*list);
  const wxSize size = list->GetClientSize();
  wxBitmap bitmap(size.x, size.y, 24);
  wxMemoryDC dc(bitmap);
  int pages = 0;
  for (auto _ : state) {
    for (int top = 0; top < kRows; top += list->GetCountPerPage()) {
      list->ScrollTo(top, 0);
      list->Draw(dc);
      ++pages;
    }
  }
  state.counters["pages"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
  dc.SelectObject(wxNullBitmap);
  list->Destroy();
}
BENCHMARK(BM_ScrollThroughTenThousandRows)->Unit(benchmark::kMillisecond);

void BM_ReferenceFillToolkitList(benchmark::State& state) {
  auto* list = new wxListCtrl(g_frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 600), wxLC_REPORT);
  list->InsertColumn(0, "Date", wxLIST_FORMAT_LEFT, 120);
  list->InsertColumn(1, "Duration", wxLIST_FORMAT_RIGHT, 80);
  list->InsertColumn(2, "Notes", wxLIST_FORMAT_CENTRE, 160);
  for (auto _ : state) {
    list->DeleteAllItems();
    list->Freeze();
    for (int i = 0; i < kRows; ++i) {
      const long item = list->InsertItem(i, "2026-12-" + std::to_string(i % 28 + 1));
      list->SetItemData(item, i);
      list->SetItem(item, 1, std::to_string(i % 120) + ":00");
      list->SetItem(item, 2, "Row " + std::to_string(i));
    }
    list->Thaw();
    benchmark::DoNotOptimize(list->GetItemCount());
  }
  list->Destroy();
}
BENCHMARK(BM_ReferenceFillToolkitList)->Unit(benchmark::kMillisecond);

// Every page of the same rows painted straight into a bitmap of the list's
// size: the ground, the alternate rows' colour and the three cells' texts.
void BM_ReferencePaintPages(benchmark::State& state) {
  CListCtrlEx* list = MakeList();
  Fill(*list);
  const wxSize size = list->GetClientSize();
  const int perPage = list->GetCountPerPage();
  list->Destroy();
  wxBitmap bitmap(size.x, size.y, 24);
  wxMemoryDC dc(bitmap);
  dc.SetFont(*wxNORMAL_FONT);
  const int rowHeight = dc.GetCharHeight() + 4;
  const wxColour alternate(204, 204, 255);
  int pages = 0;
  for (auto _ : state) {
    for (int top = 0; top < kRows; top += perPage) {
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      for (int i = top; i < std::min(kRows, top + perPage); ++i) {
        const int y = (i - top) * rowHeight;
        if (i % 2) {
          dc.SetPen(*wxTRANSPARENT_PEN);
          dc.SetBrush(wxBrush(alternate));
          dc.DrawRectangle(0, y, size.x, rowHeight);
        }
        dc.DrawText("2026-12-" + std::to_string(i % 28 + 1), 2, y + 2);
        dc.DrawText(std::to_string(i % 120) + ":00", 122, y + 2);
        dc.DrawText("Row " + std::to_string(i), 202, y + 2);
      }
      ++pages;
    }
  }
  state.counters["pages"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
  dc.SelectObject(wxNullBitmap);
}
BENCHMARK(BM_ReferencePaintPages)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunGuiBenchmarks(
      argc, argv, "bench_report_list",
      [] {
        g_frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(420, 640));
        g_frame->Show();
      },
      [] { g_frame->Destroy(); },
      {{"BM_FillTenThousandRows", {"BM_ReferenceFillToolkitList"}, "report_list_fill_vs_toolkit_list"},
       {"BM_ScrollThroughTenThousandRows", {"BM_ReferencePaintPages"}, "report_list_scroll_vs_painted_rows"}});
}

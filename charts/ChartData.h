// What a chart draws: labels, points and series, held in bounds-checked
// arrays that keep the classic array calls (GetSize, SetSize, Add, [] ...).
// Reading or writing outside an array throws std::out_of_range.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "charts/ChartGeometry.h"
#include "platform/WinTypes.h"

class IChartCanvas;
class wxFont;

// A growable array whose index is checked on every access. SetSize gives
// new elements their default values.
template <class T>
class CChartArray {
 public:
  int GetSize() const { return static_cast<int>(m_items.size()); }
  int GetCount() const { return GetSize(); }
  int GetUpperBound() const { return GetSize() - 1; }
  bool IsEmpty() const { return m_items.empty(); }

  void SetSize(int size) {
    if (size < 0) throw std::out_of_range("array size below 0");
    m_items.resize(static_cast<std::size_t>(size));
  }
  int Add(const T& item) {
    m_items.push_back(item);
    return GetUpperBound();
  }
  int Add(T&& item) {
    m_items.push_back(std::move(item));
    return GetUpperBound();
  }
  void RemoveAll() { m_items.clear(); }
  void RemoveAt(int index, int count = 1) {
    Check(index);
    if (count < 0 || count > GetSize() - index) throw std::out_of_range("array range");
    m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
  }
  void InsertAt(int index, const T& item) {
    if (index < 0 || index > GetSize()) throw std::out_of_range("array index");
    m_items.insert(m_items.begin() + index, item);
  }

  T& GetAt(int index) { return m_items[Check(index)]; }
  const T& GetAt(int index) const { return m_items[Check(index)]; }
  T& ElementAt(int index) { return GetAt(index); }
  void SetAt(int index, const T& item) { GetAt(index) = item; }
  T& operator[](int index) { return GetAt(index); }
  const T& operator[](int index) const { return GetAt(index); }

  auto begin() { return m_items.begin(); }
  auto end() { return m_items.end(); }
  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }

 private:
  std::size_t Check(int index) const {
    if (index < 0 || index >= GetSize()) throw std::out_of_range("array index");
    return static_cast<std::size_t>(index);
  }

  std::vector<T> m_items;
};

// One piece of text or one icon: tick labels, category labels, titles.
class CLabel {
 public:
  // The text; makes the label a text label.
  void SetText(std::string_view text);
  std::string GetText() const { return m_text; }

  // Top left corner of a width x height box placed in rect by the DT_ flags
  // (DT_RIGHT / DT_CENTER, DT_BOTTOM / DT_VCENTER; integer halves).
  static SChartPoint AlignInRect(const SChartRect& rect, int width, int height, UINT format);

  // A text label draws its text in m_color with the flags; an icon label
  // draws its icon where AlignInRect puts it. A null font is the canvas's;
  // `bold` draws the text in a bold copy of the given font.
  void Draw(IChartCanvas& canvas, const SChartRect& rect, UINT format,
            const wxFont* font = nullptr, bool bold = false) const;

  // Opaque to the library: the window part resolves it to an icon; the
  // views keep an activity id in it.
  std::intptr_t m_hIcon = 0;
  int m_iconWidth = 0;
  int m_iconHeight = 0;
  std::string m_text;
  int m_kind = 1;  // 1 text, any other value icon
  COLORREF m_color = 0x404040;
};

using CLabelColl = CChartArray<CLabel>;

// The flags word of a missing point: it keeps its x slot, has no position
// and takes no part in scaling or averages.
inline constexpr DWORD kMissingPointFlags = 0x80000001;

class CDataPoint {
 public:
  // Scaling and averages compare the whole word.
  bool IsMissing() const { return m_flags == kMissingPointFlags; }
  // Positions test only bits 31 and 0, since callers keep other bits there.
  bool HasMissingBits() const { return (m_flags & kMissingPointFlags) == kMissingPointFlags; }

  double m_value = 0.0;
  CLabel m_label;
  DWORD m_flags = 0;
};

class CDataPointColl : public CChartArray<CDataPoint> {
 public:
  // Mean of the points that are neither missing nor exactly 0.0 (0.0 when
  // there are none); their number goes to *pCount when given.
  double GetAverage(int* pCount = nullptr) const;
  // Lowers min and raises max by every value that is not missing.
  void GetMinMax(double& min, double& max) const;
};

// The colour value that means "automatic" (palette colour) or "no fill".
inline constexpr COLORREF kChartAutoColor = 0xFF000000;

class CDataSeries {
 public:
  BOOL m_visible = 1;
  COLORREF m_color = kChartAutoColor;
  COLORREF m_fillColor = kChartAutoColor;
  CLabel m_name;
  CDataPointColl m_points;
  BOOL m_showAverage = 0;
  int m_averageY = 0;  // computed by the chart; 0 = no average
};

using CDataSeriesColl = CChartArray<CDataSeries>;

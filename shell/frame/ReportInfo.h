// The views' descriptors, and what the shell needs of a chart window.
#pragma once

#include "core/text/ViewDescriptors.h"

class CPeriod;

// What the shell needs of a chart window (the views' chart window
// implements it).
class IChartView {
 public:
  virtual ~IChartView() = default;
  virtual const SCHARTINFO& GetChartInfo() const = 0;
  virtual const CPeriod& GetChartPeriod() const = 0;
  // A new period and filter (the defaults when null); the chart rebuilds.
  virtual void SetPeriodAndFilter(const CPeriod& period, const void* filter) = 0;
};

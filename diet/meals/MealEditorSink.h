// What the food browser (and later the food search and the favourites) hand
// to the meal editor that opened them. Each call returns once the editor has
// listed the item, so the caller may reuse its item at once.
#pragma once

#include "core/records/MealItem.h"

class IMealEditorSink {
 public:
  virtual ~IMealEditorSink() = default;
  // Adds a copy of a prepared item and confirms it ("Food item added!").
  virtual void AddMealItem(const CMealItem& item) = 0;
  // Adds one item of a food by number (custom foods have bit 31 set);
  // `oneServing` null adds one serving without asking.
  virtual void AddFoodByNumber(int foodNumber, int* oneServing) = 0;
};

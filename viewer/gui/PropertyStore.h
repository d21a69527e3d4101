// The properties a view shows in the pane's grid: the workout's facts,
// read-only, and the view's display options, which act on that view only.
// One store per view, built on first use and kept by the view; the frame
// shows the active view's store and hands the grid's changes back to it.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

class wxPropertyGrid;
class wxVariant;

namespace viewer {

class CPropertyStore {
 public:
  enum class EKind { Text, Check, Choice };

  struct SValue {
    std::string caption;
    std::string description;
    EKind kind = EKind::Text;
    std::string text;                                 // Text
    bool checked = false;                             // Check
    std::vector<std::pair<std::string, int>> choices;  // Choice: label and number
    int choice = 0;                                   // Choice: the number shown
    // A changed value; null for read-only values.
    std::function<void(const SValue&)> apply;
  };

  struct SCategory {
    std::string caption;
    std::string description;
    std::vector<SValue> values;
  };

  // The title of the store (the document's).
  std::string m_name;
  std::vector<SCategory> m_categories;

  // The value of a caption; null when there is none.
  SValue* Find(const std::string& caption);
  // Shows the store in the grid (replacing what it showed).
  void ShowIn(wxPropertyGrid& grid) const;
  // A change the grid reports for a property of this store: the value is
  // updated and applied. False for a property the store does not know.
  bool ApplyChange(const std::string& caption, const wxVariant& value);
  // The same for tests and callers that have no variant.
  bool SetChecked(const std::string& caption, bool checked);
  bool SetChoice(const std::string& caption, int number);
};

}  // namespace viewer

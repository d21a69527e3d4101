// The properties a view shows in the pane's grid, one store per view, named
// after the view's document title. The values come later; the frame only
// keeps and shows stores.
#pragma once

#include <string>

namespace viewer {

class CPropertyStore {
 public:
  std::string m_name;
};

}  // namespace viewer

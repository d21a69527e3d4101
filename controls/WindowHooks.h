// A value kept per window for as long as the window lives: the hooks through
// which windows that paint their own text tell the layout check what they
// draw. Set with an empty value forgets the window; a destroyed window is
// forgotten by itself.
#pragma once

#include <wx/window.h>

#include <map>
#include <utility>

template <class Window, class Hook>
class CWindowHooks {
 public:
  void Set(Window* window, Hook hook, bool empty) {
    if (window == nullptr) return;
    const bool known = m_hooks.count(window) != 0;
    if (empty) {
      m_hooks.erase(window);
      return;
    }
    m_hooks[window] = std::move(hook);
    if (!known)
      window->Bind(wxEVT_DESTROY, [this, window](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() == window) m_hooks.erase(window);
      });
  }
  const Hook* Find(const Window* window) const {
    const auto found = m_hooks.find(window);
    return found == m_hooks.end() ? nullptr : &found->second;
  }

 private:
  std::map<const Window*, Hook> m_hooks;
};

#pragma once
// Menus of a form as Qt menus: the entries of a model menu (captions with
// "&" access keys, "-" for a separator, enabled, checked, visible), for the
// menu bar and for pop-up menus.

#include <functional>

class QMenu;

namespace forms {
class Menu;
}

namespace qtfront {

/// Adds the entries of menu to target; chosen is called with the entry the
/// user picks (entries with entries of their own become sub-menus).
void fillMenu(QMenu& target, forms::Menu& menu, const std::function<void(forms::Menu*)>& chosen);

}  // namespace qtfront

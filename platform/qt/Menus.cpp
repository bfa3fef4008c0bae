/*
 * Builds a QMenu from a model menu tree, recursively. Hidden entries are skipped, a "-" caption
 * becomes a separator, and entries with children become sub-menus filled the same way. Each leaf
 * becomes an action whose trigger passes that entry to chosen.
 */
#include "platform/qt/Menus.h"

#include <QAction>
#include <QMenu>

#include "platform/forms/Controls.h"

namespace qtfront {

void fillMenu(QMenu& target, forms::Menu& menu, const std::function<void(forms::Menu*)>& chosen) {
    for (forms::Menu* entry : menu.entries()) {
        if (!entry->Visible()) continue;
        const QString caption = QString::fromStdString(entry->Caption());
        if (caption == QLatin1String("-")) {
            target.addSeparator();
            continue;
        }
        if (!entry->entries().empty()) {
            QMenu* sub = target.addMenu(caption);
            sub->setEnabled(entry->Enabled());
            fillMenu(*sub, *entry, chosen);
            continue;
        }
        QAction* action = target.addAction(caption);
        action->setEnabled(entry->Enabled());
        // Only checked entries are made checkable, so unchecked entries show no check box.
        action->setCheckable(entry->Checked());
        action->setChecked(entry->Checked());
        QObject::connect(action, &QAction::triggered, &target, [entry, chosen] { chosen(entry); });
    }
}

}  // namespace qtfront

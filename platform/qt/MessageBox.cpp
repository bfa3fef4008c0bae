#include "platform/qt/MessageBox.h"

#include <optional>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>

#include "platform/forms/Constants.h"

namespace qtfront {

MessageBoxLayout messageBoxLayout(int buttons) {
    using B = QMessageBox::StandardButton;
    MessageBoxLayout layout;
    switch (forms::msgBoxIcon(buttons)) {
        case forms::vbCritical: layout.icon = QMessageBox::Critical; break;
        case forms::vbQuestion: layout.icon = QMessageBox::Question; break;
        case forms::vbExclamation: layout.icon = QMessageBox::Warning; break;
        case forms::vbInformation: layout.icon = QMessageBox::Information; break;
        default: layout.icon = QMessageBox::NoIcon; break;
    }
    switch (forms::msgBoxButtonSet(buttons)) {
        case forms::vbOKCancel:
            layout.buttons = {B::Ok, B::Cancel};
            layout.escapeButton = B::Cancel;
            break;
        case forms::vbAbortRetryIgnore:
            layout.buttons = {B::Abort, B::Retry, B::Ignore};
            break;
        case forms::vbYesNoCancel:
            layout.buttons = {B::Yes, B::No, B::Cancel};
            layout.escapeButton = B::Cancel;
            break;
        case forms::vbYesNo:
            layout.buttons = {B::Yes, B::No};
            break;
        case forms::vbRetryCancel:
            layout.buttons = {B::Retry, B::Cancel};
            layout.escapeButton = B::Cancel;
            break;
        default:
            layout.buttons = {B::Ok};
            layout.escapeButton = B::Ok;
            break;
    }
    const std::size_t which = static_cast<std::size_t>((buttons >> 8) & 0x3);
    layout.defaultButton = which < layout.buttons.size() ? layout.buttons[which] : layout.buttons.front();
    return layout;
}

int legacyAnswer(QMessageBox::StandardButton button) {
    switch (button) {
        case QMessageBox::Ok: return forms::vbOK;
        case QMessageBox::Cancel: return forms::vbCancel;
        case QMessageBox::Abort: return forms::vbAbort;
        case QMessageBox::Retry: return forms::vbRetry;
        case QMessageBox::Ignore: return forms::vbIgnore;
        case QMessageBox::Yes: return forms::vbYes;
        case QMessageBox::No: return forms::vbNo;
        default: return 0;
    }
}

int titleBarWidth(const QString& title, const QFont& font) {
    // Title bars draw their caption in a bold face; the close box and the
    // window manager's margins and icon take about this much besides.
    constexpr int kTitleBarExtras = 140;
    QFont bold = font;
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(title) + kTitleBarExtras;
}

int showMessageBox(const std::string& prompt, int buttons, const std::string& title, QWidget* parent) {
    const MessageBoxLayout layout = messageBoxLayout(buttons);
    if (!parent) parent = QApplication::activeModalWidget();
    if (!parent) parent = QApplication::activeWindow();
    QMessageBox box(parent);
    box.setIcon(layout.icon);
    box.setWindowTitle(title.empty() ? QApplication::applicationDisplayName() : QString::fromStdString(title));
    box.setText(QString::fromStdString(prompt));
    box.setTextFormat(Qt::PlainText);
    QMessageBox::StandardButtons set;
    for (QMessageBox::StandardButton b : layout.buttons) set |= b;
    box.setStandardButtons(set);
    box.setDefaultButton(layout.defaultButton);
    // A box is as wide as its text and buttons; a short message would leave
    // the title bar too narrow for the caption, which the window manager then
    // cuts ("Qo-... 5.0"). A strut in the box's own layout keeps the caption whole.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleBarWidth(box.windowTitle(), box.font()), 0, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    if (layout.escapeButton != QMessageBox::NoButton) box.setEscapeButton(layout.escapeButton);
    // A box without an escape button cannot be dismissed without an answer,
    // as in the legacy toolkit: closing it shows it again.
    for (;;) {
        box.exec();
        QAbstractButton* clicked = box.clickedButton();
        const int answer = clicked ? legacyAnswer(box.standardButton(clicked)) : 0;
        if (answer) return answer;
        if (layout.escapeButton != QMessageBox::NoButton) return legacyAnswer(layout.escapeButton);
        if (QCoreApplication::closingDown()) return legacyAnswer(layout.defaultButton);
    }
}

void showStartupError(const std::string& prompt, const std::string& title) {
    std::optional<QApplication> application;
    if (!QApplication::instance()) {
        static int argc = 1;
        static char name[] = "despatch";
        static char* argv[] = {name, nullptr};
        application.emplace(argc, argv);
    }
    showMessageBox(prompt, forms::vbOKOnly | forms::vbCritical, title);
}

}  // namespace qtfront

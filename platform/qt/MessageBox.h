#pragma once
// The legacy message box on QMessageBox: the MsgBox buttons value (button
// set + icon + default button) chooses the Qt buttons, icon and default, and
// the button pressed is mapped back to the legacy answer (vbYes, vbNo, ...).

#include <string>
#include <vector>

#include <QMessageBox>

class QWidget;

namespace qtfront {

struct MessageBoxLayout {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    /// The buttons in the legacy order (Yes before No before Cancel), which
    /// the default-button flag counts in, whatever order the style draws them in.
    std::vector<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    /// The button Escape and the close box stand for; NoButton when the legacy
    /// box cannot be dismissed without choosing (Yes/No, Abort/Retry/Ignore).
    QMessageBox::StandardButton escapeButton = QMessageBox::NoButton;
};

/// The layout of a MsgBox buttons value. Unknown button sets give OK only; a
/// default-button flag past the last button gives the first.
MessageBoxLayout messageBoxLayout(int buttons);
/// The legacy answer of a Qt button (vbOK ... vbNo); 0 for others.
int legacyAnswer(QMessageBox::StandardButton button);

/// The width (pixels) a window needs for its title bar to show the whole title.
int titleBarWidth(const QString& title, const QFont& font);

/// Shows the box modally over parent (or the active window) and returns the legacy answer.
int showMessageBox(const std::string& prompt, int buttons, const std::string& title,
                   QWidget* parent = nullptr);

/// Tells the user, in a critical box, why the program could not start its
/// session (a program started from a desktop menu has no terminal to read).
/// Makes the application object for the box when there is none; the caller
/// has made sure that a display is there.
void showStartupError(const std::string& prompt, const std::string& title);

}  // namespace qtfront

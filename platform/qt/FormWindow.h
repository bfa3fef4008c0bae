#pragma once
// A form of the model drawn as a Qt window: one widget per control, kept up
// to date from the model's change notifications, with user input handed to
// the model. Change notifications arrive while the module's code runs; the
// window only notes them and applies them at the next turn of the event loop
// (or when flush() is called), so a handler that writes 100,000 grid rows
// costs one refresh.

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QDialog>

#include "platform/forms/Control.h"
#include "platform/forms/Keys.h"
#include "platform/qt/ControlBinding.h"

class QMenuBar;
class QKeyEvent;

namespace forms {
class Form;
class Menu;
}  // namespace forms

namespace qtfront {

class FormWindow : public QDialog, private forms::FormObserver {
    Q_OBJECT
public:
    /// Builds the window of a loaded form and starts observing it.
    explicit FormWindow(forms::Form& form, QWidget* parent = nullptr);
    ~FormWindow() override;

    /// False once the form has unloaded; the window then only waits to be deleted.
    bool attached() const { return form_ != nullptr; }
    forms::Form* form() const { return form_; }

    /// Shows the window modally; returns when the form is hidden or unloaded.
    void runModal();
    /// Shows the window without blocking.
    void showModeless();

    /// Runs user input against the model: catches what escapes the module's
    /// own error traps (the window stays usable), and refreshes the control
    /// (and whatever the model announced) afterwards.
    void input(forms::Control* control, const std::function<void()>& action, bool refreshControl = true);
    /// Delivers one keystroke to the form as the keyboard would.
    void deliverKey(const forms::KeyStroke& key);

    /// Applies the pending model changes to the widgets now.
    void flush();

    /// The widget a control's widget sits in: its frame's, or the client area.
    QWidget* containerWidget(const forms::Control& control) const;
    /// The binding of a control; nullptr for menus and unknown controls.
    ControlBinding* bindingFor(const forms::Control* control) const;
    /// The binding whose widget (or one of its parts) is object; nullptr when none.
    ControlBinding* bindingOf(const QObject* object) const;
    /// The widget of a control by name (for tests and tools); nullptr when none.
    QWidget* widgetOf(std::string_view controlName) const;
    /// The client area (the form's inside, below the menu bar).
    QWidget* clientArea() const { return client_; }

    // ---- called by the bindings -----------------------------------------------
    void registerWidget(const QObject* object, ControlBinding* binding);
    /// A key, shortcut or input-method event on any part of the window. Returns
    /// true when it was handed to the model (Qt must not act on it as well).
    bool keyEvent(QEvent* event);
    /// The user moved the keyboard focus into a control's widget.
    void widgetFocused(ControlBinding& binding, Qt::FocusReason reason);

signals:
    /// The form unloaded; the window is hidden and may be deleted.
    void detached(qtfront::FormWindow* window);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    /// The user resized (or maximised) a sizable form's window: the model
    /// takes the new size and moves its anchored controls.
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

private:
    // forms::FormObserver
    void propertyChanged(forms::Form& form, forms::Control* control, std::string_view property) override;
    void contentChanged(forms::Form& form, forms::Control& control) override;
    void loadedChanged(forms::Form& form) override;

    void markDirty(forms::Control* control, const Changes& changes);
    void scheduleFlush();
    void refreshForm(const Changes& changes);
    void rebuildMenuBar();
    void syncFocus();
    void placeWindow();
    void detachFromForm();
    bool handleKeyPress(QKeyEvent* event);
    void typeText(const QString& text);

    forms::Form* form_;
    QWidget* client_;
    QMenuBar* menuBar_ = nullptr;
    std::vector<std::unique_ptr<ControlBinding>> bindings_;
    std::unordered_map<const forms::Control*, ControlBinding*> byControl_;
    std::unordered_map<const QObject*, ControlBinding*> byObject_;

    bool formDirty_ = false;
    Changes formChanges_;
    std::unordered_map<forms::Control*, Changes> dirty_;
    bool menusDirty_ = false;
    bool flushScheduled_ = false;
    bool flushing_ = false;
    bool focusSyncWanted_ = false;
    bool modalRunning_ = false;
    bool placed_ = false;
    bool detachedSent_ = false;
};

/// Runs an action, reporting whatever it throws instead of letting it cross
/// Qt's event handling (which would end the program).
void runGuarded(const std::function<void()>& action);

}  // namespace qtfront

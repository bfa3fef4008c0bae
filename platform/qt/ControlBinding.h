#pragma once
// The link between one control of a form model and its Qt widget. Model to
// widget: refresh() copies the model's state into the widget after the
// model announced a change. Widget to model: user input (keys, clicks, focus,
// mouse) is handed to the model as user input, so the module's events run
// exactly as in a headless session; the widget never changes its own state
// first (keys are not given to Qt's editors at all).

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <QObject>
#include <QPointF>

#include "platform/forms/Constants.h"
#include "platform/qt/Geometry.h"

class QWidget;
class QMouseEvent;
class QHeaderView;
class QString;

namespace forms {
class Control;
}

namespace qtfront {

class FormWindow;

/// What changed in a control since its last refresh.
struct Changes {
    /// Everything (a new widget, or a change the binding cannot narrow down).
    bool all = false;
    /// The contents of a list-like control (cells, rows, entries, items).
    bool content = false;
    std::set<std::string, std::less<>> properties;

    bool has(std::string_view property) const { return all || properties.count(property) != 0; }
    static Changes everything() {
        Changes c;
        c.all = true;
        c.content = true;
        return c;
    }
};

class ControlBinding : public QObject {
    Q_OBJECT
public:
    ControlBinding(FormWindow& window, forms::Control& control);
    ~ControlBinding() override;

    forms::Control& control() const { return control_; }
    QWidget* widget() const { return widget_; }
    /// The widget that takes the keyboard focus when the control has it.
    virtual QWidget* focusTarget() const { return widget_; }

    /// Copies the model's state into the widget.
    virtual void refresh(const Changes& changes);
    /// The form is unloading: from now on the model must not be read.
    virtual void detach() { detached_ = true; }
    bool detached() const { return detached_; }
    /// Puts the widget into its container at the model's position and size.
    void place();
    /// The keyboard focus entered or left the widget.
    virtual void focusChanged(bool /*hasFocus*/) {}

protected:
    /// Takes the widget (it becomes a child of the form's window in place()).
    void setWidget(QWidget* widget);
    /// Routes the key and focus events of a further object (a child such as
    /// a view's viewport or a combo box's editor) through this binding; with
    /// mouse, its mouse events too (scroll bars keep theirs).
    void watch(QObject* object, bool mouse = false);
    /// Runs user input against the model (see FormWindow::input).
    void input(const std::function<void()>& action, bool refreshAfter = true);

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Mouse input; the defaults hand presses, releases and moves to the model
    // as MouseDown/MouseUp/MouseMove, a release over the control as Click and
    // a double click as DblClick. Returning true keeps the event from the widget.
    virtual bool mousePress(QObject* watched, QMouseEvent* event);
    virtual bool mouseRelease(QObject* watched, QMouseEvent* event);
    virtual bool mouseDoubleClick(QObject* watched, QMouseEvent* event);
    virtual bool mouseMove(QObject* watched, QMouseEvent* event);
    /// A point of an event on watched, in twips relative to the control.
    virtual TwipsPoint twipsAt(QObject* watched, const QPointF& pos) const;
    /// Fore and back colours; system colours leave the style's own.
    virtual void applyColors();

    /// Buttons, options and check boxes are clicked through their clicked()
    /// signal (the model's userClick), not through raw mouse events.
    bool clicksBySignal_ = false;
    /// Controls that raise Click on a mouse release over them.
    bool clickOnRelease_ = true;

    FormWindow& window_;
    forms::Control& control_;
    QWidget* widget_ = nullptr;
    bool detached_ = false;
    /// The objects whose mouse events reach the model.
    std::set<const QObject*> mouseSources_;
    /// The colours last applied, so that an unchanged colour does not re-style the widget.
    forms::OleColor appliedFore_ = 0xFFFFFFFFu, appliedBack_ = 0xFFFFFFFFu;
    /// True while refresh() writes to the widget, so that the widget's own
    /// signals are not taken for user input.
    bool updating_ = false;
};

/// The binding of a control, by its kind; nullptr for menus (the window
/// draws them in its menu bar or as pop-up menus).
std::unique_ptr<ControlBinding> makeBinding(FormWindow& window, forms::Control& control);

/// The width (pixels) a column of a grid or list view needs to show its
/// heading whole at the header's font: a column the model makes narrower is
/// drawn this wide, so that no heading is cut at any font.
int headingWidth(const QHeaderView& header, const QString& heading);

/// A guard that sets a flag for its scope.
class UpdatingScope {
public:
    explicit UpdatingScope(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~UpdatingScope() { flag_ = old_; }
    UpdatingScope(const UpdatingScope&) = delete;
    UpdatingScope& operator=(const UpdatingScope&) = delete;

private:
    bool& flag_;
    bool old_;
};

}  // namespace qtfront

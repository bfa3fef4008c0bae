#include "platform/qt/ControlBinding.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>
#include <QWidget>

#include "platform/forms/Control.h"
#include "platform/forms/Controls.h"
#include "platform/qt/Colors.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/Geometry.h"
#include "platform/qt/KeyMapping.h"

namespace qtfront {

ControlBinding::ControlBinding(FormWindow& window, forms::Control& control)
    : QObject(&window), window_(window), control_(control) {}

ControlBinding::~ControlBinding() = default;

void ControlBinding::setWidget(QWidget* widget) {
    widget_ = widget;
    widget_->setObjectName(QString::fromStdString(control_.Name()));
    watch(widget_, true);
    for (QWidget* child : widget_->findChildren<QWidget*>()) watch(child);
    // Scroll areas receive the mouse in their viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget_)) mouseSources_.insert(area->viewport());
}

void ControlBinding::watch(QObject* object, bool mouse) {
    object->installEventFilter(this);
    window_.registerWidget(object, this);
    if (mouse) mouseSources_.insert(object);
}

void ControlBinding::input(const std::function<void()>& action, bool refreshAfter) {
    window_.input(&control_, action, refreshAfter);
}

void ControlBinding::place() {
    if (detached_ || !widget_) return;
    // As in the legacy toolkit, a control in a frame is positioned relative to
    // the frame, so it sits inside the frame's widget at its own Left and Top.
    QWidget* container = window_.containerWidget(control_);
    if (widget_->parentWidget() != container) {
        const bool visible = control_.Visible();
        widget_->setParent(container);
        widget_->setVisible(visible);
    }
    widget_->setGeometry(toPixels(control_.Left()), toPixels(control_.Top()), std::max(0, toPixels(control_.Width())),
                         std::max(0, toPixels(control_.Height())));
}

void ControlBinding::refresh(const Changes& changes) {
    if (detached_ || !widget_) return;
    UpdatingScope scope(updating_);
    if (changes.has("Geometry") || changes.has("Container")) place();
    if (changes.has("Visible")) widget_->setVisible(control_.Visible());
    if (changes.has("Enabled")) widget_->setEnabled(control_.Enabled());
    if (changes.has("ToolTipText")) widget_->setToolTip(QString::fromStdString(control_.ToolTipText()));
    if (changes.has("ForeColor") || changes.has("BackColor")) applyColors();
    if (changes.has("FontBold")) {
        QFont font = widget_->font();
        if (font.bold() != control_.FontBold()) {
            font.setBold(control_.FontBold());
            widget_->setFont(font);
        }
    }
}

void ControlBinding::applyColors() {
    // Input controls draw on Base/Text, the others on Window/WindowText and Button/ButtonText.
    const bool input = control_.kind() == forms::ControlKind::TextBox || control_.kind() == forms::ControlKind::ComboBox ||
                       control_.kind() == forms::ControlKind::ListBox || control_.kind() == forms::ControlKind::Grid ||
                       control_.kind() == forms::ControlKind::ListView;
    const forms::OleColor fore = control_.ForeColor();
    const forms::OleColor back = control_.BackColor();
    if (fore == appliedFore_ && back == appliedBack_) return;
    appliedFore_ = fore;
    appliedBack_ = back;
    QPalette palette;  // inherits every role it does not set
    if (!forms::isSystemColor(fore)) {
        // Text colours for the enabled state only: the controls in a frame
        // inherit its palette, and a disabled one must still look disabled.
        const QColor c = rgbColor(fore);
        setEnabledColor(palette, input ? QPalette::Text : QPalette::WindowText, c);
        setEnabledColor(palette, QPalette::ButtonText, c);
    }
    bool fill = false;
    if (!forms::isSystemColor(back)) {
        const QColor c = rgbColor(back);
        palette.setColor(input ? QPalette::Base : QPalette::Window, c);
        palette.setColor(QPalette::Button, c);
        fill = !input;
    }
    widget_->setPalette(palette);
    // Frames are opaque, as in the legacy toolkit: one that opens over a list hides it.
    if (!input) widget_->setAutoFillBackground(fill || control_.kind() == forms::ControlKind::Frame);
}

int headingWidth(const QHeaderView& header, const QString& heading) {
    if (heading.isEmpty()) return 0;
    // The style's margin on both sides, and a pixel for the line between sections.
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    return header.fontMetrics().horizontalAdvance(heading) + 2 * margin + 1;
}

TwipsPoint ControlBinding::twipsAt(QObject* watched, const QPointF& pos) const {
    QPointF p = pos;
    if (auto* w = qobject_cast<QWidget*>(watched); w && w != widget_ && widget_->isAncestorOf(w))
        p = w->mapTo(widget_, pos.toPoint());
    return {toTwips(p.x()), toTwips(p.y())};
}

bool ControlBinding::eventFilter(QObject* watched, QEvent* event) {
    if (detached_) return false;
    // Pop-ups of a widget (a combo box's list) are windows of their own and keep their events.
    if (auto* w = qobject_cast<QWidget*>(watched); w && w->window() != &window_) return false;
    switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
            return window_.keyEvent(event);
        case QEvent::FocusIn:
            focusChanged(true);
            window_.widgetFocused(*this, static_cast<QFocusEvent*>(event)->reason());
            return false;
        case QEvent::FocusOut:
            focusChanged(false);
            return false;
        default:
            break;
    }
    if (!mouseSources_.count(watched)) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            return mousePress(watched, static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease:
            return mouseRelease(watched, static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonDblClick:
            return mouseDoubleClick(watched, static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove:
            return mouseMove(watched, static_cast<QMouseEvent*>(event));
        case QEvent::ContextMenu:
            return true;  // the right button reaches the model as MouseDown instead
        default:
            return false;
    }
}

bool ControlBinding::mousePress(QObject* watched, QMouseEvent* event) {
    const int button = mouseButton(event->button());
    if (button == 0) return false;
    if (clicksBySignal_ && button == forms::vbLeftButton) return false;
    const TwipsPoint at = twipsAt(watched, event->position());
    const int shift = shiftMask(event->modifiers());
    input([this, button, shift, at] { control_.userMouseDown(button, shift, at.x, at.y); }, false);
    // Qt's own reactions to other buttons (pasting the selection, a context menu) do not exist here.
    return button != forms::vbLeftButton;
}

bool ControlBinding::mouseRelease(QObject* watched, QMouseEvent* event) {
    const int button = mouseButton(event->button());
    if (button == 0) return false;
    if (clicksBySignal_ && button == forms::vbLeftButton) return false;
    const TwipsPoint at = twipsAt(watched, event->position());
    const int shift = shiftMask(event->modifiers());
    auto* w = qobject_cast<QWidget*>(watched);
    const bool over = w && w->rect().contains(event->position().toPoint());
    const bool click = button == forms::vbLeftButton && over && clickOnRelease_;
    input([this, button, shift, at, click] {
        control_.userMouseUp(button, shift, at.x, at.y);
        if (click) control_.Click();
    });
    return button != forms::vbLeftButton;
}

bool ControlBinding::mouseDoubleClick(QObject* /*watched*/, QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return true;
    input([this] { control_.DblClick(); });
    return false;
}

bool ControlBinding::mouseMove(QObject* watched, QMouseEvent* event) {
    const TwipsPoint at = twipsAt(watched, event->position());
    const int buttons = mouseButtons(event->buttons());
    const int shift = shiftMask(event->modifiers());
    input([this, buttons, shift, at] { control_.userMouseMove(buttons, shift, at.x, at.y); }, false);
    return false;
}

}  // namespace qtfront

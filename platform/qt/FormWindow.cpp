/*
 * Draws a forms::Form as a QDialog and passes changes both ways between model and widgets. The
 * constructor builds one ControlBinding per non-menu control through makeBinding, and only then
 * starts observing the form. Model notifications just record what changed in dirty_, formChanges_
 * and the flags, and scheduleFlush queues a single flush. That flush refreshes frames, then the
 * other controls, then the menu bar, visibility and focus. Keys, clicks, resizes and close
 * requests go the other way through input, which runs the model call under runGuarded and marks
 * the touched controls dirty; after an unload, flush hides the window, hands the bindings to
 * deleteLater and emits detached.
 */
#include "platform/qt/FormWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScreen>
#include <QtDebug>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/forms/ListView.h"
#include "platform/qt/Colors.h"
#include "platform/qt/Geometry.h"
#include "platform/qt/GridBinding.h"
#include "platform/qt/KeyMapping.h"
#include "platform/qt/ListViewBinding.h"
#include "platform/qt/Menus.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/SimpleBindings.h"
#include "platform/vb/Variant.h"

namespace qtfront {

namespace {

/// The forms were laid out for an 8-point dialog font; a small sans font
/// keeps captions inside controls sized in twips.
QFont formFont() {
    // A pixel size rather than a point size keeps the same pixel height whatever the screen's DPI;
    // the other attributes of the application font are kept.
    QFont font = QApplication::font();
    font.setPixelSize(11);
    return font;
}

bool isEditControl(const forms::Control* c) {
    if (!c) return false;
    if (c->kind() == forms::ControlKind::TextBox) return true;
    // A drop-down-list combo has no editable text, so only its other styles count as edit fields.
    if (c->kind() == forms::ControlKind::ComboBox)
        return static_cast<const forms::ComboBox*>(c)->Style() != forms::vbComboDropdownList;
    return false;
}

// The caller must pass a TextBox or ComboBox, which is why handleKeyPress only calls this after
// isEditControl; any other kind would be cast to ComboBox.
std::string selectedText(const forms::Control* c) {
    if (c->kind() == forms::ControlKind::TextBox) return static_cast<const forms::TextBox*>(c)->SelText();
    return static_cast<const forms::ComboBox*>(c)->SelText();
}

}  // namespace

void runGuarded(const std::function<void()>& action) {
    QString report;
    try {
        action();
        return;
    } catch (const vb::RuntimeError& e) {
        report = QStringLiteral("Run-time error '%1':\n\n%2").arg(e.number()).arg(QString::fromStdString(e.what()));
    } catch (const std::exception& e) {
        report = QStringLiteral("Run-time error:\n\n%1").arg(QString::fromStdString(e.what()));
    } catch (...) {
        report = QStringLiteral("Run-time error: unknown exception");
    }
    // The module traps its own errors; what arrives here is a fault. The user
    // sees it and the window stays open instead of the program ending.
    qWarning().noquote() << report;
    showMessageBox(report.toStdString(), forms::vbCritical, QApplication::applicationDisplayName().toStdString());
}

// Menus get no binding because rebuildMenuBar shows them in the menu bar, and the constructor
// skips the nullptr; the trailing return covers a kind value outside the switch.
std::unique_ptr<ControlBinding> makeBinding(FormWindow& window, forms::Control& control) {
    using forms::ControlKind;
    switch (control.kind()) {
        case ControlKind::TextBox: return std::make_unique<TextBoxBinding>(window, static_cast<forms::TextBox&>(control));
        case ControlKind::ComboBox: return std::make_unique<ComboBoxBinding>(window, static_cast<forms::ComboBox&>(control));
        case ControlKind::ListBox: return std::make_unique<ListBoxBinding>(window, static_cast<forms::ListBox&>(control));
        case ControlKind::CommandButton:
            return std::make_unique<CommandButtonBinding>(window, static_cast<forms::CommandButton&>(control));
        case ControlKind::OptionButton:
            return std::make_unique<OptionButtonBinding>(window, static_cast<forms::OptionButton&>(control));
        case ControlKind::CheckBox: return std::make_unique<CheckBoxBinding>(window, static_cast<forms::CheckBox&>(control));
        case ControlKind::Label: return std::make_unique<LabelBinding>(window, static_cast<forms::Label&>(control));
        case ControlKind::Frame: return std::make_unique<FrameBinding>(window, static_cast<forms::Frame&>(control));
        case ControlKind::Image: return std::make_unique<ImageBinding>(window, static_cast<forms::Image&>(control));
        case ControlKind::Grid: return std::make_unique<GridBinding>(window, static_cast<forms::Grid&>(control));
        case ControlKind::ListView: return std::make_unique<ListViewBinding>(window, static_cast<forms::ListView&>(control));
        case ControlKind::Menu: return nullptr;
    }
    return nullptr;
}

// ---- construction ---------------------------------------------------------------------------

FormWindow::FormWindow(forms::Form& form, QWidget* parent) : QDialog(parent), form_(&form) {
    // Drops the dialog's context-help button and adds a minimise button.
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowMinimizeButtonHint);
    setObjectName(QString::fromStdString(form.Name()));
    setFont(formFont());
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    // Keys reach the form even when no control holds the focus.
    client_->setFocusPolicy(Qt::StrongFocus);
    // eventFilter takes the key and input-method events sent to client_ and routes them to
    // keyEvent.
    client_->installEventFilter(this);

    // The form is loaded before Controls() is read, so every control exists when the bindings are
    // made.
    form.ensureLoaded();
    // A sizable form can be maximised; the others keep their size.
    if (form.BorderStyle() == forms::vbSizable) setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // All bindings exist and byControl_ is filled before any binding is placed, so containerWidget
    // can find a frame's binding whatever order the controls come in.
    for (forms::Control* control : form.Controls()) {
        std::unique_ptr<ControlBinding> binding = makeBinding(*this, *control);
        if (!binding) continue;
        byControl_[control] = binding.get();
        bindings_.push_back(std::move(binding));
    }
    for (auto& binding : bindings_) binding->place();
    for (auto& binding : bindings_) binding->refresh(Changes::everything());
    rebuildMenuBar();
    refreshForm(Changes::everything());
    // Observing starts only here, so changes made while building queue no flush; the full
    // refreshes above already cover them.
    form.setObserver(this);
}

FormWindow::~FormWindow() {
    // Stops notifications to a dying window and lets each binding let go of its control. After an
    // unload form_ is null, and flush has already emptied bindings_.
    if (form_) form_->setObserver(nullptr);
    for (auto& binding : bindings_) binding->detach();
}

// ---- showing -------------------------------------------------------------------------------------

void FormWindow::runModal() {
    if (!form_) return;
    // modalRunning_ makes flush end the loop with done(0), instead of hiding the window, when the
    // form is hidden or unloaded.
    modalRunning_ = true;
    setWindowModality(Qt::ApplicationModal);
    // Pending changes are applied first, so Visible, size and position are current before the
    // decision to show.
    flush();
    // exec() runs a nested event loop in which the window may be deleted, for example after
    // detached; the QPointer keeps the flag write off a dead object.
    QPointer<FormWindow> self(this);
    if (form_ && form_->isLoaded() && form_->Visible()) {
        placeWindow();
        syncFocus();
        exec();
    }
    if (self) modalRunning_ = false;
}

void FormWindow::showModeless() {
    if (!form_) return;
    // flush may unload the form, so form_ is tested again.
    flush();
    if (!form_ || !form_->Visible()) return;
    placeWindow();
    show();
    syncFocus();
}

void FormWindow::placeWindow() {
    // The window is placed only once; later moves come from refreshForm when the model's Left or
    // Top change.
    if (placed_ || !form_) return;
    placed_ = true;
    const int left = form_->Left(), top = form_->Top();
    if (left != 0 || top != 0) {
        move(toPixels(left), toPixels(top));
        return;
    }
    // A form without a position opens in the middle of its owner, or of the screen.
    QRect area;
    if (QWidget* owner = parentWidget(); owner && owner->isVisible()) area = owner->window()->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen()) area = screen->availableGeometry();
    // Example: a 1920x1080 area has its centre at (960,540), so a 400x300 window moves its
    // top-left corner to (760,390). An empty area leaves the position to Qt.
    if (!area.isEmpty()) move(area.center() - QPoint(width() / 2, height() / 2));
}

// ---- model to widgets ------------------------------------------------------------------------------

void FormWindow::propertyChanged(forms::Form&, forms::Control* control, std::string_view property) {
    // A null control means the form itself. An ActiveControl change only needs syncFocus, which
    // flush runs at its end anyway; other form properties are collected for refreshForm.
    if (!control) {
        if (property == "ActiveControl") {
            focusSyncWanted_ = true;
        } else {
            formDirty_ = true;
            formChanges_.properties.emplace(property);
        }
    } else if (control->kind() == forms::ControlKind::Menu) {
        // Any menu change rebuilds the whole bar, so no property names are kept.
        menusDirty_ = true;
    } else {
        Changes changes;
        changes.properties.emplace(property);
        markDirty(control, changes);
    }
    scheduleFlush();
}

void FormWindow::contentChanged(forms::Form&, forms::Control& control) {
    Changes changes;
    // Content changes, such as items or cells, are flagged apart from properties; flush
    // acknowledges them with contentSeen before the refresh.
    changes.content = true;
    markDirty(&control, changes);
    scheduleFlush();
}

void FormWindow::loadedChanged(forms::Form& form) {
    // Only unloading is acted on; the observer is removed then, so a form loaded again is not
    // reattached to this window.
    if (!form.isLoaded()) detachFromForm();
}

void FormWindow::markDirty(forms::Control* control, const Changes& changes) {
    // Merges with any change already pending: the flags are or-ed and the property names united,
    // so several writes to one control between flushes cost one refresh. Example: Caption then
    // Text give one Changes holding both names.
    Changes& pending = dirty_[control];
    pending.all = pending.all || changes.all;
    pending.content = pending.content || changes.content;
    pending.properties.insert(changes.properties.begin(), changes.properties.end());
}

void FormWindow::scheduleFlush() {
    // At most one flush is queued at a time. flush clears the flag first, so a change made during
    // a flush queues the next one.
    if (flushScheduled_) return;
    flushScheduled_ = true;
    QMetaObject::invokeMethod(this, &FormWindow::flush, Qt::QueuedConnection);
}

void FormWindow::flush() {
    flushScheduled_ = false;
    // A refresh can run model code that calls flush again; that nested call only queues another
    // flush instead of refreshing half-updated state.
    if (flushing_) {
        scheduleFlush();
        return;
    }
    // While the scope lives, flushing_ tells widgetFocused and resizeEvent that widget changes
    // come from this refresh and not from the user.
    UpdatingScope scope(flushing_);
    if (!form_) {
        // The form unloaded: the window goes away (a modal Show returns).
        if (modalRunning_) done(0);
        hide();
        if (!detachedSent_) {
            detachedSent_ = true;
            // The controls are being reset or destroyed; a binding may still be
            // on the call stack, so the bindings go at the next turn.
            for (auto& binding : bindings_) binding.release()->deleteLater();
            bindings_.clear();
            byControl_.clear();
            byObject_.clear();
            emit detached(this);
        }
        return;
    }
    if (formDirty_) {
        formDirty_ = false;
        // The changes are moved out and reset before refreshing, so notifications raised during
        // refreshForm start a fresh set for the next flush.
        const Changes changes = std::move(formChanges_);
        formChanges_ = Changes{};
        refreshForm(changes);
    }
    // The clear is needed because a moved-from map has unspecified contents. Changes raised by the
    // refreshes below land in the empty map and get their own flush.
    const auto dirty = std::move(dirty_);
    dirty_.clear();
    // Frames first, so that their children are placed in an up-to-date container.
    for (int pass = 0; pass < 2 && form_; ++pass) {
        for (auto& binding : bindings_) {
            const bool frame = binding->control().kind() == forms::ControlKind::Frame;
            if (frame != (pass == 0)) continue;
            const auto it = dirty.find(&binding->control());
            if (it == dirty.end()) continue;
            if (it->second.content) binding->control().contentSeen();
            binding->refresh(it->second);
        }
    }
    if (menusDirty_) rebuildMenuBar();
    // A modal form's exec loop is ended with done(0) rather than hidden, so runModal returns.
    if (!form_->Visible()) {
        if (modalRunning_) done(0);
        else hide();
        return;
    }
    // A modeless form made visible by model code is shown here; a modal one is shown by runModal's
    // exec.
    if (!isVisible() && !modalRunning_) {
        placeWindow();
        show();
    }
    syncFocus();
}

void FormWindow::refreshForm(const Changes& changes) {
    if (!form_) return;
    // Each property is applied only when named in changes, so a caption change does not lay the
    // window out again.
    if (changes.has("Caption")) setWindowTitle(QString::fromStdString(form_->Caption()));
    if (changes.has("Geometry") || changes.has("BorderStyle")) {
        // The menu bar sits above client_, so the window's height is the client height plus the
        // bar's.
        const int menuHeight = menuBar_ ? menuBar_->sizeHint().height() : 0;
        const int width = toPixels(form_->ScaleWidth());
        const int height = toPixels(form_->ScaleHeight());
        if (menuBar_) menuBar_->setGeometry(0, 0, width, menuHeight);
        client_->setGeometry(0, menuHeight, width, height);
        // The minimum subtracts, from the client size, how far the model lets the outer size
        // shrink. Example: Width 6000, MinimumWidth 4500 and ScaleWidth 5880 give a minimum client
        // width of toPixels(4380).
        if (form_->BorderStyle() == forms::vbSizable) {
            // The designed size is the smallest; the user may make it larger.
            setMinimumSize(toPixels(form_->ScaleWidth() - (form_->Width() - form_->MinimumWidth())),
                           toPixels(form_->ScaleHeight() - (form_->Height() - form_->MinimumHeight())) + menuHeight);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            if (size() != QSize(width, height + menuHeight)) resize(width, height + menuHeight);
        } else {
            setFixedSize(width, height + menuHeight);
        }
        // Before the first placement the position is left to placeWindow; after it, a non-zero
        // model position is applied again.
        if (placed_ && (form_->Left() != 0 || form_->Top() != 0)) move(toPixels(form_->Left()), toPixels(form_->Top()));
    }
    if (changes.has("BackColor") || changes.has("ForeColor")) {
        // A fresh palette is built each time, so a colour set back to a system colour returns to
        // the default.
        QPalette palette;
        if (!forms::isSystemColor(form_->BackColor())) palette.setColor(QPalette::Window, rgbColor(form_->BackColor()));
        if (!forms::isSystemColor(form_->ForeColor()))
            setEnabledColor(palette, QPalette::WindowText, rgbColor(form_->ForeColor()));
        setPalette(palette);
    }
    if (changes.has("Enabled")) {
        client_->setEnabled(form_->Enabled());
        if (menuBar_) menuBar_->setEnabled(form_->Enabled());
    }
    if (changes.has("MousePointer")) {
        // Only the hourglass maps to a Qt cursor; every other MousePointer value restores the
        // default.
        if (form_->MousePointer() == forms::vbHourglass) setCursor(Qt::WaitCursor);
        else unsetCursor();
    }
}

void FormWindow::rebuildMenuBar() {
    menusDirty_ = false;
    if (!form_) return;
    std::vector<forms::Menu*> top;
    // Only visible top-level menus go on the bar; their entries are added by fillMenu.
    for (forms::Control* c : form_->Controls())
        if (c->kind() == forms::ControlKind::Menu) {
            auto* menu = static_cast<forms::Menu*>(c);
            if (!menu->parentMenu() && menu->Visible()) top.push_back(menu);
        }
    const bool hadBar = menuBar_ != nullptr;
    // The bar is recreated rather than edited, which drops all old actions and their connections.
    delete menuBar_;
    menuBar_ = nullptr;
    if (!top.empty()) {
        menuBar_ = new QMenuBar(this);
        // Clicks go through input, so a menu handler's errors are reported and the window
        // refreshes afterwards.
        auto choose = [this](forms::Menu* entry) { input(entry, [entry] { entry->userClick(); }); };
        for (forms::Menu* menu : top) {
            const QString caption = QString::fromStdString(menu->Caption());
            // A top-level menu without entries becomes a clickable action on the bar itself.
            if (menu->entries().empty()) {
                QAction* action = menuBar_->addAction(caption);
                action->setEnabled(menu->Enabled());
                connect(action, &QAction::triggered, this, [choose, menu] { choose(menu); });
            } else {
                QMenu* sub = menuBar_->addMenu(caption);
                sub->setEnabled(menu->Enabled());
                fillMenu(*sub, *menu, choose);
            }
        }
        menuBar_->show();
    }
    // Adding or removing the bar moves client_ and changes the window's height, so the geometry is
    // recomputed; with no bar before or after, nothing moves.
    if (hadBar || menuBar_) {
        Changes geometry;
        geometry.properties.emplace("Geometry");
        refreshForm(geometry);
    }
}

void FormWindow::syncFocus() {
    focusSyncWanted_ = false;
    if (!form_ || !isVisible()) return;
    // The model's ActiveControl decides the focus. Example: if the focus is in a child of a grid's
    // widget, bindingOf maps it to the grid's binding and nothing changes.
    ControlBinding* binding = bindingFor(form_->ActiveControl());
    QWidget* current = focusWidget();
    if (binding) {
        if (bindingOf(current) == binding) return;
        // Hidden or disabled targets are skipped, and the model is not told.
        if (QWidget* target = binding->focusTarget(); target && target->isVisible() && target->isEnabled())
            target->setFocus(Qt::OtherFocusReason);
        return;
    }
    // With no bound active control, the client area takes the focus, so keys still reach the form
    // through eventFilter.
    if (current != client_) client_->setFocus(Qt::OtherFocusReason);
}

// Runs from the model's unload notification. The widgets stay in place here; the flush queued
// below hides the window and disposes of the bindings.
void FormWindow::detachFromForm() {
    if (!form_) return;
    form_->setObserver(nullptr);
    for (auto& binding : bindings_) binding->detach();
    form_ = nullptr;
    dirty_.clear();
    scheduleFlush();
}

// ---- lookups -----------------------------------------------------------------------------------------

QWidget* FormWindow::containerWidget(const forms::Control& control) const {
    // Frame bindings exist before anything is placed, so a control inside a frame gets the frame's
    // widget; otherwise it gets the client area.
    if (const forms::Frame* frame = control.Container())
        if (ControlBinding* binding = bindingFor(frame)) return binding->widget();
    return client_;
}

ControlBinding* FormWindow::bindingFor(const forms::Control* control) const {
    const auto it = byControl_.find(control);
    return it == byControl_.end() ? nullptr : it->second;
}

ControlBinding* FormWindow::bindingOf(const QObject* object) const {
    // Walks up the parent chain to the nearest registered object and stops at the window, so
    // objects outside it are never matched.
    for (; object; object = object->parent()) {
        const auto it = byObject_.find(object);
        if (it != byObject_.end()) return it->second;
        if (object == this) break;
    }
    return nullptr;
}

QWidget* FormWindow::widgetOf(std::string_view controlName) const {
    // A linear search; the first control with that name wins.
    for (const auto& binding : bindings_)
        if (binding->control().Name() == controlName) return binding->widget();
    return nullptr;
}

void FormWindow::registerWidget(const QObject* object, ControlBinding* binding) {
    // emplace fails on a second registration, so each object gets one destroyed connection. The
    // entry is erased when the object dies, so a dead pointer is never looked up.
    if (byObject_.emplace(object, binding).second)
        connect(object, &QObject::destroyed, this, [this](QObject* gone) { byObject_.erase(gone); });
}

// ---- widgets to model -----------------------------------------------------------------------------------

void FormWindow::input(forms::Control* control, const std::function<void()>& action, bool refreshControl) {
    if (!form_) return;
    // runGuarded reports any exception, so control still reaches the refresh step when the action
    // fails.
    runGuarded(action);
    if (!form_) return;  // the action unloaded the form
    // resizeEvent passes false, so nothing is marked wholesale and only what the model announces
    // is refreshed.
    if (refreshControl) {
        Changes all;
        all.all = true;
        if (control) markDirty(control, all);
        // The control that has the focus now (a key may have moved it) shows its caret too.
        if (forms::Control* active = form_->ActiveControl(); active && active != control) markDirty(active, all);
    }
    // The action may have moved ActiveControl, so the focus is synced again at the flush.
    focusSyncWanted_ = true;
    scheduleFlush();
}

void FormWindow::deliverKey(const forms::KeyStroke& key) {
    if (!form_) return;
    forms::Form& form = *form_;
    // The key is copied into the action, while the form is captured by reference; runGuarded runs
    // the action before input returns.
    input(form.ActiveControl(), [&form, key] { form.userKey(key); });
}

void FormWindow::typeText(const QString& text) {
    std::string utf8 = text.toStdString();
    // Each code point becomes its own keystroke, so the model's key filters see pasted text as
    // typed. A handler may unload the form between keys, which ends the loop.
    for (char32_t ch : forms::utf8CodePoints(utf8)) {
        if (!form_) return;
        deliverKey(forms::keyForCharacter(ch));
    }
}

bool FormWindow::handleKeyPress(QKeyEvent* event) {
    // Every key press is consumed, even one that maps to no keystroke, so Qt never acts on it.
    const std::optional<forms::KeyStroke> key = keyStrokeFor(event->key(), event->modifiers(), event->text());
    if (!key || !form_) return true;
    forms::Control* active = form_->ActiveControl();
    // The clipboard keys of edit fields: the model sees the keystroke, the
    // clipboard work is done here. Pasted text is typed, so key filters apply.
    const bool ctrl = (key->shift & forms::vbCtrlMask) != 0 && (key->shift & forms::vbAltMask) == 0;
    const bool shift = (key->shift & forms::vbShiftMask) != 0;
    const bool copy = ctrl && (key->keyCode == 'C' || key->keyCode == forms::vbKeyInsert);
    const bool cut = (ctrl && key->keyCode == 'X') || (shift && !ctrl && key->keyCode == forms::vbKeyDelete);
    const bool paste = (ctrl && key->keyCode == 'V') || (shift && !ctrl && key->keyCode == forms::vbKeyInsert);
    // The selection is copied before the key is delivered, because the model may change or clear
    // it. Password boxes never put their text on the clipboard.
    if (isEditControl(active) && (copy || cut)) {
        const std::string selection = selectedText(active);
        if (!selection.empty() && (active->kind() != forms::ControlKind::TextBox ||
                                   static_cast<forms::TextBox*>(active)->PasswordChar().empty()))
            QGuiApplication::clipboard()->setText(QString::fromStdString(selection));
    }
    deliverKey(*key);
    // If the key unloaded the form, moved the focus or left no edit field active, the cut or paste
    // is dropped.
    if (!form_ || form_->ActiveControl() != active || !isEditControl(active)) return true;
    // Only Ctrl+X removes the selection here, and only in an unlocked TextBox; Shift+Delete copies
    // but removes nothing in this step.
    if (cut && key->keyCode == 'X' && active->kind() == forms::ControlKind::TextBox) {
        auto* box = static_cast<forms::TextBox*>(active);
        if (!box->Locked() && box->SelLength() > 0) input(box, [box] { box->setSelText(""); });
    } else if (paste) {
        QString text = QGuiApplication::clipboard()->text();
        const bool multiLine = active->kind() == forms::ControlKind::TextBox && static_cast<forms::TextBox*>(active)->MultiLine();
        // A single-line field keeps only the text before the first CR or LF, so "ab\r\ncd" is
        // typed as "ab".
        if (!multiLine) text = text.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0);
        typeText(text);
    }
    return true;
}

bool FormWindow::keyEvent(QEvent* event) {
    // Once detached, the window answers false so Qt handles keys itself.
    if (!form_) return false;
    switch (event->type()) {
        // Accepting ShortcutOverride makes Qt deliver the key as a KeyPress instead of firing a
        // shortcut.
        case QEvent::ShortcutOverride:
            // Every key belongs to the form: none may trigger a Qt shortcut or mnemonic.
            event->accept();
            return true;
        case QEvent::KeyPress:
            return handleKeyPress(static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease:
            return true;  // KeyUp ran with the press
        case QEvent::InputMethod: {
            const auto* im = static_cast<QInputMethodEvent*>(event);
            if (!im->commitString().isEmpty()) typeText(im->commitString());
            return true;
        }
        default:
            return false;
    }
}

void FormWindow::widgetFocused(ControlBinding& binding, Qt::FocusReason reason) {
    // Focus changes made during a flush come from syncFocus and are ignored.
    if (!form_ || flushing_) return;
    forms::Control& control = binding.control();
    if (form_->ActiveControl() == &control) return;
    // A mouse click on a control that can take the focus moves the model's focus through SetFocus,
    // run under input.
    if (reason == Qt::MouseFocusReason && control.canTakeFocus()) {
        input(&control, [&control] { control.SetFocus(); });
        return;
    }
    // Qt moved the focus by itself (a window activated, a widget hidden): the model decides.
    focusSyncWanted_ = true;
    scheduleFlush();
}

bool FormWindow::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // Key events sent to the dialog itself get the same treatment as those on the client
            // area; a false answer falls back to QDialog.
            if (keyEvent(event)) return true;
            break;
        default:
            break;
    }
    return QDialog::event(event);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only client_ is filtered here; any other watched object falls through to QDialog.
    if (watched == client_) {
        switch (event->type()) {
            case QEvent::ShortcutOverride:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::InputMethod:
                return keyEvent(event);
            default:
                break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    // The base class runs first, so it sees every resize, including the ones ignored below.
    QDialog::resizeEvent(event);
    // Sizes the model gave the window come back here too: only a size the
    // model does not have yet is the user's.
    if (!form_ || flushing_ || form_->BorderStyle() != forms::vbSizable) return;
    const int menuHeight = menuBar_ ? menuBar_->sizeHint().height() : 0;
    // Example: if the model's client is 400 pixels wide and the window is 450, dx is 50 and the
    // model's Width grows by toTwips(50).
    const int dx = width() - toPixels(form_->ScaleWidth());
    const int dy = height() - menuHeight - toPixels(form_->ScaleHeight());
    if (dx == 0 && dy == 0) return;
    forms::Form& form = *form_;
    const int newWidth = form.Width() + static_cast<int>(toTwips(dx));
    const int newHeight = form.Height() + static_cast<int>(toTwips(dy));
    input(nullptr, [&form, newWidth, newHeight] { form.userResize(newWidth, newHeight); }, false);
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // The close box asks the form (QueryUnload may refuse); the window closes
    // when the form has unloaded.
    event->ignore();
    // The event was ignored above so Qt never closes the window itself; if the form unloads,
    // loadedChanged and flush hide it.
    if (form_) input(nullptr, [this] { form_->userClose(); });
}

// QDialog calls reject on Escape; the empty override keeps the dialog open.
void FormWindow::reject() {
    // Escape belongs to the form (its Cancel button), not to the dialog.
}

}  // namespace qtfront

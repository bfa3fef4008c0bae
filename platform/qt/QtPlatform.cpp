/*
 * Implements the forms platform on Qt. Each form gets at most one FormWindow, held in windows_ and
 * removed when the window emits detached. MousePointer uses one level of Qt's override cursor,
 * tracked by cursorOverridden_. Text viewers opened in place of the legacy editor are kept in
 * viewers_. Post queues work on the Qt event loop through runGuarded, and SendKeys and PopupMenu
 * pass input to a form's window when it has one, otherwise to the form itself. The destructor
 * deletes the remaining windows and viewers and pops the override cursor.
 */
#include "platform/qt/QtPlatform.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Keys.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/Menus.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/KeepOpen.h"
#include "platform/qt/TextViewer.h"
#include "platform/vb/Runtime.h"

namespace qtfront {

namespace {

// Pointer values with no case here fall back to the arrow.
Qt::CursorShape cursorFor(int pointer) {
    switch (pointer) {
        case 1: return Qt::ArrowCursor;
        case 2: return Qt::CrossCursor;
        case 3: return Qt::IBeamCursor;
        case forms::vbHourglass: return Qt::WaitCursor;
        case 12: return Qt::ForbiddenCursor;
        case 13: return Qt::BusyCursor;  // arrow and hourglass
        case 14: return Qt::WhatsThisCursor;
        case 15: return Qt::SizeAllCursor;
        default: return Qt::ArrowCursor;
    }
}

std::string lower(std::string s) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// The match ignores case, any directory before the last slash or backslash, and trailing spaces.
// For example, "C:\Tools\EDIT.COM " reduces to "edit.com" and matches.
bool isLegacyTextEditor(const std::string& program) {
    std::string name = lower(program);
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name == "edit.com" || name == "edit" || name == "notepad.exe" || name == "notepad";
}

QtPlatform::QtPlatform() = default;

QtPlatform::~QtPlatform() {
    // QPointer gives null for windows Qt has already destroyed, and deleting null does nothing.
    for (auto& [form, window] : windows_) delete window.data();
    for (auto& viewer : viewers_) delete viewer.data();
    if (cursorOverridden_ && QGuiApplication::instance()) QGuiApplication::restoreOverrideCursor();
}

int QtPlatform::MsgBox(const std::string& prompt, int buttons, const std::string& title) {
    // The hourglass would hide the arrow the user needs to answer.
    const bool busy = cursorOverridden_;
    // This pushes one more override level, so restoring it brings back whatever cursor the program
    // had set.
    if (busy) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer = showMessageBox(prompt, buttons, title);
    if (busy) QGuiApplication::restoreOverrideCursor();
    return answer;
}

FormWindow* QtPlatform::windowOf(const forms::Form& form) const {
    const auto it = windows_.find(&form);
    // Returns null when there is no entry, when the window has been destroyed, or when it has
    // detached from its form.
    if (it == windows_.end() || !it->second || !it->second->attached()) return nullptr;
    return it->second.data();
}

FormWindow& QtPlatform::windowFor(forms::Form& form, forms::Form* owner) {
    if (FormWindow* existing = windowOf(form)) return *existing;
    // The parent is the owner's window when the owner has one, otherwise the active modal widget,
    // otherwise none.
    QWidget* parent = owner ? windowOf(*owner) : nullptr;
    // Without an owner the window still stays above the window it was opened from.
    if (!parent) parent = QApplication::activeModalWidget();
    auto* window = new FormWindow(form, parent);
    windows_[&form] = window;
    // The entry is found by value because only the window is known here. deleteLater defers the
    // deletion to the event loop, since this signal comes from the window being removed.
    QObject::connect(window, &FormWindow::detached, window, [this](FormWindow* gone) {
        for (auto it = windows_.begin(); it != windows_.end(); ++it)
            if (it->second == gone) {
                windows_.erase(it);
                break;
            }
        gone->deleteLater();
    });
    return *window;
}

void QtPlatform::ShowModal(forms::Form& form, forms::Form* owner) {
    windowFor(form, owner).runModal();
}

void QtPlatform::ShowModeless(forms::Form& form, forms::Form* owner) {
    windowFor(form, owner).showModeless();
}

void QtPlatform::Post(std::function<void()> work) {
    // The queued call runs after the current event handling finishes.
    QMetaObject::invokeMethod(
        qApp, [work = std::move(work)] { runGuarded(work); }, Qt::QueuedConnection);
}

void QtPlatform::DoEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void QtPlatform::SendKeys(const std::string& keys, bool wait) {
    std::vector<forms::KeyStroke> strokes = forms::parseSendKeys(keys);
    // The keys arrive after the current handler, each at whichever window is active then.
    Post([strokes = std::move(strokes)] {
        // Looked up when the keys arrive: the platform of that moment draws the windows.
        auto* self = dynamic_cast<QtPlatform*>(forms::currentPlatform());
        // The active form is looked up for each key, so a key that opens another form sends the
        // rest of the keys there. A key with no active form is dropped.
        for (const forms::KeyStroke& key : strokes) {
            forms::Form* form = forms::Forms::activeForm();
            if (!form) continue;
            if (FormWindow* window = self ? self->windowOf(*form) : nullptr) window->deliverKey(key);
            else form->userKey(key);
        }
    });
    // One pass of the event loop lets the posted keys run before SendKeys returns.
    if (wait) DoEvents();
}

void QtPlatform::setMousePointer(int pointer) {
    Platform::setMousePointer(pointer);
    if (pointer == forms::vbDefault) {
        if (cursorOverridden_) QGuiApplication::restoreOverrideCursor();
        cursorOverridden_ = false;
        return;
    }
    // Later pointers replace the top override instead of pushing another, so one restore always
    // undoes it. For example, hourglass, then arrow, then vbDefault makes one push, one change and
    // one restore.
    if (cursorOverridden_) {
        QGuiApplication::changeOverrideCursor(QCursor(cursorFor(pointer)));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(cursorFor(pointer)));
        cursorOverridden_ = true;
    }
}

vb::Date QtPlatform::Now() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    // Milliseconds become a fraction of a second; for example, 12 s and 345 ms give 12.345.
    return vb::DateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0);
}

std::string QtPlatform::ModuleFolder() {
    // The folder set with setModuleFolder wins; otherwise the executable's folder is used.
    if (!moduleFolder_.empty()) return moduleFolder_;
    return QCoreApplication::applicationDirPath().toStdString();
}

void QtPlatform::showTextFile(const std::string& path) {
    // Over the modal window on top (the print dialog, which closes next): it
    // stays open and usable when that closes.
    auto* viewer = new TextViewer(QString::fromStdString(path), QApplication::activeModalWidget());
    keepOpenPastParent(viewer);
    // The viewers are tracked so the destructor can delete any that are still open.
    viewers_.emplace_back(viewer);
    viewer->show();
}

long QtPlatform::StartProgram(const std::string& path, const std::vector<std::string>& args) {
    QString program = QString::fromStdString(path).trimmed();
    QStringList arguments;
    for (const std::string& a : args) arguments << QString::fromStdString(a);
    // A whole command line in one text ("edit.com C:\SplDesp.txt"), as the legacy Shell takes it.
    if (arguments.isEmpty() && !QFileInfo::exists(program)) {
        QStringList parts = QProcess::splitCommand(program);
        if (!parts.isEmpty()) {
            program = parts.takeFirst();
            arguments = parts;
        }
    }
    if (isLegacyTextEditor(program.toStdString()) && !arguments.isEmpty()) {
        showTextFile(arguments.first().toStdString());
        // The viewer id counts up from 1 and is not a process id. A failed start below returns 0.
        return nextViewerId_++;
    }
    qint64 pid = 0;
    if (!QProcess::startDetached(program, arguments, QString(), &pid)) return 0;
    return static_cast<long>(pid);
}

void QtPlatform::PopupMenu(forms::Form& form, forms::Menu& menu) {
    // The menu's parent is null when the form has no window. chosen is set only when an action is
    // triggered, and exec blocks until the menu closes.
    QMenu popup(windowOf(form));
    forms::Menu* chosen = nullptr;
    fillMenu(popup, menu, [&chosen](forms::Menu* entry) { chosen = entry; });
    if (popup.isEmpty()) return;
    popup.exec(QCursor::pos());
    if (!chosen) return;
    // The entry's Click runs before PopupMenu returns, as in the legacy toolkit.
    if (FormWindow* window = windowOf(form)) window->input(chosen, [chosen] { chosen->userClick(); });
    else runGuarded([chosen] { chosen->userClick(); });
}

}  // namespace qtfront

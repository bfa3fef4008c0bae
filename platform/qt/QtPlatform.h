#pragma once
// The desktop platform of the forms model: message boxes as QMessageBox,
// modal forms as QDialog::exec() (a nested event loop that returns when the
// form unloads), SendKeys into the active window, DoEvents, the hourglass,
// the clock, the module's folder, starting programs, pop-up menus. The host
// creates the QApplication, then one QtPlatform, installs it with
// forms::setPlatform (or PlatformScope) and calls the module's Show.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <QPointer>

#include "platform/forms/Platform.h"

class QWidget;

namespace qtfront {

class FormWindow;

class QtPlatform : public forms::Platform {
public:
    QtPlatform();
    ~QtPlatform() override;
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    int MsgBox(const std::string& prompt, int buttons, const std::string& title) override;
    void ShowModal(forms::Form& form, forms::Form* owner) override;
    void ShowModeless(forms::Form& form, forms::Form* owner) override;
    void Post(std::function<void()> work) override;
    void DoEvents() override;
    void SendKeys(const std::string& keys, bool wait = false) override;
    void setMousePointer(int pointer) override;
    vb::Date Now() override;
    std::string ModuleFolder() override;
    long StartProgram(const std::string& path, const std::vector<std::string>& args) override;
    void PopupMenu(forms::Form& form, forms::Menu& menu) override;

    /// The module's folder (settings files beside it); the program's folder by default.
    void setModuleFolder(std::string folder) { moduleFolder_ = std::move(folder); }
    /// The window of a form, nullptr when it has none (not shown since it loaded).
    FormWindow* windowOf(const forms::Form& form) const;
    /// Shows a text file in a read-only viewer window (the "To Screen" print).
    void showTextFile(const std::string& path);

private:
    FormWindow& windowFor(forms::Form& form, forms::Form* owner);

    std::unordered_map<const forms::Form*, QPointer<FormWindow>> windows_;
    std::vector<QPointer<QWidget>> viewers_;
    std::string moduleFolder_;
    bool cursorOverridden_ = false;
    long nextViewerId_ = 1;
};

/// True when a program name stands for the legacy plain-text editor
/// ("edit.com", "notepad.exe", a path ending in either), which the desktop
/// front end replaces with its own viewer.
bool isLegacyTextEditor(const std::string& program);

}  // namespace qtfront

#pragma once
// What the forms model needs from the host's user interface: message boxes,
// modal display, keystroke sending, the event loop, the mouse pointer, the
// clock, the module's folder and starting a program. The desktop front end
// and the headless platform implement it; the host installs one as the
// process's current platform.

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/Constants.h"
#include "platform/vb/Variant.h"

namespace forms {

class Form;
class Menu;

class Platform {
public:
    virtual ~Platform() = default;

    /// Shows a message box and returns the answer (vbOK, vbYes, vbNo, vbCancel, ...).
    /// buttons combines a button set (vbOKOnly, vbYesNo, ...), an icon
    /// (vbInformation, vbQuestion, ...) and a default button (vbDefaultButton2).
    virtual int MsgBox(const std::string& prompt, int buttons, const std::string& title) = 0;
    /// Shows a loaded, visible form modally and runs a nested event loop until
    /// the form is hidden or unloaded. Called by Form::Show(vbModal).
    virtual void ShowModal(Form& form, Form* owner) = 0;
    /// A form was shown without blocking (the default does nothing).
    virtual void ShowModeless(Form& form, Form* owner);
    /// Runs work at the next turn of the event loop (after the current handler
    /// returns): deferred activation, keystrokes sent by SendKeys.
    virtual void Post(std::function<void()> work) = 0;
    /// Runs what is pending in the event loop now (posted work, keystrokes).
    virtual void DoEvents() = 0;
    /// Sends keystrokes to the active form as if typed (SendKeys syntax, see
    /// parseSendKeys). The default posts them to the event loop, so they
    /// arrive after the current handler returns, as the legacy SendKeys does.
    virtual void SendKeys(const std::string& keys, bool wait = false);
    /// The pointer over the whole application (vbDefault, vbHourglass).
    virtual void setMousePointer(int pointer) { mousePointer_ = pointer; }
    virtual int MousePointer() const { return mousePointer_; }
    /// The current date and time.
    virtual vb::Date Now() = 0;
    /// The folder the module lives in (settings files beside it), without a trailing separator.
    virtual std::string ModuleFolder() = 0;
    /// Starts a program (a text viewer for a print file). Returns a task id, 0 on failure.
    virtual long StartProgram(const std::string& path, const std::vector<std::string>& args) = 0;
    /// Shows a pop-up menu of a form; returns when it closes. The default does nothing.
    virtual void PopupMenu(Form& form, Menu& menu);

private:
    int mousePointer_ = vbDefault;
};

/// The current platform; std::logic_error when the host installed none.
Platform& platform();
/// The current platform or nullptr.
Platform* currentPlatform();
/// Installs the current platform (nullptr removes it).
void setPlatform(Platform* platform);

/// Installs a platform for the lifetime of the scope and restores the previous one.
class PlatformScope {
public:
    explicit PlatformScope(Platform& p) : previous_(currentPlatform()) { setPlatform(&p); }
    ~PlatformScope() { setPlatform(previous_); }
    PlatformScope(const PlatformScope&) = delete;
    PlatformScope& operator=(const PlatformScope&) = delete;

private:
    Platform* previous_;
};

// ---- the legacy names, forwarding to the current platform ---------------------

int MsgBox(const std::string& prompt, int buttons = vbOKOnly, const std::string& title = {});
void SendKeys(const std::string& keys, bool wait = false);
void DoEvents();
vb::Date Now();
/// Screen.MousePointer.
void setScreenMousePointer(int pointer);
int ScreenMousePointer();

}  // namespace forms

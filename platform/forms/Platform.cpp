/*
 * Holds the process's one platform pointer and sends the legacy free functions to it. platform()
 * throws std::logic_error when none is installed, while currentPlatform() lets a caller test for
 * one. The default SendKeys parses the whole string first and posts a single task that delivers
 * the strokes in order.
 */
#include "platform/forms/Platform.h"

#include <stdexcept>

#include "platform/forms/Form.h"
#include "platform/forms/Keys.h"

namespace forms {

namespace {
Platform* g_platform = nullptr;  // the process's one user interface, set by the host
}

Platform& platform() {
    if (!g_platform) throw std::logic_error("no user-interface platform installed");
    return *g_platform;
}

Platform* currentPlatform() { return g_platform; }

void setPlatform(Platform* p) { g_platform = p; }

void Platform::ShowModeless(Form&, Form*) {}

void Platform::PopupMenu(Form&, Menu&) {}

void Platform::SendKeys(const std::string& keys, bool wait) {
    std::vector<KeyStroke> strokes = parseSendKeys(keys);
    // Keys typed go to whichever form is active when each one arrives.
    Post([strokes = std::move(strokes)] {
        // The active form is looked up again for each stroke, so a key that closes or switches
        // forms sends the later keys elsewhere; a stroke that finds no active form is dropped.
        for (const KeyStroke& k : strokes)
            if (Form* f = Forms::activeForm()) f->userKey(k);
    });
    // With wait, pending work is run now, so the posted strokes have been delivered before
    // SendKeys returns.
    if (wait) DoEvents();
}

int MsgBox(const std::string& prompt, int buttons, const std::string& title) {
    return platform().MsgBox(prompt, buttons, title);
}

void SendKeys(const std::string& keys, bool wait) { platform().SendKeys(keys, wait); }

void DoEvents() { platform().DoEvents(); }

vb::Date Now() { return platform().Now(); }

void setScreenMousePointer(int pointer) { platform().setMousePointer(pointer); }

int ScreenMousePointer() { return platform().MousePointer(); }

}  // namespace forms

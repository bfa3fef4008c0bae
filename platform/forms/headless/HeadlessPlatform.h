#pragma once
// A platform without a screen, for tests and scripted sessions: message-box
// answers are given in advance, every message shown is recorded, the clock is
// fixed, and a modal form runs a loop supplied by the caller (the script
// runner's, or a test's own) until the form closes.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/Platform.h"

namespace forms {

/// Thrown through the module's code to stop a scripted session (an unanswered
/// question, an unknown control). It is deliberately not a std::exception, so
/// that error traps that catch std::exception let it pass.
struct ScriptAbort {
    std::string message;
};

class HeadlessPlatform : public Platform {
public:
    struct Message {
        std::string text;
        std::string title;
        int buttons = 0;  ///< the MsgBox buttons value as given
        int answer = 0;   ///< what the box returned
    };
    struct StartedProgram {
        std::string path;
        std::vector<std::string> args;
    };

    HeadlessPlatform();

    // ---- message boxes ---------------------------------------------------------
    /// Queues the answer to the next message box that offers a choice (a box
    /// with only OK answers OK by itself). ScriptAbort is thrown when a box that
    /// offers a choice finds no answer queued, or an answer it does not offer.
    void queueAnswer(int answer);
    std::size_t pendingAnswers() const { return answers_.size(); }
    /// Drops the answers not used.
    void clearAnswers() { answers_.clear(); }
    /// Every message shown, oldest first.
    const std::vector<Message>& messages() const { return messages_; }
    /// Messages shown since the last call of takeNewMessages().
    std::vector<Message> takeNewMessages();

    // ---- modal forms -----------------------------------------------------------
    /// The loop ShowModal runs; it must return when the form is hidden or
    /// unloaded (the script runner reads commands until then). Without one,
    /// ShowModal throws std::logic_error naming the form.
    using ModalLoop = std::function<void(Form& form)>;
    void setModalLoop(ModalLoop loop) { modalLoop_ = std::move(loop); }

    // ---- event loop -------------------------------------------------------------
    /// Runs posted work until none is left.
    void runPosted();
    bool hasPosted() const { return !posted_.empty(); }
    /// Drops posted work (after a stopped script).
    void clearPosted() { posted_.clear(); }
    /// The message of the last ScriptAbort this platform threw, once: a runner
    /// checks it so that an abort swallowed by the module's code still stops the script.
    std::optional<std::string> takePendingAbort();

    // ---- clock, folder, programs --------------------------------------------------
    void setNow(vb::Date now) { now_ = now; }
    void setModuleFolder(std::string folder) { moduleFolder_ = std::move(folder); }
    const std::vector<StartedProgram>& startedPrograms() const { return programs_; }
    /// Pop-up menus shown, by menu name, oldest first.
    const std::vector<std::string>& popupMenus() const { return popups_; }

    // ---- Platform ------------------------------------------------------------------
    int MsgBox(const std::string& prompt, int buttons, const std::string& title) override;
    void ShowModal(Form& form, Form* owner) override;
    void Post(std::function<void()> work) override;
    void DoEvents() override;
    vb::Date Now() override { return now_; }
    std::string ModuleFolder() override { return moduleFolder_; }
    long StartProgram(const std::string& path, const std::vector<std::string>& args) override;
    void PopupMenu(Form& form, Menu& menu) override;

private:
    std::deque<int> answers_;
    std::vector<Message> messages_;
    std::size_t messagesTaken_ = 0;
    ModalLoop modalLoop_;
    std::deque<std::function<void()>> posted_;
    vb::Date now_;
    std::string moduleFolder_ = ".";
    std::vector<StartedProgram> programs_;
    std::vector<std::string> popups_;
    std::optional<std::string> pendingAbort_;
    [[noreturn]] void abort(std::string message);
};

/// The name of a MsgBox icon: "Information", "Exclamation", "Critical",
/// "Question" or "None".
std::string iconName(int buttons);
/// The name of an answer: "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No".
std::string answerName(int answer);

}  // namespace forms

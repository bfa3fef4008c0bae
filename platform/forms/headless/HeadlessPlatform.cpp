/*
 * Answers the platform's calls without a screen. MsgBox records every box and takes the answers to
 * questions in order from a queue. Posted work waits in a queue until runPosted or DoEvents drains
 * it. Started programs and pop-up menus are only recorded. Failures go through abort, which
 * remembers the message and then throws ScriptAbort, so a runner can still learn of the failure
 * through takePendingAbort when the module's code catches the throw.
 */
#include "platform/forms/headless/HeadlessPlatform.h"

#include <algorithm>
#include <stdexcept>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/vb/Runtime.h"

namespace forms {

namespace {

/// The answers a button set offers.
std::vector<int> offeredAnswers(int buttons) {
    // Any button set not listed, vbOKOnly included, offers only OK.
    switch (msgBoxButtonSet(buttons)) {
        case vbOKCancel: return {vbOK, vbCancel};
        case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
        case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
        case vbYesNo: return {vbYes, vbNo};
        case vbRetryCancel: return {vbRetry, vbCancel};
        default: return {vbOK};
    }
}

std::string offeredNames(int buttons) {
    std::string out;
    for (int a : offeredAnswers(buttons)) {
        if (!out.empty()) out += "/";
        out += answerName(a);
    }
    return out;
}

// Posted work that keeps posting more is a loop the script cannot end.
constexpr int kMaxPostedRuns = 100000;

}  // namespace

std::string iconName(int buttons) {
    switch (msgBoxIcon(buttons)) {
        case vbCritical: return "Critical";
        case vbQuestion: return "Question";
        case vbExclamation: return "Exclamation";
        case vbInformation: return "Information";
        default: return "None";
    }
}

std::string answerName(int answer) {
    switch (answer) {
        case vbOK: return "OK";
        case vbCancel: return "Cancel";
        case vbAbort: return "Abort";
        case vbRetry: return "Retry";
        case vbIgnore: return "Ignore";
        case vbYes: return "Yes";
        case vbNo: return "No";
        default: return "?";
    }
}

// The clock starts at a fixed moment and moves only through setNow.
HeadlessPlatform::HeadlessPlatform() : now_(vb::DateTime(2024, 1, 1, 9, 0, 0)) {}

void HeadlessPlatform::abort(std::string message) {
    // Stored before throwing, so an error trap in the module that swallows the ScriptAbort cannot
    // hide it from takePendingAbort.
    pendingAbort_ = message;
    throw ScriptAbort{std::move(message)};
}

// Reports each abort once. A moved-from optional still holds a value, so the reset is what makes a
// second call return nothing.
std::optional<std::string> HeadlessPlatform::takePendingAbort() {
    std::optional<std::string> out = std::move(pendingAbort_);
    pendingAbort_.reset();
    return out;
}

void HeadlessPlatform::queueAnswer(int answer) { answers_.push_back(answer); }

std::vector<HeadlessPlatform::Message> HeadlessPlatform::takeNewMessages() {
    // messagesTaken_ marks how many were already handed out: with 5 recorded and 3 taken, this
    // returns the last 2 and moves the mark to 5.
    std::vector<Message> out(messages_.begin() + static_cast<std::ptrdiff_t>(messagesTaken_), messages_.end());
    messagesTaken_ = messages_.size();
    return out;
}

int HeadlessPlatform::MsgBox(const std::string& prompt, int buttons, const std::string& title) {
    Message m{prompt, title, buttons, vbOK};
    // A box that offers only OK never uses up a queued answer.
    if (msgBoxButtonSet(buttons) == vbOKOnly) {
        messages_.push_back(m);
        return vbOK;
    }
    if (answers_.empty()) {
        // A box that stops the script is still recorded, with answer 0, so messages() shows where
        // the script stopped.
        m.answer = 0;
        messages_.push_back(m);
        abort("message box \"" + prompt + "\" asks " + offeredNames(buttons) + " and no answer was given");
    }
    // The answer is taken from the queue before it is checked, so an answer that does not fit is
    // used up as well.
    const int answer = answers_.front();
    answers_.pop_front();
    const std::vector<int> offered = offeredAnswers(buttons);
    if (std::find(offered.begin(), offered.end(), answer) == offered.end()) {
        m.answer = 0;
        messages_.push_back(m);
        abort("answer " + answerName(answer) + " does not fit message box \"" + prompt + "\", which asks " +
              offeredNames(buttons));
    }
    m.answer = answer;
    messages_.push_back(m);
    return answer;
}

void HeadlessPlatform::ShowModal(Form& form, Form*) {
    // A modal form can only be driven by the loop supplied through setModalLoop.
    if (!modalLoop_) throw std::logic_error("form " + form.Name() + " was shown modally, but nothing drives it");
    modalLoop_(form);
}

void HeadlessPlatform::Post(std::function<void()> work) { posted_.push_back(std::move(work)); }

void HeadlessPlatform::runPosted() {
    int runs = 0;
    while (!posted_.empty()) {
        // Every task run in one drain is counted, including tasks posted by other tasks, so the
        // 100001st run aborts. The queue is cleared first, so none of that work stays behind.
        if (++runs > kMaxPostedRuns) {
            posted_.clear();
            abort("posted work keeps posting more; the event loop never settles");
        }
        // The task is taken off the queue before it runs, so work it posts goes behind the rest
        // and a task that throws does not run again.
        std::function<void()> work = std::move(posted_.front());
        posted_.pop_front();
        work();
    }
}

void HeadlessPlatform::DoEvents() { runPosted(); }

long HeadlessPlatform::StartProgram(const std::string& path, const std::vector<std::string>& args) {
    programs_.push_back({path, args});
    // The task id is the 1-based count of programs started, so it is never 0.
    return static_cast<long>(programs_.size());
}

void HeadlessPlatform::PopupMenu(Form&, Menu& menu) { popups_.push_back(menu.Name()); }

}  // namespace forms

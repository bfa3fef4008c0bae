#pragma once
// An event of a control or form: one handler, assigned by the form's code
// (cmdOk.Click = [this] { cmdOk_Click(); }), raised by the model. Raising an
// event that has no handler does nothing, as in the legacy toolkit.

#include <cstddef>
#include <functional>
#include <utility>

namespace forms {

template <class Signature>
class Event;

template <class... Args>
class Event<void(Args...)> {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Installs the handler (replacing any earlier one).
    template <class F>
    Event& operator=(F&& handler) {
        handler_ = Handler(std::forward<F>(handler));
        return *this;
    }
    /// Removes the handler.
    Event& operator=(std::nullptr_t) {
        handler_ = nullptr;
        return *this;
    }

    /// True when a handler is installed.
    explicit operator bool() const { return static_cast<bool>(handler_); }

    /// Raises the event. The handler is copied first, so a handler may
    /// replace itself while it runs.
    void operator()(Args... args) const {
        if (!handler_) return;
        Handler h = handler_;
        h(std::forward<Args>(args)...);
    }

private:
    Handler handler_;
};

}  // namespace forms

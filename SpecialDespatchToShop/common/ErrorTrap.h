#pragma once
// The error reporter and the one error trap every handler of the module runs
// under. An unexpected error inside a handler is sent to the suite's error
// component with the window's name, the user, the handler's name, the error's
// number, source and description and the entry mode; the handler then ends
// and the window stays open. Work done before the error stays done.
//
//     cmdnew.Click = [this] { Trap(*this, "cmdnew_Click", [&] { cmdnew_Click(); }); };

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/db/Error.h"
#include "platform/forms/Form.h"
#include "platform/vb/Variant.h"

namespace despatch {

/// Source name of the module's shared routines in error reports.
inline constexpr std::string_view kSharedModuleName = "basDespatchToShop";
/// Err.Source of errors the module's own code raises (conversions, files).
inline constexpr std::string_view kProjectName = "SpecialDespatchToShop";
/// Number reported for a failure that carries none (a C++ library exception).
inline constexpr long kErrInternal = 51;

/// Sends one error report through "ErrorHandler.ErrorDetails". errNumber (the
/// caller's variable) is first cut to the numeric value of the last five
/// characters of its decimal text, so 0x80040E14 (-2147217900) becomes 17900.
/// The user's name is looked up in lousers on the register's connection
/// (empty when that fails: the report must not fail with it). flag tells the
/// component that the error ended a user's action, so that it tells the user
/// too (titled with the session's message caption). Never throws: it runs
/// inside error handlers.
void ReportError(std::string_view sourceName, std::int32_t userId, std::string_view procName, long& errNumber,
                 std::string_view errSource, std::string_view errDescription, std::string_view entryMode,
                 bool flag) noexcept;

/// The numeric value of the last five characters of an error number's
/// decimal text: a ten-digit negative code becomes positive, -5 stays -5.
long LastFiveDigits(long errNumber);

/// Number, source and description of a caught error.
struct TrappedError {
    long number = 0;
    std::string source;
    std::string description;
    /// Set by a trap's clean-up that already told the user about the error
    /// in a message of its own ("Data in Use"): the report then shows none.
    bool userTold = false;
};

/// Reports a caught error with the session's user id and entry mode; the
/// user is told unless the trap's clean-up told them already.
void ReportTrapped(std::string_view sourceName, std::string_view procName, const TrappedError& error) noexcept;

/// Runs body; a db::Error, vb::RuntimeError or other std::exception escaping
/// it runs onError (rollback, pointer back to normal, a message for an
/// expected error number; it may take the TrappedError and mark it told; its
/// own failures are swallowed) and is then reported under sourceName/procName,
/// which tells the user what failed. Anything that
/// is not a std::exception (a scripted session being stopped) passes through.
template <class Body, class OnError>
void Trap(std::string_view sourceName, std::string_view procName, Body&& body, OnError&& onError) {
    TrappedError error;
    try {
        std::forward<Body>(body)();
        return;
    } catch (const db::Error& e) {
        error = {e.number(), e.source(), e.description()};
    } catch (const vb::RuntimeError& e) {
        error = {e.number(), std::string(kProjectName), e.what()};
    } catch (const std::exception& e) {
        error = {kErrInternal, std::string(kProjectName), e.what()};
    }
    try {
        if constexpr (std::is_invocable_v<OnError&, TrappedError&>)
            onError(error);
        else
            onError();
    } catch (const std::exception&) {
        // The original error is the one to report.
    }
    ReportTrapped(sourceName, procName, error);
}

template <class Body>
void Trap(std::string_view sourceName, std::string_view procName, Body&& body) {
    Trap(sourceName, procName, std::forward<Body>(body), [] {});
}

/// The same, named after the window the handler belongs to.
template <class Body>
void Trap(const forms::Form& form, std::string_view procName, Body&& body) {
    Trap(form.Name(), procName, std::forward<Body>(body), [] {});
}

template <class Body, class OnError>
void Trap(const forms::Form& form, std::string_view procName, Body&& body, OnError&& onError) {
    Trap(form.Name(), procName, std::forward<Body>(body), std::forward<OnError>(onError));
}

}  // namespace despatch

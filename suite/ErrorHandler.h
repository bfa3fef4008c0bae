#pragma once
// "ErrorHandler.ErrorDetails": the suite's error log. Every error report of
// the module arrives here and is appended to a log file and, when the
// component is given an open connection, to the error-log table
// suiErrorLog. An error that ended a user's action is also told to the user
// in one message box. It is called from inside error traps, so it never
// throws.

#include <string>
#include <string_view>

#include "platform/db/Connection.h"
#include "suite/Clock.h"
#include "suite/Component.h"

namespace suite {

/// Environment variable naming the log file when no LogFile is set.
inline constexpr const char* kErrorLogVariable = "DESPATCH_ERROR_LOG";
/// The log file's name in the user's state folder (~/.local/state/despatch/,
/// platform/vb/Folders.h) when neither LogFile nor the environment names one.
inline constexpr const char* kDefaultErrorLog = "despatch-errors.log";

class ErrorDetails : public Component {
public:
    static constexpr std::string_view kProgId = "ErrorHandler.ErrorDetails";
    std::string_view progId() const override { return kProgId; }

    /// Connection of the suite database holding suiErrorLog. Left unopened,
    /// reports go to the log file only. A report made while the caller's
    /// transaction is open shares that transaction's fate in the table; the
    /// file line stays either way.
    db::Connection adocon;
    /// Log file setting; empty means DESPATCH_ERROR_LOG, then the default
    /// "despatch-errors.log" in the user's state folder.
    std::string LogFile;
    /// Time stamp of the reports.
    Clock clock = LocalNow;
    /// Title of the message box that tells the user of an error.
    std::string MsgCaption;

    /// Records one error: one line in the log file and one row in
    /// suiErrorLog. errNumber is taken by reference as the callers pass it
    /// and is left unchanged. A failure to write either copy is swallowed:
    /// the caller is already handling an error and must not get another.
    /// flag: the error ended a user's action. The user is then told, in one
    /// critical message box on the current platform, the error's description
    /// and that the details are in the error log (UserMessage).
    void ErrorTrack(std::string_view sourceName, std::string_view userName, std::string_view routineName,
                    long& errNumber, std::string_view errSource, std::string_view errDescription,
                    std::string_view entryMode, bool flag) noexcept;

    /// The file the next report goes to.
    std::string logFilePath() const;

    /// What the user is told of an error that ended their action.
    std::string UserMessage(std::string_view errDescription) const;
};

}  // namespace suite

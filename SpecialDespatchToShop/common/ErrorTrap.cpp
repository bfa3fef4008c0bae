#include "SpecialDespatchToShop/common/ErrorTrap.h"

#include <string>

#include "SpecialDespatchToShop/common/LookUp.h"
#include "SpecialDespatchToShop/common/SessionContext.h"
#include "SpecialDespatchToShop/components/SuiteComponents.h"
#include "SpecialDespatchToShop/data/LookupStatements.h"
#include "platform/forms/Platform.h"
#include "platform/vb/Runtime.h"
#include "suite/Clock.h"

namespace despatch {
namespace {

/// Reports carry the platform's time (a scripted session's clock), or the
/// machine's when no platform is installed.
vb::Date reportTime() {
    forms::Platform* platform = forms::currentPlatform();
    return platform ? platform->Now() : suite::LocalNow();
}

}  // namespace

long LastFiveDigits(long errNumber) {
    const std::string digits = std::to_string(errNumber);
    return static_cast<long>(vb::Val(vb::Right(digits, 5)));
}

void ReportError(std::string_view sourceName, std::int32_t userId, std::string_view procName, long& errNumber,
                 std::string_view errSource, std::string_view errDescription, std::string_view entryMode,
                 bool flag) noexcept {
    try {
        ErrorDetailsObject errorDetails = CreateObject<suite::ErrorDetails>(kProgIdErrorDetails);
        errNumber = LastFiveDigits(errNumber);

        std::string userName;
        try {
            CommonDbObject commonDb = CreateObject<suite::CommonDb>("CommonModule.clscommondb");
            commonDb->adocon = Session().RegisterConnection;
            userName = vb::CStr(LookUp(*commonDb, lookupsql::ErrorLogUserName(userId, Session().GodownID)));
        } catch (const std::exception&) {
            // The connection may be the very thing that failed; report without the name.
        }

        // The log table lives in the suite database; an unopened connection
        // leaves the report in the log file only.
        errorDetails->adocon = Session().RegisterConnection;
        errorDetails->clock = reportTime;
        errorDetails->MsgCaption = Session().MsgCaption;
        errorDetails->ErrorTrack(sourceName, userName, procName, errNumber, errSource, errDescription, entryMode,
                                 flag);
    } catch (...) {
        // Nothing is left to report an error of the reporter to.
    }
}

void ReportTrapped(std::string_view sourceName, std::string_view procName, const TrappedError& error) noexcept {
    try {
        long number = error.number;
        const SessionContext& session = Session();
        ReportError(sourceName, session.UserID, procName, number, error.source, error.description, session.EntryMode,
                    !error.userTold);
    } catch (...) {
    }
}

}  // namespace despatch

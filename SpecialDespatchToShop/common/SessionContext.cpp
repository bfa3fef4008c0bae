/*
 * Copies the host's context into the session on every Show, and hands out the module's one
 * session. That session is a function-local static, built on the first call and never cleared.
 */
#include "SpecialDespatchToShop/common/SessionContext.h"

namespace despatch {

void SessionContext::BeginShow(std::int32_t companyId, std::int32_t godownId, std::int32_t userId,
                               std::int32_t financialId, vb::Date processDate) {
    CompanyID = companyId;
    GodownID = godownId;
    UserID = userId;
    FinancialID = financialId;
    ProcessDate = processDate;
    MsgCaption = std::string(kApplicationTitle);
}

SessionContext& Session() {
    static SessionContext session;
    return session;
}

}  // namespace despatch

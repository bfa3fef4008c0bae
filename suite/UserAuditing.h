#pragma once
// "InventoryUserAuditing.clsUserAuditing": the audit trail of the suite.
// OpenObject fixes who works where on which transaction type; each saved,
// edited or cancelled document then gets one row in suiUserAuditTrail,
// written through the caller's connection so that it commits or rolls back
// with the caller's own transaction.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/Connection.h"
#include "platform/vb/Variant.h"
#include "suite/Clock.h"
#include "suite/Component.h"

namespace forms {
class Form;
}

namespace suite {

class UserAuditing : public Component {
public:
    static constexpr std::string_view kProgId = "InventoryUserAuditing.clsUserAuditing";
    std::string_view progId() const override { return kProgId; }

    /// Opens the auditing context. The connection is taken by reference, as
    /// the callers pass it; this component keeps sharing it and hands the
    /// same connection back.
    void OpenObject(db::Connection& connection, std::int32_t companyId, std::int32_t godownId,
                    std::int32_t userId, std::int32_t interfaceId, vb::Date time);

    /// When the audited action started (an edit, a deletion, the opening of
    /// a picked document). Empty until the caller sets it.
    vb::Variant LoggedTime;

    /// Records one audited action: action "N" new, "E" edit, "D" deletion.
    /// The ids are written as text, as the callers hold them. With a form,
    /// the row names it and lists its input controls whose value differs
    /// from the baseline stored in their tags. Throws db::Error when the
    /// row cannot be written (no OpenObject, closed connection, ...), so
    /// that the caller's transaction fails with it.
    void SaveUserAuditingInfo(const vb::Variant& despatchId, const vb::Variant& despatchNo, bool flag,
                              std::string_view action, const forms::Form* form = nullptr);

    /// Time stamp of saved rows.
    Clock clock = LocalNow;

    bool isOpen() const { return opened_; }
    std::int32_t companyId() const { return companyId_; }
    std::int32_t godownId() const { return godownId_; }
    std::int32_t userId() const { return userId_; }
    std::int32_t interfaceId() const { return interfaceId_; }
    vb::Date openedTime() const { return openedTime_; }

private:
    db::Connection connection_;
    bool opened_ = false;
    std::int32_t companyId_ = 0;
    std::int32_t godownId_ = 0;
    std::int32_t userId_ = 0;
    std::int32_t interfaceId_ = 0;
    vb::Date openedTime_{};
};

/// The edits a form holds: "name: 'tag' -> 'value'" for every text box,
/// combo box, check box and option button whose value differs from its tag,
/// joined with "; ". Used for the details of an audit row.
std::string describeFormChanges(const forms::Form& form);

}  // namespace suite

/*
 * Writes one audit row per audited action into suiUserAuditTrail. OpenObject stores the connection
 * together with the company, godown, user, interface and opening time. SaveUserAuditingInfo throws
 * until OpenObject has run; after that it binds those stored values with the action's own values.
 * When a form is given, it also binds the form's name and the edits that describeFormChanges
 * lists. Text values are cut to their column widths before binding, and blank form text is stored
 * as NULL.
 */
#include "suite/UserAuditing.h"

#include <vector>

#include "platform/db/Error.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/vb/Runtime.h"

namespace suite {

namespace {

// Source name given with the error raised when SaveUserAuditingInfo runs before OpenObject.
constexpr const char* kSource = "InventoryUserAuditing.clsUserAuditing";

constexpr std::string_view kInsert =
    "insert into suiUserAuditTrail (uaCompanyID, uaGodownID, uaUserID, uaInterfaceID, uaOpenedTime, "
    "uaLoggedTime, uaSavedTime, uaTransactionID, uaTransactionNo, uaAction, uaFlag, uaFormName, uaDetails) "
    "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// Cuts text to at most width bytes without splitting a UTF-8 sequence: when the byte at the cut is
// a continuation byte, the cut moves back to the start of its character, so the result may be
// shorter than width.
std::string fit(std::string text, std::size_t width) {
    if (text.size() <= width) return text;
    std::size_t cut = width;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
    return text;
}

vb::Variant nullWhenBlank(std::string text) {
    if (text.empty()) return vb::Null;
    return vb::Variant(std::move(text));
}

}  // namespace

void UserAuditing::OpenObject(db::Connection& connection, std::int32_t companyId, std::int32_t godownId,
                              std::int32_t userId, std::int32_t interfaceId, vb::Date time) {
    // Connection copies share one underlying connection (see CopiesShareOneConnection in the data
    // layer tests), so the row is written inside whatever transaction the caller has open.
    connection_ = connection;
    companyId_ = companyId;
    godownId_ = godownId;
    userId_ = userId;
    interfaceId_ = interfaceId;
    openedTime_ = time;
    opened_ = true;
}

void UserAuditing::SaveUserAuditingInfo(const vb::Variant& despatchId, const vb::Variant& despatchNo, bool flag,
                                        std::string_view action, const forms::Form* form) {
    if (!opened_)
        throw db::Error(db::kErrObjectClosed, kSource, "The auditing context is not open (OpenObject was not called).");

    vb::Variant loggedTime = LoggedTime;
    // An unset LoggedTime is stored as NULL rather than as an Empty variant.
    if (loggedTime.isEmpty()) loggedTime = vb::Null;

    std::string formName;
    std::string details;
    if (form) {
        formName = form->Name();
        details = describeFormChanges(*form);
    }

    // The order must match the thirteen columns and placeholders of kInsert. The action is
    // trimmed, upper-cased and cut to one character, so " e" becomes "E".
    const std::vector<vb::Variant> values{
        companyId_,
        godownId_,
        userId_,
        interfaceId_,
        openedTime_,
        loggedTime,
        clock ? clock() : LocalNow(),
        fit(vb::CStr(despatchId), 20),
        fit(vb::CStr(despatchNo), 50),
        fit(vb::UCase(vb::Trim(action)), 1),
        flag,
        nullWhenBlank(fit(formName, 60)),
        nullWhenBlank(fit(details, 2000)),
    };
    connection_.Execute(kInsert, values);
}

std::string describeFormChanges(const forms::Form& form) {
    // Touching a control of an unloaded form would load it; such a form holds no edits.
    if (!form.isLoaded()) return {};
    std::string changes;
    auto add = [&](const forms::Control& control, std::string_view before, std::string_view after) {
        if (!changes.empty()) changes += "; ";
        changes += control.Name() + ": '" + std::string(before) + "' -> '" + std::string(after) + "'";
    };
    for (const forms::Control* control : form.Controls()) {
        const std::string tag = vb::Trim(control->Tag());
        if (const auto* text = dynamic_cast<const forms::TextBox*>(control)) {
            // A password box's contents never go into the trail.
            if (!text->PasswordChar().empty()) continue;
            const std::string value = vb::Trim(text->Text());
            if (value != tag) add(*control, tag, value);
        } else if (const auto* combo = dynamic_cast<const forms::ComboBox*>(control)) {
            const std::string value = vb::Trim(combo->Text());
            if (value != tag) add(*control, tag, value);
        } else if (const auto* check = dynamic_cast<const forms::CheckBox*>(control)) {
            if (check->Value() != vb::CLng(vb::Val(tag)))
                add(*control, tag, std::to_string(check->Value()));
        } else if (const auto* option = dynamic_cast<const forms::OptionButton*>(control)) {
            // A tag of "True" in any case, or a nonzero number, counts as chosen; an empty tag
            // counts as not chosen.
            const bool before = vb::UCase(tag) == "TRUE" || vb::Val(tag) != 0;
            if (option->Value() != before) add(*control, tag, option->Value() ? "True" : "False");
        }
    }
    return changes;
}

}  // namespace suite

#pragma once
// The module-wide session context: the working context the host hands to
// Show, the values several windows share (entry mode, current despatch,
// alias captions), the register's connection, the suite components created
// by the register's load and the currency work area of the entry form. One
// instance lives as long as the module is loaded; nothing clears it.
//
// The windows reach what they share through here (and the register through
// common/DespatchRegister.h), not through each other's members.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "SpecialDespatchToShop/components/SuiteComponents.h"
#include "platform/db/Connection.h"
#include "platform/vb/Variant.h"

namespace despatch {

/// Title of every message box the module shows.
inline constexpr std::string_view kApplicationTitle = "Qo-ra Velmoran 5.0";

/// This module's transaction type throughout the suite (rights, prefixes,
/// issue details, audit).
inline constexpr std::int32_t kInterfaceID = 5009;

struct SessionContext {
    // ---- set by Show on every call
    std::int32_t CompanyID = 0;
    std::int32_t GodownID = 0;
    std::int32_t UserID = 0;
    std::int32_t FinancialID = 0;  // kept for the session; nothing reads it
    vb::Date ProcessDate{};
    std::string MsgCaption;

    // ---- set by the windows
    /// "N" while a new despatch is entered, "E" while one is edited or
    /// viewed; empty until the first New or Edit.
    std::string EntryMode;
    /// Id given to the despatch by the entry form's last save.
    std::int32_t DespatchID = 0;

    // ---- the register's connection
    /// Set by Show, then replaced by what the auditing and grid-settings
    /// components hand back during the register's load (FrmMaster::adocon
    /// names it). The shared routines run their look-ups on it (list layouts,
    /// godown flags, the user name of error reports), whether the register is
    /// loaded or not.
    db::Connection RegisterConnection;

    // ---- suite components, created by the register's load
    CommonDbObject CommonDb;
    CommonGenObject CommonGen;
    FormColorObject FormColor;
    UserAuditingObject UserAuditing;

    // ---- alias captions, read by the register's load
    bool AliasEnabled = false;
    std::string AliasCaption1;
    std::string AliasCaption2;

    // ---- currency work area, rebuilt by the entry form's load
    std::int32_t GodownDepartmentID = 0;
    std::int32_t InventoryAccountID = 0;
    /// "id:id:-rate:rate:" (see common/Currency.h).
    std::string ExchangeRateList;
    /// The parts of the list last split: its two sections, the currency ids
    /// and the selling rates parallel to them.
    std::vector<std::string> RateListSections;
    std::vector<std::string> RateCurrencyIDs;
    std::vector<std::string> RateValues;

    /// What Show does with the host's context: copies the ids and the
    /// process date and sets MsgCaption to the application title. Everything
    /// else keeps its last value.
    void BeginShow(std::int32_t companyId, std::int32_t godownId, std::int32_t userId, std::int32_t financialId,
                   vb::Date processDate);
};

/// The module's one session context.
SessionContext& Session();

}  // namespace despatch

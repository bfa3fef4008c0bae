#pragma once
// The suite components this module calls, and the identifiers it creates
// them by. Components are created with CreateObject<T>(progId); identifiers
// match without regard to letter case, so the spellings used across the
// module ("commonmodule.clscommondb", "CommonModule.clsCommonDB") all work.

#include <memory>
#include <string_view>

#include "suite/CommonDb.h"
#include "suite/CommonGen.h"
#include "suite/Component.h"
#include "suite/ErrorHandler.h"
#include "suite/FormColor.h"
#include "suite/MasterGridSetting.h"
#include "suite/UserAuditing.h"

namespace despatch {

using suite::CreateObject;

inline constexpr std::string_view kProgIdCommonDb = "CommonModule.ClsCommonDb";
inline constexpr std::string_view kProgIdCommonGen = "CommonModule.clsCommonGen";
inline constexpr std::string_view kProgIdFormColor = "Formcolor.clsFormcolor";
inline constexpr std::string_view kProgIdUserAuditing = "InventoryUserAuditing.clsUserAuditing";
inline constexpr std::string_view kProgIdMasterGridSetting = "MasterGridSetting.clsMasterGridSetting";
inline constexpr std::string_view kProgIdErrorDetails = "ErrorHandler.ErrorDetails";

/// The component objects as the module holds them.
using CommonDbObject = std::shared_ptr<suite::CommonDb>;
using CommonGenObject = std::shared_ptr<suite::CommonGen>;
using FormColorObject = std::shared_ptr<suite::FormColor>;
using UserAuditingObject = std::shared_ptr<suite::UserAuditing>;
using MasterGridSettingObject = std::shared_ptr<suite::MasterGridSetting>;
using ErrorDetailsObject = std::shared_ptr<suite::ErrorDetails>;

}  // namespace despatch

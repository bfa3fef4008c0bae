#pragma once
// The working context the demo data set is made for (docs/DEMO-DATA.md).

#include "platform/vb/Runtime.h"

namespace schema::demo {

constexpr int kCompanyId = 1;
constexpr int kGodownId = 1;     ///< keeps stock by storage location
constexpr int kUserId = 1;       ///< full rights "NEDP"
constexpr int kFinancialId = 1;  ///< the current financial year
constexpr int kProcessYear = 2026, kProcessMonth = 12, kProcessDay = 11;

inline vb::Date processDate() { return vb::DateSerial(kProcessYear, kProcessMonth, kProcessDay); }

}  // namespace schema::demo

#pragma once
// Currency and exchange-rate look-ups. The entry form collects, once per
// load, the selling rate of every currency it may need into a rate list
// held in the session context; cross rates are then taken from that list.
//
// Rate list: every currency id followed by ":", then one "-", then every
// rate followed by ":", both in the same order. Currencies 1 and 4 at rates
// 1 and 45.5 give "1:4:-1:45.5:"; an empty list is "".
//
// Party types (upper-cased before use): "V" vendor, "C" customer,
// "D" department, "A" account, "Z" company, "B" the company settings' cash
// group. Any other letter leaves no statement to run and raises an error.

#include <cstdint>
#include <string>
#include <string_view>

#include "SpecialDespatchToShop/common/SessionContext.h"
#include "platform/db/Connection.h"

namespace despatch {

/// A new rate list that also holds the currency and selling rate of the
/// party. Party id 0 returns rateList unchanged; a party without a matching
/// exchange-rate row returns the empty list; a currency already listed keeps
/// its first rate. Runs on adocon (the register's connection); leaves the
/// split arrays of the session mirroring the returned list.
std::string AddPartyExchangeRate(db::Connection& adocon, SessionContext& session, std::string_view rateList,
                                 std::string_view partyType, std::int32_t partyId);

/// The factor that turns an amount in currency A into currency B, from the
/// session's ExchangeRateList: rate(B) / rate(A); 1 when either rate is
/// missing or 0, and for an empty list.
double GetCrossRate(SessionContext& session, std::int16_t currencyA, std::int16_t currencyB);

/// The party's currency id ("Z", "D", "V", "A"), 0 when there is none.
std::int16_t GetPartyCurrency(db::Connection& adocon, const SessionContext& session, std::string_view partyType,
                              std::int32_t partyId);

/// True when the session's RateCurrencyIDs holds the currency.
bool IsCurrencyListed(const SessionContext& session, std::int32_t currencyId);

/// The same on the module's session context.
std::string AddPartyExchangeRate(db::Connection& adocon, std::string_view rateList, std::string_view partyType,
                                 std::int32_t partyId);
double GetCrossRate(std::int16_t currencyA, std::int16_t currencyB);
std::int16_t GetPartyCurrency(db::Connection& adocon, std::string_view partyType, std::int32_t partyId);
bool IsCurrencyListed(std::int32_t currencyId);

/// Splits a rate list into the session's RateListSections, RateCurrencyIDs
/// and RateValues. A list without its "-" raises vb::RuntimeError(9).
void SplitExchangeRateList(SessionContext& session, std::string_view rateList);

/// The rate list text of the session's RateCurrencyIDs and RateValues.
std::string JoinExchangeRateList(const SessionContext& session);

}  // namespace despatch

/*
 * Holds the session's rate list both as text and as the split vectors RateListSections,
 * RateCurrencyIDs and RateValues: SplitExchangeRateList fills the vectors from text and
 * JoinExchangeRateList writes them back as text. AddPartyExchangeRate splits the list it is given,
 * reads the party's currency and selling rate, appends them when the currency is new, and joins
 * the result. GetCrossRate splits the session's ExchangeRateList into the same vectors, so it
 * overwrites whatever an earlier split left there. The overloads at the end run the same code on
 * Session().
 */
#include "SpecialDespatchToShop/common/Currency.h"

#include <vector>

#include "SpecialDespatchToShop/data/CurrencyStatements.h"
#include "platform/db/Error.h"
#include "platform/vb/Runtime.h"

namespace despatch {

namespace {

constexpr long kErrSubscriptOutOfRange = 9;

/// Splits at every separator, as the legacy Split does ("a:b:" gives "a",
/// "b", ""), then drops the empty element a trailing separator leaves.
std::vector<std::string> splitDroppingTrailing(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            break;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    // Only one trailing empty part goes: "1::" gives "1" and "", and "" gives no parts at all.
    if (!parts.empty() && parts.back().empty()) parts.pop_back();
    return parts;
}

// A party type outside the tables leaves the statement empty; running an
// empty statement is an error of the data layer, reported by the caller's trap.
void requireStatement(const std::string& sql) {
    if (sql.empty())
        throw db::Error(db::kErrUnsupportedSql, "ADODB.Recordset", "Command text was not set for the command object.");
}

}  // namespace

void SplitExchangeRateList(SessionContext& session, std::string_view rateList) {
    // "1:4:-1:45.5:" gives the sections "1:4:" and "1:45.5:"; any third section is kept but never
    // read.
    session.RateListSections = splitDroppingTrailing(rateList, '-');
    // A list without "-", or with nothing after it, leaves fewer than two sections.
    if (session.RateListSections.size() < 2) throw vb::RuntimeError(kErrSubscriptOutOfRange, "Subscript out of range");
    session.RateCurrencyIDs = splitDroppingTrailing(session.RateListSections[0], ':');
    session.RateValues = splitDroppingTrailing(session.RateListSections[1], ':');
}

std::string JoinExchangeRateList(const SessionContext& session) {
    std::string list;
    for (const std::string& id : session.RateCurrencyIDs) list += id + ":";
    list += "-";
    for (const std::string& rate : session.RateValues) list += rate + ":";
    return list;
}

bool IsCurrencyListed(const SessionContext& session, std::int32_t currencyId) {
    for (const std::string& id : session.RateCurrencyIDs)
        if (vb::CLng(vb::Variant(id)) == currencyId) return true;
    return false;
}

std::string AddPartyExchangeRate(db::Connection& adocon, SessionContext& session, std::string_view rateList,
                                 std::string_view partyType, std::int32_t partyId) {
    // Party id 0 returns before anything is split, so the session's vectors keep what they held.
    if (partyId == 0) return std::string(rateList);
    const bool listEmpty = vb::Trim(rateList).empty();
    // A blank list is not split; its vectors are replaced below only when the party has a row.
    if (!listEmpty) SplitExchangeRateList(session, rateList);

    const std::string sql = currencysql::ExchangeRate(partyType, partyId, session.CompanyID);
    requireStatement(sql);
    db::Recordset rs = adocon.OpenRecordset(sql, db::CursorType::Keyset, db::LockType::Optimistic);
    if (rs.Eof()) {
        rs.Close();
        // With no row the rates passed in are dropped as well: the caller gets the empty list.
        return {};
    }

    const std::string currency = vb::CStr(rs["CurID"]);
    const std::string rate = vb::CStr(rs["SellingRate"]);
    if (listEmpty) {
        session.RateCurrencyIDs = {currency};
        session.RateValues = {rate};
    } else if (!IsCurrencyListed(session, vb::CLng(rs["CurID"]))) {
        session.RateCurrencyIDs.push_back(currency);
        session.RateValues.push_back(rate);
    }
    rs.Close();
    // Adding currency 4 at 45.5 to "1:-1:" gives "1:4:-1:45.5:".
    return JoinExchangeRateList(session);
}

double GetCrossRate(SessionContext& session, std::int16_t currencyA, std::int16_t currencyB) {
    double rateA = 0;
    double rateB = 0;
    if (!vb::Trim(session.ExchangeRateList).empty()) {
        SplitExchangeRateList(session, session.ExchangeRateList);
        for (std::size_t i = 0; i < session.RateCurrencyIDs.size(); ++i) {
            const std::int16_t id = vb::CInt(vb::Variant(session.RateCurrencyIDs[i]));
            // A currency without a rate at its position reads 0, so its cross rate falls back to
            // 1.
            const double rate = i < session.RateValues.size() ? vb::Val(std::string_view(session.RateValues[i])) : 0.0;
            // When an id repeats, the later position's rate wins.
            if (id == currencyA) rateA = rate;
            if (id == currencyB) rateB = rate;
        }
    }
    if (rateA == 0) return 1;
    if (rateB == 0) return 1;
    // With "1:4:-1:45.5:", A = 1 and B = 4 gives 45.5; A = 4 and B = 1 gives 1 / 45.5, about
    // 0.02198.
    return rateB / rateA;
}

std::int16_t GetPartyCurrency(db::Connection& adocon, const SessionContext& session, std::string_view partyType,
                              std::int32_t partyId) {
    const std::string sql = currencysql::PartyCurrency(partyType, partyId, session.CompanyID);
    requireStatement(sql);
    db::Recordset rs = adocon.OpenRecordset(sql, db::CursorType::ForwardOnly, db::LockType::ReadOnly);
    std::int16_t currency = 0;
    // No row or a Null curID leaves the currency at 0.
    if (!rs.Eof() && !rs["curID"].isNull()) currency = vb::CInt(rs["curID"]);
    rs.Close();
    return currency;
}

std::string AddPartyExchangeRate(db::Connection& adocon, std::string_view rateList, std::string_view partyType,
                                 std::int32_t partyId) {
    return AddPartyExchangeRate(adocon, Session(), rateList, partyType, partyId);
}

double GetCrossRate(std::int16_t currencyA, std::int16_t currencyB) {
    return GetCrossRate(Session(), currencyA, currencyB);
}

std::int16_t GetPartyCurrency(db::Connection& adocon, std::string_view partyType, std::int32_t partyId) {
    return GetPartyCurrency(adocon, Session(), partyType, partyId);
}

bool IsCurrencyListed(std::int32_t currencyId) { return IsCurrencyListed(Session(), currencyId); }

}  // namespace despatch

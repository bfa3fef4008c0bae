/*
 * Builds the currency look-up statements for a party. The type letter is upper-cased first, so "v"
 * and "V" pick the same master table. The party and company ids are appended as digits. A type
 * letter that matches no branch yields an empty string in place of a statement.
 */
#include "SpecialDespatchToShop/data/CurrencyStatements.h"

#include "platform/vb/Runtime.h"

namespace despatch::currencysql {

std::string ExchangeRate(std::string_view partyType, std::int32_t partyId, std::int32_t companyId) {
    const std::string party = std::to_string(partyId);
    const std::string company = std::to_string(companyId);
    const std::string type = vb::UCase(partyType);
    // Each rate query joins the party's master to ExchangeRateDetail on both company and currency.
    // A party whose currency has no rate row in its own company gives no row at all.
    if (type == "V")
        return "select a.currencyid CurID,SellingRate from avendormaster a, ExchangeRateDetail b "
               "Where a.CompanyID = b.CompanyID And a.currencyid = b.CurrencyID "
               "and a.vendorID=" + party + " and a.companyid=" + company;
    if (type == "C")
        return "select a.currencyid CurID,SellingRate from acustomermaster a, ExchangeRateDetail b "
               "Where a.CompanyID = b.CompanyID And a.currencyid = b.CurrencyID "
               "and a.customerID=" + party + " and a.companyid=" + company;
    if (type == "D")
        return "select depcurrencyid CurID,SellingRate from aDepartmentMaster a, ExchangeRateDetail b "
               "Where a.CompanyID = b.CompanyID And a.depcurrencyid = b.CurrencyID "
               "and a.DepartmentID=" + party + " and a.companyid=" + company;
    if (type == "A")
        return "select a.currencyid CurID,SellingRate from aaccountmaster a, ExchangeRateDetail b "
               "Where a.CompanyID = b.CompanyID And a.currencyid = b.CurrencyID "
               "and a.accountID=" + party + " and a.companyid=" + company;
    // For "Z" the party id is matched against the company master's Companyid and companyId goes
    // unused. For "B" it is the other way round: only companyId counts.
    if (type == "Z")
        return "select a.CurrencyID CurID,SellingRate from acompanymaster a, ExchangeRateDetail b "
               " Where a.CompanyID = b.CompanyID And a.currencyid = b.CurrencyID "
               " and a.Companyid=" + party;
    if (type == "B")
        return "select a.CashGroupID CurID,SellingRate from aSettings a, ExchangeRateDetail b "
               " Where a.CompanyID = b.CompanyID And a.CashGroupID = b.CurrencyID "
               " and a.companyid=" + company;
    return {};
}

std::string PartyCurrency(std::string_view partyType, std::int32_t partyId, std::int32_t companyId) {
    const std::string party = std::to_string(partyId);
    const std::string company = std::to_string(companyId);
    const std::string type = vb::UCase(partyType);
    // Here "Z" matches companyId and ignores partyId, unlike ExchangeRate, where "Z" takes the
    // company from partyId. For example, partyType "z", partyId 7 and companyId 3 gives
    // companyID=3.
    if (type == "Z") return "select CurrencyID curID from acompanyMaster where companyID=" + company;
    if (type == "D")
        return "select depcurrencyid curID from adepartmentMaster where DepartmentID=" + party +
               " and CompanyID=" + company;
    if (type == "V")
        return "select CurrencyID curID from avendorMaster where companyid=" + company + " and vendorID=" + party;
    if (type == "A")
        return "select CurrencyID curID from aaccountmaster where companyid=" + company + " and accountid=" + party;
    // "C" and "B", which ExchangeRate knows, have no branch here and fall through to the empty
    // result.
    return {};
}

}  // namespace despatch::currencysql

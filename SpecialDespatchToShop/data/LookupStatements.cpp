#include "SpecialDespatchToShop/data/LookupStatements.h"

#include <string>

namespace despatch::lookupsql {

namespace {

std::string id(std::int32_t value) { return std::to_string(value); }

}  // namespace

sql::Lookup UserName(std::int32_t userId) { return {"lousers", "username", "userid = " + id(userId)}; }

sql::Lookup DespatchPosted(std::int32_t godownId, std::int32_t despatchId) {
    return {"MEiSpecialDespatchToShopheader", "dhposted",
            "dhdespatchid = " + id(despatchId) + " and dhgodownid= " + id(godownId)};
}

sql::Lookup LocationArrangement(std::int32_t godownId) {
    return {"aGodown", "LocationArrangement", "GodownId = " + id(godownId)};
}

sql::Lookup ErrorLogUserName(std::int32_t userId, std::int32_t godownId) {
    return {"lousers where userid=" + id(userId) + " and godownid =" + id(godownId), "username", ""};
}

}  // namespace despatch::lookupsql

#include "SpecialDespatchToShop/data/PendingStatements.h"

namespace despatch::pendingsql {

std::string InvoiceUsed(std::int32_t invoiceId, std::int32_t shopId) {
    return "select ihused from losSpecialInvoiceHeader where ihInvoiceID=" + std::to_string(invoiceId) +
           " and ihShopid=" + std::to_string(shopId);
}

}  // namespace despatch::pendingsql

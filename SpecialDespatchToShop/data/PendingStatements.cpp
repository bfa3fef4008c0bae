/*
 * Builds the pending-invoice list from a shared join condition and a column expression that has
 * the database format the elapsed time.
 */
#include "SpecialDespatchToShop/data/PendingStatements.h"

namespace despatch::pendingsql {

namespace {

/// The invoice's due date at the time of day it was created, and the
/// package date at the current time of day: the two ends of the elapsed time.
constexpr const char* kDueMoment =
    "dateadd(dd,DATEDIFF(dd, 0, IhDueDate),dateadd(dd, datediff(dd,ihcreatedtime,'19000101'),ihcreatedtime)),";
// The inner dateadd moves getdate() back onto the base day while keeping its time of day, and the
// outer one adds PackageDate's day count. kDueMoment does the same with ihcreatedtime and
// IhDueDate, and its trailing comma separates the two DATEDIFF arguments.
constexpr const char* kPackageMoment =
    "dateadd(dd,DATEDIFF(dd, 0, PackageDate),dateadd(dd, datediff(dd,getdate(),'19000101'),getdate()))";

// Aliases a, b and c are the header, detail and shop tables that PendingInvoices names.
// aPackageSettings has no join condition here; it only supplies PackageDate.
std::string PendingCondition(std::int32_t godownId) {
    const std::string godown = std::to_string(godownId);
    return "a.ihinvoiceid =b.idinvoiceid  and a.ihShopid=b.idShopid and b.reqqty>0 and b.despatch=0 and "
           "a.ihCancelled = 0 and b.idGodownid=" +
           godown + " and a.ihShopid=c.shopid " +
           " and c.ActiveShop=1 and a.ihNoofOCDetails=0 and a.ihinvoiceid not in (select ihNoofOCDetails from "
           "losSpecialInvoiceHeader where ihNoofOCDetails >0  and a.ihShopid=losSpecialInvoiceHeader.ihShopid and "
           "ihtransfinished=1 and ihshopid " +
           "in (select shopid from ashops where departmentid in (select departmentid from agodown where godownid = " +
           godown + ")))";
}

// Hours are right-aligned in 8 characters and the leftover minutes in 2. For example, 1500 minutes
// gives 25 Hrs, and 1500 % 60 = 0 gives 0 Mts.
std::string ElapsedTimeExpression() {
    return std::string("RIGHT(REPLICATE(' ',8) + convert(varchar,abs(DATEDIFF(hh,") + kDueMoment + kPackageMoment +
           "))),8) +' Hrs  '+" + "RIGHT(REPLICATE(' ',2) + convert(varchar,abs(DATEDIFF(mi, " + kDueMoment +
           kPackageMoment + "))%60),2) +' Mts' ElapsedTime";
}

}  // namespace

sql::ListViewFill PendingInvoices(std::int32_t godownId) {
    return {"losSpecialInvoiceHeader a, losSpecialInvoicedetail b , ashops c, aPackageSettings",
            PendingCondition(godownId),
            {"distinct(a.ihInvoiceid)", "a.ihInvoiceno", "a.IhDueDate", "c.shopname", ElapsedTimeExpression(),
             "case a.ihTransfinished when 0 then 'No' else 'Yes' end as confirmed", "a.ihShopid"}};
}

std::string InvoiceUsed(std::int32_t invoiceId, std::int32_t shopId) {
    return "select ihused from losSpecialInvoiceHeader where ihInvoiceID=" + std::to_string(invoiceId) +
           " and ihShopid=" + std::to_string(shopId);
}

}  // namespace despatch::pendingsql

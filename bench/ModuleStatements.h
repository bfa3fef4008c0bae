#pragma once
// The SELECT and UPDATE statements the despatch module sends, built by the
// module's own functions (SpecialDespatchToShop/data/) with sample values
// from the demo data set: company 1, godown 1, user 1, despatch 5 (SD1/5,
// two lines, invoice 1014 of shop 2), cancelled despatch 4 (invoice 1013 of
// shop 1), invoice 1001 of shop 1, items RICE5 (1), YOG500 (5) and CABLER
// (7). Generated despatches only add rows to the same tables, so every
// statement keeps its rows on a large database too. A look-up is the
// statement the suite's CommonDb sends for it.
//
// Kept free of any benchmark or test framework so that other tools can run
// the same statements.

#include <string>
#include <string_view>
#include <vector>

#include "SpecialDespatchToShop/data/CancelStatements.h"
#include "SpecialDespatchToShop/data/CurrencyStatements.h"
#include "SpecialDespatchToShop/data/EntryStatements.h"
#include "SpecialDespatchToShop/data/ItemStatements.h"
#include "SpecialDespatchToShop/data/LookupStatements.h"
#include "SpecialDespatchToShop/data/PrintStatements.h"
#include "SpecialDespatchToShop/data/QuantityStatements.h"
#include "SpecialDespatchToShop/data/RegisterStatements.h"
#include "SpecialDespatchToShop/data/SaveStatements.h"
#include "SpecialDespatchToShop/data/ScanStatements.h"
#include "SpecialDespatchToShop/data/SerialStatements.h"
#include "platform/vb/Runtime.h"
#include "suite/CommonDb.h"

namespace bench {

enum class StatementKind {
    Query,   ///< opened as a record set, every field of every row read
    Update,  ///< run through Connection::Execute
};

struct ModuleStatement {
    std::string_view name;  ///< window or routine it comes from, and what it reads
    StatementKind kind;
    std::string sql;
    std::vector<vb::Variant> parameters = {};  ///< bound parameters, in order
};

inline std::vector<ModuleStatement> moduleStatements() {
    using namespace despatch;
    constexpr auto Q = StatementKind::Query;
    constexpr auto U = StatementKind::Update;
    const std::string registerList = registersql::RegisterList(vb::DateSerial(2026, 11, 11), 1);
    const sql::ListViewFill invoiceLines = entrysql::InvoiceLines(1001, 1, 1, 1);
    return {
        // ---- shared routines: currencies, item flags, units, list layouts ----
        {"rate_cash_group", Q, currencysql::ExchangeRate("B", 1, 1)},
        {"rate_company", Q, currencysql::ExchangeRate("Z", 1, 1)},
        {"rate_account", Q, currencysql::ExchangeRate("A", 101, 1)},
        {"rate_department", Q, currencysql::ExchangeRate("D", 1, 1)},
        {"item_units", Q, itemsql::ItemUnits(1)},
        {"item_expiry_days", Q, itemsql::ExpiryDays(5)},
        {"pack_capacity", Q, itemsql::PackingTypeCapacity(2, 1)},
        {"unit_counts", Q, itemsql::UnitCounts(1)},
        {"list_view_layout", Q,
         lookupsql::ListViewLayout("SpecialDespatchtoshop", "lvwDespatch", "SpecialDespatchToShop")},

        // ---- register: list, headers, rights, refresh ----
        {"register_list", Q, registerList},
        {"register_row", Q, registersql::RegisterRow(registerList, registersql::EditedRowCondition(5))},
        {"register_headers", Q, registersql::GridHeaders("MEiSpecialDespatchToShopheader")},
        {"register_rights", Q, registersql::UserRights(1)},
        {"register_refresh_invoice", Q, registersql::RefreshInvoiceOf(1, 5)},
        {"register_refresh_flags", U, registersql::RefreshDespatchFlags(1014, 2)},

        // ---- cancellation (despatch 4 is already cancelled: rerunning changes nothing) ----
        {"cancel_header", U, cancelsql::CancelHeader(1, 4), {vb::Variant("Wrong shop selected")}},
        {"cancel_locations", U, cancelsql::CancelLocationIssues(1, 4)},
        {"cancel_expiry", U, cancelsql::CancelExpiryIssues(1, 4)},
        {"cancel_serials", U, cancelsql::CancelSerialIssues(1, 4)},
        {"cancel_invoice_of", Q, cancelsql::DespatchInvoice(1, 4)},
        {"cancel_release_invoice", U, cancelsql::ReleaseInvoice(1, 1013, 1)},

        // ---- text print and print dialog ----
        {"print_items", Q, printsql::NoteItems(1, 5)},
        {"print_footer_user", Q, printsql::UserName(1, 1)},
        {"print_godown", Q, printsql::GodownAddress(1)},
        {"print_despatch_block", Q, printsql::NoteDespatch(1, 5)},
        {"print_range", Q, printsql::RangeDespatches("2026/12/02", 1)},

        // ---- entry form: header, numbering, invoices, lines, stock ----
        {"entry_header", Q, entrysql::DespatchHeader(1, 5)},
        {"entry_package_accounts", Q, entrysql::PackageAccounts(1)},
        {"entry_prefix", Q, entrysql::DespatchNoPrefix(1, 1)},
        {"entry_last_number", Q, entrysql::LargestRunningNumber("SD1/", 1)},
        {"entry_pending_invoices", Q, entrysql::ShopPendingInvoices(1, 1)},
        {"entry_invoice_lines", Q,
         suite::CommonDb::listViewStatement(invoiceLines.source, invoiceLines.condition, invoiceLines.columns)},
        {"entry_invoice_remarks", Q, entrysql::InvoiceRemarks(1001, 1)},
        {"entry_saved_lines", Q, entrysql::SavedDespatchLines(1, 5)},
        {"entry_godown_stock", Q, entrysql::GodownItemStock(1, 1)},
        {"entry_store_expiry", Q, entrysql::ExpiryIssueDetails(1, 5)},
        {"entry_store_serial", Q, entrysql::SerialIssueDetails(1, 5)},
        {"entry_store_locations", Q, entrysql::LocationIssueDetails(1, 5)},
        {"entry_expiry_tracked", Q, savesql::ExpiryArrivalsOfItem(5, 1)},
        {"save_next_id", Q, suite::CommonDb::nextMaxNoStatement(savesql::NextDespatchId(1).source,
                                                                        savesql::NextDespatchId(1).field)},
        {"save_stamp_update_time", U, savesql::StampUpdateTime(1, 5)},
        {"save_mark_invoice_despatched", U, savesql::MarkInvoiceDespatched(1014, 1, 2)},

        // ---- quantity dialog: barcodes, serial numbers, locations, batches ----
        {"quantity_barcode", Q, scansql::BarcodePack("2900000000011")},
        {"quantity_item_code", Q, scansql::ItemByCode("RICE5")},
        {"quantity_serial_dupli", Q, itemsql::SerialNoDuplication(7)},
        {"quantity_serial_stock", Q, quantitysql::SerialStock(1, 7, 0)},
        {"quantity_serial_qty", Q, serialsql::SerialNumberStock(1, 7, "CR-A", 0)},
        {"quantity_location_stock", Q, quantitysql::LocationStock(1, 1, 0)},
        {"quantity_expiry_stock", Q, quantitysql::BatchList(1, 5, 0)},
        {"quantity_batch_qty", Q, quantitysql::BatchStock(1, 5, "Y101", 0)},
    };
}

}  // namespace bench

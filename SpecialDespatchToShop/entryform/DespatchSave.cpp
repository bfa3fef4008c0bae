// Saving a despatch. The order of the steps matters: everything that needs
// no lock is checked before the transaction begins; the header checks and
// the invoice guard run inside it, before the first write, so that a refusal
// there costs a rollback and nothing else.

#include "SpecialDespatchToShop/entryform/DespatchSave.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "SpecialDespatchToShop/common/DespatchRegister.h"
#include "SpecialDespatchToShop/common/ErrorTrap.h"
#include "SpecialDespatchToShop/common/FormUtilities.h"
#include "SpecialDespatchToShop/common/ItemFlags.h"
#include "SpecialDespatchToShop/common/LookUp.h"
#include "SpecialDespatchToShop/common/Quantities.h"
#include "SpecialDespatchToShop/common/SessionContext.h"
#include "SpecialDespatchToShop/common/SettingsFile.h"
#include "SpecialDespatchToShop/components/SuiteComponents.h"
#include "SpecialDespatchToShop/data/EntryStatements.h"
#include "SpecialDespatchToShop/data/RegisterStatements.h"
#include "SpecialDespatchToShop/data/SaveStatements.h"
#include "SpecialDespatchToShop/entryform/frmDespatchToShop.h"
#include "platform/db/Error.h"
#include "platform/db/Transaction.h"
#include "platform/forms/BusyPointer.h"
#include "platform/forms/Platform.h"
#include "platform/vb/Runtime.h"

namespace despatch {

namespace savetext {

std::string LocationMismatch() {
    return std::string("Despatched quantity and the Sum of ") + "Location Quantity must be equal." + "\n\n" +
           "To enter quantities in locations, " + "right click on a row and select Edit";
}

std::string ExpiryMismatch() {
    return std::string("The Despatched quantity and the Sum of ") + "Expiry Quantity must be equal." + "\n\n" +
           "To enter quantities in expiry details, " + "right click on a row and select Edit";
}

std::string SerialMismatch() {
    return std::string("The Despatched quantity and the Sum of ") + "Serial No Quantity must be equal." + "\n\n" +
           "To enter quantities in Serial No details, " + "right click on a row and select Edit";
}

std::string StockShortQuestion() { return std::string(kStockShort) + "\n" + "Do you want to continue?"; }
std::string StockShortWithoutSettings(std::string_view settingsFile) {
    return std::string(kStockShort) + ", and the settings file " + std::string(settingsFile) +
           " that could allow despatching them was not found. Nothing was saved.";
}

std::string AlreadyDespatched(std::string_view despatchNo) {
    return "This despatch done under " + std::string(despatchNo) +
           " so it can't save,for more information check other terminals";
}

std::string DateInClosedPeriod(std::string_view closeDate) {
    return "The stock books of this godown are closed up to " + std::string(closeDate) +
           ". Enter a despatch date after it.";
}

std::string TooLong(std::string_view what, int maxLength) {
    return std::string(what) + " can hold at most " + std::to_string(maxLength) +
           " characters. Please shorten it before saving.";
}

}  // namespace savetext

namespace {

using Form = frmDespatchToShop;

/// Number logged when a save with stock-outs finds no settings file ("File not found").
constexpr long kErrSettingsFileMissing = 53;

std::string id(std::int32_t value) { return std::to_string(value); }

// ---- reading the form ---------------------------------------------------------------

double number(const std::string& text) { return vb::Val(text); }
std::int32_t wholeNumber(const std::string& text) { return vb::CLng(vb::Val(text)); }

/// A grid's id column: Null when empty, as the column is left unset then.
vb::Variant optionalId(const std::string& text) {
    if (vb::Trim(text).empty()) return vb::Null;
    return wholeNumber(text);
}

/// A value read through the database component: Empty (no row) stored as Null.
vb::Variant storable(const vb::Variant& value) { return value.isEmpty() ? vb::Variant(vb::Null) : value; }

std::int32_t selectedData(const forms::ComboBox& combo) { return combo.ItemData(combo.ListIndex()); }

struct Line {
    forms::ListItem* item;
    std::int32_t itemId;
    std::int32_t packingTypeId;
    double despatchQty;
};

std::vector<Line> linesOf(Form& form) {
    std::vector<Line> lines;
    forms::ListItemCollection& items = form.lvwDespatch.ListItems();
    for (int i = 1; i <= items.Count(); ++i) {
        forms::ListItem& item = items.Item(i);
        lines.push_back({&item, wholeNumber(item.SubItems(Form::colItemId)),
                         wholeNumber(item.SubItems(Form::colPackingTypeId)),
                         number(item.SubItems(Form::colDespatchQty))});
    }
    return lines;
}

/// Which of the lines' items are tracked by batch and expiry date, and which
/// by serial number: one statement for the whole despatch.
struct TrackedItems {
    std::set<std::int32_t> expiry, serial;
};

TrackedItems TrackedItemsOf(db::Connection& adocon, const std::vector<Line>& lines) {
    std::vector<std::int32_t> ids;
    for (const Line& line : lines) ids.push_back(line.itemId);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    TrackedItems tracked;
    const std::string sql = entrysql::BreakdownFlagsOfItems(ids);
    if (sql.empty()) return tracked;
    db::Recordset rs = adocon.OpenRecordset(sql, db::CursorType::ForwardOnly, db::LockType::ReadOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::int32_t itemId = vb::CLng(rs.Field(0));
        const vb::Variant days = rs.Field(1), serial = rs.Field(2);
        // As ItemHasExpiry and IsItemSerialNoActive read the same columns.
        if (vb::NumberOrZero(days) > 0) tracked.expiry.insert(itemId);
        if (!serial.isNull() && vb::CBool(serial)) tracked.serial.insert(itemId);
    }
    rs.Close();
    return tracked;
}

// ---- checks before the transaction ----------------------------------------------------

/// A breakdown's store rows belong to an item, not to one line: an item on
/// several lines has one set of rows for the despatch quantities of all its
/// lines together (the quantity dialog hands them back so). True when, for
/// every item that `concerned` accepts, the quantity column of its rows adds
/// up to its lines' despatch quantities.
template <class Concerned>
bool ItemRowsAddUp(const forms::Grid& grid, int itemColumn, int quantityColumn, const std::vector<Line>& lines,
                   Concerned&& concerned) {
    // One pass over the store and one over the lines, summed per item.
    std::map<std::int32_t, double> totals, wanted;
    for (const Line& line : lines)
        if (concerned(line.itemId)) wanted[line.itemId] += line.despatchQty;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        totals[wholeNumber(grid.TextMatrix(r, itemColumn))] += number(grid.TextMatrix(r, quantityColumn));
    for (const auto& [item, quantity] : wanted) {
        const auto total = totals.find(item);
        if (!SameQuantity(total == totals.end() ? 0.0 : total->second, quantity)) return false;
    }
    return true;
}

bool LocationsAddUp(Form& form, const std::vector<Line>& lines) {
    return ItemRowsAddUp(form.flxLocations, Form::colLocItemId, Form::colLocQuantity, lines,
                         [](std::int32_t) { return true; });
}

bool ExpiryAddsUp(Form& form, const std::vector<Line>& lines, const TrackedItems& tracked) {
    return ItemRowsAddUp(form.flxexpiry, Form::colExpItemId, Form::colExpQuantity, lines,
                         [&](std::int32_t item) { return tracked.expiry.count(item) > 0; });
}

bool SerialsAddUp(Form& form, const std::vector<Line>& lines, const TrackedItems& tracked) {
    return ItemRowsAddUp(form.flxserial, Form::colSerItemId, Form::colSerQuantity, lines,
                         [&](std::int32_t item) { return tracked.serial.count(item) > 0; });
}

/// Serial numbers issued with the invoice itself are shown, not chosen, so
/// their breakdown is not the clerk's to complete.
bool SerialsIssuedWithInvoice(Form& form, const std::vector<Line>& lines) {
    if (form.cboIssueNoteNo.ListIndex() < 0) return false;
    // The invoice's serial items are read once, as SerialIssuedForItem reads each.
    std::set<std::int32_t> items;
    db::Recordset rs = form.adocon.OpenRecordset(
        entrysql::ItemsWithSerialsOfInvoice(selectedData(form.cboIssueNoteNo), Session().GodownID),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly);
    for (; !rs.Eof(); rs.MoveNext()) items.insert(vb::CLng(rs.Field(0)));
    rs.Close();
    for (const Line& line : lines)
        if (items.count(line.itemId)) return true;
    return false;
}

bool settingIsOn(std::string_view key, const std::string& file) { return vb::Val(vb::Trim(FileCode(key, file))) == 1; }

/// The stock-out rules of the settings file; false when the save must stop.
/// Stock-outs are blocked unless the file says "BlockNegativeStock :=0": a
/// missing file, a missing key or an empty value block them.
bool StockOutsAllowed(Form& form) {
    if (form.lvwStockOutItems.ListItems().Count() == 0) return true;
    const std::string file = SettingsFilePath();
    const std::string& caption = Session().MsgCaption;
    if (!std::filesystem::is_regular_file(file)) {
        const std::string message = savetext::StockShortWithoutSettings(file);
        forms::MsgBox(message, forms::vbExclamation, caption);
        long number = kErrSettingsFileMissing;
        ReportError(form.Name(), Session().UserID, "cmdOk_Click ", number, kProjectName, message,
                    Session().EntryMode, false);
        return false;
    }
    if (vb::Trim(FileCode("BlockNegativeStock", file)) != "0") {
        forms::MsgBox(std::string(savetext::kStockShort), forms::vbExclamation, caption);
        return false;
    }
    if (settingIsOn("NegativeStockpopup", file)) {
        const int answer = forms::MsgBox(savetext::StockShortQuestion(), forms::vbYesNo + forms::vbQuestion, caption);
        if (answer == forms::vbNo) return false;
    }
    return true;
}

/// The date of a new despatch: a calendar date (no time of day), after the
/// godown's close date. Checked before the transaction, so that a refusal
/// costs nothing.
bool DespatchDateAllowed(Form& form) {
    const std::string& caption = Session().MsgCaption;
    vb::Date date{};
    if (!vb::TryParseDate(form.txtDespatchDate.Text(), date) || vb::DateValue(date) != date) {
        forms::MsgBox(std::string(savetext::kInvalidDate), forms::vbInformation, caption);
        if (form.txtDespatchDate.canTakeFocus()) form.txtDespatchDate.SetFocus();
        return false;
    }
    db::Recordset rs = form.adocon.OpenRecordset(savesql::GodownCloseDate(Session().GodownID),
                                                 db::CursorType::Static, db::LockType::ReadOnly);
    const vb::Variant closed = rs.Eof() ? vb::Variant() : rs["closedate"];
    rs.Close();
    if (closed.isNull() || closed.isEmpty()) return true;
    const vb::Date closeDate = vb::DateValue(vb::CDate(closed));
    if (date > closeDate) return true;
    forms::MsgBox(savetext::DateInClosedPeriod(vb::ShortDate(closeDate)), forms::vbInformation, caption);
    if (form.txtDespatchDate.canTakeFocus()) form.txtDespatchDate.SetFocus();
    return false;
}

bool IsPosted(std::int32_t despatchId) {
    const SessionContext& session = Session();
    const vb::Variant posted = LookUp(*session.CommonDb, savesql::DespatchPosted(session.GodownID, despatchId));
    return !posted.isEmpty() && !posted.isNull() && vb::CBool(posted);
}

// ---- checks inside the transaction -----------------------------------------------------

/// The first line whose despatch quantity is 0, selected and scrolled into view.
bool EveryLineHasQuantity(const std::vector<Line>& lines) {
    for (const Line& line : lines) {
        if (number(line.item->SubItems(Form::colDespatchConvertedQty)) != 0) continue;
        forms::MsgBox(std::string(savetext::kEnterQuantityFor) + line.item->SubItems(Form::colItemName),
                      forms::vbInformation, Session().MsgCaption);
        line.item->setSelected(true);
        line.item->EnsureVisible();
        return false;
    }
    return true;
}

/// Texts longer than their column are refused, never cut: the text boxes
/// carry the column sizes, and a pasted text can pass them by.
bool TextsFitColumns(Form& form) {
    struct Field {
        forms::TextBox& box;
        const char* what;
    };
    for (const Field& field : {Field{form.txtRemarks, "Remarks"}, Field{form.txtCareer, "Despatch Done By"},
                               Field{form.txtVehicle, "Vehicle No"}}) {
        const int limit = field.box.MaxLength();
        if (limit > 0 && vb::Len(field.box.Text()) > limit) {
            forms::MsgBox(savetext::TooLong(field.what, limit), forms::vbInformation, Session().MsgCaption);
            field.box.SetFocus();
            return false;
        }
    }
    return true;
}

/// The number of a live despatch of this invoice saved meanwhile (another
/// workstation), empty when there is none.
std::string DespatchOfInvoice(std::int32_t invoiceId, std::int32_t shopId) {
    const SessionContext& session = Session();
    const vb::Variant number =
        LookUp(*session.CommonDb, savesql::DespatchOfInvoice(invoiceId, shopId, session.GodownID));
    if (number.isEmpty() || number.isNull()) return {};
    return vb::CStr(number);
}

/// True when every line of an expiry-tracked item has rows in flxexpiry;
/// otherwise asks for the first such item's expiry quantities.
bool ExpiryAllEntered(Form& form, const std::vector<Line>& lines, const TrackedItems& tracked) {
    // The grid's items are read once, not once per line.
    std::set<std::int32_t> listed;
    const forms::Grid& grid = form.flxexpiry;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        listed.insert(wholeNumber(grid.TextMatrix(r, Form::colExpItemId)));
    // Only items with expiry days need the look-up below.
    for (const Line& line : lines) {
        if (!tracked.expiry.count(line.itemId) || listed.count(line.itemId)) continue;
        db::Recordset rs = form.adocon.OpenRecordset(savesql::ExpiryArrivalsOfItem(line.itemId, Session().GodownID));
        const bool arrived = !rs.Eof() && vb::CLng(rs["ItemID"]) == line.itemId;
        rs.Close();
        if (arrived) {
            forms::MsgBox(std::string(savetext::kEnterExpiryQty) + id(line.itemId), forms::vbInformation,
                          Session().MsgCaption);
            return false;
        }
    }
    return true;
}

// ---- writing ---------------------------------------------------------------------------

void RunStockProcedure(Form& form, std::int32_t despatchId, const char* direction) {
    const sql::ProcedureCall call = savesql::UpdateStock(Session().GodownID, despatchId, direction);
    db::Command command(form.adocon, call.name);
    command.Parameters = call.parameters;
    command.Execute();
}

/// The header's values that both a new and an edited despatch write.
struct HeaderValues {
    vb::Variant conexrate, depexrate, exchangerates, departmentId;
};

HeaderValues ReadHeaderValues(std::int32_t invoiceId, std::int32_t shopId) {
    const SessionContext& session = Session();
    suite::CommonDb& commonDb = *session.CommonDb;
    HeaderValues values;
    values.conexrate = storable(LookUp(commonDb, savesql::InvoiceRate("ihexchangerate", invoiceId, shopId)));
    values.depexrate = storable(LookUp(commonDb, savesql::InvoiceRate("ihdepexrate", invoiceId, shopId)));
    values.exchangerates = storable(LookUp(commonDb, savesql::InvoiceRate("ihexchangerates", invoiceId, shopId)));
    values.departmentId = storable(LookUp(commonDb, savesql::GodownDepartment(session.GodownID)));
    return values;
}

/// Writes the header and the lines and moves the stock; false (after its own
/// message) when the shop or the invoice is missing, or when the edited
/// despatch is no longer open.
bool WriteHeaderAndLines(Form& form) {
    SessionContext& session = Session();
    const bool editing = session.EntryMode == "E";

    if (form.cboShop.ListIndex() < 0) {
        forms::MsgBox(std::string(savetext::kEnterValidShop), forms::vbInformation, session.MsgCaption);
        return false;
    }
    const std::int32_t shopId = selectedData(form.cboShop);
    if (form.cboIssueNoteNo.ListIndex() < 0) {
        forms::MsgBox(std::string(savetext::kEnterValidInvoice), forms::vbInformation, session.MsgCaption);
        return false;
    }
    const std::int32_t invoiceId = selectedData(form.cboIssueNoteNo);

    if (editing) {
        session.DespatchID = form.EditedDespatchId();
    } else {
        form.GenerateDespatchNo();
        session.DespatchID = NextNumber(*session.CommonDb, savesql::NextDespatchId(session.GodownID));
    }
    const std::int32_t despatchId = session.DespatchID;
    const HeaderValues values = ReadHeaderValues(invoiceId, shopId);

    if (editing) {
        const std::vector<vb::Variant> params{session.UserID,     form.txtCareer.Text(),  form.txtVehicle.Text(),
                                              values.conexrate,   values.depexrate,       values.exchangerates,
                                              form.txtRemarks.Text(), values.departmentId, session.GodownID,
                                              despatchId};
        // Cancelled or posted at another workstation since the form opened:
        // the edit would bring it back to life, so nothing is written.
        if (form.adocon.Execute(savesql::kUpdateOpenHeader, params) == 0) {
            forms::MsgBox(std::string(savetext::kNoLongerOpen), forms::vbCritical, session.MsgCaption);
            return false;
        }
        form.adocon.Execute(savesql::StampUpdateTime(session.GodownID, despatchId));
        RunStockProcedure(form, despatchId, "R");
        form.adocon.Execute(savesql::DeleteLines(session.GodownID, despatchId));
    } else {
        const std::vector<vb::Variant> params{
            despatchId,
            form.txtDespatchNo.Text(),
            session.UserID,
            vb::Format(vb::CDate(vb::Variant(form.txtDespatchDate.Text())), "yyyy/mm/dd"),
            session.GodownID,
            shopId,
            invoiceId,
            form.txtCareer.Text(),
            form.txtVehicle.Text(),
            values.conexrate,
            values.depexrate,
            values.exchangerates,
            form.txtRemarks.Text(),
            values.departmentId,
        };
        form.adocon.Execute(savesql::kInsertHeader, params);
    }

    forms::ListItemCollection& items = form.lvwDespatch.ListItems();
    for (int i = 1; i <= items.Count(); ++i) {
        const forms::ListItem& line = items(i);
        // Without a packing type the line carries no quantity in base units.
        const double goodQty = vb::Trim(line.SubItems(Form::colPackingTypeName)).empty()
                                   ? 0.0
                                   : number(line.SubItems(Form::colDespatchConvertedQty));
        const std::vector<vb::Variant> params{
            despatchId,
            session.GodownID,
            shopId,
            wholeNumber(line.SubItems(Form::colItemId)),
            wholeNumber(line.SubItems(Form::colShipmentId)),
            number(line.SubItems(Form::colCostPrice)),
            number(line.SubItems(Form::colInvoiceQty)),
            goodQty,
            optionalId(line.SubItems(Form::colPackingTypeId)),
            number(line.SubItems(Form::colDespatchQty)),
        };
        form.adocon.Execute(savesql::kInsertLine, params);
    }
    RunStockProcedure(form, despatchId, "F");
    return true;
}

void RewriteLocationIssues(Form& form, std::int32_t despatchId) {
    form.adocon.Execute(savesql::DeleteLocationIssues(Session().GodownID, despatchId));
    const forms::Grid& grid = form.flxLocations;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        const std::vector<vb::Variant> params{
            kInterfaceID,
            Session().GodownID,
            despatchId,
            r,
            wholeNumber(grid.TextMatrix(r, Form::colLocLocationId)),
            wholeNumber(grid.TextMatrix(r, Form::colLocItemId)),
            number(grid.TextMatrix(r, Form::colLocQuantity)),
            optionalId(grid.TextMatrix(r, Form::colLocPackingTypeId)),
            number(grid.TextMatrix(r, Form::colLocPackQuantity)),
        };
        form.adocon.Execute(savesql::kInsertLocationIssue, params);
    }
}

void RewriteExpiryIssues(Form& form, std::int32_t despatchId) {
    form.adocon.Execute(savesql::DeleteExpiryIssues(Session().GodownID, despatchId));
    const forms::Grid& grid = form.flxexpiry;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        const std::int32_t itemId = wholeNumber(grid.TextMatrix(r, Form::colExpItemId));
        const std::string& packingType = grid.TextMatrix(r, Form::colExpPackingTypeId);
        const double packQty = number(grid.TextMatrix(r, Form::colExpQuantity));
        const std::string& expiry = grid.TextMatrix(r, Form::colExpExpiryDate);
        const std::vector<vb::Variant> params{
            kInterfaceID,
            Session().GodownID,
            despatchId,
            r,
            vb::Trim(expiry).empty() ? vb::Variant(vb::Null) : vb::Variant(vb::CDate(vb::Variant(expiry))),
            itemId,
            form.getConvertedQuantity(itemId, vb::CInt(vb::Val(packingType)), packQty),
            optionalId(packingType),
            packQty,
            grid.TextMatrix(r, Form::colExpBatchNo),
        };
        form.adocon.Execute(savesql::kInsertExpiryIssue, params);
    }
}

void RewriteSerialIssues(Form& form, std::int32_t despatchId) {
    form.adocon.Execute(savesql::DeleteSerialIssues(Session().GodownID, despatchId));
    const forms::Grid& grid = form.flxserial;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        const std::vector<vb::Variant> params{
            kInterfaceID,
            Session().GodownID,
            despatchId,
            r,
            grid.TextMatrix(r, Form::colSerSerialNo),
            wholeNumber(grid.TextMatrix(r, Form::colSerItemId)),
            number(grid.TextMatrix(r, Form::colSerQuantity)),
            optionalId(grid.TextMatrix(r, Form::colSerPackingTypeId)),
            number(grid.TextMatrix(r, Form::colSerPackQuantity)),
        };
        form.adocon.Execute(savesql::kInsertSerialIssue, params);
    }
}

// ---- after the commit --------------------------------------------------------------------

void ClearForm(Form& form) {
    // No entry chosen empties the texts; their click handlers do nothing then.
    form.cboShop.setListIndex(-1);
    form.cboIssueNoteNo.setListIndex(-1);
    form.txtCareer.setText("");
    form.txtVehicle.setText("");
    form.txtRemarks.setText("");
    form.lvwDespatch.ListItems().Clear();
}

bool Save(Form& form) {
    SessionContext& session = Session();
    const bool editing = session.EntryMode == "E";
    const std::string& caption = session.MsgCaption;

    if (editing && IsPosted(form.EditedDespatchId())) {
        forms::MsgBox(std::string(savetext::kPosted), forms::vbCritical, caption);
        return false;
    }

    // Only a new despatch writes its date.
    if (!editing && !DespatchDateAllowed(form)) return false;

    const std::vector<Line> lines = linesOf(form);
    if (GodownHasLocations(vb::CInt(session.GodownID)) && !LocationsAddUp(form, lines)) {
        forms::MsgBox(savetext::LocationMismatch(), forms::vbExclamation, caption);
        return false;
    }
    const TrackedItems tracked = TrackedItemsOf(form.adocon, lines);
    if (!ExpiryAddsUp(form, lines, tracked)) {
        forms::MsgBox(savetext::ExpiryMismatch(), forms::vbExclamation, caption);
        return false;
    }
    const bool serialsIssued = SerialsIssuedWithInvoice(form, lines);
    if (!SerialsAddUp(form, lines, tracked) && !serialsIssued) {
        forms::MsgBox(savetext::SerialMismatch(), forms::vbExclamation, caption);
        return false;
    }
    if (!StockOutsAllowed(form)) return false;

    // From here every way out before the commit rolls back.
    db::Transaction transaction(form.adocon);

    if (form.cboShop.ListIndex() < 0) {
        forms::MsgBox(std::string(savetext::kSelectShop), forms::vbInformation, caption);
        form.cboShop.SetFocus();
        return false;
    }
    if (form.cboIssueNoteNo.ListIndex() < 0) {
        forms::MsgBox(std::string(savetext::kSelectInvoice), forms::vbInformation, caption);
        return false;
    }

    // Reset before the form unloads: touching an unloaded form loads it again.
    std::optional<forms::BusyPointer> busy(std::in_place, form);
    if (!EveryLineHasQuantity(lines)) return false;
    if (vb::Trim(form.txtRemarks.Text()).empty()) {
        forms::MsgBox(std::string(savetext::kEnterRemarks), forms::vbInformation, caption);
        form.txtRemarks.SetFocus();
        return false;
    }
    if (!TextsFitColumns(form)) return false;

    const std::int32_t shopId = selectedData(form.cboShop);
    const std::int32_t invoiceId = selectedData(form.cboIssueNoteNo);
    if (!editing) {
        const std::string earlier = DespatchOfInvoice(invoiceId, shopId);
        if (!earlier.empty()) {
            forms::MsgBox(savetext::AlreadyDespatched(earlier), forms::vbInformation, caption);
            return false;
        }
    }

    if (!WriteHeaderAndLines(form)) return false;
    const std::int32_t despatchId = session.DespatchID;

    if (!editing)
        form.adocon.Execute(savesql::MarkInvoiceDespatched(invoiceId, session.GodownID, shopId));

    if (!ExpiryAllEntered(form, lines, tracked)) return false;

    if (form.flxexpiry.Rows() > 1) RewriteExpiryIssues(form, despatchId);
    if (form.flxserial.Rows() > 1) RewriteSerialIssues(form, despatchId);
    if (GodownHasLocations(vb::CInt(session.GodownID))) RewriteLocationIssues(form, despatchId);

    suite::UserAuditing& auditing = vb::Required(session.UserAuditing);
    if (editing)
        auditing.SaveUserAuditingInfo(despatchId, form.txtDespatchNo.Text(), true, "E", &form);
    else
        auditing.SaveUserAuditingInfo(despatchId, form.txtDespatchNo.Text(), true, "N");

    transaction.Commit();

    // The register is the window that opened this one; it is only absent
    // when the form is driven on its own.
    // The despatch is stored now: a failure to show it in the register is
    // reported, but the form still clears and closes.
    Trap(form, "cmdOk_Click ", [&] {
        DespatchRegister* despatchRegister = LoadedRegister();
        if (!despatchRegister) return;
        despatchRegister->ShowSavedDespatch(editing ? registersql::EditedRowCondition(despatchId)
                                                    : registersql::NewRowCondition(despatchId),
                                            despatchId);
    });
    ClearForm(form);

    form.setTag("");
    busy.reset();
    form.unload();
    return true;
}

}  // namespace

bool expiryallentered(frmDespatchToShop& form) {
    const std::vector<Line> lines = linesOf(form);
    return ExpiryAllEntered(form, lines, TrackedItemsOf(form.adocon, lines));
}

bool SaveDespatch(frmDespatchToShop& form) {
    bool saved = false;
    // A new despatch takes its number while it is written; a save that does
    // not complete gives it back, so the screen shows what it showed before.
    const std::string shownNumber = form.txtDespatchNo.Text();
    const std::string heldNumber = form.strDespatchNo;
    // The transaction and the pointer are undone while the error unwinds, so
    // the message comes after the rollback.
    Trap(
        form, "cmdOk_Click ", [&] { saved = Save(form); },
        [&](TrappedError& error) {
            if (error.number == db::kErrIntegrityViolation) {
                forms::MsgBox(std::string(savetext::kDataInUse), forms::vbInformation, Session().MsgCaption);
                error.userTold = true;
            }
        });
    if (!saved && form.isLoaded()) {
        form.txtDespatchNo.setText(shownNumber);
        form.strDespatchNo = heldNumber;
    }
    return saved;
}

}  // namespace despatch

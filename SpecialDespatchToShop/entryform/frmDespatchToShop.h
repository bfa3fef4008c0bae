#pragma once
// The despatch entry form: one special despatch to a shop against one of the
// shop's pending special invoices. It is opened in entry mode "N" by the
// pending special invoices list (shop and invoice already chosen) or in mode
// "E" by the register's Edit (the despatch of the register's current row;
// view only when cmdOk is disabled).
//
// The form holds the header, the invoice's lines in lvwDespatch, the list of
// lines short of godown stock, and three hidden store grids that keep the
// location, batch/expiry and serial breakdown of every line for the save.
//
// Code is split by concern: frmDespatchToShop.cpp (design, load, keys,
// closing, despatch number), InvoiceLines.cpp (shop and invoice choice, the
// lines, the stock-out list, pack conversion) and StoreGrids.cpp (the store
// grids' layouts and their reload for an edited despatch).

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/forms/ListView.h"
#include "SpecialDespatchToShop/common/BreakdownColumns.h"
#include "SpecialDespatchToShop/common/BreakdownStore.h"
#include "SpecialDespatchToShop/common/LineColumns.h"
#include "SpecialDespatchToShop/quantity/DespatchLines.h"

namespace despatch {

class frmDespatchToShop : public forms::Form, public DespatchLines {
public:
    static constexpr std::string_view kCaption = "Direct Despatch (Goods Issued Note - GIN)";
    /// Transaction name of lvwDespatch's stored column layout.
    static constexpr std::string_view kLayoutTransName = "SpecialDespatchtoshop";
    /// Module name of lvwDespatch's stored column layout (upper-cased by the look-up).
    static constexpr std::string_view kLayoutModuleName = "SpecialDespatchToShop";
    /// The question on closing with unsaved changes.
    static constexpr std::string_view kSaveChangesQuestion = "Save Changes?";
    /// Asked when another shop is chosen while lines are listed.
    static constexpr std::string_view kShopChangeQuestion = "Previously entered data will be lost . Are you sure?";
    /// Asked when another special invoice is chosen (no blank before the full stop).
    static constexpr std::string_view kInvoiceChangeQuestion = "Previously entered data will be lost. Are you sure?";
    /// Form tag after the first activation; emptied by a successful save.
    static constexpr std::string_view kLoadedTag = "loaded";

    /// Columns of lvwDespatch, shared with the quantity dialog (common/LineColumns.h).
    using LineColumn = despatch::LineColumn;
    using enum LineColumn;
    /// Columns of the breakdown grids, shared by the entry form and the quantity dialog.
    using enum LocationColumn;
    using enum ExpiryColumn;
    using enum SerialColumn;

    // ---- controls, in tab order --------------------------------------------------
    forms::Label lblShop{*this, "lblShop"};
    forms::ComboBox cboShop{*this, "cboShop"};
    forms::Label lblIssueNoteNo{*this, "lblIssueNoteNo"};
    forms::ComboBox cboIssueNoteNo{*this, "cboIssueNoteNo"};
    forms::Label lblDespatchNo{*this, "lblDespatchNo"};
    forms::TextBox txtDespatchNo{*this, "txtDespatchNo"};
    forms::Label lblDespatchDate{*this, "lblDespatchDate"};
    forms::TextBox txtDespatchDate{*this, "txtDespatchDate"};
    forms::Label lblVehicle{*this, "lblVehicle"};
    forms::TextBox txtVehicle{*this, "txtVehicle"};
    forms::Label lblCareer{*this, "lblCareer"};
    forms::TextBox txtCareer{*this, "txtCareer"};
    forms::Label lblRemarks{*this, "lblRemarks"};
    forms::TextBox txtRemarks{*this, "txtRemarks"};
    forms::Label lblRefRemarks{*this, "lblRefRemarks"};
    forms::TextBox txtRefRemarks{*this, "txtRefRemarks"};
    forms::ListView lvwDespatch{*this, "lvwDespatch"};
    forms::CommandButton cmdOk{*this, "cmdOk"};
    forms::CommandButton cmdCancel{*this, "cmdCancel"};
    forms::CommandButton cmdShowStockOutItems{*this, "cmdShowStockOutItems"};
    forms::Frame fraStockOutItem{*this, "fraStockOutItem"};
    forms::ListView lvwStockOutItems{*this, "lvwStockOutItems"};
    forms::Image Image1{*this, "Image1"};
    // The breakdown store, never shown: row 0 is the header row, then the
    // rows of every line one after another, tied to their line by item id.
    forms::Grid flxLocations{*this, "flxLocations"};
    forms::Grid flxexpiry{*this, "flxexpiry"};
    forms::Grid flxserial{*this, "flxserial"};
    /// The store grids with their rows found by item: the quantity dialog adds
    /// and removes a line's rows through these.
    BreakdownStore LocationRows{flxLocations, colLocItemId};
    BreakdownStore ExpiryRows{flxexpiry, colExpItemId};
    BreakdownStore SerialRows{flxserial, colSerItemId};

    // ---- state other windows read and write ------------------------------------------
    /// The database connection; the opener sets it before the form loads.
    db::Connection adocon;
    /// 1-based index of the line being edited in the quantity dialog.
    std::int16_t intCurrentRow = 0;
    /// Text of cboIssueNoteNo when it got the focus. The pending list empties
    /// it before it chooses an invoice, so that the choice asks nothing.
    std::string strPrevIssueNoteNo;
    /// Set by the quantity dialog when it wrote a line back; tested on close.
    bool blnModified = false;
    /// The new despatch number, set by GenerateDespatchNo; the save hands it
    /// to the audit entry.
    std::string strDespatchNo;
    /// Items whose line took a barcode scan since the lines were listed: a
    /// line's first scan starts its count, later ones add to it. Kept with
    /// the store grids and emptied with them.
    std::set<std::int32_t> ScannedItems;

    frmDespatchToShop();

    // ---- routines ------------------------------------------------------------------------
    /// Puts the next despatch number (prefix + running number) into
    /// txtDespatchNo and strDespatchNo.
    void GenerateDespatchNo();
    /// A quantity in packs of the packing type in base units of the item
    /// (quantity x units per pack x unit count); 0 when the item has no
    /// capacity row for the packing type.
    double getConvertedQuantity(std::int32_t itemId, std::int16_t packingTypeId, double quantity) override;
    /// A quantity in base units in packs of the packing type, rounded to 3
    /// decimals; unchanged when a pack holds 0 units; 0 without a capacity row.
    double getConvertedPackQuantity(std::int32_t itemId, std::int16_t packingTypeId, double quantity) override;
    /// Lists the lines of a special invoice of the chosen shop in lvwDespatch.
    void DisplaySpecialInvoiceItems(std::int32_t invoiceId);
    /// Lists the saved lines of the despatch being edited in lvwDespatch.
    void DisplayDespatchedItemsWithOutShipment();
    /// Refills lvwStockOutItems with the lines whose invoice quantity exceeds
    /// the godown stock, and shows the stock-out frame when there is one.
    void DisplayStockOutItems();
    /// The save of the despatch (cmdOk, and Yes to "Save Changes?",
    /// entryform/DespatchSave.h). A save that does not complete leaves the
    /// form tag set, so that the form stays open.
    void SaveDespatch();
    /// Opens the quantity dialog for the selected line (double click or Enter
    /// on the line list, F3 on the form while cmdOk is enabled); the dialog's
    /// own routine checks the user's right "E", the lines and cmdOk.
    void OpenQuantityDialog();

    /// The despatch quantities (column 9) of the lines of an item added up,
    /// leaving out the line `except`. The location rows of the store belong
    /// to an item, not to a line: an item on several lines has one location
    /// breakdown of all its lines' quantities together. Reads only the item's
    /// own lines, so its cost does not grow with the despatch.
    double ItemDespatchQuantity(std::int32_t itemId, const forms::ListItem* except = nullptr) const override;
    /// How many lines carry the item.
    int ItemLineCount(std::int32_t itemId) const override;
    int FirstLineOfItem(std::int32_t itemId) const override;

    // ---- the lines as the quantity dialog edits them (quantity/DespatchLines.h) --------------
    forms::Form& LinesWindow() override { return *this; }
    db::Connection& LinesConnection() override { return adocon; }
    bool LinesMayChange() const override { return cmdOk.Enabled(); }
    forms::ListView& LineList() override { return lvwDespatch; }
    std::int16_t CurrentRow() const override { return intCurrentRow; }
    void setCurrentRow(std::int16_t row) override { intCurrentRow = row; }
    BreakdownStore& LocationStore() override { return LocationRows; }
    BreakdownStore& ExpiryStore() override { return ExpiryRows; }
    BreakdownStore& SerialStore() override { return SerialRows; }
    bool ItemScanned(std::int32_t itemId) const override { return ScannedItems.count(itemId) != 0; }
    void MarkItemScanned(std::int32_t itemId) override { ScannedItems.insert(itemId); }
    void MarkModified() override { blnModified = true; }
    /// The item data of cboIssueNoteNo's chosen entry (0 when none is chosen).
    std::int32_t ChosenInvoiceId() const override;

    /// The despatch being edited: the despatch of the register's current row
    /// (0 in mode "N", or when the register is not loaded).
    std::int32_t EditedDespatchId() const;
    /// The store grids empty, with their header rows.
    void ResetStoreGrids();

    // ---- handlers, run under the error trap ------------------------------------------------
    void Form_Load();
    void Form_Activate();
    void Form_KeyDown(int& KeyCode, int Shift);
    void Form_QueryUnload(int& Cancel, int UnloadMode);
    void cboShop_Click();
    void cboShop_GotFocus();
    void cboIssueNoteNo_Click();
    void cboIssueNoteNo_GotFocus();
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdShowStockOutItems_Click();
    void Image1_Click();
    void lvwDespatch_DblClick();
    void lvwDespatch_KeyDown(int& KeyCode, int Shift);
    void lvwDespatch_ItemClick(forms::ListItem& Item);

protected:
    void initializeComponent() override;

private:
    void LoadSavedDespatch();
    void LoadExchangeRateContext();
    void ApplyAliasCaptions();
    void SetLineColumns();
    void SetStockOutColumns();
    void ReloadStoreGrids(std::int32_t despatchId);
    /// The smallest shipment id (the default shipment), read through the
    /// database component with its table name restored afterwards.
    std::int32_t SmallestShipmentId();

    /// The lines of an item in list order (column 10 read when the lines were
    /// listed: a line keeps its item).
    const std::vector<const forms::ListItem*>& LinesOfItem(std::int32_t itemId) const;

    /// Text of cboShop when it got the focus.
    std::string strPrevShop;
    /// LinesOfItem's index, made again whenever lines were added, removed or
    /// reordered since (the line list's revision).
    mutable std::unordered_map<std::int32_t, std::vector<const forms::ListItem*>> LinesByItem;
    mutable std::uint64_t LinesByItemRevision = 0;
    /// Set by the load, cleared by the first activation.
    bool blnFirstActivation = false;
};

}  // namespace despatch

#pragma once
// The despatch's lines as the quantity dialog and its side dialogs edit them:
// the line list, the store grids that keep every line's breakdown rows, and
// what the dialog asks of the form that lists them. The entry form
// (entryform/frmDespatchToShop.h) implements this and hands itself over when
// it opens the dialog (LineEditing.h); the dialog hands it on to the scan
// dialog and the reservation details when it shows them. The dialogs never
// include the entry form.

#include <cstdint>

#include "SpecialDespatchToShop/common/BreakdownStore.h"
#include "platform/db/Connection.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/forms/ListView.h"

namespace despatch {

class DespatchLines {
public:
    /// The window that lists the lines: the owner of the dialog opened over them.
    virtual forms::Form& LinesWindow() = 0;
    /// The connection the lines were read on.
    virtual db::Connection& LinesConnection() = 0;
    /// False while the despatch is only shown (posted or cancelled): no line
    /// may be edited then.
    virtual bool LinesMayChange() const = 0;

    /// The lines, one list item each, in the columns of common/LineColumns.h.
    /// The selected item is the line being edited.
    virtual forms::ListView& LineList() = 0;
    /// 1-based index of the line being edited.
    virtual std::int16_t CurrentRow() const = 0;
    virtual void setCurrentRow(std::int16_t row) = 0;

    /// The store grids: the location, batch/expiry and serial rows of every
    /// line (header row first, columns of common/BreakdownColumns.h), tied to
    /// their line by item id and found by it (common/BreakdownStore.h).
    virtual BreakdownStore& LocationStore() = 0;
    virtual BreakdownStore& ExpiryStore() = 0;
    virtual BreakdownStore& SerialStore() = 0;

    /// Whether the item's line took a barcode scan since the lines were
    /// listed: its first scan starts the count, later ones add to it.
    virtual bool ItemScanned(std::int32_t itemId) const = 0;
    virtual void MarkItemScanned(std::int32_t itemId) = 0;
    /// A line was written back: closing the form asks to save.
    virtual void MarkModified() = 0;
    /// The special invoice whose lines are listed (0 when none is chosen).
    virtual std::int32_t ChosenInvoiceId() const = 0;

    /// A quantity in packs of the packing type in base units of the item; 0
    /// when the item has no capacity row for the packing type.
    virtual double getConvertedQuantity(std::int32_t itemId, std::int16_t packingTypeId, double quantity) = 0;
    /// A quantity in base units in packs of the packing type, rounded to 3
    /// decimals; unchanged when a pack holds 0 units; 0 without a capacity row.
    virtual double getConvertedPackQuantity(std::int32_t itemId, std::int16_t packingTypeId, double quantity) = 0;
    /// The despatch quantities of the item's lines added up, leaving out the
    /// line `except` (none when nullptr): the item's breakdown rows hold all
    /// its lines' quantities together.
    virtual double ItemDespatchQuantity(std::int32_t itemId, const forms::ListItem* except = nullptr) const = 0;
    /// How many lines carry the item.
    virtual int ItemLineCount(std::int32_t itemId) const = 0;
    /// 1-based index of the first line that carries the item; 0 when none does.
    virtual int FirstLineOfItem(std::int32_t itemId) const = 0;

protected:
    ~DespatchLines() = default;
};

}  // namespace despatch

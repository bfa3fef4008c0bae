#pragma once
// "CommonModule.ClsCommonDb": the suite's table look-ups. The caller names a
// source in strTableName (a table, tables with aliases, or a table with its
// own WHERE clause) and then asks for one value, a list fill or the next key.
// strTableName, field expressions and conditions are SQL fragments built by
// the caller; values inside them are the caller's to quote (db::quote).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/vb/Variant.h"
#include "suite/Component.h"

namespace forms {
class ComboBox;
class ListBox;
class ListView;
}  // namespace forms

namespace suite {

class CommonDb : public Component {
public:
    static constexpr std::string_view kProgId = "CommonModule.ClsCommonDb";
    std::string_view progId() const override { return kProgId; }

    /// The connection every statement runs on (shared with the caller's).
    db::Connection adocon;
    /// Source of the next calls; stays set until the next assignment.
    std::string strTableName;

    /// fieldExpression (a column, "ED.sellingrate", "MIN(sShipmentId)") of
    /// the first row of the source, filtered by condition when not blank.
    /// Empty when no row matches; Null when the row holds NULL.
    vb::Variant fnreturnfield(std::string_view fieldExpression, std::string_view condition = "");

    /// Refills the list with one entry per row: text = textField, item data =
    /// valueField (as a whole number).
    void PopulateComboOrList(forms::ComboBox& control, std::string_view valueField, std::string_view textField,
                             std::string_view condition = "");
    void PopulateComboOrList(forms::ListBox& control, std::string_view valueField, std::string_view textField,
                             std::string_view condition = "");

    /// Refills the list view from source, one row per row of the source and
    /// one list column per expression: the first gives the item text, the
    /// others its sub-items. The keyword "slno" (any letter case) as the
    /// first column gives the running row number 1, 2, 3...; "slno" in a
    /// later column and "skip" anywhere give an empty cell that the caller
    /// fills itself. Keywords are not read from the source.
    void PopulateListview(forms::ListView& listView, std::string_view source, std::string_view condition,
                          const std::vector<std::string>& columns);

    /// Appends one row: values in column order, the first as item text.
    void fnInsertListview(forms::ListView& listView, const std::vector<vb::Variant>& values);

    /// The next free value of fieldName in the source: its maximum plus one,
    /// 1 when the source has no row (or only NULLs).
    std::int32_t fnGetNextMaxNo(std::string_view fieldName);

    // The statements the calls above send for a source (strTableName, or
    // PopulateListview's own), so that a caller's corpus can run them as sent.
    static std::string fieldStatement(std::string_view source, std::string_view fieldExpression,
                                      std::string_view condition);
    static std::string nextMaxNoStatement(std::string_view source, std::string_view fieldName);
    static std::string listStatement(std::string_view source, std::string_view valueField, std::string_view textField,
                                     std::string_view condition);
    static std::string listViewStatement(std::string_view source, std::string_view condition,
                                         const std::vector<std::string>& columns);

    /// True for "slno"/"skip" in any letter case: a list column not read from the source.
    static bool isListKeyword(std::string_view expression);
    static bool isRowNumberKeyword(std::string_view expression);
};

}  // namespace suite

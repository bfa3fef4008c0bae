// The list fills of the common database component.

#include <algorithm>

#include "platform/forms/Controls.h"
#include "platform/forms/ListView.h"
#include "platform/vb/Runtime.h"
#include "suite/CommonDb.h"
#include "suite/SqlText.h"

namespace suite {

namespace {

// Shared by both PopulateComboOrList overloads. listStatement puts valueField first and textField
// second, so Field(0) gives the item data and Field(1) the text. The control is cleared before the
// first row, so a source with no rows leaves it empty, and entries follow the recordset's order.
template <class List>
void fillList(db::Connection& connection, List& control, const std::string& source, std::string_view valueField,
              std::string_view textField, std::string_view condition) {
    db::Recordset rs = connection.OpenRecordset(CommonDb::listStatement(source, valueField, textField, condition),
                                                db::CursorType::Keyset, db::LockType::Optimistic);
    control.Clear();
    for (; !rs.Eof(); rs.MoveNext()) {
        // The entry is added before its item data is set, because NewIndex refers to the entry
        // that AddItem has just put in.
        control.AddItem(vb::CStr(rs.Field(1)));
        const vb::Variant& value = rs.Field(0);
        // The value goes through NumberOrZero and CLng, so the stored item data is always a whole
        // number.
        control.setItemData(control.NewIndex(), vb::CLng(vb::NumberOrZero(value)));
    }
    rs.Close();
}

}  // namespace

std::string CommonDb::listStatement(std::string_view source, std::string_view valueField, std::string_view textField,
                                    std::string_view condition) {
    // The field order is what fillList relies on: ("tblA", "id", "name", "x = 1") selects "id,
    // name", so the value is field 0 and the text is field 1.
    return sql::selectFrom(std::string(valueField) + ", " + std::string(textField), source, condition);
}

std::string CommonDb::listViewStatement(std::string_view source, std::string_view condition,
                                        const std::vector<std::string>& columns) {
    // Only the expressions that are not keywords are read.
    std::string fields;
    // Keywords are dropped and the rest keep their order, so columns {"slno", "name", "skip",
    // "rate"} select "name, rate".
    for (const std::string& column : columns) {
        if (isListKeyword(column)) continue;
        if (!fields.empty()) fields += ", ";
        fields += column;
    }
    // Selecting the constant 1 still yields one row per source row. A list of keywords only
    // therefore gets as many list rows as the source has rows.
    if (fields.empty()) fields = "1";  // keywords only: one list row per source row
    return sql::selectFrom(fields, source, condition);
}

void CommonDb::PopulateComboOrList(forms::ComboBox& control, std::string_view valueField, std::string_view textField,
                                   std::string_view condition) {
    fillList(adocon, control, strTableName, valueField, textField, condition);
}

void CommonDb::PopulateComboOrList(forms::ListBox& control, std::string_view valueField, std::string_view textField,
                                   std::string_view condition) {
    fillList(adocon, control, strTableName, valueField, textField, condition);
}

void CommonDb::PopulateListview(forms::ListView& listView, std::string_view source, std::string_view condition,
                                const std::vector<std::string>& columns) {
    // sourceIndex maps each list column to its field in the statement (-1 for a keyword).
    std::vector<int> sourceIndex;
    int selected = 0;
    // Only non-keyword columns advance selected, so each column's index matches its position in
    // listViewStatement's field list. For {"slno", "name", "skip", "rate"} this gives {-1, 0, -1,
    // 1}.
    for (const std::string& column : columns) sourceIndex.push_back(isListKeyword(column) ? -1 : selected++);

    db::Recordset rs = adocon.OpenRecordset(listViewStatement(source, condition, columns), db::CursorType::Keyset,
                                            db::LockType::Optimistic);
    forms::ListItemCollection& items = listView.ListItems();
    items.Clear();
    // Counts the source rows read so far, so the first row is numbered 1.
    long rowNumber = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        ++rowNumber;
        // A column that is read from the source gives its field. "slno" gives the row number only
        // in column 0, and any other keyword gives an empty cell. With the example columns, the
        // third row becomes "3", name, "", rate.
        auto cell = [&](std::size_t column) -> std::string {
            if (sourceIndex[column] >= 0) return vb::CStr(rs.Field(sourceIndex[column]));
            if (column == 0 && isRowNumberKeyword(columns[column])) return std::to_string(rowNumber);
            return {};
        };
        // With no columns at all, each source row still adds an item, with empty text and no
        // sub-items.
        forms::ListItem& item = items.Add(columns.empty() ? std::string() : cell(0));
        // Sub-item indexes are the list column numbers, starting at 1 because column 0 is the item
        // text.
        for (std::size_t column = 1; column < columns.size(); ++column)
            item.setSubItems(static_cast<int>(column), cell(column));
    }
    rs.Close();
}

void CommonDb::fnInsertListview(forms::ListView& listView, const std::vector<vb::Variant>& values) {
    // Uses the same layout as PopulateListview but appends without clearing. An empty values list
    // adds an item with empty text.
    forms::ListItem& item = listView.ListItems().Add(values.empty() ? std::string() : vb::CStr(values.front()));
    for (std::size_t column = 1; column < values.size(); ++column)
        item.setSubItems(static_cast<int>(column), vb::CStr(values[column]));
}

}  // namespace suite

#pragma once
// The statements the module sends that are not one SQL text of its own: a
// look-up or a list fill through the suite's CommonDb component (which puts
// the statement together from a source, fields and a condition), and a call
// of a stored procedure with its parameters.

#include <string>
#include <vector>

#include "platform/vb/Variant.h"

namespace despatch::sql {

/// CommonDb.fnreturnfield: `field` of the first row of `source`
/// (CommonDb.strTableName), filtered by `condition` when it is not blank.
/// CommonDb.fnGetNextMaxNo reads the same shape: the largest `field` plus one.
struct Lookup {
    std::string source;
    std::string field;
    std::string condition;
};

/// CommonDb.PopulateComboOrList: `textField` shown, `valueField` as the item data.
struct ListFill {
    std::string source;
    std::string valueField;
    std::string textField;
    std::string condition;
};

/// CommonDb.PopulateListview: one list column per expression of `columns`
/// (list-fill keywords included) from `source`, filtered by `condition`.
struct ListViewFill {
    std::string source;
    std::string condition;
    std::vector<std::string> columns;
};

/// A stored procedure by name with its parameters in order.
struct ProcedureCall {
    std::string name;
    std::vector<vb::Variant> parameters;
};

}  // namespace despatch::sql

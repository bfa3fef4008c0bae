#pragma once
// Small routines every window of the module shares: Enter acting as Tab,
// the baseline of input values that tells whether the user changed anything,
// the stored column layout of a list view, the godown's location flag,
// selecting a text box's text, and routines on the rows and columns of a grid. None has an error trap of its own:
// their errors reach the calling handler's trap.

#include <cstdint>
#include <string_view>

namespace forms {
class Form;
class Grid;
class ListView;
class TextBox;
}  // namespace forms

namespace despatch {

/// From a KeyPress handler: Enter (13) sends a Tab keystroke to the active
/// window, so the focus moves on as Tab moves it. The Enter key itself is not
/// cancelled; every other key is ignored.
void SendTabOnEnter(int keyAscii);

/// Selects the whole text of the box, so that what is typed next replaces it.
void SelectAllText(forms::TextBox& box);

/// Records every input control's value in its tag: text boxes and combo
/// boxes their text, check boxes their value (0, 1, 2), option buttons
/// theirs (-1 chosen, 0 not). Other controls are skipped.
void StoreControlValues(forms::Form& form);

/// True at the first input control whose value differs from its tag: texts
/// compared trimmed, check and option values against the tag's number.
bool FormChanged(const forms::Form& form);

/// Widths and alignments of the list view's columns, from alistviewheader /
/// alistviewdetails on the register's connection. lvwcolid numbers the
/// columns from 0 (the item text). transName is trimmed but not upper-cased,
/// so callers pass it in upper case.
void ApplyListViewLayout(std::string_view transName, forms::ListView& listView, std::string_view moduleName);

/// True when the godown keeps stock by storage location (aGodown.LocationArrangement).
bool GodownHasLocations(std::int16_t godownId);

/// True at the first repeated text (trimmed, upper-cased) in column col of
/// the data rows; row receives the later row of the pair. Row is left alone
/// when there is none. Two empty cells count as equal.
bool FindDuplicateInGridColumn(const forms::Grid& grid, int col, int& row);

/// Appends an empty row to the grid and returns its index.
int AppendGridRow(forms::Grid& grid);

}  // namespace despatch

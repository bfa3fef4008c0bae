#pragma once
// Editing a line of the entry form: the routine behind a double click or
// Enter on the line list and F3 on the entry form. It opens the quantity
// dialog for the selected line, for users holding right "E" on this module
// and only while the despatch may still be changed (cmdOk enabled). The entry
// form hands over its lines (DespatchLines.h).

namespace despatch {

class DespatchLines;

/// Opens the quantity dialog modally for the selected line of the lines:
/// checks the user's rights and the form's state, hands the line over to the
/// dialog (connection, the lines, current row, fields, packing type,
/// quantities, stock figures, in that order) and returns when the dialog
/// closes. The line's despatch quantity, the store grids and the modified
/// flag then hold what the dialog wrote back. Does nothing (and says nothing)
/// when the user lacks right "E", the list is empty or the lines may not
/// change (cmdOk disabled).
void OpenQuantityDialogForSelectedLine(DespatchLines& entry);

/// True when the user's function rights on this module include "E".
bool UserMayEditLines();

}  // namespace despatch

// The portable half of the builder's list tabs (ListTab_win.h): the commands on a list's records
// and the item editor's model, the designed layout of an editor over a list's column schema
// (ListSchemas.h) with the rules for its field values.
//
// An editor's values are one text per column of its list, in column order, in the list's
// vocabulary: "Yes"/"No" for a check box, the entry text for a choice, the number as text for a
// spin box. The editor keeps them between uses: Add resets only the fields marked resetOnAdd, Edit
// fills every field from the row.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "builder/project/ListSchemas.h"

namespace window {

using project::Record;

// Selected rows: indices in ascending order.
using RowSelection = std::vector<size_t>;

// Rearrange: swaps the first selected row with its neighbour above (direction -1) or below (+1).
// Returns the row's new index, or nothing without a selection or at the list's end.
std::optional<size_t> MoveRow(std::vector<Record>& rows, const RowSelection& selection, int direction);
// Duplicate: appends a copy of the first selected row; false without a selection.
bool DuplicateRow(std::vector<Record>& rows, const RowSelection& selection);
// Deletes every selected row.
void RemoveRows(std::vector<Record>& rows, const RowSelection& selection);

// One field of an editor, in dialog order.
struct EditorField {
    size_t column;
    // The label, or a check box's caption; an empty section means the column caption, followed by
    // ":" for a label, unless an English text is given: a caption the language file has no key for.
    project::TextKey label{};
    std::string_view initial;  // the designed value; "Yes"/"No" for a check box
    bool resetOnAdd = false;
    bool trim = false;    // leading and trailing blanks removed on OK
    bool browse = false;  // a "..." button beside the field
};

struct EditorLayout {
    const project::ListSchema& schema;
    project::TextKey addTitle;
    std::vector<EditorField> fields;  // every column of the schema, once
    size_t focus = 0;                 // the column focused when the editor opens
    project::TextKey extraButton{};   // an extra button below the fields ("Regedit"); no text: none
};

// The values of a freshly created editor: each field's designed value.
Record InitialValues(const EditorLayout& layout);
// Add: the fields marked resetOnAdd get their designed value again.
void ResetForAdd(const EditorLayout& layout, Record& values);
// Edit: every field from the row; a yes/no field is "Yes" only for exactly "Yes", a choice takes the
// entry matching the row's text without regard to case and keeps its value when none matches, an
// editable choice and a text take the row's text.
void FillFromRow(const EditorLayout& layout, Record& values, const Record& row);
// The row OK gives: the values with the fields marked trim trimmed.
Record RowFromValues(const EditorLayout& layout, const Record& values);

}  // namespace window

/*
 * Pure functions over records and editor values, with no window calls. MoveRow, DuplicateRow and
 * RemoveRows carry out the list tab's commands on its rows. InitialValues, ResetForAdd and
 * FillFromRow set the editor's values before it opens, and RowFromValues turns them into the row
 * that OK returns.
 */
#include "builder/window/ListEditing.h"

#include <algorithm>
#include <string>

#include "shared/text/Text.h"

namespace window {

using project::FieldKind;

std::optional<size_t> MoveRow(std::vector<Record>& rows, const RowSelection& selection, int direction) {
    if (selection.empty() || selection[0] >= rows.size()) return std::nullopt;
    const size_t row = selection[0];
    // Example: with 3 rows and selection {2}, +1 returns nothing, while -1 swaps rows 2 and 1 and
    // returns 1.
    if (direction < 0 ? row == 0 : row + 1 >= rows.size()) return std::nullopt;
    const size_t other = direction < 0 ? row - 1 : row + 1;
    std::swap(rows[row], rows[other]);
    return other;
}

bool DuplicateRow(std::vector<Record>& rows, const RowSelection& selection) {
    if (selection.empty() || selection[0] >= rows.size()) return false;
    // The source is copied before the vector grows, so the new element never refers back into
    // storage that push_back may reallocate.
    rows.push_back(Record(rows[selection[0]]));
    return true;
}

void RemoveRows(std::vector<Record>& rows, const RowSelection& selection) {
    // Walking backwards depends on the ascending order: for {1, 3}, row 3 is erased first, so
    // index 1 still names the same row.
    for (auto it = selection.rbegin(); it != selection.rend(); ++it) {
        if (*it < rows.size()) rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(*it));
    }
}

Record InitialValues(const EditorLayout& layout) {
    Record values(layout.schema.FieldCount());
    // A column that no field lists stays an empty string.
    for (const EditorField& field : layout.fields) values[field.column] = std::string(field.initial);
    return values;
}

void ResetForAdd(const EditorLayout& layout, Record& values) {
    for (const EditorField& field : layout.fields) {
        if (field.resetOnAdd) values[field.column] = std::string(field.initial);
    }
}

void FillFromRow(const EditorLayout& layout, Record& values, const Record& row) {
    for (size_t c = 0; c < values.size(); ++c) {
        // A row shorter than the schema is read as empty text in its missing columns.
        const std::string stored = c < row.size() ? row[c] : std::string();
        const project::ListColumn& column = layout.schema.columns[c];
        switch (column.kind) {
            case FieldKind::kYesNo: values[c] = project::YesNo(project::IsYes(stored)); break;
            case FieldKind::kChoice: {
                const auto& entries = column.entries;
                const auto current = std::find(entries.begin(), entries.end(), values[c]);
                const int previous = current == entries.end() ? -1 : static_cast<int>(current - entries.begin());
                // The current entry's index is passed as previous; a negative result leaves the
                // value unchanged.
                const int chosen = project::ChoiceFromText(entries, stored, previous);
                if (chosen >= 0) values[c] = std::string(entries[static_cast<size_t>(chosen)]);
                break;
            }
            default: values[c] = stored; break;
        }
    }
}

Record RowFromValues(const EditorLayout& layout, const Record& values) {
    Record row = values;
    for (const EditorField& field : layout.fields) {
        if (field.trim) row[field.column] = text::Trim(row[field.column]);
    }
    return row;
}

}  // namespace window

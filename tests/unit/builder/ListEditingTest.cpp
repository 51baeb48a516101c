// The list commands and the item editor's model: Rearrange, Duplicate and Remove on selections,
// and how an editor's values start, reset on Add, fill from a row and become a row on OK.
#include <gtest/gtest.h>

#include "builder/window/ListEditing.h"

namespace window {
namespace {

using Rows = std::vector<Record>;

TEST(ListCommands, RearrangeSwapsTheFirstSelectedRowWithItsNeighbour) {
    const Rows rows = {{"a", "1"}, {"b", "2"}, {"c", "3"}};
    const struct {
        RowSelection selection;
        int direction;
        std::optional<size_t> moved;
        Rows after;
    } cases[] = {
        {{1}, -1, 0, {{"b", "2"}, {"a", "1"}, {"c", "3"}}},
        {{1}, +1, 2, {{"a", "1"}, {"c", "3"}, {"b", "2"}}},
        {{1, 2}, -1, 0, {{"b", "2"}, {"a", "1"}, {"c", "3"}}},  // the first selected row moves
        {{0}, -1, std::nullopt, rows},                          // nothing above the top
        {{2}, +1, std::nullopt, rows},                          // nothing below the bottom
        {{}, -1, std::nullopt, rows},
    };
    for (const auto& c : cases) {
        Rows edited = rows;
        EXPECT_EQ(MoveRow(edited, c.selection, c.direction), c.moved);
        EXPECT_EQ(edited, c.after);
    }
}

TEST(ListCommands, DuplicateAppendsTheFirstSelectedRowAndRemoveDeletesEverySelectedRow) {
    Rows rows = {{"a", "1"}, {"b", "2"}, {"c", "3"}};
    EXPECT_FALSE(DuplicateRow(rows, {}));
    EXPECT_TRUE(DuplicateRow(rows, {1, 2}));
    EXPECT_EQ(rows, (Rows{{"a", "1"}, {"b", "2"}, {"c", "3"}, {"b", "2"}}));

    RemoveRows(rows, {0, 2, 3});
    EXPECT_EQ(rows, (Rows{{"b", "2"}}));
    RemoveRows(rows, {});
    EXPECT_EQ(rows, (Rows{{"b", "2"}}));
}

// An editor over the commands list: file reset and trimmed, parameters trimmed, show reset, the
// rest kept between uses.
EditorLayout CommandLayout() {
    return {project::CommandsList(),
            {"TabSystem", 23, "Add Command"},
            {{0, {}, "", true, true, true},
             {1, {}, "", true, true},
             {5, {}, "Any", true},
             {2, {}, "Normal", true},
             {3, {}, "Before Installation"},
             {4, {}, "No"},
             {6, {}, "No"}}};
}

TEST(ItemEditorModel, ValuesStartDesignedResetOnAddAndFillFromRows) {
    const EditorLayout layout = CommandLayout();
    Record values = InitialValues(layout);
    EXPECT_EQ(values, (Record{"", "", "Normal", "Before Installation", "No", "Any", "No"}));

    values = {"x.exe", "/q", "Hide", "After Installation", "Yes", "64-bit", "Yes"};
    ResetForAdd(layout, values);
    EXPECT_EQ(values, (Record{"", "", "Normal", "After Installation", "Yes", "Any", "Yes"}));

    // Yes/no only for exactly "Yes"; a choice by case-insensitive match, an unknown text keeps the
    // choice; an editable choice and texts as stored.
    const struct {
        Record row;
        Record filled;
    } fills[] = {
        {{" a.exe ", "p", "MAXIMIZED", "after installation", "yes", "32-BIT", "Yes"},
         {" a.exe ", "p", "Maximized", "After Installation", "No", "32-bit", "Yes"}},
        {{"b", "", "Maximize", "Someday", "Yes", "x64", "No"},
         {"b", "", "Normal", "After Installation", "Yes", "Any", "No"}},
        {{"c"}, {"c", "", "Normal", "After Installation", "No", "Any", "No"}},  // a short row
    };
    for (const auto& f : fills) {
        Record filled = values;
        FillFromRow(layout, filled, f.row);
        EXPECT_EQ(filled, f.filled);
    }
}

TEST(ItemEditorModel, OkTrimsOnlyTheFieldsMarkedForIt) {
    const EditorLayout layout = CommandLayout();
    const Record values = {"  <InstallDir>\\a.exe ", "  /q  ", "Normal", "Before Installation", "No", "Any", "No"};
    EXPECT_EQ(RowFromValues(layout, values),
              (Record{"<InstallDir>\\a.exe", "/q", "Normal", "Before Installation", "No", "Any", "No"}));
    EditorLayout untrimmed = layout;
    untrimmed.fields[1].trim = false;
    EXPECT_EQ(RowFromValues(untrimmed, values)[1], "  /q  ");
}

}  // namespace
}  // namespace window

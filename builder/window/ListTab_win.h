// A tab of the builder window that shows one list of the project (ListSchemas.h) as a report list
// with its item editor (ItemEditor_win.h). The list is multi-select with whole-row selection and
// grid lines, read-only in place: rows change through the buttons "Add...", "Edit...", "Remove"
// (and, where the tab asks for them, "Duplicate" and the "Rearrange" arrows), a double-click (Edit),
// and the keys Enter (Edit), Insert (Add), Delete (Remove) and Ctrl+A (select all). Every change of
// the rows marks the project modified. The columns, their captions and the editor's fields all
// come from the list's schema.
//
// How a tab declares its list:
//
//   class RegistryTab : public ListTab {
//   public:
//       explicit RegistryTab(PageHost& host)
//           : ListTab(host, std::make_unique<RegistryEditor>(host),
//                     {.extraButtons = {{"Buttons", 12, "Import..."}, {"Buttons", 11, "Regedit"}}}) {}
//   protected:
//       void ExtraCommand(size_t index) override;  // index into extraButtons
//   };
//
// where RegistryEditor derives from ItemEditor with an EditorLayout over RegistryList() (the fields
// in dialog order with their defaults, resets, trims and "..." buttons) and overrides its hooks for
// the checks on OK. PageFactory_win.cpp then creates the tab. A tab that needs controls of its own
// above the list (a field beside the list) passes its own dialog template and listTop, the list's
// top edge in dialog units; the template's controls keep their place, the list and the buttons
// fill the rest. Other commands add rows with AppendRows (Import) or open the editor themselves
// (Editor().AddPreset, then AppendRows).
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "builder/window/BuilderPage_win.h"
#include "builder/window/ItemEditor_win.h"

namespace window {

struct ListTabOptions {
    bool rearrange = false;                        // the up-down arrows beside the buttons
    bool duplicate = false;                        // "Duplicate"
    std::vector<project::TextKey> extraButtons{};  // further buttons below the common ones
    int templateId = 0;                            // the tab's own dialog template; 0: an empty one
    int listTop = 7;                               // dialog units
};

class ListTab : public BuilderPage {
public:
    ListTab(PageHost& host, std::unique_ptr<ItemEditor> editor, ListTabOptions options);
    // A list whose editor is a dialog of its own: the tab overrides AddRow and EditRow.
    ListTab(PageHost& host, const project::ListSchema& schema, ListTabOptions options);

    void Retranslate(const project::BuilderTexts& texts) override;
    void Load(const project::Project& project) override;
    void Store(project::Project& project) override;
    void Layout(int width, int height) override;

    const std::vector<Record>& Rows() const { return rows_; }
    ItemEditor& Editor() { return *editor_; }  // the schema-driven editor (not with AddRow/EditRow of its own)
    // Appends rows at the end of the list (the project is marked modified).
    void AppendRows(const std::vector<Record>& rows);

    // The commands, also for tests driving the tab in-process.
    void AddCommand();
    void EditCommand();
    void RemoveCommand();
    void DuplicateCommand();
    void RearrangeCommand(int direction);  // -1 up, +1 down
    RowSelection Selection() const;
    void Select(const RowSelection& rows);

protected:
    // One of options.extraButtons was pressed.
    virtual void ExtraCommand(size_t index) { (void)index; }
    // The editor for Add (a new row) and Edit (row changed in place); true on OK.
    virtual bool AddRow(Record& row) { return editor_->Add(rows_, row); }
    virtual bool EditRow(Record& row) { return editor_->Edit(rows_, row); }

    bool OnInit() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnNotify(int id, NMHDR* header, LRESULT& result) override;

private:
    HWND List() const;
    const project::ListSchema& Schema() const { return schema_; }
    void CreateControls();
    void ApplyCaptions(const std::function<std::string(const project::TextKey&)>& caption);
    void FillRows();
    void SetRowTexts(size_t index);
    void Changed();

    const project::ListSchema& schema_;
    std::unique_ptr<ItemEditor> editor_;
    ListTabOptions options_;
    std::vector<Record> rows_;
};

}  // namespace window

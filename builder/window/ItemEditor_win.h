// The modal item editor of a builder list (ListTab_win.h): one dialog laid out at run time from an
// EditorLayout (ListEditing.h), a label and a control per field in dialog order, "..." buttons,
// an optional extra button, then "OK", "Cancel" and "Help". The object lives as long as its tab and
// keeps its field values from one use to the next; Add resets only the fields its layout marks.
//
// The field controls have fixed ids so that tests can drive them: column c's control (edit, combo
// box or check box) is ItemEditor::FieldId(c), its label FieldId(c) + 1, its "..." FieldId(c) + 2.
//
// A list with special behaviour derives from ItemEditor and overrides the hooks: Accept (the checks
// on OK), Browse (a "..." button), ChoiceChanged (a choice picked by the user) and ExtraButton.
#pragma once

#include <string>
#include <vector>

#include "builder/window/EditorDialog_win.h"
#include "builder/window/ListEditing.h"

namespace window {

class ItemEditor : public EditorDialog {
public:
    ItemEditor(PageHost& host, EditorLayout layout);

    static int FieldId(size_t column) { return 4100 + static_cast<int>(column) * 4; }

    const EditorLayout& Layout() const { return layout_; }
    // Add: the editor titled with the layout's Add text, its marked fields reset; true on OK with the
    // new row. rows are the list's rows as they are (for checks against them).
    bool Add(const std::vector<Record>& rows, Record& row);
    // Edit: the editor titled TabInfo/53 and filled from row; true on OK with row replaced.
    bool Edit(const std::vector<Record>& rows, Record& row);
    // Opens the editor for a new row with fields preset (columns given, the others as Add leaves them).
    bool AddPreset(const std::vector<Record>& rows, const std::vector<std::pair<size_t, std::string>>& preset,
                   Record& row);

protected:
    // OK with the row it would give (trimmed fields trimmed); false keeps the editor open, after the
    // hook has told the author and focused a field. The hook may change the row.
    virtual bool Accept(Record& row) {
        (void)row;
        return true;
    }
    // "..." beside column: puts GetFilePath of the field's text into the field.
    virtual void Browse(size_t column);
    // The author picked another entry of a choice.
    virtual void ChoiceChanged(size_t column) { (void)column; }
    virtual void ExtraButton() {}

    // For the hooks.
    const project::BuilderTexts& Texts() { return Host().Context().texts; }
    bool Adding() const { return adding_; }
    const std::vector<Record>& Rows() const { return *rows_; }
    // A field's current text ("Yes"/"No" for a check box, the entry for a choice) and setting it.
    std::string Value(size_t column) const;
    void SetValue(size_t column, const std::string& value);
    void FocusColumn(size_t column);
    // Message boxes over the editor; caption empty: the system's default caption.
    int Message(const std::string& text, UINT flags, const std::string& caption = "Velmar Installer");

    bool OnInit() override;
    bool OnCommand(int id, int code, HWND control) override;

private:
    bool Run(const std::string& title, const std::vector<Record>& rows, bool adding, Record& row);
    void CreateControls();
    void ReadValues();

    EditorLayout layout_;
    Record values_;
    std::string title_;
    bool adding_ = false;
    const std::vector<Record>* rows_ = nullptr;
    Record result_;
};

}  // namespace window

/*
 * Builds the Prerequisites tab on top of ListTab, which handles the list of additional
 * prerequisites, and adds the fixed runtimes as check boxes and version choices found by
 * offsetting their first control ids. Load fills these controls inside WhileLoading, and the
 * change handlers call MarkModified only while Loading() is false, so filling them does not mark
 * the project modified. Store writes the controls back. AddRow and EditRow convert between a list
 * Record and a PrerequisiteEdit and pass it through a single PrerequisiteEditor that the tab keeps
 * for its whole lifetime.
 */
#include "builder/window/PrerequisitesTab_win.h"

#include <commctrl.h>

#include "builder/project/ListSchemas.h"
#include "builder/project/PrerequisiteRules.h"
#include "builder/window/ListTab_win.h"
#include "builder/window/MainWindowRes.h"
#include "builder/window/OptionsDialog_win.h"
#include "builder/window/PrerequisiteEditor_win.h"
#include "builder/window/PrerequisitesTabRes.h"
#include "shared/text/Text.h"

namespace window {

namespace {

// The list's top edge below the runtimes group and the list's label, in dialog units.
constexpr int kListTop = 98;

class PrerequisitesTab : public ListTab {
public:
    // The editor's hooks capture this. That is sound because editor_ is a member and cannot
    // outlive the tab. Help is sent to the owner window as the IDM_HELP_TOPICS menu command.
    explicit PrerequisitesTab(PageHost& host)
        : ListTab(host, project::PrerequisitesList(),
                  {.rearrange = true, .duplicate = true, .templateId = IDD_PREREQUISITES_TAB, .listTop = kListTop}),
          editor_(
              {.chooseCommand = [this](HWND owner,
                                       const std::string& command) { return ChooseCommand(owner, command); },
               .help = [this] { SendMessageW(Host().OwnerWindow(), WM_COMMAND, MAKEWPARAM(IDM_HELP_TOPICS, 0), 0); }}) {
    }

    void Retranslate(const project::BuilderTexts& texts) override {
        ListTab::Retranslate(texts);
        SetItemText(IDC_GROUP_PREREQ_RUNTIMES, texts.Get("TabInfo", 40));
        SetItemText(IDC_STATIC_PREREQ_LIST, texts.Get("TabInfo", 41));
        // A link shows its text as written: the "&&" of a caption is one "&" there.
        SetItemText(IDC_LINK_PREREQ_LINKS, "<a>" + text::ReplaceAll(texts.Get("TabInfo", 42), "&&", "&") + "</a>");
    }

    void Load(const project::Project& p) override {
        ListTab::Load(p);
        WhileLoading([&] {
            // Index i selects both fixedPrerequisites[i] and the control ids FIRST + i, so the ids
            // must follow FixedPrerequisiteKind order.
            for (int i = 0; i < project::kFixedPrerequisiteCount; ++i) {
                SetChecked(IDC_CHECK_PREREQ_FIRST + i, p.fixedPrerequisites[i].required);
                SetChoice(IDC_COMBO_PREREQ_FIRST + i, p.fixedPrerequisites[i].version);
                // Loading enables each version choice exactly as RuntimeTicked would, so it
                // matches the check box's state.
                EnableItem(IDC_COMBO_PREREQ_FIRST + i, p.fixedPrerequisites[i].required);
            }
        });
    }

    void Store(project::Project& p) override {
        ListTab::Store(p);
        for (int i = 0; i < project::kFixedPrerequisiteCount; ++i) {
            p.fixedPrerequisites[i].required = IsChecked(IDC_CHECK_PREREQ_FIRST + i);
            const int version = Choice(IDC_COMBO_PREREQ_FIRST + i);
            // A negative Choice means nothing is selected, and in that case the project's stored
            // version is left unchanged.
            if (version >= 0) p.fixedPrerequisites[i].version = version;
        }
    }

protected:
    bool OnInit() override {
        for (int i = 0; i < project::kFixedPrerequisiteCount; ++i) {
            // The cast assumes the kinds are numbered 0 to kFixedPrerequisiteCount - 1. The
            // choices are filled before ListTab::OnInit runs.
            SetChoices(IDC_COMBO_PREREQ_FIRST + i,
                       project::FixedPrerequisiteVersions(static_cast<project::FixedPrerequisiteKind>(i)));
        }
        return ListTab::OnInit();
    }

    bool OnCommand(int id, int code, HWND control) override {
        // Only a click on one of the runtime check boxes is handled here. Every other command goes
        // on to ListTab.
        if (id >= IDC_CHECK_PREREQ_FIRST && id < IDC_CHECK_PREREQ_FIRST + project::kFixedPrerequisiteCount &&
            code == BN_CLICKED) {
            RuntimeTicked(id - IDC_CHECK_PREREQ_FIRST);
            return true;
        }
        if (id >= IDC_COMBO_PREREQ_FIRST && id < IDC_COMBO_PREREQ_FIRST + project::kFixedPrerequisiteCount &&
            code == CBN_SELCHANGE) {
            if (!Loading()) Host().MarkModified();
            return true;
        }
        return ListTab::OnCommand(id, code, control);
    }

    bool OnNotify(int id, NMHDR* header, LRESULT& result) override {
        // Enter on the focused link (NM_RETURN) works the same as a mouse click.
        if (id == IDC_LINK_PREREQ_LINKS && (header->code == NM_CLICK || header->code == NM_RETURN)) {
            Host().ShowPrerequisiteLinks();
            result = 0;
            return true;
        }
        return ListTab::OnNotify(id, header, result);
    }

    bool AddRow(Record& row) override {
        // ResetForAdd clears the conditions left over from the editor's previous use. Without it,
        // those conditions would appear in the new prerequisite.
        editor_.ResetForAdd();
        // On Cancel the row is left untouched and false is returned.
        if (!editor_.Run(Host().Instance(), Host().OwnerWindow(), Host().Context().texts, true)) return false;
        row = project::RecordFromEdit(editor_.Result());
        return true;
    }

    bool EditRow(Record& row) override {
        // Fill replaces everything the editor was last showing with this row's fields.
        editor_.Fill(project::EditFromRecord(row));
        if (!editor_.Run(Host().Instance(), Host().OwnerWindow(), Host().Context().texts, false)) return false;
        row = project::RecordFromEdit(editor_.Result());
        return true;
    }

private:
    // A runtime's version is chosen only while it is required; Java falls back to "8" when unticked.
    void RuntimeTicked(int kind) {
        const bool required = IsChecked(IDC_CHECK_PREREQ_FIRST + kind);
        EnableItem(IDC_COMBO_PREREQ_FIRST + kind, required);
        // Position 0 is the first entry of Java's version list.
        if (kind == project::kJava && !required) SetChoice(IDC_COMBO_PREREQ_FIRST + kind, 0);
        if (!Loading()) Host().MarkModified();
    }

    // A file chosen for the command travels in the setup archive to "<SetupTempDir>".
    std::string ChooseCommand(HWND owner, const std::string& command) {
        std::string link = command;
        // link starts out holding the current command and is returned only when ChooseLinkFile
        // succeeds. Otherwise the result is the empty string, which the hook's contract treats as
        // cancelled.
        return ChooseLinkFile(Host(), owner, Host().Settings().options.relativePath, link) ? link : std::string();
    }

    // One editor serves both Add and Edit for the tab's whole lifetime.
    PrerequisiteEditor editor_;
};

}  // namespace

std::unique_ptr<BuilderPage> CreatePrerequisitesTab(PageHost& host) { return std::make_unique<PrerequisitesTab>(host); }

}  // namespace window

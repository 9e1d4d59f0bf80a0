// The live editor with its save dialogs caught instead of shown, and helpers for the user folders of a test HOME.
#pragma once

#include "editor/LiveEditorRig.h"
#include "support/CaughtQuestion.h"

#include "model/UndoNames.h"
#include "model/UserFolders.h"
#include "model/StepStorage.h"
#include "ui/commands/PresetMenus.h"

namespace orvo::test
{
// A save dialog the editor asked for, with what receives the answer.
struct CaughtDialog
{
    orvo::torven::ui::SaveDialog dialog;
    orvo::torven::ui::FileAnswer answer;
};

class CommandsTest : public LiveEditorTest
{
protected:
    OrvoTorvenEditor& openCommands()
    {
        auto& e = reopenLive();
        dialogs.clear();
        e.askForSaveFile = [this] (const orvo::torven::ui::SaveDialog& dialog, orvo::torven::ui::FileAnswer answer) {
            dialogs.push_back ({dialog, std::move (answer)});
        };
        questions.clear();
        e.showAlert = [this] (const orvo::torven::ui::AlertRequest& request, juce::Component*,
                              orvo::torven::ui::AlertAnswer answer) -> juce::Component*
        {
            questions.push_back ({request, std::move (answer), nullptr});
            return nullptr;
        };
        return e;
    }

    // Answers the last menu the editor showed.
    void choose (int id)
    {
        ASSERT_FALSE (menus.empty());
        auto menu = std::move (menus.back());
        menus.pop_back();
        menu.choose (id);
    }

    // Answers the last save dialog the editor asked for (an empty file: cancelled).
    void answer (const juce::File& file)
    {
        ASSERT_FALSE (dialogs.empty());
        auto dialog = std::move (dialogs.back());
        dialogs.pop_back();
        dialog.answer (file);
    }

    orvo::torven::Values current() const
    {
        orvo::torven::Values values;
        processor->readCurrentValues (values.data());
        return values;
    }

    // Sets values as one named step, as a player's edits would.
    void change (const std::function<void (orvo::torven::Values&)>& edit)
    {
        auto values = current();
        edit (values);
        processor->applyValues (values.data(), orvo::torven::transactionName ("SET UP"));
    }

    int undoSteps() const { return processor->undoManager.getUndoDescriptions().size(); }
    juce::String lastStepLabel() const
    {
        return orvo::torven::transactionLabel (processor->undoManager.getUndoDescription());
    }

    static void writeText (const juce::File& file, const juce::String& text)
    {
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (file.replaceWithText (text, false, false, nullptr));
    }

    std::vector<CaughtDialog> dialogs;
    std::vector<CaughtQuestion> questions;
};

// Two value arrays equal but for the rounding of a parameter's normalised value.
inline void expectSameValues (const orvo::torven::Values& actual, const orvo::torven::Values& expected,
                              const char* what = "")
{
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR (actual[i], expected[i], 1e-4f * std::max (1.0f, std::abs (expected[i])))
            << what << " " << orvo::torven::paramSpecs()[i].id;
}

// The rows of a menu that can be chosen, as (id, text), with submenus walked.
inline std::vector<std::pair<int, juce::String>> choices (const juce::PopupMenu& menu)
{
    std::vector<std::pair<int, juce::String>> rows;
    for (const auto& row : rowsOf (menu, true))
        if (row.enabled && row.id != 0 && !row.header && !row.separator)
            rows.emplace_back (row.id, row.text);
    return rows;
}

// The entries a kit takes (every drum's sound and MUTE, THE BELLOWS, the models) and a sequence takes (the groove,
// every pattern's masks, the song).
inline bool isKitEntry (int i)
{
    using namespace orvo::torven;
    if (i >= index::drumBase && i < index::heat)
        return (i - index::drumBase) % index::fieldsPerDrum <= index::mute;
    return (i >= index::heat && i <= index::output) || (i >= index::models && i < index::solos);
}

inline bool isSequenceEntry (int i)
{
    using namespace orvo::torven;
    return (i >= index::rate && i <= index::accent) || (i >= index::drumBase && i < index::heat && !isKitEntry (i)) ||
           (i >= index::patternsCD && i < index::models);
}

// The ids of a menu's ticked rows, submenus walked.
inline std::vector<int> tickedIds (const juce::PopupMenu& menu)
{
    std::vector<int> ids;
    for (const auto& row : rowsOf (menu, true))
        if (row.ticked)
            ids.push_back (row.id);
    return ids;
}
} // namespace orvo::test

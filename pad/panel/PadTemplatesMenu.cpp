// TEMPLATES: applying a built-in or user template, saving the pad under a name (asking before replacing one),
// deleting one of the user's (asking first), and pad RANDOM. No template is lost: a save or a deletion reports
// success only when the file was written (and says so when the disk reported an error after the new file took the
// old one's place), and an unreadable file is never overwritten.
#include "model/UndoNames.h"
#include "model/WholeFileWrite.h"
#include "pad/PadTemplateFile.h"
#include "pad/panel/PadMenus.h"
#include "pad/panel/PadNames.h"
#include "pad/panel/PadPanel.h"

#include <algorithm>

namespace orvo::pad
{
namespace
{
    constexpr const char* separator = "  |  ";

    // Why a save or a deletion did not happen, with the file as it stands after it.
    juce::String reasonFor (TemplateFileOutcome outcome, const TemplateFileContents& file)
    {
        switch (outcome)
        {
        case TemplateFileOutcome::unreadableFile:
            return "PAD TEMPLATES.XML CANNOT BE READ: IT IS LEFT AS IT IS";
        case TemplateFileOutcome::listFull:
            return "YOU HAVE " + juce::String (file.templates.size()) +
                   " TEMPLATES: THE MENU HOLDS " + juce::String (maxUserTemplates);
        case TemplateFileOutcome::tooLarge:
            return "PAD TEMPLATES.XML WOULD GROW TOO LARGE TO BE READ BACK: IT IS LEFT AS IT IS";
        case TemplateFileOutcome::writeFailed:
        case TemplateFileOutcome::done:
        case TemplateFileOutcome::notSynced:
            break;
        }
        return "THE FILE CANNOT BE WRITTEN";
    }

    // Whether the file holds the change now: written, or in the old file's place though the disk reported an error.
    bool fileHolds (TemplateFileOutcome outcome)
    {
        return outcome == TemplateFileOutcome::done || outcome == TemplateFileOutcome::notSynced;
    }

    // A change the file holds, as said when it is on the disk, or with the disk's error first.
    juce::String heldChange (TemplateFileOutcome outcome, const juce::String& done, const juce::String& inPlace)
    {
        return outcome == TemplateFileOutcome::done ? done
                                                    : torven::writtenNotSyncedText + juce::String (separator) + inPlace;
    }

    // Said after a save or a deletion that kept the file as it was aside before writing over it, done or not.
    juce::String keptAsideNote (const juce::File& keptAs)
    {
        return keptAs == juce::File() ? juce::String()
                                      : "  |  PAD TEMPLATES.XML AS IT WAS KEPT AS \"" + keptAs.getFileName() + "\"";
    }

    // The pad as it stands, under a name: both target sets as stored, whatever the mode, each cut as names are (a
    // restored state may hold far longer texts than any parameter id).
    PadTemplate templateOfPad (juce::AudioProcessorValueTreeState& state, const juce::String& name)
    {
        const auto pad = padTree (state);
        const auto target = [&pad] (const juce::Identifier& slot)
        { return pad.getProperty (slot).toString().substring (0, maxTemplateNameLength); };
        PadTemplate tpl;
        tpl.name = name;
        tpl.corners = isCorners (state);
        for (int i = 0; i < numSlots; ++i)
        {
            tpl.axisTargets[(size_t)i] = target (props::axisTarget (i));
            tpl.cornerTargets[(size_t)i] = target (props::cornerTarget (i));
            tpl.down[(size_t)i] = isDown (state, i);
        }
        return tpl;
    }
} // namespace

void Panel::showTemplates()
{
    if (!showMenu)
        return;

    auto built = buildTemplatesMenu (engine);
    learnUserTemplates (built.file);
    juce::Component::SafePointer<Panel> panel (this);
    // The answer uses the user templates as the menu showed them.
    showMenu (built.menu, &templatesKey,
              [panel, shown = std::move (built.file.templates)] (int chosen)
              {
                  if (panel != nullptr)
                      panel->templateChosen (chosen, shown);
              });
}

void Panel::learnUserTemplates (const TemplateFileContents& file)
{
    userTemplatesUnreadable = file.unreadable;
    userTemplateNames.clear();
    for (const auto& tpl : file.templates)
        userTemplateNames.insert (tpl.name);
}

juce::String Panel::templateInUse() const
{
    const auto name = currentTemplateName (engine.state);
    if (name.isEmpty() || userTemplatesUnreadable || userTemplateNames.count (name) > 0)
        return name;

    const auto& builtIn = engine.builtInTemplates;
    const bool isBuiltIn =
        std::any_of (builtIn.begin(), builtIn.end(), [&name] (const PadTemplate& tpl) { return tpl.name == name; });
    return isBuiltIn ? name : juce::String();
}

void Panel::templateChosen (int chosen, const std::vector<PadTemplate>& shown)
{
    using namespace templateItems;
    if (chosen <= 0)
        return;

    const auto apply = [this] (const PadTemplate& tpl)
    {
        beginStep (tpl.name);
        engine.applyTemplate (tpl, true);
        post ("PAD" + juce::String (separator) + currentTemplateName (engine.state));
    };

    if (chosen < user)
    {
        if ((size_t)(chosen - builtIn) < engine.builtInTemplates.size())
            apply (engine.builtInTemplates[(size_t)(chosen - builtIn)]);
    }
    else if (chosen < remove)
    {
        if ((size_t)(chosen - user) < shown.size())
            apply (shown[(size_t)(chosen - user)]);
    }
    else if (chosen < save)
    {
        if ((size_t)(chosen - remove) < shown.size())
            askToDelete (shown[(size_t)(chosen - remove)].name);
    }
    else
    {
        askTemplateName();
    }

    refresh();
}

void Panel::askTemplateName()
{
    question.ask (showAlert, {"SAVE THE PAD", "A name for this pad template", "SAVE", true, "MY PAD"}, this,
                  [this] (bool confirmed, const juce::String& typed)
                  {
                      if (confirmed)
                          saveTemplate (templateNameFrom (typed));
                  });
}

void Panel::saveTemplate (const juce::String& name)
{
    if (name.isEmpty())
    {
        post ("PAD" + juce::String (separator) + "NOT SAVED" + separator + "NO NAME GIVEN");
        return;
    }

    const auto file = engine.userTemplatesFile;
    const auto store = [this, file, name]
    {
        juce::File keptAs;
        const auto outcome = storeUserTemplate (file, templateOfPad (engine.state, name), &keptAs);
        const auto now = readTemplateFile (file);
        learnUserTemplates (now);
        if (fileHolds (outcome))
        {
            beginStep ("SAVED AS " + name);
            engine.setPadProperty (props::templateName.toString(), name);
            post ("PAD" + juce::String (separator) + heldChange (outcome, "SAVED AS " + name, name)
                  + keptAsideNote (keptAs));
        }
        else
        {
            post ("PAD" + juce::String (separator) + "NOT SAVED" + separator + reasonFor (outcome, now)
                  + keptAsideNote (keptAs));
        }
        refresh();
    };

    const auto contents = readTemplateFile (file);
    const bool taken = std::any_of (contents.templates.begin(), contents.templates.end(),
                                    [&name] (const PadTemplate& tpl) { return tpl.name == name; });
    if (contents.unreadable || !taken)
    {
        store();
        return;
    }

    // No keeps the template, and says so: the name typed was not saved.
    question.ask (showAlert,
                  {"REPLACE " + name + "?",
                   "One of your pad templates has this name. Replace it with this pad?",
                   "REPLACE",
                   false,
                   {}},
                  this,
                  [this, store, name] (bool confirmed, const juce::String&)
                  {
                      if (confirmed)
                          store();
                      else
                          post ("PAD" + juce::String (separator) + "NOT SAVED" + separator +
                                "THE TEMPLATE IS LEFT AS IT IS" + separator + name);
                  });
}

void Panel::askToDelete (const juce::String& name)
{
    const auto file = engine.userTemplatesFile;
    question.ask (
        showAlert,
        {"DELETE " + name + "?", "It goes from the pad templates that every ORVO TORVEN shares.", "DELETE", false, {}},
        this,
        [this, file, name] (bool confirmed, const juce::String&)
        {
            if (!confirmed)
                return;

            juce::File keptAs;
            const auto outcome = deleteUserTemplate (file, name, &keptAs);
            const auto now = readTemplateFile (file);
            learnUserTemplates (now);
            const auto said = fileHolds (outcome)
                                  ? heldChange (outcome, "TEMPLATE DELETED", "TEMPLATE DELETED")
                                  : "NOT DELETED" + juce::String (separator) + reasonFor (outcome, now);
            post ("PAD" + juce::String (separator) + said + keptAsideNote (keptAs));
            refresh();
        });
}

//==============================================================================
void Panel::randomiseTargets()
{
    if (!engine.offersRandom)
        return;

    std::vector<int> candidates;
    for (int i = 0; i < (int)engine.targets.size(); ++i)
        if (engine.targets[(size_t)i] != nullptr && engine.targets[(size_t)i]->getNumSteps() > 16)
            candidates.push_back (i);

    if (candidates.size() < (size_t)numSlots)
    {
        refresh();
        return;
    }

    for (int j = (int)candidates.size() - 1; j >= 1; --j)
        std::swap (candidates[(size_t)j], candidates[(size_t)rng.nextInt (j + 1)]);

    const bool corners = isCorners (engine.state);
    beginStep ("RANDOM");
    engine.endGestures();

    juce::StringArray names;
    for (int j = 0; j < numSlots; ++j)
    {
        const int target = candidates[(size_t)j];
        const auto slot = corners ? props::cornerTarget (j) : props::axisTarget (j);
        engine.setPadProperty (slot.toString(), engine.targets[(size_t)target]->getParameterID());
        if (corners)
            engine.setPadProperty (props::down (j).toString(), rng.nextBool());
        names.add (targetName (engine.targets, target));
    }
    engine.setPadProperty (props::templateName.toString(), juce::String());

    post ("PAD" + juce::String (separator) + "RANDOM" + separator + names.joinIntoString (" / "));
    refresh();
}
} // namespace orvo::pad

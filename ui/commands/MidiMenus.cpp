// The MIDI key's menu and the learn menus: what they list, and what each choice does to the processor's MIDI map
// and MIDI settings.
#include "ui/commands/MidiMenus.h"

#include "engine/processor/OrvoTorvenProcessor.h"

namespace orvo::torven::ui
{
namespace
{
    // Builds popup menus from the processor's current MIDI map and settings, and turns the chosen
    // item id back into a change of them. Each builder hands out ids that its handler decodes by
    // the same arithmetic, so the two must change together. Learning runs through one shared
    // value, the map's learnTarget: arming stores a target there, cancelling stores -1, and the
    // builders read it to decide whether to offer a cancel item. Menus are answered later, so a
    // handler works on the processor as it is then, not as it was when the menu was built.
    constexpr const char* separator = "  |  ";
    constexpr const char* learnHint = "  -  then move a knob or fader on your controller";

    void post (const StatusCallback& status, const juce::String& text)
    {
        if (status)
            status (text);
    }

    // A slot packs the channel, counted from 0, and the controller as channel * 128 + CC. Slot 203
    // gives 203 % 128 = 75 and 203 / 128 + 1 = 2, shown as "(CC 75, channel 2)".
    juce::String slotText (int slot)
    {
        return "(CC " + juce::String (slot % 128) + ", channel " + juce::String (slot / 128 + 1) + ")";
    }

    // Target 0 is a valid target, so only a negative value means that nothing is waiting.
    bool learnPending (const OrvoTorvenProcessor& processor)
    {
        return processor.midiMap->learnTarget.load() >= 0;
    }

    // There is room for one waiting target: arming a second one replaces the first.
    void armLearn (OrvoTorvenProcessor& processor, int target, const StatusCallback& status)
    {
        processor.midiMap->learnTarget.store (target);
        post (status, "MIDI LEARN" + juce::String (separator) + midiTargetName (target) + separator +
                          "MOVE A KNOB OR FADER ON YOUR CONTROLLER");
    }

    void cancelPendingLearn (OrvoTorvenProcessor& processor, const StatusCallback& status)
    {
        processor.midiMap->learnTarget.store (-1);
        post (status, "MIDI LEARN  |  CANCELLED");
    }

    // Clears every link to the target and writes that to the shared map once; the whole file is replaced, never
    // half written.
    void forgetTarget (OrvoTorvenProcessor& processor, int target, const StatusCallback& status)
    {
        processor.midiMap->forget (target);
        // Called after the map has changed; the text it returns ends the status line.
        const auto notes = processor.midiMapEdited (MidiMapEdit::forgotten (target));
        post (status, "MIDI" + juce::String (separator) + midiTargetName (target) + separator + "FORGOTTEN" + notes);
    }
} // namespace

//==============================================================================
juce::String midiSettingsLine (const OrvoTorvenProcessor& processor)
{
    // Read once, so the test for OMNI (0) and the number shown come from the same value.
    const int channel = processor.midiChannel.load();
    return "MIDI  |  CHANNEL " + (channel == 0 ? juce::String ("OMNI") : juce::String (channel)) +
           "  |  PROGRAM CHANGE " + (processor.programChangeEnabled.load() ? "ON" : "OFF");
}

// Rows that only inform carry the id -1 and are disabled, so they can't be chosen.
juce::PopupMenu buildMidiLinksMenu (const OrvoTorvenProcessor& processor, bool portsAvailable)
{
    using namespace midiLinksItems;
    juce::PopupMenu menu;
    const auto links = processor.midiMap->boundLinks();

    menu.addSectionHeader ("Right-click any knob or switch > MIDI LEARN");
    for (size_t i = 0; i < links.size(); ++i)
    {
        // With 50 links, rows 0 to 47 are listed and the pass at 48 adds "... and 2 more"; with
        // exactly 48 the loop ends first and no such row appears.
        if ((int)i == maxListed)
        {
            menu.addItem (-1, "... and " + juce::String ((int)links.size() - maxListed) + " more", false);
            break;
        }
        const auto& link = links[i];
        menu.addItem (-1,
                      "CC " + juce::String (link.cc) + "  ch " + juce::String (link.channel) + "   >   " +
                          midiTargetName (link.target),
                      false);
    }
    if (links.empty())
        menu.addItem (-1, "Nothing learned yet", false);

    menu.addSeparator();
    menu.addItem (-1, "PROGRAM CHANGE picks a factory preset", false);
    menu.addItem (-1, "NOTES: 36 KICK  37 RIM  38 SNARE  39 CLAP  41-50 TOM  42 CH  46 OH  49 / 56 METAL", false);
    if (learnPending (processor))
        menu.addItem (cancelLearn, "CANCEL MIDI LEARN");
    menu.addItem (forgetAll, "Forget all MIDI learn", !links.empty());

    menu.addSeparator();
    menu.addSectionHeader ("MIDI SETTINGS  (kept with the project)");

    const int channel = processor.midiChannel.load();
    juce::PopupMenu channels;
    channels.addItem (omni, "OMNI  (every channel)", true, channel == 0);
    // Channel 10 gets the id 1010; the last one, 1016, stays below programChange at 1020.
    for (int n = 1; n <= 16; ++n)
        channels.addItem (omni + n, "CHANNEL " + juce::String (n), true, channel == n);
    menu.addSubMenu ("LISTENS ON:  " + (channel == 0 ? juce::String ("OMNI") : juce::String (channel)), channels);

    menu.addItem (programChange, "PROGRAM CHANGE PICKS PRESETS", true, processor.programChangeEnabled.load());

    if (portsAvailable)
        menu.addItem (ports, "PORTS ...  (the standalone's audio and MIDI devices)");
    else
        menu.addItem (hostPorts, "PORTS: the host's (in a DAW or SOLBRAN, the host routes MIDI)", false);

    return menu;
}

// Ids without a branch here, such as the 0 of a dismissed menu, change nothing and post nothing.
void handleMidiLinksChoice (OrvoTorvenProcessor& processor, int chosen, const StatusCallback& status,
                            const std::function<void()>& openPorts)
{
    using namespace midiLinksItems;

    if (chosen == forgetAll)
    {
        processor.midiMap->forgetAll();
        // midiMapEdited runs while the argument is put together, so the edit is passed on even
        // when status is empty.
        post (status, "MIDI LEARN  |  ALL LINKS FORGOTTEN" + processor.midiMapEdited (MidiMapEdit::allForgotten()));
    }
    else if (chosen == cancelLearn)
    {
        cancelPendingLearn (processor, status);
    }
    else if (chosen >= omni && chosen <= omni + 16)
    {
        // exchange returns the channel held before, so choosing the one already set doesn't count
        // as an edit of the state. Id 1010 stores channel 10, id 1000 stores 0 for OMNI.
        if (processor.midiChannel.exchange (chosen - omni) != chosen - omni)
            processor.stateEdited();
        post (status, midiSettingsLine (processor));
    }
    else if (chosen == programChange)
    {
        // Flips the setting as it stands now, so every choice is a change and stateEdited needs no
        // test, unlike the channel above.
        processor.programChangeEnabled.store (!processor.programChangeEnabled.load());
        processor.stateEdited();
        post (status, midiSettingsLine (processor));
    }
    else if (chosen == ports)
    {
        if (openPorts)
            openPorts();
        post (status, "MIDI  |  PORTS");
    }
}

//==============================================================================
juce::PopupMenu buildMidiMenu (const OrvoTorvenProcessor& processor, int target)
{
    using namespace midiLearnItems;
    juce::PopupMenu menu;

    menu.addSectionHeader (midiTargetName (target) + "  |  MIDI");
    menu.addItem (learn, juce::String ("MIDI LEARN") + learnHint);
    // A negative slot means the target has no link, and then there is nothing to forget. The row
    // names only the first slot, while choosing it clears all the target's links.
    if (const int slot = processor.midiMap->firstSlotOf (target); slot >= 0)
        menu.addItem (forget, "FORGET MIDI  " + slotText (slot));
    if (learnPending (processor))
        menu.addItem (cancel, "CANCEL MIDI LEARN");

    return menu;
}

void handleMidiMenuChoice (OrvoTorvenProcessor& processor, int target, int chosen, const StatusCallback& status)
{
    using namespace midiLearnItems;

    if (chosen == learn)
        armLearn (processor, target, status);
    else if (chosen == forget)
        forgetTarget (processor, target, status);
    else if (chosen == cancel)
        cancelPendingLearn (processor, status);
}

// The callback holds the processor by reference, so the processor must outlive the open menu;
// target and status are copied into it.
void showMidiMenu (OrvoTorvenProcessor& processor, int target, juce::Component* component, StatusCallback status,
                   const ShowMenu& show)
{
    if (!show)
        return;

    show (buildMidiMenu (processor, target), component,
          [&processor, target, status] (int chosen) { handleMidiMenuChoice (processor, target, chosen, status); });
}

//==============================================================================
juce::PopupMenu buildMidiMenuFor (const OrvoTorvenProcessor& processor, const std::vector<int>& targets,
                                  const juce::String& title)
{
    using namespace midiLearnItems;
    juce::PopupMenu menu;

    menu.addSectionHeader (title + "  |  MIDI");
    for (size_t i = 0; i < targets.size(); ++i)
    {
        const auto name = midiTargetName (targets[i]);
        // Even offsets learn and odd ones forget: the target at position 3 gets 106 and 107. The
        // learn id is used up even where no forget row follows, so positions never shift.
        menu.addItem (firstOfList + 2 * (int)i, "MIDI LEARN " + name + learnHint);
        if (const int slot = processor.midiMap->firstSlotOf (targets[i]); slot >= 0)
            menu.addItem (firstOfList + 2 * (int)i + 1, "FORGET MIDI " + name + "  " + slotText (slot));
    }
    if (learnPending (processor))
        menu.addItem (cancel, "CANCEL MIDI LEARN");

    return menu;
}

void handleMidiMenuForChoice (OrvoTorvenProcessor& processor, const std::vector<int>& targets, int chosen,
                              const StatusCallback& status)
{
    using namespace midiLearnItems;

    // Must come before the range check below, which would drop cancel (3) as an id under
    // firstOfList.
    if (chosen == cancel)
    {
        cancelPendingLearn (processor, status);
        return;
    }
    // Without this, id 99 would give -1 / 2 = 0 with a remainder of -1, and so forget the first
    // target's links.
    if (chosen < firstOfList)
        return;

    // Id 107 gives 7 / 2 = 3 with remainder 1: forget the target at position 3.
    const auto position = (size_t)((chosen - firstOfList) / 2);
    if (position >= targets.size())
        return;

    if ((chosen - firstOfList) % 2 == 0)
        armLearn (processor, targets[position], status);
    else
        forgetTarget (processor, targets[position], status);
}

void showMidiMenuFor (OrvoTorvenProcessor& processor, std::vector<int> targets, const juce::String& title,
                      juce::Component* component, StatusCallback status, const ShowMenu& show)
{
    if (!show)
        return;

    // Built in a statement of its own because the callback moves targets away: as arguments of one
    // call, the two could be evaluated in either order, and the menu might be built from an
    // emptied list.
    auto menu = buildMidiMenuFor (processor, targets, title);
    show (menu, component,
          [&processor, targets = std::move (targets), status] (int chosen)
          { handleMidiMenuForChoice (processor, targets, chosen, status); });
}
} // namespace orvo::torven::ui

// The OUTS menu, and the editor's routing step: every change of the route mask is one named undo step.
#include "ui/commands/OutsMenu.h"

#include "engine/processor/RouteStep.h"
#include "model/ParamSpec.h"
#include "ui/editor/OrvoTorvenEditor.h"

namespace orvo::multiout
{
// The menu builds the same numbers itself from d + 2, so a change of numbering has to be made in
// both places. The modulo changes nothing for drums 0 to 7: 0 gives 2 and 7 gives 9.
juce::String outName (int drum)
{
    return "OUT " + juce::String ((drum + 2) % 10);
}

bool isOutputOpen (const juce::AudioProcessor& processor, int drum)
{
    // Output bus 0 is the main mix, so drum 0 has bus 1 and drum 7 bus 8. A processor without that
    // bus gives a null pointer, which counts as closed.
    const auto* bus = processor.getBus (false, drum + 1);
    return bus != nullptr && bus->getCurrentLayout().size() > 0 && bus->getNumberOfChannels() > 0;
}

bool anyRoutedOutClosed (const juce::AudioProcessor& processor, int mask)
{
    // Bit d of the mask is drum d. Bits above the last drum are not looked at, and an empty mask
    // returns false without asking for a bus.
    for (int d = 0; d < orvo::torven::numDrums; ++d)
        if (((mask >> d) & 1) != 0 && !isOutputOpen (processor, d))
            return true;
    return false;
}

bool hasOnlyTheDevicesOutputs (const juce::AudioProcessor& processor)
{
    return processor.wrapperType == juce::AudioProcessor::wrapperType_Standalone;
}

juce::String closedOutsNote (const juce::AudioProcessor& processor, int mask)
{
    // In a host the text stays empty even when an own out is closed, so routeOutputs then shows
    // the step's name alone.
    if (!hasOnlyTheDevicesOutputs (processor) || !anyRoutedOutClosed (processor, mask))
        return {};
    return "THE STANDALONE HAS ONLY THE DEVICE'S MAIN OUT: ALL PLAY ON MAIN";
}

juce::PopupMenu buildMenu (const juce::AudioProcessor& processor, const juce::StringArray& names, int mask)
{
    using orvo::torven::numDrums;
    const bool standalone = hasOnlyTheDevicesOutputs (processor);

    juce::PopupMenu menu;
    menu.addSectionHeader ("OUTS: each drum on MAIN or on its own out");

    for (int d = 0; d < numDrums; ++d)
    {
        // The tick and the title both come from this one bit, so they show the mask handed in, not
        // a change made while the menu is open.
        const bool own = ((mask >> d) & 1) != 0;

        juce::PopupMenu drum;
        // Each drum takes two ids, the even one for MAIN and the odd one for its own out: drum 3
        // has 106 and 107. handleChoice reads the drum and the choice back from this pairing.
        drum.addItem (items::drumMain + 2 * d, "MAIN  (1-2)", true, !own);
        // Every out is a stereo pair after the main pair 1-2: drum 0 is OUT 2 on channels 3-4,
        // drum 7 is OUT 9 on 17-18.
        drum.addItem (items::drumMain + 2 * d + 1,
                      "OUT " + juce::String (d + 2) + "  (" + juce::String (2 * d + 3) + "-" +
                          juce::String (2 * d + 4) + ")  - leaves the main mix",
                      true, own);

        auto title = names[d] + "   >   " + (own ? "OUT " + juce::String (d + 2) : juce::String ("MAIN"));
        // A bit can be set while the drum still plays on MAIN, so the title says so instead of
        // letting the tick mislead.
        if (own && !isOutputOpen (processor, d))
            title << (standalone ? "   (the standalone has no such out: on MAIN)" : "   (not open in the host: on MAIN)");
        menu.addSubMenu (title, drum);
    }

    menu.addSeparator();
    // These two are greyed out when they would change nothing: mask 0 is all on MAIN, 0xff has the
    // bits of all eight drums set.
    menu.addItem (items::allOnMain, "ALL ON MAIN", mask != 0);
    menu.addItem (items::eachItsOwn, "EACH ITS OWN OUT", mask != 0xff);
    menu.addSeparator();
    if (standalone)
    {
        // Its device plays the main mix alone: the outs are for the plug-in in a host.
        for (const auto* note : {"The standalone has only its device's main out (1-2): every drum plays on MAIN.",
                                 "Own outs work in a host, with the plug-in. Saved with the state, never with a preset"})
            menu.addItem (-1, note, false);
        return menu;
    }
    // The notes are disabled items, and their id of -1 lies outside the ids that handleChoice acts
    // on.
    for (const auto* note :
         {"The host opens the outs: Logic, the MULTI OUTPUT version + the mixer's +;",
          "Ableton, another track's AUDIO FROM; Bitwig / Reaper, the plug-in's outputs",
          "An out the host has not opened plays on MAIN. Saved with the project, never with a preset"})
        menu.addItem (-1, note, false);
    return menu;
}

void handleChoice (int chosen, int liveMask, const juce::StringArray& names, const OnPick& onPick)
{
    if (!onPick)
        return;

    // Both whole-mask choices replace the live mask outright and are passed on without comparing;
    // routeOutputs leaves out the undo step when the mask is already the same.
    if (chosen == items::eachItsOwn)
    {
        onPick (0xff, "OUTS  EACH ITS OWN");
        return;
    }
    if (chosen == items::allOnMain)
    {
        onPick (0, "OUTS  ALL ON MAIN");
        return;
    }
    // An answer that is no drum item ends here, such as the 0 that JUCE gives for a menu closed
    // without a pick.
    if (chosen < items::drumMain || chosen > items::drumLast)
        return;

    // For 107, (107 - 100) / 2 is drum 3 and the odd id means its own out. The parity test on the
    // id itself relies on drumMain being even.
    const int drum = (chosen - items::drumMain) / 2;
    const bool own = (chosen & 1) != 0;
    // Only this drum's bit changes, so the other drums keep their live routing: with live mask
    // 0x01, 107 gives 0x09, and 106 leaves 0x01 and returns below.
    const int mask = own ? (liveMask | (1 << drum)) : (liveMask & ~(1 << drum));
    if (mask == liveMask)
        return;

    onPick (mask, "OUTS  " + names[drum] + " > " + (own ? outName (drum) : juce::String ("MAIN")));
}
} // namespace orvo::multiout

using namespace orvo::torven;

void OrvoTorvenEditor::showOutsMenu()
{
    juce::StringArray names;
    for (int d = 0; d < numDrums; ++d)
        names.add (drumName (d));

    // The menu answers later, when the editor may be gone. The safe pointer turns null then, and
    // both callbacks test it before they touch the editor.
    juce::Component::SafePointer<OrvoTorvenEditor> editor (this);
    showMenu (orvo::multiout::buildMenu (processorRef, names, processorRef.ownOutputs.load()), &outsKey,
              [editor, names] (int chosen)
              {
                  if (editor == nullptr)
                      return;
                  // The mask is loaded again here, not captured when the menu opened, so a routing
                  // changed in between is not overwritten by an old one.
                  orvo::multiout::handleChoice (chosen, editor->processorRef.ownOutputs.load(), names,
                                                [editor] (int mask, const juce::String& text)
                                                {
                                                    if (editor != nullptr)
                                                        editor->routeOutputs (mask, text);
                                                });
              });
}

void OrvoTorvenEditor::routeOutputs (int mask, const juce::String& text)
{
    const int live = processorRef.ownOutputs.load();
    if (mask != live)
    {
        // The step's name is its text: the history shows it as it stands.
        processorRef.beginNamedTransaction (text);
        // The routing is saved with the project, where no parameter tells the host of it.
        auto& p = processorRef;
        // The transaction is begun first, so this action lands in a step of its own. The undo
        // manager owns the action, which holds on to the processor and not the editor, since the
        // undo history belongs to the processor and the step must not depend on an open editor.
        p.undoManager.perform (new orvo::multiout::RouteStep (&p.ownOutputs, (std::uint8_t)live, (std::uint8_t)mask,
                                                              [&p] { p.stateEdited(); }));
    }

    // A drum sent to an out that is not open still plays on MAIN: the status says so beside the step's name.
    const auto note = orvo::multiout::closedOutsNote (processorRef, mask);
    // The status is set even when the mask did not change and no undo step was made.
    setStatus (note.isEmpty() ? text : text + "  |  " + note);
}

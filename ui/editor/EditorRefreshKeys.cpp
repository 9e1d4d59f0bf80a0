// The tick's share in the header keys: the held kit, sequence and preset names, the lamps of MIDI and PLAY, and
// the MIDI action RANDOM handed to the RANDOM dock. Every key changes without notification, so no click runs.
#include "ui/editor/OrvoTorvenEditor.h"

#include "model/UpperCase.h"

using namespace orvo::torven;

void OrvoTorvenEditor::refreshHeldNames()
{
    const auto kit = processorRef.held.kitName;
    const auto sequence = processorRef.held.sequenceName;
    const auto shown = [] (const juce::Component& key) { return key.getProperties()["shown"].toString(); };

    if (kitKey.getToggleState() != kit.isNotEmpty() || seqKey.getToggleState() != sequence.isNotEmpty() ||
        shown (kitKey) != kit || shown (seqKey) != sequence)
    {
        kitKey.setToggleState (kit.isNotEmpty(), juce::dontSendNotification);
        seqKey.setToggleState (sequence.isNotEmpty(), juce::dontSendNotification);
        kitKey.getProperties().set ("shown", kit);
        seqKey.getProperties().set ("shown", sequence);

        if (!presetKey.getProperties().contains ("baseTip"))
            presetKey.getProperties().set ("baseTip", presetKey.getTooltip());

        auto tip = presetKey.getProperties()["baseTip"].toString();
        if (kit.isNotEmpty() || sequence.isNotEmpty())
        {
            tip << "\nNOW: a new combination until you save it";
            if (kit.isNotEmpty())
                tip << "  + KIT " << upperCase (kit);
            if (sequence.isNotEmpty())
                tip << "  + SEQ " << upperCase (sequence);
        }
        presetKey.setTooltip (tip);
    }

    // A user's file name shows in capitals, as the status line names it.
    const auto presetName = upperCase (processorRef.held.presetName);
    if (presetKey.getButtonText() != presetName)
        presetKey.setButtonText (presetName);
}

void OrvoTorvenEditor::takeMidiRandom()
{
    if (randomDock != nullptr)
        randomDock->setOriginalState (processorRef.hasOriginal, processorRef.showingOriginal);

    const bool requested = std::exchange (processorRef.randomRequested, false);
    if (!requested)
        return;

    if (randomDock == nullptr)
        toggleRandomDock();
    if (randomDock != nullptr)
        randomDock->go();
}

void OrvoTorvenEditor::refreshKeyLamps()
{
    midiKey.setToggleState (processorRef.midiMap->learnTarget.load() >= 0, juce::dontSendNotification);

    if (!isStandalone())
        return;

    // Only the musician ends playback: while no output runs, the clock simply stands still under the key the
    // musician left (the hint says why), and when the device calls again, or PORTS picks another output, the
    // pattern plays on.
    const bool playing = processorRef.standalonePlaying.load();
    if (playKey.getToggleState() != playing)
    {
        playKey.setToggleState (playing, juce::dontSendNotification);
        playKey.setButtonText (playing ? "STOP" : "PLAY");
    }
}

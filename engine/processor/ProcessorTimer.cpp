// The processor's 100 ms timer: carries out on the message thread what the audio thread left in the MIDI map.
#include "engine/processor/OrvoTorvenProcessor.h"

#include "engine/processor/ProcessorPrograms.h"
#include "model/UndoNames.h"

using namespace orvo::torven;

namespace
{
constexpr const char* fieldSeparator = "  |  ";
} // namespace

juce::String OrvoTorvenProcessor::midiMapEdited (const MidiMapEdit& edit)
{
    const auto written = midiMap->saveEdit (edit);
    stateEdited();
    return mapWriteNote (written) + midiMap->takeKeptAsideNote();
}

void OrvoTorvenProcessor::timerCallback()
{
    if (! juce::MessageManager::existsAndIsCurrentThread())
        return;

    const auto post = [this] (const juce::String& text)
    {
        if (statusCallback)
            statusCallback (text);
    };

    if (const int learnedSlot = midiMap->learned.exchange (0); learnedSlot > 0)
    {
        const int slot = learnedSlot - 1;
        const int target = midiMap->links[(size_t) slot].load() - 1;
        const auto notes = midiMapEdited (MidiMapEdit::learned (slot, target));
        post ("MIDI" + juce::String (fieldSeparator) + midiTargetName (target) + "  <  CC " + juce::String (slot % 128)
              + ", CHANNEL " + juce::String (slot / 128 + 1) + notes);
    }

    // A restored state that carried a map wrote it, and may have kept an unreadable file aside first.
    if (const auto keptNote = midiMap->takeKeptAsideNote(); keptNote.isNotEmpty())
        post ("MIDI" + keptNote);

    // The one place where the links other instances wrote to the shared file come in. They are no edit of this
    // instance's: nothing is saved, reported or marked changed for them.
    midiMap->pickUpFileChanges();

    // Both are taken before either is carried out, so a tick never loses one to the other.
    const int action = midiMap->pendingAction.exchange (-1);
    const int program = midiMap->pendingProgram.exchange (-1);

    if (program >= 0 && program < factoryPresetCount())
    {
        loadFactoryPreset (program);
        post ("MIDI  |  PROGRAM " + juce::String (program) + fieldSeparator + held.presetName);
    }

    switch (action)
    {
        case actionRandom:
            randomRequested = true;
            break;

        case actionNextPreset:
        case actionPreviousPreset:
        {
            const int count = factoryPresetCount();

            if (count > 0)
            {
                const int step = action == actionNextPreset ? 1 : count - 1;
                loadFactoryPreset ((held.program + step) % count);
                post ("MIDI  |  " + held.presetName);
            }
            break;
        }

        case actionPlayStop:
            if (wrapperType == wrapperType_Standalone)
            {
                const bool nowPlaying = ! standalonePlaying.load();
                standalonePlaying.store (nowPlaying);
                post (nowPlaying ? "MIDI  |  PLAY" : "MIDI  |  STOP");
            }
            else
            {
                const bool on = tableParameters[index::seqOn]->getValue() > 0.5f;
                setParameterValue (index::seqOn, on ? 0.0f : 1.0f);
            }
            break;

        case actionPlayA:
        case actionPlayB:
        case actionPlayC:
        case actionPlayD:
        case actionPlaySong:
        {
            static constexpr int playOrders[] { 0, 1, 4, 5, 6 };
            const int order = playOrders[action - actionPlayA];
            const juce::String choice = playNames[(size_t) order];
            beginNamedTransaction (transactionName ("PLAY  " + choice));
            setParameterValue (index::play, (float) order);
            flushParameterChanges();
            post ("MIDI  |  PLAY " + choice);
            break;
        }

        default:
            break;
    }
}

void OrvoTorvenProcessor::dropQueuedMidiWork()
{
    // What the audio thread leaves after this point belongs to the restored sound and is carried out as usual.
    midiMap->pendingProgram.store (-1);
    midiMap->pendingAction.store (-1);
    randomRequested = false;
}

// A project saved by a newer version, opened here: what this build does not know of it (parameters of its own,
// settings on the pad) is never applied, and comes back unchanged in every save until a restore replaces it.
#include <gtest/gtest.h>

#include "processor/ProcessorTestAccess.h"
#include "pad/PadEngine.h"
#include "support/TempHome.h"
#include "support/XmlBlock.h"

#include <functional>

namespace
{
using namespace orvo::torven;
using orvo::test::currentValues;
using orvo::test::restoreState;
using orvo::test::savedState;

// What a newer version adds to a project: parameters of its own (one with an attribute this build never writes) and
// settings on the pad, one with characters the writer escapes.
const char* const newerParams[] { R"(<PARAM id="kickGrit" value="0.25"/>)",
                                  R"(<PARAM id="swingFeel" value="2" curve="late"/>)",
                                  R"(<PARAM id="ghostLevel" value="-3.5"/>)" };
const std::pair<const char*, const char*> newerPadSettings[] { { "warp", "0.7" }, { "driveCurve", "EASE <IN> & \"OUT\"" } };

juce::String singleLine (const juce::XmlElement& element)
{
    return element.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
}

std::unique_ptr<juce::XmlElement> xmlOf (const juce::MemoryBlock& block)
{
    return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
}

// What a save holds of the newer version's additions: its PARAMs as written and its pad settings.
struct Newer
{
    juce::StringArray params;
    juce::StringPairArray padSettings;

    bool operator== (const Newer& other) const { return params == other.params && padSettings == other.padSettings; }
};

void PrintTo (const Newer& newer, std::ostream* os)
{
    *os << newer.params.joinIntoString (" ") << " PAD" << newer.padSettings.getDescription();
}

Newer newerIn (const juce::XmlElement& state)
{
    Newer newer;

    for (const auto* param : state.getChildWithTagNameIterator ("PARAM"))
        for (const auto* added : newerParams)
            if (param->getStringAttribute ("id") == juce::parseXML (added)->getStringAttribute ("id"))
                newer.params.add (singleLine (*param));

    if (const auto* pad = state.getChildByName ("PAD"))
        for (const auto& [name, value] : newerPadSettings)
            if (pad->hasAttribute (name))
                newer.padSettings.set (name, pad->getStringAttribute (name));

    return newer;
}

Newer allOfThem()
{
    Newer newer;

    for (const auto* added : newerParams)
        newer.params.add (added);

    for (const auto& [name, value] : newerPadSettings)
        newer.padSettings.set (name, value);

    return newer;
}

class CarriedStates : public orvo::test::TempHomeTest
{
protected:
    OrvoTorvenProcessor processor;

    // A project of this build with the newer version's additions, where this build writes what it carries: the
    // PARAMs after the parameter state's own children, the pad settings after the pad's own.
    juce::MemoryBlock newerProject (OrvoTorvenProcessor& p)
    {
        auto root = xmlOf (savedState (p));
        auto* pad = root->getChildByName ("PAD");
        int at = 0;
        while (! root->getChildElement (at)->hasTagName ("MIDI_MAP"))
            ++at;

        for (int i = 0; i < (int) std::size (newerParams); ++i)
            root->insertChildElement (juce::parseXML (newerParams[i]).release(), at + i);

        for (const auto& [name, value] : newerPadSettings)
            pad->setAttribute (name, value);

        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (*root, block);
        return block;
    }
};
} // namespace

TEST_F (CarriedStates, ANewerProjectIsTakenWithoutItsAdditionsAndSavesAsItWas)
{
    auto v = currentValues (processor);
    v[index::heat] = 0.6f;
    processor.applyValues (v.data(), "SET");
    const auto newer = newerProject (processor);
    const auto own = savedState (processor);

    OrvoTorvenProcessor opened;
    restoreState (opened, newer);
    EXPECT_EQ (currentValues (opened), currentValues (processor));

    // Never applied: the live state, and the preset form made from it, hold none of it.
    EXPECT_EQ (newerIn (*opened.parameterState.copyState().createXml()), Newer {});
    EXPECT_EQ (newerIn (*opened.stateTree().createXml()), Newer {});

    const auto saved = savedState (opened);
    EXPECT_TRUE (saved == newer) << singleLine (*xmlOf (saved)).substring (0, 200);

    // A project of this build restored after it leaves nothing of it behind.
    restoreState (opened, own);
    EXPECT_TRUE (savedState (opened) == own);
}

// Whatever a host or a musician does after opening the newer project, its additions come back in the next save,
// unless a restore replaces them.
TEST_F (CarriedStates, EveryHostActionKeepsWhatIsCarriedAndOnlyARestoreReplacesIt)
{
    const auto older = savedState (processor);
    const auto newer = newerProject (processor);

    const struct
    {
        const char* what;
        std::function<void (OrvoTorvenProcessor&)> act;
        bool kept;
    } actions[] {
        { "nothing", [] (OrvoTorvenProcessor&) {}, true },
        { "an edit, undone and redone",
          [] (OrvoTorvenProcessor& p)
          {
              auto& heat = *p.parameterState.getParameter ("heat");
              p.beginNamedTransaction ("HEAT");
              heat.beginChangeGesture();
              heat.setValueNotifyingHost (0.9f);
              heat.endChangeGesture();
              p.undo();
              p.redo();
          },
          true },
        { "a program picked by the host", [] (OrvoTorvenProcessor& p) { p.setCurrentProgram (3); }, true },
        { "a kit, a sequence and a preset",
          [] (OrvoTorvenProcessor& p)
          {
              auto v = currentValues (p);
              v[index::drum (0, index::decay)] = 900.0f;
              v[index::swing] = 0.3f;
              p.applyKit (v.data(), "IRON");
              p.applySequence (v.data(), "SHUFFLE");
              v[index::heat] = 0.1f;
              p.applyValues (v.data(), "PRESET  MINE");
          },
          true },
        { "a pad template and pad settings",
          [] (OrvoTorvenProcessor& p)
          {
              p.padEngine->applyTemplate (p.padEngine->builtInTemplates.back(), true);
              p.padEngine->setPadProperty ("rate", 3);
              p.padEngine->setPadProperty ("size", 0.5f);
          },
          true },
        { "blocks with notes and a MIDI learn",
          [] (OrvoTorvenProcessor& p)
          {
              p.prepareToPlay (48000.0, 256);
              p.midiMap->learnTarget = index::heat;
              juce::AudioBuffer<float> buffer (p.getTotalNumOutputChannels(), 256);
              juce::MidiBuffer midi;
              midi.addEvent (juce::MidiMessage::controllerEvent (1, 20, 100), 0);
              midi.addEvent (juce::MidiMessage::noteOn (10, 36, (juce::uint8) 100), 10);
              p.processBlock (buffer, midi);
              p.timerCallback();
          },
          true },
        { "the saved project reopened",
          [] (OrvoTorvenProcessor& p)
          {
              juce::MemoryBlock saved;
              p.getStateInformation (saved);
              restoreState (p, saved);
          },
          true },
        { "a damaged block", [] (OrvoTorvenProcessor& p) { restoreState (p, orvo::test::xmlBlock ("<ORVO_TORVEN")); }, true },
        { "another instrument's block", [] (OrvoTorvenProcessor& p) { restoreState (p, orvo::test::xmlBlock ("<OTHER/>")); }, true },
        { "a project without them", [&older] (OrvoTorvenProcessor& p) { restoreState (p, older); }, false },
    };

    for (const auto& action : actions)
    {
        OrvoTorvenProcessor p;
        restoreState (p, newer);
        action.act (p);
        EXPECT_EQ (newerIn (*xmlOf (savedState (p))), action.kept ? allOfThem() : Newer {}) << action.what;
    }
}

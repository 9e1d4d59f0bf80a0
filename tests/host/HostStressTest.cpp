// The VST3 under load as a host drives it: an audio thread plays with random blocks, notes, controllers and
// program changes, while the host's thread saves and restores states (whole and damaged), picks programs, moves
// parameters and makes and drops a second instance, and the plug-in's own message thread runs its timers.
// ORVO_STRESS_SECONDS sets how long it runs (a few seconds by default; a minute or more by hand).
#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "host/LoadPlugin.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <thread>

namespace
{
using orvo::test::loadPlugin;

double stressSeconds()
{
    if (const auto* text = std::getenv ("ORVO_STRESS_SECONDS"))
        if (const double seconds = std::atof (text); seconds > 0.0)
            return seconds;

    return 3.0;
}

//==============================================================================
// The host keeps the plug-in's own block inside an XML document of its own, base64 encoded.
juce::MemoryBlock pluginBlockOf (const juce::MemoryBlock& hostBlock)
{
    juce::MemoryBlock inner;

    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostBlock.getData(), (int)hostBlock.getSize()))
        if (auto* component = xml->getChildByName ("IComponent"))
            inner.fromBase64Encoding (component->getAllSubText());

    return inner;
}

juce::MemoryBlock withPluginBlock (const juce::MemoryBlock& hostBlock, const juce::MemoryBlock& inner)
{
    auto xml = juce::AudioProcessor::getXmlFromBinary (hostBlock.getData(), (int)hostBlock.getSize());

    if (xml == nullptr)
        return {};

    if (auto* component = xml->getChildByName ("IComponent"))
    {
        component->deleteAllChildElements();
        component->addTextElement (inner.toBase64Encoding());
    }

    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*xml, result);
    return result;
}

std::unique_ptr<juce::XmlElement> pluginXmlOf (const juce::MemoryBlock& hostBlock)
{
    const auto inner = pluginBlockOf (hostBlock);
    return juce::AudioProcessor::getXmlFromBinary (inner.getData(), (int)inner.getSize());
}

juce::MemoryBlock hostBlockFor (const juce::MemoryBlock& hostBlock, const juce::XmlElement& pluginXml)
{
    juce::MemoryBlock inner;
    juce::AudioProcessor::copyXmlToBinary (pluginXml, inner);
    return withPluginBlock (hostBlock, inner);
}

// A saved state with the extras a host cannot set: learned controllers onto parameters, pad axes and actions,
// and, when busy, the pad's DRIVE running.
juce::MemoryBlock craftedState (const juce::MemoryBlock& saved, bool busy)
{
    auto xml = pluginXmlOf (saved);

    if (xml == nullptr)
        return {};

    if (auto* map = xml->getChildByName ("MIDI_MAP"))
    {
        map->deleteAllChildElements();
        const struct
        {
            int cc;
            const char* key;
            const char* value;
        } links[]{{20, "param", "kickDecay"}, {21, "param", "padX"}, {22, "param", "padY"},    {23, "param", "padZ"},
                  {24, "param", "seqOn"},     {25, "action", "1"},   {26, "action", "2"},      {27, "action", "3"},
                  {28, "action", "8"},        {29, "action", "0"},   {30, "param", "kickSolo"}};

        for (const auto& link : links)
        {
            auto* child = map->createNewChildElement ("LINK");
            child->setAttribute ("channel", 1);
            child->setAttribute ("cc", link.cc);
            child->setAttribute (link.key, link.value);
        }
    }

    if (auto* pad = xml->getChildByName ("PAD"))
    {
        pad->setAttribute ("drive", busy ? 1 : 0);
        pad->setAttribute ("corners", busy ? 1 : 0);
        pad->setAttribute ("c0", "kickTone");
        pad->setAttribute ("c1", "heat");
        pad->setAttribute ("c2", "kickTone");
        pad->setAttribute ("shape", 5);
    }

    xml->setAttribute ("presetName", busy ? "BUSY" : "CALM");
    return hostBlockFor (saved, *xml);
}

// A state damaged as storage and careless tools damage them: cut short, bytes flipped, numbers broken.
juce::MemoryBlock damagedState (const juce::MemoryBlock& saved, juce::Random& random)
{
    auto inner = pluginBlockOf (saved);

    if (inner.getSize() < 16)
        return saved;

    switch (random.nextInt (4))
    {
    case 0:
        inner.setSize ((size_t)random.nextInt ((int)inner.getSize()));
        break;

    case 1:
    {
        // Only the processor's own bytes: JUCE's wrapper trusts the length of the trailer it appends and reads
        // past the end of the block when that is damaged, before the processor sees anything.
        const auto length = juce::ByteOrder::littleEndianInt (static_cast<const char*> (inner.getData()) + 4);
        const int own = (int)juce::jmin ((juce::uint64)inner.getSize(), (juce::uint64)length + 9);

        for (int i = 0; i < 8; ++i)
            inner[(size_t)random.nextInt (own)] = (char)random.nextInt (256);
        break;
    }

    case 2:
    {
        if (auto xml = pluginXmlOf (saved))
        {
            for (auto* child : xml->getChildIterator())
                if (random.nextInt (3) == 0)
                    child->setAttribute ("value", random.nextBool() ? "nan" : "1e30");

            xml->setAttribute ("factory", random.nextBool() ? -5 : 9999);
            xml->removeChildElement (xml->getChildByName ("PAD"), true);
            return hostBlockFor (saved, *xml);
        }
        break;
    }

    default:
    {
        // Another instrument's state, with our map and settings inside.
        if (auto xml = pluginXmlOf (saved))
        {
            xml->setTagName ("SOMETHING_ELSE");
            return hostBlockFor (saved, *xml);
        }
        break;
    }
    }

    return withPluginBlock (saved, inner);
}

// Everything but the parameter values must come back exactly; the values within float rounding.
::testing::AssertionResult readsBackAsSaved (const juce::XmlElement& saved, const juce::XmlElement& read)
{
    if (saved.getTagName() != read.getTagName() || saved.getNumAttributes() != read.getNumAttributes())
        return ::testing::AssertionFailure()
               << "root differs: " << read.toString (juce::XmlElement::TextFormat().singleLine());

    for (int i = 0; i < saved.getNumAttributes(); ++i)
        if (read.getStringAttribute (saved.getAttributeName (i)) != saved.getAttributeValue (i))
            return ::testing::AssertionFailure() << "root property " << saved.getAttributeName (i);

    if (saved.getNumChildElements() != read.getNumChildElements())
        return ::testing::AssertionFailure() << "children " << read.getNumChildElements();

    juce::String differences;

    for (int i = 0; i < saved.getNumChildElements(); ++i)
    {
        const auto* a = saved.getChildElement (i);
        const auto* b = read.getChildElement (i);

        if (a->hasTagName ("PARAM") && b->hasTagName ("PARAM"))
        {
            const double x = a->getDoubleAttribute ("value"), y = b->getDoubleAttribute ("value");

            if (a->getStringAttribute ("id") != b->getStringAttribute ("id") ||
                std::abs (x - y) > 1.0e-5 * juce::jmax (1.0, std::abs (x)))
                differences << a->getStringAttribute ("id") << ": " << x << " read back as " << y << "; ";
        }
        else if (!a->isEquivalentTo (b, false))
        {
            return ::testing::AssertionFailure() << "child " << a->getTagName() << " read back as "
                                                 << b->toString (juce::XmlElement::TextFormat().singleLine());
        }
    }

    if (differences.isNotEmpty())
        return ::testing::AssertionFailure() << differences;

    return ::testing::AssertionSuccess();
}

//==============================================================================
// Plays blocks of random sizes with random MIDI until told to stop; while quiet it sends notes only.
class AudioThread
{
public:
    explicit AudioThread (juce::AudioPluginInstance& p) : plugin (p) {}
    ~AudioThread() { stop(); }

    void start()
    {
        thread = std::thread ([this] { run(); });
    }

    void stop()
    {
        running = false;

        if (thread.joinable())
            thread.join();
    }

    // Sends nothing that can change the state from now on.
    void quieten() { quiet = true; }

    // Returns once everything sent before has landed: the plug-in's timers have carried out what was queued, and
    // the host has passed the parameter changes those made back to the processor and its edit controller, as a
    // VST3 host does on its message thread (the caller's).
    void settle()
    {
        waitForBlocks (2);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (250);
        waitForBlocks (2);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }

    void speak() { quiet = false; }

    std::atomic<bool> running{true}, quiet{false};
    std::atomic<long> blocks{0}, nonFinite{0};

private:
    void waitForBlocks (int count)
    {
        const auto seen = blocks.load();

        while (running && blocks.load() < seen + count)
            std::this_thread::yield();
    }

    void run()
    {
        juce::Random random (1234);
        juce::AudioBuffer<float> buffer (plugin.getTotalNumOutputChannels(), 1024);
        juce::MidiBuffer midi;

        while (running)
        {
            const int size = 1 + random.nextInt (1024);
            buffer.setSize (buffer.getNumChannels(), size, false, false, true);
            buffer.clear();
            midi.clear();

            for (int n = random.nextInt (6); --n >= 0;)
            {
                const int at = random.nextInt (size);
                const int channel = 1 + random.nextInt (16);
                const int kind = random.nextInt (10);

                if (kind < 5)
                    midi.addEvent (juce::MidiMessage::noteOn (channel, 30 + random.nextInt (40),
                                                              (juce::uint8) (1 + random.nextInt (127))),
                                   at);
                else if (quiet)
                    continue;
                else if (kind < 9)
                    // Mostly the linked controllers, on channel 1; JUCE's host indexes by the raw byte, so 7 bits.
                    midi.addEvent (juce::MidiMessage::controllerEvent (random.nextBool() ? 1 : channel,
                                                                       random.nextBool() ? 20 + random.nextInt (11)
                                                                                         : random.nextInt (128),
                                                                       random.nextInt (128)),
                                   at);
                else
                    midi.addEvent (juce::MidiMessage::programChange (channel, random.nextInt (128)), at);
            }

            plugin.processBlock (buffer, midi);

            for (int c = 0; c < buffer.getNumChannels(); ++c)
                for (int i = 0; i < size; ++i)
                    if (!std::isfinite (buffer.getSample (c, i)))
                    {
                        nonFinite.fetch_add (1);
                        break;
                    }

            blocks.fetch_add (1);
        }
    }

    juce::AudioPluginInstance& plugin;
    std::thread thread;
};

juce::MemoryBlock save (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock block;
    plugin.getStateInformation (block);
    return block;
}

void restore (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& block)
{
    plugin.setStateInformation (block.getData(), (int)block.getSize());
}
} // namespace

TEST (HostStress, StatesProgramsAndParametersFromTheHostWhileItPlaysAndItsTimersRun)
{
    auto plugin = loadPlugin (1024);
    ASSERT_NE (plugin, nullptr);
    plugin->enableAllBuses();
    plugin->prepareToPlay (48000.0, 1024);
    ASSERT_EQ (plugin->getTotalNumOutputChannels(), 18);

    const auto initial = save (*plugin);
    const auto calm = craftedState (initial, false);
    const auto busy = craftedState (initial, true);
    ASSERT_GT (calm.getSize(), 0u);
    ASSERT_GT (busy.getSize(), 0u);
    const auto calmXml = pluginXmlOf (calm);
    ASSERT_NE (calmXml, nullptr);

    // The MIDI that the load relies on reaches the plug-in's timer through the VST3: a program change loads.
    {
        restore (*plugin, calm);
        juce::AudioBuffer<float> buffer (plugin->getTotalNumOutputChannels(), 256);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::programChange (1, 5), 0);
        plugin->processBlock (buffer, midi);
        int factory = 0;

        for (int i = 0; i < 100 && factory != 5; ++i)
        {
            juce::Thread::sleep (20);
            factory = pluginXmlOf (save (*plugin))->getIntAttribute ("factory");
        }

        ASSERT_EQ (factory, 5);
    }

    AudioThread audio (*plugin);
    audio.start();

    juce::Random random (42);
    juce::Array<juce::MemoryBlock> saved{initial};
    auto& parameters = plugin->getParameters();
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + stressSeconds() * 1000.0;
    int readBacks = 0, instances = 0;
    auto nextInstance = juce::Time::getMillisecondCounterHiRes() + 500.0;
    auto nextReadBack = juce::Time::getMillisecondCounterHiRes() + 200.0;

    while (juce::Time::getMillisecondCounterHiRes() < deadline && !::testing::Test::HasFailure())
    {
        switch (random.nextInt (11))
        {
        case 0:
        case 1:
            saved.set (random.nextInt (8), save (*plugin));
            break;

        case 2:
            restore (*plugin, saved[random.nextInt (saved.size())]);
            break;

        case 3:
            restore (*plugin, random.nextBool() ? busy : calm);
            break;

        case 4:
            restore (*plugin, damagedState (saved[random.nextInt (saved.size())], random));
            break;

        case 5:
            plugin->setCurrentProgram (random.nextInt (plugin->getNumPrograms() + 2) - 1);
            break;

        case 6:
        case 7:
        {
            auto* parameter = parameters[random.nextInt (juce::jmin (parameters.size(), 202))];
            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost (random.nextFloat());
            parameter->endChangeGesture();
            break;
        }

        default:
            // The host's own message loop: its parameter dispatcher and restarts.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
            break;
        }

        // A restored state reads back as it was saved. Nothing that changes the state may come between the two:
        // the MIDI goes quiet, and a first restore stops the pad's DRIVE, whose last moves the host still passes on.
        if (juce::Time::getMillisecondCounterHiRes() > nextReadBack)
        {
            audio.quieten();
            restore (*plugin, calm);
            audio.settle();
            restore (*plugin, calm);
            const auto readBack = pluginXmlOf (save (*plugin));
            audio.speak();
            ASSERT_NE (readBack, nullptr);
            EXPECT_TRUE (readsBackAsSaved (*calmXml, *readBack));
            ++readBacks;
            nextReadBack = juce::Time::getMillisecondCounterHiRes() + 400.0;
        }

        // Hosts make and drop instances while others play: the new one's timers start at once.
        if (juce::Time::getMillisecondCounterHiRes() > nextInstance)
        {
            auto other = loadPlugin (1024);
            ASSERT_NE (other, nullptr);
            restore (*other, busy);
            juce::Thread::sleep (random.nextInt (40));
            other.reset();
            ++instances;
            nextInstance = juce::Time::getMillisecondCounterHiRes() + 1000.0;
        }
    }

    audio.stop();
    plugin->releaseResources();

    std::cout << "[ stress   ] " << audio.blocks.load() << " blocks, " << readBacks << " read-backs, " << instances
              << " further instances" << std::endl;
    EXPECT_GT (audio.blocks.load(), 100);
    EXPECT_EQ (audio.nonFinite.load(), 0);
    EXPECT_GT (readBacks, 0);
    EXPECT_GT (instances, 0);
}

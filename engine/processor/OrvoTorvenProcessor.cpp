// Processor frame: construction and destruction order, buses, programs and the framework operations.
#include "engine/processor/OrvoTorvenProcessor.h"

#include "engine/processor/ParameterLayout.h"
#include "engine/processor/ProcessorPrograms.h"
#include "model/UserFolders.h"
#include "pad/PadEngine.h"
#include "pad/PadTemplateFile.h"

using namespace orvo::torven;

OrvoTorvenProcessor::BusesProperties OrvoTorvenProcessor::makeBusesProperties()
{
    BusesProperties buses;
    buses = buses.withOutput ("Main", juce::AudioChannelSet::stereo(), true);

    for (const auto* name : drumNames)
        buses = buses.withOutput (name, juce::AudioChannelSet::stereo(), false);

    return buses;
}

OrvoTorvenProcessor::OrvoTorvenProcessor()
    : juce::AudioProcessor (makeBusesProperties()),
      parameterState (*this, &undoManager, "ORVO_TORVEN", createLayout())
{
    // A host may build the instance on its own thread while the parameter state's timer already runs.
    const MessageSideLock messageSide;
    const auto& specs = paramSpecs();

    for (size_t i = 0; i < specs.size(); ++i)
    {
        tableParameters[i] = parameterState.getParameter (specs[i].id);
        rawValues[i] = parameterState.getRawParameterValue (specs[i].id);
        jassert (tableParameters[i] != nullptr && rawValues[i] != nullptr);
    }

    defaultValues (blockValues.data());

    for (auto& hit : padHits)
        hit.store (0.0f);

    padEngine = std::make_unique<orvo::pad::Engine> (
        parameterState, orvo::pad::makeInstrumentSetup (parameterState, orvo::pad::defaultUserTemplatesFile()));

    // The map's targets 198 to 201 are the pad engine's axes, so the map follows the pad engine.
    midiMap = std::make_unique<MidiMap>();
    midiMap->targets.assign (tableParameters.begin(), tableParameters.end());

    for (auto* axis : padEngine->axes)
        midiMap->targets.push_back (axis);

    midiMap->readFile();

    padEngine->onSettingsEdited = [this] { stateEdited(); };

    startTimer (100);
}

OrvoTorvenProcessor::~OrvoTorvenProcessor()
{
    // A host may delete the instance on its own thread: no timer of the message thread (ours, the pad engine's,
    // the parameter state's) may run until the last member is gone. teardownLock goes last and lets it go.
    teardownLock = std::make_unique<MessageSideLock>();

    // No tick may start while members are going; the pad engine holds the parameter state, so it goes first.
    stopTimer();
    padEngine.reset();
}

juce::AudioProcessorValueTreeState::ParameterLayout OrvoTorvenProcessor::createLayout()
{
    return createParameterLayout();
}

const juce::String OrvoTorvenProcessor::getName() const { return "ORVO TORVEN"; }

void OrvoTorvenProcessor::prepareToPlay (double sampleRate, int)
{
    for (size_t i = 0; i < blockValues.size(); ++i)
        blockValues[i] = rawValues[i]->load();

    drumEngine.prepare (sampleRate);
    setLatencySamples (0);
}

void OrvoTorvenProcessor::releaseResources() {}

double OrvoTorvenProcessor::getTailLengthSeconds() const { return 4.0; }
bool OrvoTorvenProcessor::acceptsMidi() const { return true; }
bool OrvoTorvenProcessor::producesMidi() const { return false; }

bool OrvoTorvenProcessor::hasEditor() const { return true; }

int OrvoTorvenProcessor::getNumPrograms() { return factoryPresetCount(); }
int OrvoTorvenProcessor::getCurrentProgram()
{
    const MessageSideLock messageSide;
    return held.program;
}

void OrvoTorvenProcessor::setCurrentProgram (int index)
{
    const MessageSideLock messageSide;
    // The host picked it: the host knows.
    const StateEditNotice::HostChange byTheHost (stateEdits);

    if (index != held.program)
        loadFactoryPreset (index);
}

const juce::String OrvoTorvenProcessor::getProgramName (int index) { return factoryPresetName (index); }
void OrvoTorvenProcessor::changeProgramName (int, const juce::String&) {}

bool OrvoTorvenProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto isMonoOrStereo = [] (const juce::AudioChannelSet& set)
    { return set == juce::AudioChannelSet::mono() || set == juce::AudioChannelSet::stereo(); };

    if (! layouts.inputBuses.isEmpty() && ! layouts.inputBuses.getReference (0).isDisabled())
        return false;

    const auto main = layouts.outputBuses.isEmpty() ? juce::AudioChannelSet() : layouts.outputBuses.getReference (0);

    if (! isMonoOrStereo (main))
        return false;

    for (int bus = 1; bus < layouts.outputBuses.size(); ++bus)
    {
        const auto& set = layouts.outputBuses.getReference (bus);

        if (! set.isDisabled() && ! isMonoOrStereo (set))
            return false;
    }

    return true;
}

bool OrvoTorvenProcessor::textReadsAsValue (int parameterIndex, const juce::String& text) const
{
    return orvo::torven::textReadsAsValue (parameterIndex, text);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new OrvoTorvenProcessor();
}

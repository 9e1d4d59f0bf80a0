// Processor frame: buses, parameters, programs and the framework operations.
#include "engine/OrvoTorvenProcessor.h"

#include "engine/ParameterLayout.h"

using namespace orvo::torven;

// Builds the instrument as the framework sees it: an output-only bus set, a parameter tree made
// from the spec table, and the answers a host asks for. The constructor passes the buses to the
// base class, creates the parameter tree on top of the undo history, then resolves each spec's id
// into two pointer tables. After that a parameter is reached by its table index, with no lookup by
// id. Bus layouts a host proposes are checked separately, against rules wider than the stereo
// defaults.
OrvoTorvenProcessor::BusesProperties OrvoTorvenProcessor::makeBusesProperties()
{
    BusesProperties buses;
    buses = buses.withOutput ("Main", juce::AudioChannelSet::stereo(), true);

    // The drum outputs start disabled, so a host that never asks for them sees a plain stereo
    // instrument.
    for (const auto* name : drumNames)
        buses = buses.withOutput (name, juce::AudioChannelSet::stereo(), false);

    return buses;
}

OrvoTorvenProcessor::OrvoTorvenProcessor()
    : juce::AudioProcessor (makeBusesProperties()),
      parameterState (*this, &undoManager, "ORVO_TORVEN", createLayout())
{
    const auto& specs = paramSpecs();

    // Slot i of both tables belongs to paramSpecs()[i], so the order of the specs is also the
    // order of the indices.
    for (size_t i = 0; i < specs.size(); ++i)
    {
        tableParameters[i] = parameterState.getParameter (specs[i].id);
        rawValues[i] = parameterState.getRawParameterValue (specs[i].id);
        // An id in the specs that the layout did not create gives null here; only debug builds
        // stop on it.
        jassert (tableParameters[i] != nullptr && rawValues[i] != nullptr);
    }
}

OrvoTorvenProcessor::~OrvoTorvenProcessor() = default;

juce::AudioProcessorValueTreeState::ParameterLayout OrvoTorvenProcessor::createLayout()
{
    return createParameterLayout();
}

const juce::String OrvoTorvenProcessor::getName() const { return "ORVO TORVEN"; }

void OrvoTorvenProcessor::prepareToPlay (double, int) {}

void OrvoTorvenProcessor::releaseResources() {}

void OrvoTorvenProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    buffer.clear();
    midi.clear();
}

double OrvoTorvenProcessor::getTailLengthSeconds() const { return 0.0; }
bool OrvoTorvenProcessor::acceptsMidi() const { return true; }
bool OrvoTorvenProcessor::producesMidi() const { return false; }

juce::AudioProcessorEditor* OrvoTorvenProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

bool OrvoTorvenProcessor::hasEditor() const { return true; }

// Some hosts cope badly with a count of 0, so one fixed program is reported.
int OrvoTorvenProcessor::getNumPrograms() { return 1; }
int OrvoTorvenProcessor::getCurrentProgram() { return 0; }
void OrvoTorvenProcessor::setCurrentProgram (int) {}
const juce::String OrvoTorvenProcessor::getProgramName (int) { return "INIT"; }
void OrvoTorvenProcessor::changeProgramName (int, const juce::String&) {}

void OrvoTorvenProcessor::getStateInformation (juce::MemoryBlock&) {}
void OrvoTorvenProcessor::setStateInformation (const void*, int) {}

bool OrvoTorvenProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto isMonoOrStereo = [] (const juce::AudioChannelSet& set)
    { return set == juce::AudioChannelSet::mono() || set == juce::AudioChannelSet::stereo(); };

    if (! layouts.inputBuses.isEmpty() && ! layouts.inputBuses.getReference (0).isDisabled())
        return false;

    // With no output bus at all, the empty set stands in and fails the next test, just as a
    // disabled main bus does.
    const auto main = layouts.outputBuses.isEmpty() ? juce::AudioChannelSet() : layouts.outputBuses.getReference (0);

    if (! isMonoOrStereo (main))
        return false;

    // Each drum bus may be off, mono or stereo, whatever the main bus has: a mono main with one
    // stereo drum bus passes, a quad drum bus does not.
    for (int bus = 1; bus < layouts.outputBuses.size(); ++bus)
    {
        const auto& set = layouts.outputBuses.getReference (bus);

        if (! set.isDisabled() && ! isMonoOrStereo (set))
            return false;
    }

    return true;
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new OrvoTorvenProcessor();
}

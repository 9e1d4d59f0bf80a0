// Devices closed at once while their thread runs, set aside while it is held, and closed once it has come back.
#include "ui/standalone/AsideClosingDevice.h"

#include <algorithm>
#include <cmath>

namespace orvo::torven
{
bool DeviceClosing::stepOnThreadOfItsOwn (std::function<bool()> step)
{
    return juce::Thread::launch (
        [step = std::move (step)]
        {
            while (!step())
                juce::Thread::sleep (stepEveryMs);
        });
}

AsideClosingDevice::AsideClosingDevice (std::shared_ptr<juce::AudioIODeviceType> typeToUse,
                                        std::unique_ptr<juce::AudioIODevice> deviceToUse,
                                        const juce::String& outputNameToUse, const juce::String& inputNameToUse,
                                        DeviceClosing closingToUse)
    : juce::AudioIODevice (deviceToUse->getName(), deviceToUse->getTypeName()), type (std::move (typeToUse)),
      outputName (outputNameToUse), inputName (inputNameToUse), closing (std::move (closingToUse)),
      calls (std::make_unique<DeviceThreadCalls> (closing.clock)), device (std::move (deviceToUse))
{
}

AsideClosingDevice::~AsideClosingDevice()
{
    close();
}

// clang-format off
juce::StringArray AsideClosingDevice::getOutputChannelNames()  { return device != nullptr ? device->getOutputChannelNames() : juce::StringArray(); }
juce::StringArray AsideClosingDevice::getInputChannelNames()   { return device != nullptr ? device->getInputChannelNames() : juce::StringArray(); }
juce::Array<double> AsideClosingDevice::getAvailableSampleRates() { return device != nullptr ? device->getAvailableSampleRates() : juce::Array<double>(); }
juce::Array<int> AsideClosingDevice::getAvailableBufferSizes() { return device != nullptr ? device->getAvailableBufferSizes() : juce::Array<int>(); }
int AsideClosingDevice::getDefaultBufferSize()                 { return device != nullptr ? device->getDefaultBufferSize() : 0; }
bool AsideClosingDevice::isOpen()                              { return device != nullptr && device->isOpen(); }
juce::String AsideClosingDevice::getLastError()                { return device != nullptr ? device->getLastError() : juce::String(); }
int AsideClosingDevice::getCurrentBufferSizeSamples()          { return device != nullptr ? device->getCurrentBufferSizeSamples() : 0; }
double AsideClosingDevice::getCurrentSampleRate()              { return device != nullptr ? device->getCurrentSampleRate() : 0.0; }
int AsideClosingDevice::getCurrentBitDepth()                   { return device != nullptr ? device->getCurrentBitDepth() : 0; }
juce::BigInteger AsideClosingDevice::getActiveOutputChannels() const { return device != nullptr ? device->getActiveOutputChannels() : juce::BigInteger(); }
juce::BigInteger AsideClosingDevice::getActiveInputChannels() const  { return device != nullptr ? device->getActiveInputChannels() : juce::BigInteger(); }
int AsideClosingDevice::getOutputLatencyInSamples()            { return device != nullptr ? device->getOutputLatencyInSamples() : 0; }
int AsideClosingDevice::getInputLatencyInSamples()             { return device != nullptr ? device->getInputLatencyInSamples() : 0; }
bool AsideClosingDevice::hasControlPanel() const               { return device != nullptr && device->hasControlPanel(); }
bool AsideClosingDevice::showControlPanel()                    { return device != nullptr && device->showControlPanel(); }
bool AsideClosingDevice::setAudioPreprocessingEnabled (bool on) { return device != nullptr && device->setAudioPreprocessingEnabled (on); }
int AsideClosingDevice::getXRunCount() const noexcept          { return device != nullptr ? device->getXRunCount() : 0; }
// clang-format on

juce::String AsideClosingDevice::open (const juce::BigInteger& inputChannels, const juce::BigInteger& outputChannels,
                                       double sampleRate, int bufferSizeSamples)
{
    // The framework's device closes itself before it opens again: that close is ours.
    close();

    if (device == nullptr)
    {
        device.reset (type->createDevice (outputName, inputName));
        if (device == nullptr)
            return "The device \"" + getName() + "\" is not available.";
        calls = std::make_unique<DeviceThreadCalls> (closing.clock);
    }

    const auto error = device->open (inputChannels, outputChannels, sampleRate, bufferSizeSamples);
    if (error.isEmpty())
    {
        // Its thread's calls come through here from now on, started or not, so that a silence shows.
        calls->countFromNow();
        device->start (calls.get());
    }
    return error;
}

void AsideClosingDevice::start (juce::AudioIODeviceCallback* callback)
{
    if (!isOpen())
        return;

    if (callback != nullptr)
        callback->audioDeviceAboutToStart (this);

    // The device's own stop waits for a call in progress, and no call comes until its start.
    device->stop();
    calls->handTo (callback);
    device->start (calls.get());
}

void AsideClosingDevice::stop()
{
    auto* callback = calls != nullptr ? calls->handedTo() : nullptr;
    if (callback == nullptr)
        return;

    device->stop();
    calls->handTo (nullptr);
    device->start (calls.get());
    callback->audioDeviceStopped();
}

bool AsideClosingDevice::isPlaying()
{
    return calls != nullptr && calls->handedTo() != nullptr && device->isPlaying();
}

void AsideClosingDevice::close()
{
    stop();
    if (device == nullptr)
        return;

    // No thread runs in a device that is not open: it stays, to be opened again.
    if (!device->isOpen())
    {
        device->close();
        return;
    }

    // The device and its calls leave together: the step below owns them from now on.
    struct Aside
    {
        std::shared_ptr<juce::AudioIODeviceType> type;
        std::unique_ptr<DeviceThreadCalls> calls;
        std::unique_ptr<juce::AudioIODevice> device;
        bool waitsForItsThread = false;
        juce::uint32 callsWhenClosed = 0;
        juce::WaitableEvent closed;
    };

    auto aside = std::make_shared<Aside>();
    aside->waitsForItsThread = threadHeld();
    aside->type = type;
    aside->callsWhenClosed = calls->count();
    aside->calls = std::move (calls);
    aside->device = std::move (device);

    const auto closeOnceBack = [aside]
    {
        if (aside->waitsForItsThread && aside->calls->count() == aside->callsWhenClosed && !aside->calls->threadEnded())
            return false;

        // Back from its I/O (or never held): the device's own close ends its thread at its next turn.
        aside->device->close();
        aside->device.reset();
        aside->calls.reset();
        aside->type.reset();
        aside->closed.signal();
        return true;
    };

    if (closing.runAside (closeOnceBack))
    {
        if (!aside->waitsForItsThread)
            aside->closed.wait (closing.waitForCloseMs);
    }
    else if (!aside->waitsForItsThread)
    {
        closeOnceBack();
    }
    else
    {
        // With no thread to close it on, it is left as it is for good: closing it here would close it under its
        // thread.
        new std::shared_ptr<Aside> (aside);
    }
}

bool AsideClosingDevice::threadHeld() const
{
    if (calls->threadEnded())
        return false;

    // Periods capped at a minute, so that a device that reports nonsense is still judged some time.
    const auto rate = device->getCurrentSampleRate();
    const auto periodMs = rate >= 1.0 ? std::max (0, device->getCurrentBufferSizeSamples()) * 1000.0 / rate : 0.0;
    return calls->millisecondsSinceLastCall() >
           heldAfterMs + (juce::uint32)std::ceil (2.0 * std::min (periodMs, 60000.0));
}

AsideClosingDeviceType::AsideClosingDeviceType (std::unique_ptr<juce::AudioIODeviceType> typeToWrap,
                                                DeviceClosing closingToUse)
    : juce::AudioIODeviceType (typeToWrap->getTypeName()), type (std::move (typeToWrap)),
      closing (std::move (closingToUse))
{
    type->addListener (this);
}

AsideClosingDeviceType::~AsideClosingDeviceType()
{
    type->removeListener (this);
}

void AsideClosingDeviceType::scanForDevices()
{
    type->scanForDevices();
}

juce::StringArray AsideClosingDeviceType::getDeviceNames (bool wantInputNames) const
{
    return type->getDeviceNames (wantInputNames);
}

int AsideClosingDeviceType::getDefaultDeviceIndex (bool forInput) const
{
    return type->getDefaultDeviceIndex (forInput);
}

int AsideClosingDeviceType::getIndexOfDevice (juce::AudioIODevice* device, bool asInput) const
{
    if (auto* ours = dynamic_cast<AsideClosingDevice*> (device))
        device = ours->inside();
    return device != nullptr ? type->getIndexOfDevice (device, asInput) : -1;
}

bool AsideClosingDeviceType::hasSeparateInputsAndOutputs() const
{
    return type->hasSeparateInputsAndOutputs();
}

juce::AudioIODevice* AsideClosingDeviceType::createDevice (const juce::String& outputDeviceName,
                                                           const juce::String& inputDeviceName)
{
    std::unique_ptr<juce::AudioIODevice> made (type->createDevice (outputDeviceName, inputDeviceName));
    if (made == nullptr)
        return nullptr;
    return new AsideClosingDevice (type, std::move (made), outputDeviceName, inputDeviceName, closing);
}
} // namespace orvo::torven

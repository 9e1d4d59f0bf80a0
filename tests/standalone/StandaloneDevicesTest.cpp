// The standalone program's window is built with its settings naming no device, so that it opens none with the
// framework's own device type; the device the settings name is opened after it, exactly as the window would have
// opened it, the musician's choice the manager keeps included, and nothing is written for it.
#include <gtest/gtest.h>

#include "support/TempHome.h"
#include "support/TestAudioDevice.h"
#include "ui/standalone/StandaloneDevices.h"
#include "ui/standalone/StandaloneSettings.h"

namespace
{
using namespace orvo::torven;
using orvo::test::TestAudioDeviceType;
using StandaloneDevices = orvo::test::TempHomeTest;

// A manager over two test outputs, as the framework's window has one over its device types.
std::unique_ptr<juce::AudioDeviceManager> managerOverTestOutputs (std::shared_ptr<orvo::test::TestOutputPlace>& place)
{
    auto manager = std::make_unique<juce::AudioDeviceManager>();
    auto type = std::make_unique<TestAudioDeviceType> (512, 44100.0, juce::StringArray{"Test Output", "Other Output"});
    place = type->place;
    manager->addAudioDeviceType (std::move (type));
    return manager;
}

juce::String openOutput (juce::AudioDeviceManager& manager)
{
    auto* device = manager.getCurrentAudioDevice();
    return device != nullptr && device->isOpen() ? device->getName() : juce::String();
}
} // namespace

TEST_F (StandaloneDevices, TheWindowOpensNoneAndTheSettingsDeviceOpensAfterAsTheWindowWouldHaveOpenedIt)
{
    const struct
    {
        const char* settings;
        const char* setup; // nullptr: none kept
        const char* opens;
    } cases[] = {
        {"another output chosen",
         R"(<DEVICESETUP deviceType="Test" audioOutputDeviceName="Other Output" audioInputDeviceName=""/>)",
         "Other Output"},
        {"<< none >> chosen", R"(<DEVICESETUP deviceType="Test" audioOutputDeviceName="" audioInputDeviceName=""/>)",
         ""},
        {"nothing chosen yet (the first start)", nullptr, "Test Output"},
        {"a setup the framework does not read", "<NOTASETUP/>", "Test Output"},
    };

    for (const auto& [what, setup, opens] : cases)
    {
        SCOPED_TRACE (what);
        const auto file = StandaloneSettings::location();
        file.deleteFile();
        StandaloneSettings settings (file);
        if (setup != nullptr)
            settings.getAllProperties().set ("audioSetup", setup);

        // What the window would have opened from these settings.
        std::shared_ptr<orvo::test::TestOutputPlace> place;
        auto reference = managerOverTestOutputs (place);
        reference->initialise (0, 2, settings.getXmlValue ("audioSetup").get(), true);

        auto manager = managerOverTestOutputs (place);
        {
            const NoDeviceNamed built (settings);
            manager->initialise (0, 2, settings.getXmlValue ("audioSetup").get(), true); // as the window does
        }
        EXPECT_EQ (manager->getCurrentAudioDevice(), nullptr);
        EXPECT_EQ (place->devices.load() + place->opens.load(), 0) << "no device made while the window is built";
        EXPECT_EQ (settings.getAllProperties().containsKey ("audioSetup"), setup != nullptr);
        EXPECT_EQ (settings.getValue ("audioSetup"), juce::String (setup));

        openDevicesClosingAside (*manager, settings, 0, 2);
        EXPECT_EQ (openOutput (*manager), juce::String (opens));
        EXPECT_EQ (openOutput (*manager), openOutput (*reference));
        const auto chosen = manager->createStateXml(), wouldHaveChosen = reference->createStateXml();
        ASSERT_EQ (chosen == nullptr, wouldHaveChosen == nullptr) << "what the settings file gets";
        if (chosen != nullptr)
        {
            EXPECT_TRUE (chosen->isEquivalentTo (wouldHaveChosen.get(), false))
                << chosen->toString() << wouldHaveChosen->toString();
        }

        EXPECT_TRUE (settings.saveIfNeeded());
        EXPECT_FALSE (file.exists()) << "nothing written";
    }
}

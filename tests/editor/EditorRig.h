// A processor with its editor, headless, under a fresh HOME: what the editor tests build on.
#pragma once

#include "support/TempHome.h"
#include "ui/editor/EditorSettings.h"
#include "ui/editor/OrvoTorvenEditor.h"
#include "ui/kit/palette/PaletteInForce.h"

#include <memory>

namespace orvo::test
{
// A processor made as a given wrapper would make it (the standalone program or a plug-in host).
inline std::unique_ptr<OrvoTorvenProcessor> makeProcessor (bool standalone)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (standalone ? juce::AudioProcessor::wrapperType_Standalone
                                                             : juce::AudioProcessor::wrapperType_VST3);
    auto processor = std::make_unique<OrvoTorvenProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    return processor;
}

class EditorTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        // The skin and the box palette belong to the process: every test starts from what a new program has.
        orvo::torven::currentSkin = orvo::torven::Skin::blanco;
        orvo::torven::currentPalette = nullptr;
    }

    void TearDown() override
    {
        editor.reset();
        processor.reset();
        orvo::torven::currentSkin = orvo::torven::Skin::blanco;
        orvo::torven::currentPalette = nullptr;
    }

    OrvoTorvenEditor& open (bool standalone = false)
    {
        editor.reset();
        if (processor == nullptr)
            processor = makeProcessor (standalone);
        editor.reset (dynamic_cast<OrvoTorvenEditor*> (processor->createEditor()));
        return *editor;
    }

    void close() { editor.reset(); }

    // Writes the editor's settings file as the framework does, key by key.
    void storeSettings (std::initializer_list<std::pair<const char*, juce::var>> values)
    {
        auto settings = orvo::torven::openEditorSettings();
        for (const auto& [key, value] : values)
            settings->setValue (key, value);
        ASSERT_TRUE (settings->save());
    }

    std::unique_ptr<juce::PropertiesFile> readSettings() const { return orvo::torven::openEditorSettings(); }

    float value (int index) const
    {
        const auto* parameter = processor->tableParameters[(size_t)index];
        return parameter->convertFrom0to1 (parameter->getValue());
    }

    // Every table parameter's real value, as whole-state changes read them.
    orvo::torven::Values liveValues() const
    {
        orvo::torven::Values values;
        processor->readCurrentValues (values.data());
        return values;
    }

    void setValue (int index, float realValue)
    {
        auto* parameter = processor->tableParameters[(size_t)index];
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (realValue));
    }

    // Runs the calls posted to the message queue.
    static void runPostedCalls() { juce::MessageManager::getInstance()->runDispatchLoopUntil (20); }

    std::unique_ptr<OrvoTorvenProcessor> processor;
    std::unique_ptr<OrvoTorvenEditor> editor;
};
} // namespace orvo::test

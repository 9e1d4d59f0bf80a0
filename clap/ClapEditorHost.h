// Owns the processor's editor while the host shows it, and tells the host when the editor resizes itself.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "clap/ClapAbi.h"

namespace orvo::clap
{
class EditorHost final : private juce::ComponentListener
{
public:
    EditorHost (juce::AudioProcessor& processor, const clap_host_t& host);
    ~EditorHost() override;

    bool isValid() const noexcept { return editor != nullptr; }
    juce::AudioProcessorEditor& getEditor() const noexcept { return *editor; }

    double getScale() const noexcept { return scale; }
    void setScale (double newScale);

    // Sizes the host sees are physical pixels: the editor's own size times the scale.
    juce::Point<uint32_t> physicalSize() const;
    juce::Point<int> logicalSize (uint32_t width, uint32_t height) const;
    void setPhysicalSize (uint32_t width, uint32_t height);

    bool attachTo (clap_xwnd parent);

private:
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

    const clap_host_t& host;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    double scale = 1.0;
    bool resizingForHost = false;
};
} // namespace orvo::clap

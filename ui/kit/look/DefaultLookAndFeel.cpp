// The default look-and-feel handed between the installations alive in the process.
#include "ui/kit/look/DefaultLookAndFeel.h"

#include <algorithm>
#include <vector>

namespace orvo::torven
{
namespace
{
    // Installations alive, oldest first. Message thread only.
    std::vector<juce::LookAndFeel*>& liveInstallations()
    {
        static std::vector<juce::LookAndFeel*> installations;
        return installations;
    }

    void makeDefault (juce::LookAndFeel* lookAndFeel)
    {
        juce::LookAndFeel::setDefaultLookAndFeel (lookAndFeel);
        // Fonts measured before keep the old default face unless the cache forgets it.
        juce::Typeface::clearTypefaceCache();
    }
} // namespace

ScopedDefaultLookAndFeel::ScopedDefaultLookAndFeel (juce::LookAndFeel& lnf, juce::Component& top)
    : lookAndFeel (lnf), topComponent (&top)
{
    JUCE_ASSERT_MESSAGE_THREAD
    liveInstallations().push_back (&lookAndFeel);
    makeDefault (&lookAndFeel);
    top.setLookAndFeel (&lookAndFeel);
}

ScopedDefaultLookAndFeel::~ScopedDefaultLookAndFeel()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (topComponent != nullptr)
        topComponent->setLookAndFeel (nullptr);

    auto& live = liveInstallations();
    if (auto it = std::find (live.rbegin(), live.rend(), &lookAndFeel); it != live.rend())
        live.erase (std::next (it).base());

    if (&juce::LookAndFeel::getDefaultLookAndFeel() == &lookAndFeel)
        makeDefault (live.empty() ? nullptr : live.back());
}
} // namespace orvo::torven

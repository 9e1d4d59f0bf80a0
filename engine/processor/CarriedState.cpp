// Picking out of a restored state what this build does not know, within bounds that keep every save readable.
#include "engine/processor/CarriedState.h"

#include "engine/processor/RestoredState.h"
#include "model/OutsideXml.h"
#include "pad/PadState.h"

#include <set>

namespace orvo::torven
{
namespace
{
    const juce::Identifier paramType { "PARAM" }, idKey { "id" }, valueKey { "value" };

    int writtenBytes (const juce::XmlElement& element)
    {
        return (int) element.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()).getNumBytesAsUTF8();
    }

    int writtenBytes (const juce::ValueTree& tree)
    {
        const auto xml = tree.createXml();
        return xml != nullptr ? writtenBytes (*xml) : 0;
    }

    // One attribute as the writer writes it, escapes and all.
    int writtenBytes (const juce::Identifier& name, const juce::var& value)
    {
        juce::XmlElement bare ("P"), withIt ("P");
        withIt.setAttribute (name, value.toString());
        return writtenBytes (withIt) - writtenBytes (bare);
    }

    // What is carried so far, against the bounds of all of it together.
    class Budget
    {
    public:
        // Counts a piece in when it fits beside the rest; false (nothing counted) when it does not.
        bool take (int bytes, const juce::Array<juce::Identifier>& pieceNames)
        {
            // A PARAM's own names are written into every save anyway.
            juce::StringArray newNames;

            for (const auto& name : pieceNames)
                if (name != paramType && name != idKey && name != valueKey && names.count (name.toString()) == 0)
                    newNames.addIfNotAlreadyThere (name.toString());

            if (used + bytes > CarriedState::mostBytes || (int) names.size() + newNames.size() > CarriedState::mostNames)
                return false;

            used += bytes;
            names.insert (newNames.begin(), newNames.end());
            return true;
        }

    private:
        int used = 0;
        std::set<juce::String> names;
    };

    juce::Array<juce::Identifier> namesOf (const juce::ValueTree& param)
    {
        juce::Array<juce::Identifier> result { param.getType() };

        for (int i = 0; i < param.getNumProperties(); ++i)
            result.add (param.getPropertyName (i));

        return result;
    }
} // namespace

void CarriedState::takeFrom (const juce::ValueTree& restored, const juce::AudioProcessorValueTreeState& parameterState)
{
    params.clear();
    padSettings.clear();

    Budget budget;
    std::set<juce::String> seenIds;
    bool padSeen = false;
    // The PAD holds the pad's own settings and at most this many more, so it stays within what the reader takes.
    static const int padRoom = mostOutsideXmlAttributes - (int) padSettingNames().size();

    for (const auto& child : restored)
    {
        if (child.hasType (paramType))
        {
            // Only the first PARAM of an id counts where it is read, so a later one never takes a dropped one's place.
            const auto id = child.getProperty (idKey).toString();

            if (id.isEmpty() || parameterState.getParameter (id) != nullptr || ! seenIds.insert (id).second
                || child.getNumChildren() > 0)
                continue;

            const auto bytes = writtenBytes (child);

            if (bytes <= longestParam && budget.take (bytes, namesOf (child)))
                params.push_back (child.createCopy());
        }
        else if (child.hasType (orvo::pad::props::padType) && ! padSeen)
        {
            padSeen = true;

            for (int i = 0; i < child.getNumProperties(); ++i)
            {
                const auto name = child.getPropertyName (i);
                const auto& value = child.getProperty (name);

                if (isPadSetting (name) || padSettings.size() >= padRoom)
                    continue;

                const auto bytes = writtenBytes (name, value);

                if (bytes <= longestPadSetting && budget.take (bytes, { name }))
                    padSettings.set (name, value);
            }
        }
    }
}

void CarriedState::addTo (juce::ValueTree& saved) const
{
    for (const auto& param : params)
        saved.appendChild (param.createCopy(), nullptr);

    if (auto pad = saved.getChildWithName (orvo::pad::props::padType); pad.isValid())
        for (const auto& setting : padSettings)
            if (! pad.hasProperty (setting.name))
                pad.setProperty (setting.name, setting.value, nullptr);
}
} // namespace orvo::torven

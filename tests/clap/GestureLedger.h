// Reads the parameter events a plug-in sent as a host reads them, and holds them to the rule of gestures: per
// parameter, a gesture begins, takes at least one value and ends; no end without a begin, no begin inside an open
// gesture. A host may apply a value of its own to a parameter whose gesture ends empty (one applies 0 and records it
// into automation), so an empty gesture is a fault whatever the plug-in meant by it.
#pragma once

#include "ClapTestHost.h"

#include "clap/ClapPlugin.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace orvo::test
{
class GestureLedger
{
public:
    void read (const OutputEvents& out)
    {
        for (size_t i = 0; i < out.events().size(); ++i)
        {
            const auto& header = out.header (i);

            if (header.type == CLAP_EVENT_PARAM_VALUE)
            {
                const auto id = out.as<clap_event_param_value_t> (i).param_id;
                if (open.count (id) != 0)
                    ++open[id];
                ++values[id];
            }
            else if (header.type == CLAP_EVENT_PARAM_GESTURE_BEGIN)
            {
                const auto id = out.as<clap_event_param_gesture_t> (i).param_id;
                if (open.count (id) != 0)
                    faults.push_back ("a second begin inside an open gesture of " + std::to_string (id));
                open[id] = 0;
                begun.insert (id);
            }
            else if (header.type == CLAP_EVENT_PARAM_GESTURE_END)
            {
                const auto id = out.as<clap_event_param_gesture_t> (i).param_id;
                const auto found = open.find (id);
                if (found == open.end())
                    faults.push_back ("an end without a begin for " + std::to_string (id));
                else if (found->second == 0)
                    faults.push_back ("a gesture of " + std::to_string (id) + " ended with no value in it");
                if (found != open.end())
                    open.erase (found);
            }
        }
    }

    // Whether anything at all was sent for a parameter.
    bool touched (clap_id id) const { return values.count (id) != 0 || begun.count (id) != 0; }

    // The faults found, each parameter named by its id string.
    std::string faultsNamed (const juce::AudioProcessor& processor) const
    {
        std::string text;
        for (auto fault : faults)
        {
            for (auto* parameter : processor.getParameters())
            {
                const auto id = dynamic_cast<juce::RangedAudioParameter*> (parameter)->getParameterID();
                const auto number = std::to_string (orvo::clap::paramIdFromString (id));
                if (const auto at = fault.find (number); at != std::string::npos)
                    fault.replace (at, number.size(), id.toStdString());
            }
            text += fault + "\n";
        }
        return text;
    }

    std::vector<std::string> faults;
    std::map<clap_id, int> open;   // gestures begun and not ended, with the values seen inside each
    std::map<clap_id, int> values; // every value sent, inside a gesture or not
    std::set<clap_id> begun;
};
} // namespace orvo::test

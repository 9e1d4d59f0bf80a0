// The MIDI menus: the MIDI key's list of learned links and MIDI settings, and the learn menus of one target or of a
// list of targets. Each menu is built by one function and its choice handled by another; showing goes through a
// ShowMenu. None of them binds a controller: a learn item only arms the processor's learn. Message thread only.
#pragma once

#include "ui/commands/MenuShowing.h"

#include <vector>

class OrvoTorvenProcessor;

namespace orvo::torven::ui
{
// Item ids of the MIDI key's menu; the channel items are omniItem + channel (0 = OMNI, 1 to 16).
namespace midiLinksItems
{
    inline constexpr int forgetAll = 1, cancelLearn = 2, omni = 1000, programChange = 1020, ports = 1041,
                         hostPorts = 1063;
    inline constexpr int maxListed = 48;
} // namespace midiLinksItems

// Item ids of a learn menu; in the list form, position i has learn 100 + 2i and forget 101 + 2i.
namespace midiLearnItems
{
    inline constexpr int learn = 1, forget = 2, cancel = 3, firstOfList = 100;
} // namespace midiLearnItems

// The MIDI key's menu as the processor stands now; portsAvailable picks the enabled PORTS row of the standalone
// program over the host's disabled one.
juce::PopupMenu buildMidiLinksMenu (const OrvoTorvenProcessor& processor, bool portsAvailable);

// Carries out a choice of the MIDI key's menu; openPorts opens the device dialog.
void handleMidiLinksChoice (OrvoTorvenProcessor& processor, int chosen, const StatusCallback& status,
                            const std::function<void()>& openPorts);

// "MIDI  |  CHANNEL OMNI  |  PROGRAM CHANGE ON" as the settings stand.
juce::String midiSettingsLine (const OrvoTorvenProcessor& processor);

// The learn menu of one target.
juce::PopupMenu buildMidiMenu (const OrvoTorvenProcessor& processor, int target);
void handleMidiMenuChoice (OrvoTorvenProcessor& processor, int target, int chosen, const StatusCallback& status);
void showMidiMenu (OrvoTorvenProcessor& processor, int target, juce::Component* component, StatusCallback status,
                   const ShowMenu& show = showMenuOnScreen);

// The learn menu of several targets under one title.
juce::PopupMenu buildMidiMenuFor (const OrvoTorvenProcessor& processor, const std::vector<int>& targets,
                                  const juce::String& title);
void handleMidiMenuForChoice (OrvoTorvenProcessor& processor, const std::vector<int>& targets, int chosen,
                              const StatusCallback& status);
void showMidiMenuFor (OrvoTorvenProcessor& processor, std::vector<int> targets, const juce::String& title,
                      juce::Component* component, StatusCallback status, const ShowMenu& show = showMenuOnScreen);
} // namespace orvo::torven::ui

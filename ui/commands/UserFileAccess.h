// The user's files as the system names and holds them. A name on disk need not be UTF-8 (a file copied from an
// older system may carry Latin-1 bytes), and the framework can neither list such a file under its name nor open it;
// and what sits in a folder need not be a file at all. Message thread only.
#pragma once

#include "model/RegularFile.h"

#include <juce_core/juce_core.h>

namespace orvo::torven::ui
{
// The entries directly in folder that are not folders, hidden ones left out, in no particular order. A name whose
// bytes are not UTF-8 (Latin-1 from an older system) is shown with each stray byte as "\xE9", so that it differs
// from every UTF-8 name; readUserFileBytes finds the file from that name.
juce::Array<juce::File> filesIn (const juce::File& folder);

using UserFileBytes = RegularFileBytes;

// A whole file of at most largest bytes, found under its own name or, for a name listed with bytes shown apart,
// under those bytes.
UserFileBytes readUserFileBytes (const juce::File& file, juce::int64 largest);
} // namespace orvo::torven::ui

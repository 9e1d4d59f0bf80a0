// The processor and editor the pictures of the whole window are painted from, and what they need while they run.
#pragma once

#include "ShotFiles.h"

#include "ui/editor/OrvoTorvenEditor.h"

#include <memory>

namespace orvo::snapshot
{
// A processor as the standalone program makes it, PLAY running on the program's own clock.
std::unique_ptr<OrvoTorvenProcessor> makeStandaloneProcessor();

// The processor's editor, as the window opens it.
std::unique_ptr<OrvoTorvenEditor> openEditor (OrvoTorvenProcessor& processor);

// Plays the pattern on the program's own clock for some blocks of 512 samples (the processor prepared), the editor
// ticking every third block, so hits flash and scopes fill.
void playAWhile (OrvoTorvenProcessor& processor, OrvoTorvenEditor& editor, int blocks);

// The editor painted at the size it takes at a scale.
juce::Image pictureAt (OrvoTorvenEditor& editor, float scale);

// While editors are painted: HOME in a temporary folder, and afterwards the skin and box palette, which belong to the
// process, left as a new program has them.
class EditorSession
{
public:
    EditorSession() = default;
    ~EditorSession();

private:
    TemporaryHome home;

    JUCE_DECLARE_NON_COPYABLE (EditorSession)
};
} // namespace orvo::snapshot

// orvo_snapshot OUTDIR: paints every page in every look offscreen into OUTDIR/<page>_<look>.png.
// Needs no display: nothing is put on the desktop.
#include "EditorShots.h"
#include "Looks.h"
#include "Pages.h"
#include "PadShots.h"
#include "ShotFiles.h"

#include "ui/kit/look/DefaultLookAndFeel.h"
#include "ui/kit/look/LookAndFeel.h"

#include <iostream>

namespace
{
// Returns the program's exit code. The first folder or picture that cannot be written ends the run
// with 1, and pictures already written stay in the folder.
int run (const juce::File& folder, float scale)
{
    if (!folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    orvo::torven::LookAndFeel lookAndFeel;
    int written = 0;

    for (const auto& page : orvo::snapshot::pages())
    {
        // A page is built once and repainted for each look. It is declared before the scoped
        // look-and-feel, so it is destroyed after it.
        auto component = page.make();
        const orvo::torven::ScopedDefaultLookAndFeel installed (lookAndFeel, *component);

        for (const auto& look : orvo::snapshot::looks())
        {
            orvo::snapshot::putInForce (look);
            lookAndFeel.applyPalette();
            // Must come before the bounds are read below: the ports page builds its dialog and
            // takes its final height in lookAndFeelChanged.
            component->sendLookAndFeelChange();

            const auto file = folder.getChildFile (juce::String (page.name) + "_" + look.name + ".png");
            if (!orvo::snapshot::writePng (
                    component->createComponentSnapshot (component->getLocalBounds(), true, scale), file))
                return 1;
            ++written;
        }
    }

    // The pictures only the open editor shows, each series writing its own files.
    for (auto* paintSeries :
         {orvo::snapshot::paintEditorShots, orvo::snapshot::paintPageShots, orvo::snapshot::paintPadShots})
    {
        const auto files = paintSeries (folder);
        if (files < 0)
            return 1;
        written += files;
    }

    std::cout << written << " files in " << folder.getFullPathName() << "\n";
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 2 || argc > 3)
    {
        std::cerr << "usage: orvo_snapshot OUTDIR [SCALE]\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    // Text that is not a number reads as 0 and is raised to 0.25; 8 is lowered to 4. The scale
    // reaches only the pages, as the editor series are given just the folder.
    const float scale = argc == 3 ? juce::jlimit (0.25f, 4.0f, (float)std::atof (argv[2])) : 1.0f;
    return run (folder, scale);
}

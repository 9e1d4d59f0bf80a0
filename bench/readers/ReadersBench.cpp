// orvo_readers_bench: how long each reader of outside XML takes over the costliest shapes a file or state of up to
// 1 MB can have (floods of attributes, of names, of elements, of PARAMs and links, of references in one value), at
// every bound of the reader and past one, and for a state how long the next save takes and how large it is. Prints one
// table; HOME is a temporary folder, so no user file is touched. An optional argument scales the texts' size (0.25 for
// a quick look).
#include "engine/processor/OrvoTorvenProcessor.h"
#include "model/OutsideXml.h"
#include "model/UserFolders.h"
#include "pad/PadTemplateFile.h"
#include "ui/editor/EditorSettings.h"
#include "ui/standalone/StandaloneSettings.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace
{
using namespace orvo::torven;

double nowMs() { return juce::Time::getMillisecondCounterHiRes(); }

template <typename Work>
double timeMs (Work&& work)
{
    const auto start = nowMs();
    work();
    return nowMs() - start;
}

// One costly shape: a root holding what `piece (i)` gives for i = 0, 1, ... while the text stays within its budget
// and, when `most` is set, for at most that many pieces.
struct Shape
{
    const char* what;
    std::function<juce::String (int)> piece;
    int most = 0;
    bool inRootTag = false; // the pieces are attributes of the root rather than its children
    const char* opening = ""; // what stands before the pieces: they then fill one value of one child, up to its end
};

juce::String fill (const juce::String& root, const Shape& shape, size_t budget)
{
    juce::MemoryOutputStream out;
    out << "<" << root;
    const juce::String opening (shape.opening);
    const auto closing = (opening.isNotEmpty() ? juce::String ("\"/>") : juce::String())
                         + (shape.inRootTag ? juce::String ("/>") : "</" + root + ">");
    if (! shape.inRootTag)
        out << ">";
    out << opening;

    for (int i = 0; shape.most == 0 || i < shape.most; ++i)
    {
        const auto piece = shape.piece (i);
        if (out.getDataSize() + piece.getNumBytesAsUTF8() + closing.getNumBytesAsUTF8() + 1 > budget)
            break;
        out << piece;
    }

    out << closing;
    return out.toUTF8();
}

juce::String withAttributes (const juce::String& tag, int count, const juce::String& prefix = "a", int first = 0)
{
    juce::String s ("<" + tag);
    for (int a = 0; a < count; ++a)
        s << " " << prefix << (first + a) << "=\"\"";
    return s + "/>";
}

// The start of a child whose one value the pieces fill: what our own writer would make of a long name.
const char* referenceOpening (const juce::String& child)
{
    if (child == "LINK")
        return "<LINK channel=\"1\" cc=\"7\" param=\"";
    if (child == "PARAM")
        return "<PARAM id=\"heat\" value=\"0.5\" note=\"";
    if (child == "TEMPLATE")
        return "<TEMPLATE name=\"";
    return "<VALUE name=\"filterState\" val=\"";
}

// The worst shapes within every bound of the reader (all taken), then the same floods past a bound (all refused).
std::vector<Shape> shapes (const char* childTag)
{
    const juce::String child (childTag);
    const int children = mostOutsideXmlElements - 1;
    return {
        { "root attributes, at the bound", [] (int i) { return " a" + juce::String (i) + "=\"\""; },
          mostOutsideXmlAttributes, true },
        { "distinct names, at the bound",
          [] (int i) { return "<e" + juce::String (i % (mostOutsideXmlNames - 2)) + "/>"; }, children },
        { "elements of one name, at the bound", [] (int) { return juce::String ("<e/>"); }, children },
        { "our own tag, at the bound", [child] (int) { return "<" + child + "/>"; }, children },
        { "attributes on every child, at the bound",
          [child] (int) { return withAttributes (child, mostOutsideXmlAttributes - 1); }, children },
        { "PARAMs of one id, at the bound",
          [] (int) { return juce::String ("<PARAM id=\"heat\" value=\"0.5\"/>"); }, children },
        { "PARAMs of unknown ids, at the bound",
          [] (int i) { return "<PARAM id=\"p" + juce::String (i) + "\" value=\"0\"/>"; }, children },
        { "unknown links, at the bound",
          [] (int i)
          { return "<LINK channel=\"" + juce::String (i / 128 % 16 + 1) + "\" cc=\"" + juce::String (i % 128)
                   + "\" param=\"x" + juce::String (i) + "\"/>"; },
          children },
        // One value of references, which the framework's parser reads in time that grows with their square.
        { "references in one value", [] (int) { return juce::String ("&lt;"); }, 0, false, referenceOpening (child) },
        { "references after a long text",
          [] (int i) { return juce::String (i < 100000 ? "x" : "&amp;"); }, 0, false, referenceOpening (child) },
        { "past a bound: root attributes", [] (int i) { return " a" + juce::String (i) + "=\"\""; }, 0, true },
        { "past a bound: distinct names", [] (int i) { return "<e" + juce::String (i) + "/>"; } },
        { "past a bound: elements", [] (int) { return juce::String ("<e/>"); } },
        { "past a bound: distinct attribute names",
          [child] (int i) { return withAttributes (child, 64, "n", i * 64); } },
    };
}

void row (const char* reader, const char* what, size_t bytes, double ms, const juce::String& note = {})
{
    std::printf ("  %-10s %-42s %8zu B  %9.1f ms  %s\n", reader, what, bytes, ms, note.toRawUTF8());
}

void benchStates (size_t budget)
{
    for (const auto& shape : shapes ("PARAM"))
    {
        OrvoTorvenProcessor processor;
        const auto text = fill ("ORVO_TORVEN", shape, budget);
        juce::MemoryBlock block;
        {
            juce::MemoryOutputStream out (block, false);
            out.writeInt (0x21324356);
            out.writeInt ((int) text.getNumBytesAsUTF8());
            out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
            out.writeByte (0);
        }

        const auto taken = processor.statesTaken();
        const auto restoreMs = timeMs ([&] { processor.setStateInformation (block.getData(), (int) block.getSize()); });
        const bool accepted = processor.statesTaken() != taken;
        juce::MemoryBlock saved;
        const auto saveMs = timeMs ([&] { processor.getStateInformation (saved); });
        const auto next = juce::String::formatted (", next save %.1f ms, %d B", saveMs, (int) saved.getSize());
        row ("state", shape.what, block.getSize(), restoreMs, (accepted ? "taken" : "refused") + next);
    }
}

void benchMap (size_t budget)
{
    OrvoTorvenProcessor processor;
    auto& map = *processor.midiMap;
    const auto file = map.mapFile();
    file.getParentDirectory().createDirectory();

    for (const auto& shape : shapes ("LINK"))
    {
        const auto text = fill ("MIDI_MAP", shape, budget);
        file.replaceWithText (text, false, false, nullptr);
        const auto ms = timeMs ([&] { map.readFile(); });
        const auto links = juce::String ((int) map.toTree().getNumChildren()) + " links kept";
        row ("MIDI map", shape.what, text.getNumBytesAsUTF8(), ms, links);
    }

    file.deleteFile();
}

void benchPresets (size_t budget)
{
    OrvoTorvenProcessor processor;
    const auto file = presetsFolder().getChildFile ("FLOOD.torven");
    file.getParentDirectory().createDirectory();

    for (const auto& shape : shapes ("PARAM"))
    {
        const auto text = fill ("ORVO_TORVEN", shape, budget);
        file.replaceWithText (text, false, false, nullptr);
        std::array<float, numParams> values {};
        bool read = false;
        const auto ms = timeMs ([&] { read = processor.readPresetValues (file, values.data()); });
        row ("preset", shape.what, text.getNumBytesAsUTF8(), ms, read ? "read" : "refused");
    }

    file.deleteFile();
}

void benchTemplates (size_t budget)
{
    const auto file = orvo::pad::defaultUserTemplatesFile();
    file.getParentDirectory().createDirectory();

    for (const auto& shape : shapes ("TEMPLATE"))
    {
        const auto text = fill ("PADTEMPLATES", shape, budget);
        file.replaceWithText (text, false, false, nullptr);
        size_t count = 0;
        const auto ms = timeMs ([&] { count = orvo::pad::readTemplateFile (file).templates.size(); });
        row ("templates", shape.what, text.getNumBytesAsUTF8(), ms, juce::String ((int) count) + " templates");
    }

    file.deleteFile();
}

// The standalone program's settings, read as the program starts: the file, then the device setup the framework's
// window parses again, and the state it hands the instrument.
void benchStandaloneSettings (size_t budget)
{
    const auto file = StandaloneSettings::location();
    file.getParentDirectory().createDirectory();
    std::vector<Shape> all = shapes ("VALUE");
    all.push_back ({ "references in the device setup", [] (int) { return juce::String ("&lt;"); }, 0, false,
                     "<VALUE name=\"audioSetup\"><DEVICESETUP audioOutputDeviceName=\"" });

    for (const auto& shape : all)
    {
        auto text = fill ("PROPERTIES", shape, budget);
        if (juce::String (shape.what).contains ("device setup"))
            text = text.replace ("\"/></PROPERTIES>", "\"/></VALUE></PROPERTIES>");
        file.replaceWithText (text, false, false, nullptr);
        int entries = 0;
        const auto ms = timeMs (
            [&]
            {
                StandaloneSettings settings (file);
                entries = settings.getAllProperties().size();
                settings.getXmlValue ("audioSetup");
            });
        row ("program", shape.what, text.getNumBytesAsUTF8(), ms, juce::String (entries) + " entries");
        file.getParentDirectory().deleteRecursively();
        file.getParentDirectory().createDirectory();
    }
}

void benchSettings (size_t budget)
{
    const auto file = editorSettingsLocation();
    file.getParentDirectory().createDirectory();

    for (const auto& shape : shapes ("VALUE"))
    {
        const auto text = fill ("PROPERTIES", shape, budget);
        file.replaceWithText (text, false, false, nullptr);
        int entries = 0;
        const auto ms = timeMs ([&] { entries = openEditorSettings()->getAllProperties().size(); });
        row ("settings", shape.what, text.getNumBytesAsUTF8(), ms, juce::String (entries) + " entries");
        file.getParentDirectory().deleteRecursively();
        file.getParentDirectory().createDirectory();
    }
}
} // namespace

int main (int argc, char** argv)
{
    const double scale = argc > 1 ? std::atof (argv[1]) : 1.0;
    juce::ScopedJuceInitialiser_GUI gui;

    // Every file this program writes goes into a temporary home.
    const auto home = juce::File::createTempFile ("orvo-readers-bench");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

    const auto budget = (size_t) ((double) largestOutsideXml * scale) - 64;
    std::printf ("Readers of outside XML over texts of up to %zu bytes (ms on this machine, one core)\n", budget);
    benchStates (budget);
    benchMap (budget);
    benchPresets (budget);
    benchTemplates (budget);
    benchSettings ((size_t) ((double) largestEditorSettingsFile * scale) - 64);
    benchStandaloneSettings (budget);

    home.deleteRecursively();
    return 0;
}

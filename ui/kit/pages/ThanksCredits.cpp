// The people and groups behind what this instrument is built, tested and drawn with, each as their work credits
// them in a file installed with it. A name that no such file carries does not go in.
//
// FAMILY: the framework and the libraries the instrument links (fonts, images, compression, sound, windows, the
// C and C++ runtimes). FRIENDS: the compiler, build and test tools, the tools the window is looked at with, and the
// operating system. COMMUNITY: three projects whose communities keep those libraries alive. INSPIRATION: the
// designers of the faces the window is drawn in. Paths under resources/ are this repository's own; every other
// path is a file of a Debian package that scripts/install-deps.sh installs (or that one of those depends on), so a
// machine set up by the README holds it.
#include "ui/kit/pages/ThanksCredits.h"

#include <iterator>
#include <utility>

namespace orvo::thanks
{
namespace
{
    constexpr const char* juce = "/usr/share/doc/juce-modules-source/copyright";
    constexpr const char* freetype = "/usr/share/doc/libfreetype6/copyright";
    constexpr const char* png = "/usr/share/doc/libpng16-16/copyright";
    constexpr const char* zlib = "/usr/share/doc/zlib1g/copyright";
    constexpr const char* jpeg = "/usr/share/doc/libjpeg62-turbo/copyright";
    constexpr const char* alsa = "/usr/share/doc/libasound2/copyright";
    constexpr const char* x11 = "/usr/share/doc/libx11-6/copyright";
    constexpr const char* xrender = "/usr/share/doc/libxrender1/copyright";
    constexpr const char* xrandr = "/usr/share/doc/libxrandr2/copyright";
    constexpr const char* libc = "/usr/share/doc/libc6/copyright";
    constexpr const char* libstdcxx = "/usr/share/doc/libstdc++6/copyright";
    constexpr const char* gcc = "/usr/share/doc/gcc-12/copyright";
    constexpr const char* binutils = "/usr/share/doc/binutils/copyright";
    constexpr const char* cmake = "/usr/share/doc/cmake/copyright";
    constexpr const char* ninja = "/usr/share/doc/ninja-build/copyright";
    constexpr const char* ccache = "/usr/share/doc/ccache/copyright";
    constexpr const char* pkgconfig = "/usr/share/doc/pkg-config/copyright";
    constexpr const char* gtest = "/usr/share/doc/libgtest-dev/copyright";
    constexpr const char* benchmark = "/usr/share/doc/libbenchmark-dev/copyright";
    constexpr const char* xdotool = "/usr/share/doc/xdotool/copyright";
    constexpr const char* imagemagick = "/usr/share/doc/imagemagick-6-common/copyright";
    constexpr const char* xvfb = "/usr/share/doc/xvfb/copyright";
    constexpr const char* debian = "/usr/share/doc/base-files/copyright";
    constexpr const char* dejavu = "/usr/share/doc/fonts-dejavu-core/copyright";
    constexpr const char* dejavuAuthors = "/usr/share/doc/fonts-dejavu-core/AUTHORS";
    constexpr const char* saira = "resources/SairaCondensedSemiBold.ttf";
    constexpr const char* sairaLicence = "resources/SairaCondensedSemiBold-OFL.txt";
    constexpr const char* syncopate = "resources/SyncopateBold.ttf";

    constexpr Entry heading (const char* text)
    {
        return {EntryKind::heading, text, "", ""};
    }

    constexpr Entry name (const char* text, const char* source)
    {
        return {EntryKind::name, text, "", source};
    }

    // The list as written, so that its length is checked here: a std::array would pad a short list silently.
    constexpr Entry list[] = {
        {EntryKind::dedication, "For the people who make music with it",
         "Every box, knob and step in here was made to be played. Thank you for playing it.", ""},

        heading ("FAMILY"),
        name ("Raw Material Software", juce),
        name ("IOhannes m zmölnig", juce),
        name ("Olivier Humbert", juce),
        name ("Steinberg Media Technologies", juce),
        name ("David Turner", freetype),
        name ("Robert Wilhelm", freetype),
        name ("Werner Lemberg", freetype),
        name ("Detlef Würkner", freetype),
        name ("Suzuki Toshiya", freetype),
        name ("Just van Rossum", freetype),
        name ("Glenn Randers-Pehrson", png),
        name ("Cosmin Truta", png),
        name ("Andreas Dilger", png),
        name ("Guy Eric Schalnat", png),
        name ("Jean-loup Gailly", zlib),
        name ("Mark Adler", zlib),
        name ("Thomas G. Lane", jpeg),
        name ("Guido Vollbeding", jpeg),
        name ("D. R. Commander", jpeg),
        name ("Miyasaka Masaru", jpeg),
        name ("Independent JPEG Group", jpeg),
        name ("Masato Taruishi", alsa),
        name ("Debian ALSA Maintainers", alsa),
        name ("Keith Packard", xrender),
        name ("Jamey Sharp", x11),
        name ("Josh Triplett", x11),
        name ("Dave Airlie", xrandr),
        name ("The Open Group", x11),
        name ("X Consortium", x11),
        name ("The XFree86 Project", x11),
        name ("GNU Libc Maintainers", libc),
        name ("Free Software Foundation", libstdcxx),

        heading ("FRIENDS"),
        name ("Debian GCC Maintainers", gcc),
        name ("James Troup", binutils),
        name ("Kitware", cmake),
        name ("Insight Software Consortium", cmake),
        name ("Google", ninja),
        name ("Andrew Tridgell", ccache),
        name ("Joel Rosdahl", ccache),
        name ("Paul Russell", ccache),
        name ("Andrej Shadura", pkgconfig),
        name ("Steve Robbins", gtest),
        name ("Giuseppe Iuculano", gtest),
        name ("Albert Pretorius", benchmark),
        name ("Arne Beer", benchmark),
        name ("Jordan Sissel", xdotool),
        name ("Daniel Kahn Gillmor", xdotool),
        name ("John Cristy", imagemagick),
        name ("ImageMagick Studio", imagemagick),
        name ("Ian Murdock", debian),
        name ("Bruce Perens", debian),
        name ("Software in the Public Interest", debian),

        heading ("COMMUNITY"),
        name ("The FreeType Project", freetype),
        name ("The libjpeg-turbo Project", jpeg),
        name ("X.Org Foundation", xvfb),

        heading ("INSPIRATION"),
        name ("Hector Gatti", saira),
        name ("Omnibus-Type", saira),
        name ("The Saira Project Authors", sairaLicence),
        name ("Brian J. Bonislawsky", syncopate),
        name ("Astigmatic", syncopate),
        name ("Bitstream", dejavu),
        name ("Stepan Roh", dejavuAuthors),
        name ("Denis Jacquerye", dejavuAuthors),
        name ("Ben Laenen", dejavuAuthors),
        name ("Tavmjong Bah", dejavuAuthors),
        name ("Keenan Pepper", dejavuAuthors),
        name ("Nicolas Mailhot", dejavuAuthors),
        name ("Michael Everson", dejavuAuthors),
        name ("Frédéric Wang", dejavuAuthors),
        name ("Lars Næsbye Christensen", dejavuAuthors),
        name ("Danilo Segan", dejavuAuthors),
        name ("Ognyan Kulev", dejavuAuthors),
        name ("Valentin Stoykov", dejavuAuthors),
        name ("Gee Fung Sit", dejavuAuthors),

        {EntryKind::closing, "Now make some noise", "From all of them, and from us, to everyone who plays it.", ""},
    };

    static_assert (std::size (list) == numEntries, "the list keeps its fixed length");

    template <size_t... i> constexpr std::array<Entry, sizeof...(i)> asArray (std::index_sequence<i...>)
    {
        return {{list[i]...}};
    }
} // namespace

const std::array<Entry, numEntries> entries = asArray (std::make_index_sequence<numEntries>());
} // namespace orvo::thanks

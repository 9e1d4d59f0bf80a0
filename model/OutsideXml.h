// The one reader of XML taken from outside (state blocks, the MIDI map, settings, presets, kits, sequences, pad
// templates): a text is checked for size, encoding, completeness and nesting before the framework parses it.
#pragma once

#include "model/RegularFile.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

namespace orvo::torven
{
// Our own files nest three elements deep at most. The framework's parser recurses once per level, so a text nested
// a few thousand deep overflows the stack: anything deeper than this is refused before it is parsed.
inline constexpr int deepestOutsideXml = 32;

// None of our files comes near this; a state with every MIDI slot linked is about 150 kB.
inline constexpr size_t largestOutsideXml = size_t (1) << 20;

// A size limit is no time limit: the framework pools every element and attribute name for the whole program and
// keeps an element's attributes in a list, so a text of many names, or of many attributes on one element, costs
// time that grows with their square, and every reader walks each element against what it knows. Our own files use
// a few dozen names, at most 20 attributes on one element and about 2,300 elements (a state with every MIDI slot
// linked; a templates file of 5,000 templates has 5,001), so a text beyond any of these counts is refused before it
// is parsed, as a damaged one.
inline constexpr int mostOutsideXmlElements = 16384;
inline constexpr int mostOutsideXmlAttributes = 64; // on one element
inline constexpr int mostOutsideXmlNames = 256;     // distinct element and attribute names in one text

// True when the text (UTF-8, up to its first zero byte or size) is one complete element, nested at most `deepest`
// levels and within the counts above, in the plain XML our files are written in: an optional declaration, comments
// and processing instructions, elements with quoted attributes, text with character references and CDATA
// sections; after the root only blanks, comments and processing instructions. A document type, an entity of its
// own, anything that does not close and anything after the root is refused, so the parser never meets it.
bool isPlainXml (const char* text, size_t size, int deepest = deepestOutsideXml) noexcept;

// The root element of a text from outside, or null when the text is refused above, holds a zero byte, is not valid
// UTF-8 or the parser reports an error.
std::unique_ptr<juce::XmlElement> parseOutsideXml (const char* text, size_t size);
std::unique_ptr<juce::XmlElement> parseOutsideXml (const juce::String& text);

// Steps past a UTF-8 byte-order mark at the start of a text: a file from outside may begin with one.
void skipByteOrderMark (const char*& text, size_t& size) noexcept;

// A file from outside, read whole and parsed as above.
struct OutsideXmlFile
{
    enum class Outcome
    {
        missing,    // nothing at that path
        cannotOpen, // something is there but it cannot be read (permissions, links in a loop; a folder, pipe,
                    // device or socket, which is never opened: a pipe would hold the reader forever)
        damaged,    // read, but refused: too large, not UTF-8, not plain XML, or a parse error
        read
    };

    Outcome outcome = Outcome::missing;
    std::unique_ptr<juce::XmlElement> root; // set when read

    // There is a file at that path that did not give an element.
    bool existsButUnreadable() const noexcept { return outcome == Outcome::cannotOpen || outcome == Outcome::damaged; }
};

// Files larger than `largest` bytes are refused unread (a UTF-8 byte-order mark is allowed).
OutsideXmlFile readOutsideXmlFile (const juce::File& file, size_t largest = largestOutsideXml);

// True when the root is named rootTag, has no attributes and holds nothing but elements named entryTag with no
// element or text inside, each of which holdsOnlyKnown accepts: a list as our own writer makes it, so writing its
// entries back loses nothing of the file. Names compare exactly, case included, as a reader's test of a tree's type.
bool isListOfEntries (const juce::XmlElement& root, juce::StringRef rootTag, juce::StringRef entryTag,
                      const std::function<bool (const juce::XmlElement&)>& holdsOnlyKnown);

// The first free name beside a file under which to keep a copy of it aside ("MIDI Map.xml.unreadable", then
// "MIDI Map.xml (2).unreadable", ...); keepCopyAside (WholeFileWrite) makes the copy.
juce::File keptAsideName (const juce::File& file);
} // namespace orvo::torven

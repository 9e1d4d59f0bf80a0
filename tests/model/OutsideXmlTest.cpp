// The outside-XML reader: our own files pass and parse as the framework parses them; hostile texts (deep nesting,
// oversize, cut, document types, stray references, bad UTF-8) are refused before the framework's parser sees them.
#include <gtest/gtest.h>

#include "model/OutsideXml.h"
#include "support/NotAFile.h"
#include "support/TempHome.h"
#include "support/XmlBlock.h"

namespace
{
using namespace orvo::torven;

juce::String fixtureText (const char* name)
{
    return juce::File (ORVO_TEST_FIXTURES).getChildFile (name).loadFileAsString();
}

juce::String nested (int depth, const juce::String& inner = {})
{
    juce::String text;
    text.preallocateBytes ((size_t) depth * 8 + 16);

    for (int i = 0; i < depth; ++i)
        text << "<a>";

    text << inner;

    for (int i = 0; i < depth; ++i)
        text << "</a>";

    return text;
}

// One element with an attribute so long that the text passes the size limit.
juce::String oversized()
{
    return "<MIDI_MAP note=\"" + juce::String::repeatedString ("x", (int) largestOutsideXml) + "\"/>";
}

// A root holding `count` elements, the first `distinct` of them named apart and the rest named alike.
juce::String elements (int count, int distinct = 1)
{
    juce::MemoryOutputStream out;
    out << "<R>";

    for (int i = 1; i < count; ++i)
        out << "<e" << (i < distinct ? i : 0) << "/>";

    out << "</R>";
    return out.toUTF8();
}

// One element with `count` attributes of distinct names.
juce::String attributes (int count)
{
    juce::MemoryOutputStream out;
    out << "<R";

    for (int i = 0; i < count; ++i)
        out << " a" << i << "=\"\"";

    out << "/>";
    return out.toUTF8();
}

// The text is read, and as the framework's parser reads it: the same elements, attributes and text, byte for byte.
void expectReadAsTheFrameworkReadsIt (const juce::String& text)
{
    const auto ours = parseOutsideXml (text);
    const auto framework = juce::parseXML (text);
    ASSERT_NE (ours, nullptr) << text.substring (0, 200);
    ASSERT_NE (framework, nullptr);
    EXPECT_TRUE (ours->isEquivalentTo (framework.get(), false)) << text.substring (0, 200);
    EXPECT_EQ (orvo::test::countXmlElements (*ours), orvo::test::countXmlElements (*framework));
    EXPECT_EQ (ours->toString(), framework->toString()) << text.substring (0, 200);
}
} // namespace

TEST (OutsideXml, OurOwnTextsParseAsTheFrameworkParsesThem)
{
    juce::XmlElement props ("PROPERTIES");
    props.createNewChildElement ("VALUE")->setAttribute ("name", "skin");
    auto* map = props.createNewChildElement ("MIDI_MAP");
    map->createNewChildElement ("LINK")->setAttribute ("param", "tempo & <more> \"quoted\" \t\x01");
    map->addTextElement ("text < & > with ]]> inside");

    const juce::String texts[] {
        fixtureText ("MY SET-0.3.7.torven"),
        fixtureText ("MIDI Map-0.3.7.xml"),
        props.toString(),
        props.toString (juce::XmlElement::TextFormat().singleLine()),
        "<?xml version=\"1.0\"?>\n<!-- a comment -->\n<ROOT a='1' b = \"2\"><?pi x?><![CDATA[<not an element>]]>"
        "<!-- <a> --><B/>&#x41;&#65;&amp;</ROOT>\r\n<!-- after the root --> <?pi after?>\r\n",
        nested (deepestOutsideXml),
    };

    for (const auto& text : texts)
        expectReadAsTheFrameworkReadsIt (text);
}

// Values that hold references are decoded apart from the framework's parser (which copies a value once per
// reference): they read byte for byte as the parser reads them, wherever they stand in the tree.
TEST (OutsideXml, ReferencesInValuesReadAsTheFrameworkReadsThem)
{
    juce::String many ("<R>");
    for (int i = 0; i < 300; ++i)
        many << "<E n=\"" << i << "&amp;" << i << "\">" << (i % 7 == 0 ? "<F v='&lt;" + juce::String (i) + "'/>" : "")
             << "</E>" << (i % 5 == 0 ? "text &amp; more" : "");
    many << "</R>";

    const juce::String texts[] {
        "<R a=\"&lt;&gt;&amp;&quot;&apos;\" b='x&#65;y&#x42;z' c=\"plain\"/>",
        juce::String::fromUTF8 ("<R a=\"caf&#233; &#x1F941; \xc3\xa9\" b=\"line&#10;next\r\n\ttab&amp;\"/>"),
        // References to 0, to no character and past the last one: whatever the parser makes of them.
        "<R a=\"&#0;zero&#x0;\" b=\"&#xD800;&#x110000;&#9999999;&#xFFFFFFF;\" c=\"&#1;&#x7F;\"/>",
        "<?xml version=\"1.0\"?><!-- &lt; --><R x=\"1\"><A/><![CDATA[<B a=\"&lt;\"/>]]><!-- <C a=\"&lt;\"/> -->"
        "<D a=\"&gt;\" b=\"2\" c=\"&amp;&amp;\"><E/>&lt;<F q=\"&quot;\"/></D><G/>tail &#65;</R>",
        "<R><A><B><C d=\"&lt;deep&gt;\"/></B></A><A2 e=\"&amp;\"/></R>",
        many,
        "<R a=\"" + juce::String::repeatedString ("&lt;", 20000) + "\" b=\"" + juce::String::repeatedString ("x", 5000)
            + juce::String::repeatedString ("&#233;", 3000) + "\"/>",
    };

    for (const auto& text : texts)
        expectReadAsTheFrameworkReadsIt (text);

    // A name given twice on one element: the first one, the only one a reader finds, reads as the parser reads it.
    const auto twice = parseOutsideXml (juce::String ("<R><E a=\"&lt;1\" a=\"&lt;2\"/></R>"));
    ASSERT_NE (twice, nullptr);
    EXPECT_EQ (twice->getChildByName ("E")->getStringAttribute ("a"), "<1");
}

TEST (OutsideXml, HostileTextsAreRefusedBeforeTheParserSeesThem)
{
    const struct
    {
        const char* what;
        juce::String text;
    } cases[] {
        { "one level too deep", nested (deepestOutsideXml + 1) },
        { "a thousand levels", nested (1000) },
        { "a hundred thousand levels", nested (100000) },
        { "deep inside an attribute-laden root", "<R a=\"1\">" + nested (5000) + "</R>" },
        { "deep elements without their ends", juce::String::repeatedString ("<a>", 50000) },
        { "deep elements behind an unquoted attribute",
          "<R><a x=1>" + juce::String::repeatedString ("<b>", 50000) + "</a></R>" },
        { "deep elements behind a stray quote", "<R><a \">" + juce::String::repeatedString ("<b>", 50000) + "\"></R>" },
        { "deep elements in an entity name", "<R>&" + juce::String::repeatedString ("<b>", 50000) + ";</R>" },
        { "an entity reaching past its quote", "<R a=\"&x\"><b>;\"/></R>" },
        { "a document type", "<!DOCTYPE R [<!ENTITY e \"<a><a></a></a>\">]><R>&e;</R>" },
        { "an unknown entity", "<R>&nbsp;</R>" },
        { "an empty numeric reference", "<R>&#;</R>" },
        { "a cut inside the root tag", "<ORVO_TORVEN presetName=\"MY SET\" factory=\"7\"" },
        { "a cut inside a child", "<ORVO_TORVEN><PARAM id=\"tempo\" value=\"120\"/><PARAM" },
        { "a root that never closes", "<ORVO_TORVEN><PARAM id=\"tempo\" value=\"120\"/>" },
        { "an unclosed comment", "<R><!-- </R>" },
        { "an unclosed CDATA section", "<R><![CDATA[ </R>" },
        { "a space before the name", "< R/>" },
        { "a close tag without its bracket", "<R></R" },
        { "an attribute without a value", "<R a/>" },
        { "text before the root", "junk<R/>" },
        { "a second root", "<MIDI_MAP><LINK cc=\"1\"/></MIDI_MAP><MIDI_MAP/>" },
        { "trailing text ending in '>'", "<MIDI_MAP><LINK cc=\"1\"/></MIDI_MAP>junk>" },
        { "text after an empty root", "<R/>junk" },
        { "an element after a comment after the root", "<R/><!-- c --><S/>" },
        { "a cut comment after the root", "<R/><!-- c" },
        { "nothing", "" },
        { "only a declaration", "<?xml version=\"1.0\"?>" },
        { "oversize", oversized() },
    };

    for (const auto& c : cases)
        EXPECT_EQ (parseOutsideXml (c.text), nullptr) << c.what;

    // Bytes that are not UTF-8, and a zero byte that would hide the rest of the text from the parser.
    const char badUtf8[] = "<R a=\"\xC0\xAF\"/>";
    EXPECT_EQ (parseOutsideXml (badUtf8, sizeof (badUtf8) - 1), nullptr);
    const char zeroInside[] = "<R>\0</R>";
    EXPECT_EQ (parseOutsideXml (zeroInside, sizeof (zeroInside) - 1), nullptr);
    const char zeroAfterRoot[] = "<R/>\0<S/>";
    EXPECT_EQ (parseOutsideXml (zeroAfterRoot, sizeof (zeroAfterRoot) - 1), nullptr);
}

// The counts whose cost grows with their square are bounded: a text at each bound is read as the framework reads
// it, and one past it is refused before the framework's parser sees it.
TEST (OutsideXml, EachCountIsTakenUpToItsBoundAndRefusedPastIt)
{
    const struct
    {
        const char* what;
        juce::String atBound, pastBound;
    } cases[] {
        { "elements", elements (mostOutsideXmlElements), elements (mostOutsideXmlElements + 1) },
        { "attributes on one element", attributes (mostOutsideXmlAttributes),
          attributes (mostOutsideXmlAttributes + 1) },
        // The root's name and the one shared name of the rest count too.
        { "distinct element names", elements (1000, mostOutsideXmlNames - 1), elements (1000, mostOutsideXmlNames) },
        { "distinct names of elements and attributes",
          "<R a1='' a2=''><e/><e/><e/>" + elements (1000, mostOutsideXmlNames - 4) + "</R>",
          "<R a1='' a2='' a3='' a4=''>" + elements (1000, mostOutsideXmlNames - 4) + "</R>" },
        { "levels", nested (deepestOutsideXml), nested (deepestOutsideXml + 1) },
    };

    for (const auto& c : cases)
    {
        const auto ours = parseOutsideXml (c.atBound);
        const auto framework = juce::parseXML (c.atBound);
        ASSERT_NE (ours, nullptr) << c.what;
        ASSERT_NE (framework, nullptr) << c.what;
        EXPECT_TRUE (ours->isEquivalentTo (framework.get(), false)) << c.what;
        EXPECT_EQ (parseOutsideXml (c.pastBound), nullptr) << c.what;
    }
}

class OutsideXmlFiles : public orvo::test::TempHomeTest
{
protected:
    juce::File file() const { return home().getChildFile ("files/MIDI Map.xml"); }

    void write (const juce::String& text)
    {
        file().getParentDirectory().createDirectory();
        ASSERT_TRUE (file().replaceWithText (text, false, false, nullptr));
    }
};

TEST_F (OutsideXmlFiles, EachFileIsMissingUnopenableDamagedOrRead)
{
    using Outcome = OutsideXmlFile::Outcome;
    EXPECT_EQ (readOutsideXmlFile (file()).outcome, Outcome::missing);

    const struct
    {
        const char* what;
        juce::String text;
        Outcome outcome;
    } cases[] {
        { "whole", "<MIDI_MAP><LINK cc=\"1\"/></MIDI_MAP>", Outcome::read },
        { "with a byte-order mark", juce::String::fromUTF8 ("\xEF\xBB\xBF<MIDI_MAP/>"), Outcome::read },
        { "junk", "not xml", Outcome::damaged },
        { "empty", "", Outcome::damaged },
        { "cut", "<MIDI_MAP><LINK cc=\"1\"/>", Outcome::damaged },
        { "deep", nested (20000), Outcome::damaged },
        { "oversize", oversized(), Outcome::damaged },
    };

    for (const auto& c : cases)
    {
        write (c.text);
        const auto read = readOutsideXmlFile (file());
        EXPECT_EQ (read.outcome, c.outcome) << c.what;
        EXPECT_EQ (read.root != nullptr, c.outcome == Outcome::read) << c.what;
        EXPECT_EQ (read.existsButUnreadable(), c.outcome == Outcome::damaged) << c.what;
    }

    // A smaller limit of the caller's own.
    write ("<MIDI_MAP note=\"" + juce::String::repeatedString ("x", 100) + "\"/>");
    EXPECT_EQ (readOutsideXmlFile (file(), 64).outcome, Outcome::damaged);
}

// What is not a regular file is never opened: a pipe would hold the reader forever, a device may never end.
TEST_F (OutsideXmlFiles, WhatIsNotARegularFileIsNeverOpened)
{
    using namespace orvo::test;
    const NotAFile cases[] {
        { "a folder", [] (const juce::File& f) { ASSERT_TRUE (f.createDirectory().wasOk()); } },
        { "a pipe", makePipe },
        { "a device", makeDevice },
        { "a socket", makeSocket }, // last: the framework takes a socket for a folder and cannot delete it
    };

    write ("<MIDI_MAP/>");
    EXPECT_TRUE (isRegularFile (file()));

    for (const auto& c : cases)
    {
        file().deleteRecursively();
        c.make (file());
        ASSERT_TRUE (file().exists()) << c.what;
        EXPECT_FALSE (isRegularFile (file())) << c.what;
        EXPECT_EQ (isFolder (file()), juce::String (c.what) == "a folder") << c.what;

        const auto read = readOutsideXmlFile (file());
        EXPECT_EQ (read.outcome, OutsideXmlFile::Outcome::cannotOpen) << c.what;
        EXPECT_TRUE (read.existsButUnreadable()) << c.what;
        EXPECT_EQ (read.root, nullptr) << c.what;
    }

    // A link to a regular file reads as the file.
    const auto link = file().getSiblingFile ("linked.xml");
    ASSERT_TRUE (file().getSiblingFile ("target.xml").replaceWithText ("<MIDI_MAP/>"));
    ASSERT_TRUE (file().getSiblingFile ("target.xml").createSymbolicLink (link, true));
    EXPECT_EQ (readOutsideXmlFile (link).outcome, OutsideXmlFile::Outcome::read);
}

// The outside-XML reader: our own files pass and parse as the framework parses them; hostile texts (deep nesting,
// oversize, cut, document types, stray references, bad UTF-8) are refused before the framework's parser sees them.
#include <gtest/gtest.h>

#include "model/OutsideXml.h"
#include "support/TempHome.h"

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

int countElements (const juce::XmlElement& element)
{
    int count = 1;

    for (const auto* child : element.getChildIterator())
        if (! child->isTextElement())
            count += countElements (*child);

    return count;
}

// One element with an attribute so long that the text passes the size limit.
juce::String oversized()
{
    return "<MIDI_MAP note=\"" + juce::String::repeatedString ("x", (int) largestOutsideXml) + "\"/>";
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
        "<!-- <a> --><B/>&#x41;&#65;&amp;</ROOT>trailing text is the parser's to ignore",
        nested (deepestOutsideXml),
    };

    for (const auto& text : texts)
    {
        const auto ours = parseOutsideXml (text);
        const auto framework = juce::parseXML (text);
        ASSERT_NE (ours, nullptr) << text.substring (0, 200);
        ASSERT_NE (framework, nullptr);
        EXPECT_TRUE (ours->isEquivalentTo (framework.get(), false)) << text.substring (0, 200);
        EXPECT_EQ (countElements (*ours), countElements (*framework));
    }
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

    // A folder where the file should be cannot be opened as one.
    file().deleteFile();
    file().createDirectory();
    EXPECT_EQ (readOutsideXmlFile (file()).outcome, Outcome::cannotOpen);
    EXPECT_TRUE (readOutsideXmlFile (file()).existsButUnreadable());
}

TEST_F (OutsideXmlFiles, AFileKeptAsideNeverReplacesAnEarlierKeptCopy)
{
    const auto folder = file().getParentDirectory();
    const char* expected[] { "MIDI Map.xml.unreadable", "MIDI Map.xml (2).unreadable", "MIDI Map.xml (3).unreadable" };

    for (int i = 0; i < 3; ++i)
    {
        write ("damaged " + juce::String (i));
        juce::File keptAs;
        ASSERT_TRUE (keepAside (file(), keptAs));
        EXPECT_EQ (keptAs, folder.getChildFile (expected[i]));
        EXPECT_FALSE (file().exists());
    }

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (folder.getChildFile (expected[i]).loadFileAsString(), "damaged " + juce::String (i));

    juce::File keptAs;
    EXPECT_FALSE (keepAside (file(), keptAs)) << "nothing to keep";
}

// Checks an outside XML text as the framework's parser would walk it, without recursion, then lets the parser read it.
#include "model/OutsideXml.h"

#include "model/HostText.h"
#include "model/XmlReferences.h"

#include <array>
#include <cstring>

namespace orvo::torven
{
namespace
{
    bool isSpace (char c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    // The parser's name characters; every byte of a multi-byte character counts, which only ever makes a name
    // longer than the parser's, so the check sees at least as many levels as the parser.
    bool isNameChar (char c) noexcept
    {
        const auto u = (unsigned char) c;
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '-'
               || u == ':' || u == '.' || u >= 0x80;
    }

    bool isDigit (char c) noexcept { return c >= '0' && c <= '9'; }

    bool isHexDigit (char c) noexcept { return isDigit (c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

    // The distinct names of one text, up to a bound, in a table of fixed size: nothing is allocated.
    class NameSet
    {
    public:
        // False when the name is new and the set already holds as many as it may.
        bool add (const char* name, size_t length) noexcept
        {
            auto hash = (size_t) 14695981039346656037ull;

            for (size_t i = 0; i < length; ++i)
                hash = (hash ^ (unsigned char) name[i]) * (size_t) 1099511628211ull;

            for (auto i = hash % slots.size();; i = (i + 1) % slots.size())
            {
                auto& slot = slots[i];

                if (slot.name == nullptr)
                {
                    if (count == mostOutsideXmlNames)
                        return false;

                    slot = { name, length };
                    ++count;
                    return true;
                }

                if (slot.length == length && std::memcmp (slot.name, name, length) == 0)
                    return true;
            }
        }

    private:
        struct Slot
        {
            const char* name = nullptr;
            size_t length = 0;
        };

        // Twice the names it may hold, so a free slot is always near.
        std::array<Slot, 2 * (size_t) mostOutsideXmlNames> slots {};
        int count = 0;
    };

    // Walks the text the way the parser does; the one difference is that anything the parser would take in more
    // than one way is refused. When given a list, it notes there every attribute value that holds a reference.
    class PlainXmlCheck
    {
    public:
        PlainXmlCheck (const char* text, size_t size, std::vector<ReferencedValue>* referencedValues = nullptr) noexcept
            : p (text), end (text + ::strnlen (text, size)), referenced (referencedValues)
        {
        }

        bool run (int deepest)
        {
            if (! skipProlog() || ! at ('<') || ! isNameChar (peek (1)))
                return false;

            // Once the root closes, only blanks, comments and processing instructions may follow: a second root or
            // stray text would be dropped by the parser unseen.
            const auto nothingAfterRoot = [this] { return skipProlog() && p == end; };

            int depth = 0;

            while (p < end)
            {
                if (at ('<'))
                {
                    if (startsWith ("<!--"))
                    {
                        if (! skipPast ("-->"))
                            return false;
                    }
                    else if (startsWith ("<![CDATA["))
                    {
                        if (! skipPast ("]]>"))
                            return false;
                    }
                    else if (startsWith ("<!"))
                    {
                        return false; // a document type or a declaration: entities of its own could hold elements
                    }
                    else if (startsWith ("<?"))
                    {
                        if (! skipPast ("?>"))
                            return false;
                    }
                    else if (startsWith ("</"))
                    {
                        p += 2;

                        if (! skipName())
                            return false;

                        skipSpace();

                        if (! at ('>'))
                            return false;

                        ++p;

                        if (--depth == 0)
                            return nothingAfterRoot();
                    }
                    else
                    {
                        bool opens = false;

                        if (! readStartTag (opens))
                            return false;

                        if (! opens && depth == 0)
                            return nothingAfterRoot(); // an empty root

                        if (opens && ++depth > deepest)
                            return false;
                    }
                }
                else if (at ('&'))
                {
                    if (! skipReference())
                        return false;
                }
                else
                {
                    ++p;
                }
            }

            return false; // the root never closed
        }

    private:
        char peek (size_t offset) const noexcept { return (size_t) (end - p) > offset ? p[offset] : '\0'; }
        bool at (char c) const noexcept { return p < end && *p == c; }

        bool startsWith (const char* prefix) const noexcept
        {
            const auto length = std::strlen (prefix);
            return (size_t) (end - p) >= length && std::memcmp (p, prefix, length) == 0;
        }

        bool skipPast (const char* terminator) noexcept
        {
            const auto length = std::strlen (terminator);

            for (; (size_t) (end - p) >= length; ++p)
                if (std::memcmp (p, terminator, length) == 0)
                {
                    p += length;
                    return true;
                }

            return false;
        }

        void skipSpace() noexcept
        {
            while (p < end && isSpace (*p))
                ++p;
        }

        bool skipName() noexcept
        {
            const auto* start = p;

            while (p < end && isNameChar (*p))
                ++p;

            return p != start;
        }

        // A name the parser keeps: counted among the text's distinct names.
        bool readName() noexcept
        {
            const auto* start = p;
            return skipName() && names.add (start, (size_t) (p - start));
        }

        // Whitespace, the declaration, comments and processing instructions before the root.
        bool skipProlog() noexcept
        {
            for (;;)
            {
                skipSpace();
                const bool comment = startsWith ("<!--");

                if (! comment && ! startsWith ("<?"))
                    return true;

                if (! skipPast (comment ? "-->" : "?>"))
                    return false;
            }
        }

        // The five named references and numeric ones. The parser resolves any other name through a document
        // type and looks for its semicolon as far as it likes, even past a closing quote.
        bool skipReference() noexcept
        {
            ++p;

            for (const auto* name : { "amp;", "lt;", "gt;", "quot;", "apos;" })
                if (startsWith (name))
                {
                    p += std::strlen (name);
                    return true;
                }

            if (! at ('#'))
                return false;

            ++p;
            const bool hex = at ('x');
            p += hex ? 1 : 0;
            int digits = 0;

            while (p < end && (hex ? isHexDigit (*p) : isDigit (*p)))
            {
                ++p;

                if (++digits > 7)
                    return false;
            }

            if (digits == 0 || ! at (';'))
                return false;

            ++p;
            return true;
        }

        // "<name", attributes name="value" or name='value', then ">" (opens) or "/>".
        bool readStartTag (bool& opens)
        {
            ++p;

            if (++elements > mostOutsideXmlElements || ! readName())
                return false;

            for (int attributes = 0;; ++attributes)
            {
                skipSpace();

                if (startsWith ("/>"))
                {
                    p += 2;
                    opens = false;
                    return true;
                }

                if (at ('>'))
                {
                    ++p;
                    opens = true;
                    return true;
                }

                if (attributes == mostOutsideXmlAttributes || ! readName())
                    return false;

                skipSpace();

                if (! at ('='))
                    return false;

                ++p;
                skipSpace();

                if (! at ('"') && ! at ('\''))
                    return false;

                const char quote = *p++;
                const auto* value = p;
                bool holdsReference = false;

                while (! at (quote))
                {
                    if (p >= end)
                        return false;

                    if (at ('&'))
                    {
                        if (! skipReference())
                            return false;

                        holdsReference = true;
                    }
                    else
                    {
                        ++p;
                    }
                }

                if (holdsReference && referenced != nullptr)
                    referenced->push_back ({ elements - 1, attributes, value, p });

                ++p;
            }
        }

        const char* p;
        const char* end;
        std::vector<ReferencedValue>* referenced;
        int elements = 0;
        NameSet names;
    };
} // namespace

bool isPlainXml (const char* text, size_t size, int deepest) noexcept
{
    return text != nullptr && PlainXmlCheck (text, size).run (deepest);
}

std::unique_ptr<juce::XmlElement> parseOutsideXml (const char* text, size_t size)
{
    if (text == nullptr || size > largestOutsideXml)
        return {};

    // The parser would stop at a zero byte and never see what follows it.
    if (std::memchr (text, 0, size) != nullptr || ! isValidUtf8 (text, size))
        return {};

    std::vector<ReferencedValue> referenced;

    if (! PlainXmlCheck (text, size, &referenced).run (deepestOutsideXml))
        return {};

    // The parser grows a value one reference at a time, copying it whole each time: values that hold references
    // reach it empty and are decoded here, in one pass each.
    const auto parsed = referenced.empty() ? juce::String::fromUTF8 (text, (int) size)
                                           : withReferencedValuesEmptied (text, size, referenced);
    juce::XmlDocument document (parsed);
    auto root = document.getDocumentElement();

    if (! document.getLastParseError().isEmpty() || root == nullptr)
        return {};

    if (! referenced.empty() && ! restoreReferencedValues (*root, referenced))
        return {};

    return root;
}

std::unique_ptr<juce::XmlElement> parseOutsideXml (const juce::String& text)
{
    return parseOutsideXml (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

void skipByteOrderMark (const char*& text, size_t& size) noexcept
{
    if (text != nullptr && size >= 3 && std::memcmp (text, "\xEF\xBB\xBF", 3) == 0)
    {
        text += 3;
        size -= 3;
    }
}

bool isListOfEntries (const juce::XmlElement& root, juce::StringRef rootTag, juce::StringRef entryTag,
                      const std::function<bool (const juce::XmlElement&)>& holdsOnlyKnown)
{
    // Tags compare exactly, as the readers' own tests of a tree's type do: the framework's hasTagName ignores case.
    if (root.getTagName() != rootTag || root.getNumAttributes() > 0)
        return false;

    for (const auto* element : root.getChildIterator())
        if (element->isTextElement() || element->getTagName() != entryTag || element->getFirstChildElement() != nullptr
            || ! holdsOnlyKnown (*element))
            return false;

    return true;
}

OutsideXmlFile readOutsideXmlFile (const juce::File& file, size_t largest)
{
    OutsideXmlFile result;
    const auto bytes = readRegularFile (file, largest);

    switch (bytes.outcome)
    {
        case RegularFileBytes::Outcome::missing:
            return result;
        case RegularFileBytes::Outcome::notAFile:
        case RegularFileBytes::Outcome::cannotRead:
            result.outcome = OutsideXmlFile::Outcome::cannotOpen;
            return result;
        case RegularFileBytes::Outcome::tooLarge:
            result.outcome = OutsideXmlFile::Outcome::damaged;
            return result;
        case RegularFileBytes::Outcome::read:
            break;
    }

    result.outcome = OutsideXmlFile::Outcome::damaged;
    const auto& data = bytes.data;

    const auto* text = static_cast<const char*> (data.getData());
    auto size = data.getSize();

    skipByteOrderMark (text, size);

    if (text == nullptr || size == 0)
        return result;

    result.root = parseOutsideXml (text, size);

    if (result.root != nullptr)
        result.outcome = OutsideXmlFile::Outcome::read;

    return result;
}

juce::File keptAsideName (const juce::File& file)
{
    auto kept = file.getSiblingFile (file.getFileName() + ".unreadable");

    for (int number = 2; kept.exists(); ++number)
        kept = file.getSiblingFile (file.getFileName() + " (" + juce::String (number) + ").unreadable");

    return kept;
}
} // namespace orvo::torven

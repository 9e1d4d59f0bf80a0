// Decoding the references of attribute values once, and putting the values into the tree the parser made without them.
#include "model/XmlReferences.h"

#include <cstring>

namespace orvo::torven
{
namespace
{
    int hexDigitValue (char c) noexcept
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    }

    // The character of the reference after an '&' at p, and p moved past its ';'. The check let through only the
    // five named references and numeric ones of at most seven digits.
    juce::juce_wchar readReference (const char*& p, const char* end) noexcept
    {
        static constexpr struct
        {
            const char* name;
            char character;
        } named[] = {{"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}};

        for (const auto& n : named)
        {
            const auto length = std::strlen (n.name);

            if ((size_t)(end - p) >= length && std::memcmp (p, n.name, length) == 0)
            {
                p += length;
                return n.character;
            }
        }

        // "#x" and hex digits, or "#" and decimal ones; the parser keeps the code in 64 bits and takes its low 32.
        ++p;
        const bool hex = p < end && *p == 'x';
        p += hex ? 1 : 0;
        std::int64_t code = 0;

        for (; p < end && *p != ';'; ++p)
            code = hex ? (code << 4) | hexDigitValue (*p) : code * 10 + (*p - '0');

        ++p;
        return (juce::juce_wchar)code;
    }
} // namespace

juce::String decodeReferences (const char* begin, const char* end)
{
    juce::MemoryOutputStream decoded ((size_t)(end - begin) + 1);

    for (auto* p = begin; p < end;)
    {
        const auto* run = p;

        while (p < end && *p != '&')
            ++p;

        decoded.write (run, (size_t)(p - run));

        if (p == end)
            break;

        ++p;

        // The parser appends the character as text: a zero ends that text before it begins.
        if (const auto c = readReference (p, end); c != 0)
            decoded.appendUTF8Char (c);
    }

    return juce::String::fromUTF8 (static_cast<const char*> (decoded.getData()), (int)decoded.getDataSize());
}

juce::String withReferencedValuesEmptied (const char* text, size_t size, const std::vector<ReferencedValue>& values)
{
    juce::MemoryOutputStream emptied (size);
    const auto* from = text;

    for (const auto& value : values)
    {
        emptied.write (from, (size_t)(value.begin - from));
        from = value.end;
    }

    emptied.write (from, (size_t)(text + size - from));
    return juce::String::fromUTF8 (static_cast<const char*> (emptied.getData()), (int)emptied.getDataSize());
}

bool restoreReferencedValues (juce::XmlElement& root, const std::vector<ReferencedValue>& values)
{
    // Elements in document order, as the text's start tags come, without recursion: the parent of each level is
    // kept in a list as the walk goes down.
    std::vector<juce::XmlElement*> path{&root};
    auto* element = &root;
    int ordinal = 0;
    auto next = values.begin();

    while (element != nullptr && next != values.end())
    {
        for (; next != values.end() && next->element == ordinal; ++next)
        {
            if (next->attribute >= element->getNumAttributes())
                return false;

            const auto name = element->getAttributeName (next->attribute);
            bool first = true;

            for (int i = 0; i < next->attribute && first; ++i)
                first = element->getAttributeName (i) != name;

            if (first)
                element->setAttribute (name, decodeReferences (next->begin, next->end));
        }

        ++ordinal;

        // The next element in document order: the first child, else the next sibling of this or of an ancestor.
        auto* child = element->getFirstChildElement();

        while (child != nullptr && child->isTextElement())
            child = child->getNextElement();

        if (child != nullptr)
        {
            path.push_back (child);
            element = child;
            continue;
        }

        element = nullptr;

        while (element == nullptr && !path.empty())
        {
            auto* sibling = path.back()->getNextElement();

            while (sibling != nullptr && sibling->isTextElement())
                sibling = sibling->getNextElement();

            path.pop_back();

            if (sibling != nullptr && !path.empty())
            {
                path.push_back (sibling);
                element = sibling;
            }
        }
    }

    return next == values.end();
}
} // namespace orvo::torven

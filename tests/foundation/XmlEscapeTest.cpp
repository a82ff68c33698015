/*
 * Checks escaping of text for XML, its reversal and the masking for upload, mostly with tables of
 * input and expected output. Escaping replaces the markup characters and some typographic ones by
 * entities. Unescaping runs its replacements one after another and trims the left end, so it is
 * not an exact inverse. The later tests chain both, once through the parser, to show which texts
 * survive.
 */
#include "foundation/XmlEscape.h"
#include "foundation/XmlFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TextCase {
    std::string in;
    std::string out;
};

}  // namespace

TEST(XmlEscapeTest, EscapesEveryTableCharacter)
{
    // Each ampersand is escaped, even one that already begins an entity, so escaping twice changes
    // the text again. E2 80 begins several characters of the table, such as U+2018 (E2 80 98), and
    // must not match without its third byte.
    const TextCase cases[] = {
        {"", ""},
        {"Plain text 123", "Plain text 123"},
        {"&", "&amp;"},
        {"&amp;", "&amp;amp;"},
        {"a<b>c", "a&lt;b&gt;c"},
        {"\"quoted\" 'single'", "&quot;quoted&quot; &apos;single&apos;"},
        {"\u2018a\u2019 \u201Ab \u201Cc\u201D \u201Ed", "&#8216;a&#8217; &#8218;b &#8220;c&#8221; &#8222;d"},
        {"5\u20AC Brand\u2122 more\u2026", "5&#8364; Brand&#8482; more&#8230;"},
        {"\u00E9t\u00E9 \u2013 \u201F", "\u00E9t\u00E9 \u2013 \u201F"},  // neighbours of the table pass
        {"x\xE2\x80", "x\xE2\x80"},  // a cut-off character passes untouched
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(XmlEscape(c.in), c.out) << c.in;
}

TEST(XmlEscapeTest, KeepAmpLeavesAmpersandsAlone)
{
    const TextCase cases[] = {
        {"", ""},
        {"&", "&"},
        {"&amp;", "&amp;"},
        {"&lt;", "&lt;"},
        {"R&D <1>", "R&D &lt;1&gt;"},
        {"\"'", "&quot;&apos;"},
        {"\u20AC\u2026\u2122", "&#8364;&#8230;&#8482;"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(XmlEscapeKeepAmp(c.in), c.out) << c.in;
}

TEST(XmlEscapeTest, UnescapeTrimsLeftAndReplacesInOrder)
{
    // The "&amp;" row runs first: "&amp;lt;" becomes "&lt;", which a later row turns into "<". Run
    // last, it would leave "&lt;" standing.
    const TextCase cases[] = {
        {"", ""},
        {"  \tabc  \t", "abc  \t"},
        {"\n\r\u00A0x", "x"},
        {"&amp;", "&"},
        {"&amp;lt;", "<"},
        {"&lt;&gt;&quot;&apos;", "<>\"'"},
        {"&#8216;&#8217;&#8218;&#8220;&#8221;&#8222;&#8364;&#8482;", "\u2018\u2019\u201A\u201C\u201D\u201E\u20AC\u2122"},
        {"wait&#8230;", "wait&#8230;"},
        {"&amp;amp;", "&amp;"},  // each row runs once
        {"&amp;amp;lt;", "&amp;lt;"},
        {"&amp;&amp;lt;&amp;#8364;", "&<\u20AC"},  // what "&amp;" gives meets the later rows
        {"&lt;amp;&gt", "<amp;&gt"},
        {"a&&lt;;b&", "a&<;b&"},
        {"&unknown; & alone", "&unknown; & alone"},
        {"&#38;", "&#38;"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(XmlUnescape(c.in), c.out) << c.in;
}

TEST(XmlEscapeTest, EscapeThenUnescapeRoundTrips)
{
    const std::string texts[] = {
        "Smith & Sons <Ltd> \"best\" it's",
        "\u201EQuote\u201C \u2018single\u2019 \u201Alow 100\u20AC TM\u2122",
        "Gr\u00FC\u00DFe \u00C5ngstr\u00F6m caf\u00E9",
        "trailing blanks  ",
        "line\nbreak",
    };
    for (const std::string& text : texts)
        EXPECT_EQ(XmlUnescape(XmlEscape(text)), text) << text;
    // These texts do not come back unchanged: the ellipsis has no row in XmlUnescape, a literal
    // "&lt;" loses one level too many, and leading blanks are trimmed.
    EXPECT_EQ(XmlUnescape(XmlEscape("more\u2026")), "more&#8230;");
    EXPECT_EQ(XmlUnescape(XmlEscape("a &lt; b")), "a < b");
    EXPECT_EQ(XmlUnescape(XmlEscape("  lead")), "lead");
}

// The path of a value through a data file: escaped into the attribute,
// resolved once by the parser, unescaped once more by the loader.
TEST(XmlEscapeTest, ValueSurvivesTheFileRoundTrip)
{
    const std::string texts[] = {
        "Smith & Sons <Ltd> \"best\" it's",
        "\u201EQuote\u201C 100\u20AC Brand\u2122",
        "Miller &amp; Co",  // stored escaped once more, comes back as "&" by the second pass
    };
    for (const std::string& text : texts) {
        const CXmlElement e = ParseXml("<R v=\"" + XmlEscape(text) + "\"/>");
        // "Miller &amp; Co" is stored with "&amp;amp;", the parser makes that "&amp;" again, and
        // this call leaves a bare "&".
        const std::string back = XmlUnescape(GetXmlAttribute(e, "v"));
        EXPECT_EQ(back, text == "Miller &amp; Co" ? "Miller & Co" : text) << text;
    }
}

TEST(XmlEscapeTest, MaskForUploadHidesOpeningBrackets)
{
    // Only the opening bracket is masked; the carriage return and the byte 0x03 are dropped, while
    // the line feed stays.
    const TextCase cases[] = {
        {"", ""},
        {"<Stop a=\"1\"/>\r\n", "!lt;Stop a=\"1\"/>\n"},
        {"x\x03y\rz>", "xyz>"},
        {"&lt; stays", "&lt; stays"},
        {"\u20AC<", "\u20AC!lt;"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(MaskXmlForUpload(c.in), c.out) << c.in;
}

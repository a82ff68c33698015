/*
 * Drives CSoapMessage through its begin, add and end calls and compares the text exactly.
 * BuildRequest shows the full order of calls for a request, ending with Assemble(), after which
 * GetMessage() is read. GetBody() gives the body part alone and is also read without assembling.
 * Texts are inserted as they are given, so any escaping has to be done before they are passed in.
 */
#include "sync/SoapMessage.h"

#include <gtest/gtest.h>

namespace {

// This is what BeginEnvelope() without an argument must produce, ISO-8859-1 included. The literals
// join without line feeds, so the blank at the start of a line is what separates two attributes.
const std::string kProlog =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>"
    "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\""
    " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
    " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
    " soap:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\""
    " xmlns:soap-enc=\"http://schemas.xmlsoap.org/soap/encoding/\">";

// A failed ASSERT_TRUE leaves only this helper, not the calling test, which goes on to its own
// comparisons. The macro also needs the void return type.
void BuildRequest(CSoapMessage& message, const std::string& first, const std::string& second)
{
    ASSERT_TRUE(message.BeginEnvelope());
    ASSERT_TRUE(message.BeginBody());
    ASSERT_TRUE(message.BeginBodyElement("processRequest", "urn:KEL", "ns0"));
    ASSERT_TRUE(message.AddBodyElement("String_1", std::nullopt, std::nullopt, first));
    ASSERT_TRUE(message.AddBodyElement("String_2", std::nullopt, std::nullopt, second));
    // The prefix is given again because the end tag is written from it: "ns0" here yields
    // </ns0:processRequest>, matching the start tag.
    ASSERT_TRUE(message.EndBodyElement("processRequest", "ns0"));
    ASSERT_TRUE(message.EndBody());
    ASSERT_TRUE(message.EndEnvelope());
    ASSERT_TRUE(message.Assemble());
}

}  // namespace

TEST(SoapMessage, RequestMatchesTheGoldenText)
{
    CSoapMessage message;
    // The first text is already escaped and must not be escaped again: &lt; may not turn into
    // &amp;lt;.
    BuildRequest(message, "&lt;h/&gt;", "a&b");
    EXPECT_EQ(message.GetMessage(),
              kProlog +
                  "<soap:Body><ns0:processRequest xmlns:ns0=\"urn:KEL\">"
                  "<String_1>&lt;h/&gt;</String_1><String_2>a&b</String_2>"
                  "</ns0:processRequest></soap:Body></soap:Envelope>");
}

TEST(SoapMessage, ClearedMessageAssemblesToNothing)
{
    CSoapMessage message;
    BuildRequest(message, "x", "y");
    message.Clear();
    // Assembling an empty message still succeeds, so a true result does not mean that there is
    // text to send.
    ASSERT_TRUE(message.Assemble());
    EXPECT_EQ(message.GetMessage(), "");
    EXPECT_EQ(message.GetBody(), "");
}

TEST(SoapMessage, BeginningAgainReplacesEnvelopeAndBody)
{
    CSoapMessage message;
    BuildRequest(message, "first", "request");
    // There is no Clear() between the two builds: beginning the envelope and the body again has to
    // drop the earlier text by itself.
    BuildRequest(message, "second", "request");
    EXPECT_EQ(message.GetMessage().find("first"), std::string::npos);
    // The last "<?xml" being at position 0 proves that there is just one declaration, so the
    // second message was not appended to the first.
    EXPECT_EQ(message.GetMessage().rfind("<?xml"), 0u);
    EXPECT_EQ(message.GetBody(),
              "<soap:Body><ns0:processRequest xmlns:ns0=\"urn:KEL\"><String_1>second</String_1>"
              "<String_2>request</String_2></ns0:processRequest></soap:Body>");
}

TEST(SoapMessage, DeclaresTheGivenEncoding)
{
    CSoapMessage message;
    ASSERT_TRUE(message.BeginEnvelope("UTF-8"));
    ASSERT_TRUE(message.Assemble());
    // The declaration is 39 characters long with "UTF-8". The envelope is still open here, and
    // Assemble() accepts that.
    EXPECT_EQ(message.GetMessage().substr(0, 39), "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");
}

TEST(SoapMessage, StartAndEndTagsFollowNamespaceAndPrefix)
{
    struct Case {
        std::optional<std::string_view> ns;
        std::optional<std::string_view> prefix;
        const char* expected;
    };
    // A namespace alone becomes the default xmlns, a prefix alone is used without being declared,
    // and both together declare the prefix as xmlns:p. The end tag repeats the prefix but never
    // the namespace.
    const Case cases[] = {
        {std::nullopt, std::nullopt, "<a>t</a>"},
        {"urn:x", std::nullopt, "<a xmlns=\"urn:x\">t</a>"},
        {std::nullopt, "p", "<p:a>t</p:a>"},
        {"urn:x", "p", "<p:a xmlns:p=\"urn:x\">t</p:a>"},
    };
    for (const Case& c : cases) {
        CSoapMessage message;
        ASSERT_TRUE(message.AddBodyElement("a", c.ns, c.prefix, "t"));
        EXPECT_EQ(message.GetBody(), c.expected);
    }
}

TEST(SoapMessage, BodyTextGoesInUnchanged)
{
    CSoapMessage message;
    ASSERT_TRUE(message.BeginBody());
    ASSERT_TRUE(message.AddBodyText("<raw> & \"q\"\nline"));
    // Empty text is accepted and adds nothing. The expected body has no end tag because EndBody()
    // is not called.
    ASSERT_TRUE(message.AddBodyText(""));
    EXPECT_EQ(message.GetBody(), "<soap:Body><raw> & \"q\"\nline");
}

TEST(SoapMessage, SetBodyWithoutTextKeepsTheBody)
{
    CSoapMessage message;
    ASSERT_TRUE(message.SetBody("<b/>"));
    // No value and an empty value differ: nullopt leaves "<b/>" in place, while "" below replaces
    // it with an empty body.
    ASSERT_TRUE(message.SetBody(std::nullopt));
    EXPECT_EQ(message.GetBody(), "<b/>");
    ASSERT_TRUE(message.SetBody(""));
    EXPECT_EQ(message.GetBody(), "");
}

TEST(SoapMessage, HeaderStandsBetweenEnvelopeStartAndBody)
{
    CSoapMessage message;
    ASSERT_TRUE(message.BeginEnvelope());
    ASSERT_TRUE(message.BeginHeader());
    ASSERT_TRUE(message.AddHeaderElement("h", "urn:h", "q", "v"));
    ASSERT_TRUE(message.EndHeader());
    ASSERT_TRUE(message.BeginBody());
    ASSERT_TRUE(message.EndBody());
    ASSERT_TRUE(message.EndEnvelope());
    ASSERT_TRUE(message.Assemble());
    EXPECT_EQ(message.GetMessage(), kProlog +
                                        "<soap:Header><q:h xmlns:q=\"urn:h\">v</q:h></soap:Header>"
                                        "<soap:Body></soap:Body></soap:Envelope>");
}

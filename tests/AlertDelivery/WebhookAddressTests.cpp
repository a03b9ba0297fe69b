/*
 * Checks how a pasted webhook address is read and what request each kind of service then gets for
 * a note. Parsing yields either an address or a problem, and the host decides the service. That
 * service decides the body's format, its escaping, its length limit and where the title goes. The
 * request tests share one note full of awkward characters, so the same input can be followed
 * through Slack, Discord, Telegram, ntfy and the plain JSON fallback. The last test looks at the
 * Discord escaping alone.
 */
#include "AlertDelivery/WebhookAddress.h"

#include "Text/UnicodeText.h"

#include "Support/JSONText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

namespace tallisk {
namespace {

using Problem = WebhookAddress::Problem;

// The kind of the address the text reads as, or the problem it has.
std::variant<std::string, Problem> webhookVerdict(std::string_view text)
{
    // parse() reports failure through its return value, a variant of address or problem. Folding
    // both outcomes into one variant lets a single table hold good and bad addresses side by side.
    const auto parsed = WebhookAddress::parse(text);
    if (const auto* problem = std::get_if<Problem>(&parsed)) return *problem;
    return std::string(kind(std::get<WebhookAddress>(parsed).service()));
}

WebhookAddress webhookAt(std::string_view text)
{
    auto parsed = WebhookAddress::parse(text);
    // ASSERT_TRUE cannot be used here, since it returns from the function without a value. On a
    // bad address this check records the text, and std::get then throws and ends the test.
    EXPECT_TRUE(std::holds_alternative<WebhookAddress>(parsed)) << text;
    return std::get<WebhookAddress>(std::move(parsed));
}

// Counts pieces, not bytes, so a piece may be a character of several bytes. The length tests rely
// on this to state their limits in characters.
std::string repeatedText(std::string_view piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

struct WebhookParseCase {
    const char* name;
    // A view into a string literal, which outlives the whole run. A view of a temporary string
    // would dangle by the time the case runs.
    std::string_view text;
    std::variant<std::string, Problem> expected;
};

class WebhookParse : public ::testing::TestWithParam<WebhookParseCase> {};

TEST_P(WebhookParse, tellsTheServiceByItsHostOrSaysWhatIsWrong)
{
    EXPECT_EQ(webhookVerdict(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WebhookParse,
    ::testing::Values(
        WebhookParseCase{"slack", "https://hooks.slack.com/services/T0/B0/abc", "slack"},
        WebhookParseCase{"blanksAroundAreDropped", " \t https://hooks.slack.com/services/x \n",
                         "slack"},
        WebhookParseCase{"blankInside", "https://hooks.slack.com/services/T0\nB0/abc",
                         Problem::notAnAddress},
        WebhookParseCase{"noBreakSpaceInside", "https://example.com/a\u00a0b",
                         Problem::notAnAddress},
        WebhookParseCase{"capitals", "HTTPS://Hooks.SLACK.com/services/x", "slack"},
        WebhookParseCase{"slackSubdomainIsPlainJSON", "https://x.hooks.slack.com/services/x",
                         "json"},
        WebhookParseCase{"discord", "https://discord.com/api/webhooks/1/abc", "discord"},
        WebhookParseCase{"discordSubdomain", "https://canary.discord.com/api/webhooks/1/a",
                         "discord"},
        WebhookParseCase{"olderDiscordSubdomain", "https://ptb.discordapp.com/api/webhooks/1/a",
                         "discord"},
        WebhookParseCase{"lookalikeOfDiscord", "https://notdiscord.com/api/webhooks/1/a", "json"},
        WebhookParseCase{"ntfy", "https://ntfy.sh/my-topic", "ntfy"},
        WebhookParseCase{"selfHostedNtfyIsPlainJSON", "https://ntfy.example.org/my-topic", "json"},
        WebhookParseCase{"telegram", "https://api.telegram.org/bot1:AA/sendMessage?chat_id=42",
                         "telegram"},
        WebhookParseCase{"telegramWithoutChat", "https://api.telegram.org/bot1:AA/sendMessage",
                         Problem::noChat},
        WebhookParseCase{"telegramEmptyChat",
                         "https://api.telegram.org/bot1:AA/sendMessage?chat_id=", Problem::noChat},
        WebhookParseCase{"telegramChatInCapitals",
                         "https://api.telegram.org/bot1:AA/sendMessage?Chat_ID=42",
                         Problem::noChat},
        WebhookParseCase{"http", "http://example.com/hook", Problem::notHTTPS},
        WebhookParseCase{"otherScheme", "ftp://example.com/hook", Problem::notHTTPS},
        WebhookParseCase{"httpWithoutHost", "http:/hook", Problem::notAnAddress},
        WebhookParseCase{"httpsEmptyHost", "https:///hook", Problem::notAnAddress},
        WebhookParseCase{"noScheme", "example.com/hook", Problem::notAnAddress},
        WebhookParseCase{"empty", "  \n", Problem::notAnAddress}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WebhookAddress, keepsTheTrimmedAddressTheLowerCaseHostAndTheFirstChat)
{
    // The chat is percent-decoded: %32 is the digit 2, so "-1001%32" reads as "-10012". The second
    // chat_id, 9, is ignored. The address itself keeps its capitals and its escape; only the
    // surrounding blanks go.
    const auto telegram =
        webhookAt("  https://API.Telegram.org/bot1:AA/sendMessage?chat_id=-1001%32&chat_id=9\n");
    EXPECT_EQ(telegram.url(),
              "https://API.Telegram.org/bot1:AA/sendMessage?chat_id=-1001%32&chat_id=9");
    EXPECT_EQ(telegram.host(), "api.telegram.org");
    EXPECT_EQ(telegram.service(), WebhookAddress::Service(WebhookAddress::Telegram{"-10012"}));
}

// One note holding quotes, markup characters, a line starting with a hyphen and a long name, as
// each service receives it.
const Note kWebhookNote{"\"Acme\" <Pro> & Co",
                        "- Rank *up* for \"photo-editor\" [us] #1 &amp; more\n  - second line"};

TEST(WebhookAddress, slackGetsItsThreeEntitiesEscapedAgainAndBoldTitle)
{
    const auto request = webhookAt("https://hooks.slack.com/services/T/B/x").request(kWebhookNote);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.url, "https://hooks.slack.com/services/T/B/x");
    // A followed redirect would carry the note to a host the user never entered.
    EXPECT_FALSE(request.followRedirects);
    EXPECT_EQ(request.headers.size(), 2u);
    EXPECT_EQ(request.headers.at("Content-Type"), "application/json");
    EXPECT_EQ(request.headers.at("User-Agent").rfind("Ranquill/", 0), 0u);
    // Only &, < and > are escaped, and text that already looks escaped gets no exception: "&amp;"
    // becomes "&amp;amp;", so the reader sees the note as written. The asterisks around "up" stay
    // as they are.
    EXPECT_EQ(request.body, R"({"text":"*\"Acme\" &lt;Pro&gt; &amp; Co*\n- Rank *up* for )"
                            R"(\"photo-editor\" [us] #1 &amp;amp; more\n  - second line"})");
}

TEST(WebhookAddress, discordGetsItsMarksEscapedNoMentionsAndAtMostTwoThousandCharacters)
{
    // The empty "parse" list tells Discord to turn no text in the note into a mention. The doubled
    // backslashes below are JSON's own escaping of the single ones put before each mark.
    const auto address = webhookAt("https://discord.com/api/webhooks/1/abc");
    EXPECT_EQ(
        address.request(kWebhookNote).body,
        R"({"allowed_mentions":{"parse":[]},"content":"**\"Acme\" \\<Pro\\> & Co**\n)"
        R"(\\- Rank \\*up\\* for \"photo-editor\" \\[us\\] \\#1 &amp; more\n  \\- second line"})");

    // Characters, not bytes: a thumbs-up with its skin tone counts once.
    const std::string thumb = "\U0001F44D\U0001F3FD";
    // An empty title still leaves "****" and a line break, 5 characters, so 2000 - 5 = 1995 thumbs
    // fit.
    const auto cut = address.request(Note{"", repeatedText(thumb, 3000)}).body;
    EXPECT_EQ(*cut, R"({"allowed_mentions":{"parse":[]},"content":"****\n)" +
                        repeatedText(thumb, 1995) + R"("})");
    // The limit counts the escapes: 1,500 asterisks make 3,000 characters once escaped.
    const auto escaped = address.request(Note{"", repeatedText("*", 1500)}).body;
    // The cut comes after the escaping. Of the 1995 characters left after the title, 997 escaped
    // asterisks take 1994, and the last one is the backslash of the next pair.
    EXPECT_EQ(*escaped, R"({"allowed_mentions":{"parse":[]},"content":"****\n)" +
                            repeatedText(R"(\\*)", 997) + R"(\\"})");
}

TEST(WebhookAddress, telegramGetsThePlainTextCutAndTheChatAsAString)
{
    const auto address = webhookAt("https://api.telegram.org/bot1:AA/sendMessage?chat_id=-100123");
    const auto request = address.request(kWebhookNote);
    EXPECT_EQ(request.url, "https://api.telegram.org/bot1:AA/sendMessage?chat_id=-100123");
    // Nothing is escaped beyond JSON itself, and the chat stays a string although it looks like a
    // number.
    EXPECT_EQ(request.body, R"({"chat_id":"-100123","disable_web_page_preview":true,"text":)" +
                                testing::jsonString(kWebhookNote.title + "\n" + kWebhookNote.body) +
                                "}");

    // The empty title is dropped together with its line break, so all 4096 characters go to the
    // body. They are counted as characters: 4096 of "é" take 8192 bytes.
    const auto cut = address.request(Note{"", repeatedText("é", 5000)}).body;
    EXPECT_EQ(*cut, R"({"chat_id":"-100123","disable_web_page_preview":true,"text":")" +
                        repeatedText("é", 4096) + R"("})");
}

TEST(WebhookAddress, ntfyGetsTheBodyAloneAndTheTitleInAHeader)
{
    const auto address = webhookAt("https://ntfy.sh/my-topic");
    const auto request = address.request(kWebhookNote);
    // The body is sent as raw text, not as JSON, so its quotes and line breaks need no escaping.
    EXPECT_EQ(request.body, kWebhookNote.body);
    EXPECT_EQ(request.headers.at("Content-Type"), "text/plain;charset=utf-8");
    EXPECT_EQ(request.headers.at("Title"), kWebhookNote.title);
    EXPECT_EQ(request.headers.count("User-Agent"), 1u);

    EXPECT_EQ(address.request(Note{"", "b"}).headers.at("Title"), "");
    // A title that cannot stand in a header as plain ASCII is sent as a Base64 encoded word.
    // "Café" is five bytes in UTF-8 and gives "Q2Fmw6k=". A line break forces the same form,
    // because a raw one would end the header.
    EXPECT_EQ(address.request(Note{"Café", "b"}).headers.at("Title"), "=?UTF-8?B?Q2Fmw6k=?=");
    EXPECT_EQ(address.request(Note{"a\nb", "b"}).headers.at("Title"), "=?UTF-8?B?YQpi?=");
    // A long title stays one encoded word, without line wrapping.
    const auto longTitle =
        address.request(Note{repeatedText("Éditeur photo · ", 20), "b"}).headers.at("Title");
    EXPECT_EQ(longTitle.rfind("=?UTF-8?B?", 0), 0u);
    EXPECT_EQ(longTitle.find('\n'), std::string::npos);
    // The closing mark is first found at the very end, so there is one encoded word and not a
    // chain of them.
    EXPECT_EQ(longTitle.find("?="), longTitle.size() - 2);
}

TEST(WebhookAddress, anyOtherHostGetsTitleBodyAndTextUnescaped)
{
    // An unknown service gets the title and the body apart, and also joined in "text", so it can
    // use whichever it reads. Without a title, "text" is the body alone, with no leading line
    // break. Slashes in an address stay unescaped.
    const auto request = webhookAt("https://example.com/hooks/alerts").request(kWebhookNote);
    EXPECT_EQ(request.body, "{\"body\":" + testing::jsonString(kWebhookNote.body) + ",\"text\":" +
                                testing::jsonString(kWebhookNote.title + "\n" + kWebhookNote.body) +
                                ",\"title\":" + testing::jsonString(kWebhookNote.title) + "}");
    const auto untitled = webhookAt("https://example.com/x").request(Note{"", "https://a/b"});
    EXPECT_EQ(untitled.body, R"({"body":"https://a/b","text":"https://a/b","title":""})");
}

TEST(WebhookAddress, discordEscapesHyphensOnlyAtTheStartOfALine)
{
    // Blanks before a hyphen still count as the start of a line, and so does the position after
    // \r\n or U+2028. In "-a-b" only the first hyphen gets a backslash, and "x-y" stays as it is.
    EXPECT_EQ(WebhookAddress::discordEscaped("-a-b\n \t-c\r\n-d\u2028-e x-y"),
              "\\-a-b\n \t\\-c\r\n\\-d\u2028\\-e x-y");
    EXPECT_EQ(WebhookAddress::discordEscaped("a*b_c~d`e|f(g)h"), "a\\*b\\_c\\~d\\`e\\|f\\(g\\)h");
}

} // namespace
} // namespace tallisk

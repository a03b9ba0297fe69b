/*
 * Checks how a pack of facts about an app becomes a proposed store listing. Proposer::request
 * builds the prompt and schema, decode turns the reply into listing text and lists, and run joins
 * them: it sends one request, checks the answer, asks for at most one repair and returns the
 * proposal with its findings and usage. Most tests feed run from a RecordingAI, whose count of
 * requests shows how many calls were made. The last test puts the real service client and
 * transport in its place, talking to a loopback server.
 */
#include "AI/ProposerRun.h"

#include "AI/AIError.h"
#include "AI/AIServiceClient.h"
#include "Proposals/PackFitting.h"
#include "Proposals/ProposalKit.h"
#include "Proposals/ProposerPrompts.h"
#include "Storage/StorageError.h"
#include "StoreAccess/Transport/CurlTransport.h"
#include "Strings/AI.h"
#include "Strings/Language.h"
#include "Text/UnicodeText.h"

#include "Support/FakeSleeper.h"
#include "Support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <deque>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace tallisk {
namespace {

using testing::acmePack;

// An AI that answers from a script (a reply, or an error to throw) and records every request.
class RecordingAI final : public ProposalAI {
public:
    using Step = std::variant<AIReply, AIError>;

    explicit RecordingAI(std::vector<Step> script) : m_script(script.begin(), script.end()) {}

    std::string_view source() const override { return "recorded"; }
    AIReply send(const AIRequest& request, std::stop_token) override
    {
        // Recorded before anything can throw, so calls that fail are counted too.
        requests.push_back(request);
        // A call beyond the script fails like an empty reply. When that call is a repair, run
        // absorbs the error as a failed repair, so tests must also check the number of requests to
        // notice it.
        if (m_script.empty()) throw AIError::noText();
        // Copied out because pop_front destroys the front element. The step is removed even when
        // it is an error, so the next call moves on to the next step.
        Step step = m_script.front();
        m_script.pop_front();
        if (auto* error = std::get_if<AIError>(&step)) throw *error;
        return std::get<AIReply>(step);
    }

    std::vector<AIRequest> requests;

private:
    std::deque<Step> m_script;
};

const Proposal::Instant kNow{std::chrono::sys_days{std::chrono::year{2026} / 3 / 10}};

// An answer for the Acme pack that keeps every live word and fills the keyword field.
std::string goodAnswer(std::string subtitle = "Edit pictures fast and easy")
{
    // The lengths matter if this text is changed: the subtitle has 27 characters of the 30 that
    // the App Store allows, and the keywords 81 of 100. The empty lists are written as
    // json::array() because plain braces would give null, which decode refuses for a list.
    return nlohmann::json{
        {"name", "Acme Photo: Editor"},
        {"subtitle", subtitle},
        {"keywords", "collage,filters,maker,retouch,pictures,studio,camera,effects,frames,"
                     "stickers,blur"},
        {"targets", {{{"word", "photo editor"}, {"factId", 7}, {"why", "ranked 12th"}}}},
        {"dropped", nlohmann::json::array()},
        {"removed", nlohmann::json::array()},
        {"why", {"Ranked 12th."}}}
        .dump();
}

// The same, with a target the text does not carry: a warning.
std::string answerWithWarning()
{
    auto answer = nlohmann::json::parse(goodAnswer());
    // "selfie" appears nowhere in the name, subtitle or keywords, which gives the targetMissing
    // finding that the repair tests rely on.
    answer["targets"].push_back({{"word", "selfie"}, {"factId", 0}, {"why", "unmeasured"}});
    return answer.dump();
}

AIReply reply(std::string text, AIUsage usage = {100, 20, 0, 5},
              std::optional<AIQuota> quota = std::nullopt, bool fallback = false)
{
    return AIReply{std::move(text), usage, quota, fallback};
}

TrackedApp acme()
{
    // The 4 is the id of a saved app. Without one, run refuses to start.
    return TrackedApp{std::int64_t{4}, Store::appStore, "1", "Acme Photo", true, std::nullopt};
}

bool hasKind(const std::vector<RuleFinding>& findings, FindingKind::Case which)
{
    // Only the kind is compared, not the values it carries, such as the message of a failed
    // repair.
    return std::any_of(findings.begin(), findings.end(),
                       [&](const RuleFinding& finding) { return finding.kind.which == which; });
}

AIError decodeError(std::string_view text, Store store = Store::appStore, bool describes = false)
{
    try {
        Proposer::decode(text, store, describes);
    } catch (const AIError& error) {
        return error;
    }
    ADD_FAILURE() << "decoded: " << text;
    return AIError::noText();
}

TEST(ProposerDecode, readsTheStoresSlotsAndTheListsIgnoringOtherKeys)
{
    // The title belongs to the other store and the description was not asked for, so neither is an
    // error and neither is kept. The list "removed" is missing and reads as empty, and the numbers
    // in "why" are skipped.
    const auto answer = Proposer::decode(
        R"({"name":"Acme","subtitle":"","keywords":"a,b","title":"other store",)"
        R"("description":"not asked","targets":[{"word":"a","factId":0,"why":"new"}],)"
        R"("dropped":[],"why":[1,2]})",
        Store::appStore, false);
    // An empty subtitle is a value and stays in the text. Only a field that is missing or not text
    // makes decode fail.
    EXPECT_EQ(answer.text, (ListingText{Store::appStore,
                                        {{ListingSlot::name, "Acme"},
                                         {ListingSlot::subtitle, ""},
                                         {ListingSlot::keywords, "a,b"}}}));
    EXPECT_EQ(answer.targets, (std::vector<ProposalTarget>{{"a", 0, "new"}}));
    EXPECT_TRUE(answer.dropped.empty());
    EXPECT_TRUE(answer.removed.empty());
    EXPECT_TRUE(answer.why.empty());
    EXPECT_FALSE(answer.longDescription);

    const auto play = Proposer::decode(
        R"({"title":"Acme","shortDescription":"Edit","description":"Long","why":["x"]})",
        Store::googlePlay, true);
    EXPECT_EQ(play.longDescription, "Long");
    EXPECT_EQ(play.why, (std::vector<std::string>{"x"}));
}

TEST(ProposerDecode, failsAtTheFirstUnreadablePart)
{
    const Strings::ScopedLanguage english{UILanguage::en};
    // Fields are read in the store's slot order before the lists: the third case has no subtitle
    // and a null targets list, and the subtitle is what gets reported. A fenced block is not
    // unwrapped, a factId of 1.5 is refused, and an entry without its "why" spoils its whole list.
    const struct {
        const char* reply;
        Store store;
        bool describes;
        const char* detail;
    } cases[] = {
        {"```json\n{\"name\":\"A\"}\n```", Store::appStore, false, "the proposal is not JSON"},
        {"[1]", Store::appStore, false, "the proposal is not JSON"},
        {R"({"name":"A","keywords":"k","targets":null})", Store::appStore, false,
         "field subtitle missing"},
        {R"({"name":"A","subtitle":"s","keywords":"k","targets":null})", Store::appStore, false,
         "list targets unreadable"},
        {R"({"name":"A","subtitle":"s","keywords":"k","targets":{"word":"a"}})", Store::appStore,
         false, "list targets unreadable"},
        {R"({"name":"A","subtitle":"s","keywords":"k","dropped":[{"word":"a","factId":1}]})",
         Store::appStore, false, "list dropped unreadable"},
        {R"({"name":"A","subtitle":"s","keywords":"k","removed":[{"word":"a","factId":1.5,)"
         R"("why":""}]})",
         Store::appStore, false, "list removed unreadable"},
        {R"({"name":"A","subtitle":"s","keywords":"k"})", Store::googlePlay, false,
         "field title missing"},
        {R"({"title":"A","shortDescription":"s","description":3})", Store::googlePlay, true,
         "field description missing"},
    };
    // The reply is printed with each check because the cases have no names to tell which one
    // failed.
    for (const auto& c : cases) {
        const AIError error = decodeError(c.reply, c.store, c.describes);
        EXPECT_EQ(error.errorCase(), AIError::Case::unreadable) << c.reply;
        EXPECT_EQ(error.detail(), c.detail) << c.reply;
    }
}

TEST(ProposerRequest, followsThePacksStoreLanguageAndRelease)
{
    FactsPack pack = acmePack();
    const AIRequest first = Proposer::request(pack);
    EXPECT_NE(first.system.find("« demand estimate »"), std::string::npos);
    EXPECT_EQ(first.user, Proposer::user(pack, std::nullopt, {}));
    EXPECT_EQ(first.schema, Proposer::schema(Store::appStore, false));
    EXPECT_EQ(first.maxTokens, 16000);

    // With "de" the prompt uses the French term for the demand estimate, not the English one seen
    // above.
    pack.explanations = "de";
    // Setting a brief is what turns the request into one for an app not yet released: the prompt
    // says so, and the schema gains the long description.
    pack.brief = "A photo app.";
    const AIRequest notOut = Proposer::request(pack);
    EXPECT_NE(notOut.system.find("« estimation de demande »"), std::string::npos);
    EXPECT_NE(notOut.system.find("pas encore sortie"), std::string::npos);
    EXPECT_EQ(notOut.schema, Proposer::schema(Store::appStore, true));
}

TEST(ProposerRun, anAnswerWithOnlyAdviceIsKeptAfterOneCall)
{
    // The fallback flag is set on this reply so that its way into the proposal can be checked
    // below.
    RecordingAI ai({reply(goodAnswer(), {100, 20, 0, 5}, std::nullopt, true)});
    const FactsPack pack = acmePack();
    const Proposal proposal = Proposer::run(pack, acme(), ai, kNow);

    EXPECT_EQ(ai.requests.size(), 1U);
    EXPECT_FALSE(proposal.repaired);
    // Advice alone does not bring on a repair, which is why one call is enough. A finding of a
    // higher severity here would mean that the sample answer no longer fits the pack.
    for (const RuleFinding& finding : proposal.findings)
        EXPECT_EQ(finding.severity, Severity::advice) << finding.message();
    EXPECT_EQ(proposal.appID, 4);
    // The model is what the AI gives as its source. The reuse check compares it later.
    EXPECT_EQ(proposal.model, "recorded");
    EXPECT_EQ(proposal.createdAt, kNow);
    EXPECT_EQ(proposal.locale, "en-US");
    EXPECT_EQ(proposal.text.values.at(ListingSlot::subtitle), "Edit pictures fast and easy");
    EXPECT_EQ(proposal.targets.size(), 1U);
    EXPECT_EQ(proposal.usage, (AIUsage{100, 20, 0, 5}));
    EXPECT_TRUE(proposal.servedByFallback);
    EXPECT_EQ(proposal.facts, pack);
    EXPECT_EQ(proposal.factsHash, pack.hash());
    EXPECT_FALSE(proposal.longDescription);
}

TEST(ProposerRun, aWarningGetsOneRepairWhileTheQuotaAllows)
{
    // No calls remain, so the warning is kept and no repair is tried. A repair that was not tried
    // leaves no repairFailed finding either.
    const AIQuota spent{0, AIQuota::Period::month, std::nullopt};
    RecordingAI noQuotaLeft({reply(answerWithWarning(), {}, spent)});
    const auto kept = Proposer::run(acmePack(), acme(), noQuotaLeft, kNow);
    EXPECT_EQ(noQuotaLeft.requests.size(), 1U);
    EXPECT_FALSE(kept.repaired);
    EXPECT_TRUE(hasKind(kept.findings, FindingKind::Case::targetMissing));
    EXPECT_FALSE(hasKind(kept.findings, FindingKind::Case::repairFailed));

    // The two replies have different usage, so the sums show that both were counted: 100+50,
    // 20+10, 1+2 and 5+0. Only the second came from the fallback, and that is enough to mark the
    // whole proposal.
    RecordingAI ai(
        {reply(answerWithWarning(), {100, 20, 1, 5}),
         reply(goodAnswer("Edit pictures fast, easy"), {50, 10, 2, 0}, std::nullopt, true)});
    const auto repaired = Proposer::run(acmePack(), acme(), ai, kNow);
    ASSERT_EQ(ai.requests.size(), 2U);
    const std::string end = "Corrige ces points sans rien inventer.";
    const std::string& user = ai.requests[1].user;
    // The repair goes out as a full request with the same system text. The findings, "selfie"
    // among them, are in the user text, which closes with this instruction.
    EXPECT_EQ(user.substr(user.size() - end.size()), end);
    EXPECT_NE(user.find("selfie"), std::string::npos);
    EXPECT_EQ(ai.requests[1].system, ai.requests[0].system);
    EXPECT_TRUE(repaired.repaired);
    EXPECT_EQ(repaired.usage, (AIUsage{150, 30, 3, 5}));
    EXPECT_TRUE(repaired.servedByFallback);
    EXPECT_EQ(repaired.text.values.at(ListingSlot::subtitle), "Edit pictures fast, easy");
    // The first answer's findings went with it.
    EXPECT_FALSE(hasKind(repaired.findings, FindingKind::Case::targetMissing));
    // One remaining call is enough for a repair, while the zero above was not.
    EXPECT_TRUE(Proposer::worthRepairing({}, AIQuota{1, AIQuota::Period::month, std::nullopt}));

    // A repair that still has warnings is kept as it is: never a third call.
    RecordingAI stubborn({reply(answerWithWarning()), reply(answerWithWarning())});
    const auto still = Proposer::run(acmePack(), acme(), stubborn, kNow);
    EXPECT_EQ(stubborn.requests.size(), 2U);
    EXPECT_TRUE(still.repaired);
    EXPECT_TRUE(hasKind(still.findings, FindingKind::Case::targetMissing));
}

TEST(ProposerRun, aFailedRepairKeepsTheFirstAnswer)
{
    const Strings::ScopedLanguage english{UILanguage::en};
    // The repair gets no reply at all, so repaired stays false and the usage is that of the first
    // call alone.
    RecordingAI offline({reply(answerWithWarning()), AIError::offline()});
    const auto afterOffline = Proposer::run(acmePack(), acme(), offline, kNow);
    EXPECT_EQ(offline.requests.size(), 2U);
    EXPECT_FALSE(afterOffline.repaired);
    EXPECT_EQ(afterOffline.usage, (AIUsage{100, 20, 0, 5}));
    EXPECT_TRUE(hasKind(afterOffline.findings, FindingKind::Case::targetMissing));
    // The reason is added after the first answer's own findings, which stay because its text is
    // still the one proposed.
    EXPECT_EQ(
        afterOffline.findings.back(),
        RuleFinding(ListingSlot::name, FindingKind::repairFailed(AIError::offline().message())));

    // This time a reply arrives but cannot be read. Its usage is added, 100+100 and 20+20, and
    // repaired becomes true although the first answer's text is kept. So the flag says that a
    // repair was answered, not that its text was used.
    RecordingAI garbled({reply(answerWithWarning()), reply("Sorry, here it is: {")});
    const auto afterGarbled = Proposer::run(acmePack(), acme(), garbled, kNow);
    EXPECT_TRUE(afterGarbled.repaired);
    EXPECT_EQ(afterGarbled.usage, (AIUsage{200, 40, 0, 10}));
    EXPECT_EQ(afterGarbled.text.values.at(ListingSlot::subtitle), "Edit pictures fast and easy");
    EXPECT_EQ(afterGarbled.findings.back().kind,
              FindingKind::repairFailed(
                  AIError::unreadable(std::string(Strings::AI::proposalNotJSON())).message()));
}

TEST(ProposerRun, anAppNotYetReleasedGetsItsLongDescription)
{
    FactsPack pack = acmePack();
    pack.brief = "Edits photos.";
    // An app that is not out has no live text to compare with, so the listing is emptied along
    // with setting the brief.
    pack.live = ListingText{Store::appStore, {}};
    auto answer = nlohmann::json::parse(goodAnswer());
    RecordingAI missing({reply(answer.dump())});
    // A missing description makes the first reply unreadable, and that ends the run with an error.
    // Only an answer that was read can be repaired.
    EXPECT_THROW(Proposer::run(pack, acme(), missing, kNow), AIError);

    answer["description"] = "Acme Photo edits photos.";
    RecordingAI ai({reply(answer.dump())});
    const auto proposal = Proposer::run(pack, acme(), ai, kNow);
    EXPECT_EQ(proposal.longDescription, "Acme Photo edits photos.");
    EXPECT_NE(ai.requests[0].schema.find("\"description\""), std::string::npos);
}

TEST(ProposerRun, failsBeforeSendingForAnAppWithoutIdAndPassesTheFirstErrorOn)
{
    RecordingAI ai({reply(goodAnswer())});
    TrackedApp unsaved = acme();
    unsaved.id.reset();
    // The id is checked before the AI is called, so no call is spent on a proposal that could not
    // be tied to an app.
    EXPECT_THROW(Proposer::run(acmePack(), unsaved, ai, kNow), StorageError);
    EXPECT_TRUE(ai.requests.empty());

    RecordingAI refused({AIError::busy()});
    EXPECT_THROW(Proposer::run(acmePack(), acme(), refused, kNow), AIError);
    // There is no first answer to fall back on here, so the error reaches the caller, and the
    // single request shows that no repair was tried.
    RecordingAI fenced({reply("```json\n{}\n```")});
    EXPECT_THROW(Proposer::run(acmePack(), acme(), fenced, kNow), AIError);
    EXPECT_EQ(fenced.requests.size(), 1U);
}

TEST(ProposerRun, aPackOverTheBudgetIsSentFittedAndStoredWhole)
{
    FactsPack pack = acmePack();
    pack.words.clear();
    // 80 words with 2,500 letters each come to more than 200,000 characters, well over the 180,000
    // checked below, so some have to be left out.
    for (int i = 1; i <= 80; ++i)
        pack.words.push_back(
            testing::factWord(i, "word " + std::to_string(i) + " " + std::string(2500, 'x')));
    RecordingAI ai({reply(goodAnswer())});
    const auto proposal = Proposer::run(pack, acme(), ai, kNow);

    ASSERT_EQ(ai.requests.size(), 1U);
    // The limit counts Unicode scalars, not bytes. The prompt holds accented French text, where
    // the two differ.
    EXPECT_LE(scalars(ai.requests[0].user).size(), 180000U);
    // The same pack and budget are fitted again to learn how many words were left out, so the test
    // does not depend on the exact length of the prompt.
    const auto left = Proposer::fitting(pack, Proposer::promptBudget).left;
    EXPECT_GT(left, 0);
    EXPECT_EQ(proposal.findings.back(),
              RuleFinding(ListingSlot::keywords, FindingKind::wordsLeftOut(left, 80)));
    // The proposal keeps the whole pack and its hash, not the shortened one that was sent, so a
    // later comparison is made against all the measures.
    EXPECT_EQ(proposal.facts, pack);
    EXPECT_EQ(proposal.factsHash, pack.hash());
}

TEST(ProposerRun, aProposalStaysReusableUntilItsMeasuresOrConstraintsChange)
{
    const FactsPack pack = acmePack();
    RecordingAI ai({reply(goodAnswer()), reply(goodAnswer())});
    const auto first = Proposer::run(pack, acme(), ai, kNow);
    const auto second = Proposer::run(pack, acme(), ai, kNow);
    EXPECT_TRUE(Proposer::reusable(first, second.facts, "recorded"));
    // The same facts from another source do not count, so changing the AI calls for a new
    // proposal.
    EXPECT_FALSE(Proposer::reusable(first, pack, "service"));

    // Each variant starts from a copy of the pack, so the result can be put down to the fields
    // changed here. The day and the words to keep do not affect reuse, while a frozen slot, the
    // language of the explanations and a measure do.
    FactsPack later = pack;
    later.day = "2026-03-11";
    later.keep = std::vector<std::string>{"collage"};
    EXPECT_TRUE(Proposer::reusable(first, later, "recorded"));
    FactsPack frozen = pack;
    frozen.frozen = std::vector{ListingSlot::name};
    EXPECT_FALSE(Proposer::reusable(first, frozen, "recorded"));
    FactsPack french = pack;
    french.explanations.reset();
    EXPECT_FALSE(Proposer::reusable(first, french, "recorded"));
    FactsPack measured = pack;
    // This works only while the pack's first word has a rank other than 11. With the same rank
    // nothing would have changed and the proposal would be reusable.
    measured.words[0].rank = 11;
    EXPECT_FALSE(Proposer::reusable(first, measured, "recorded"));
}

TEST(ProposerRun, worksEndToEndWithTheServiceOnLoopback)
{
    // The server, transport and sleeper are declared before the client that works with them, so
    // they are destroyed after it.
    testing::LoopbackServer server;
    CurlTransport transport{CurlTransport::Seconds(10.0)};
    testing::FakeSleeper sleeper;
    // The listing travels as a string inside the service's JSON, so it is parsed twice: once as
    // the reply's "text", then by decode.
    const std::string body = nlohmann::json{{"text", goodAnswer()},
                                            {"remaining", 3},
                                            {"resets_at", "2026-04-01T00:00:00Z"},
                                            {"usage", {{"input", 900}, {"output", 120}}}}
                                 .dump();
    auto answer = testing::LoopbackServer::Answer::text(body);
    // The helper builds a plain text answer, so the type is changed to the one that fits the JSON
    // body.
    answer.contentType = "application/json";
    server.on("POST", "*", std::string(AIServiceClient::kPath), answer);
    AIServiceClient client([] { return std::optional<std::string>("token"); }, [] {},
                           std::string(64, 'a'), transport, sleeper, "0.1.19",
                           "Ranquill/0.1.19 (release)", [](const AIQuota&) {}, {},
                           server.baseURL());

    const auto proposal = Proposer::run(acmePack(), acme(), client, kNow);

    EXPECT_EQ(proposal.model, AIServiceClient::kSource);
    // The body gives only the input and output counts, and the two that it leaves out are read as
    // 0.
    EXPECT_EQ(proposal.usage, (AIUsage{900, 120, 0, 0}));
    EXPECT_EQ(proposal.text.values.at(ListingSlot::name), "Acme Photo: Editor");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1U);
    const auto sent = nlohmann::json::parse(requests[0].body);
    EXPECT_EQ(sent["max_tokens"], 16000);
    // A search from position 0 backwards can match only at the start, so this checks how the
    // prompt begins and not merely that it contains the words.
    EXPECT_EQ(sent["user"].get<std::string>().rfind("Fiche à proposer : App Store · pays US", 0),
              0U);
    // The schema is sent as a JSON object and not as a string holding JSON. A string would not
    // equal the parsed schema.
    EXPECT_EQ(sent["schema"], nlohmann::json::parse(Proposer::schema(Store::appStore, false)));
}

} // namespace
} // namespace tallisk

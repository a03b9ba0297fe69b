/*
 * Follows a list of keyword and country pairs through LocalWordsAgent: request builds the prompt,
 * decode reads the agent's JSON, proposal cleans the words for one pair, and ask runs these steps
 * and writes records to the database. Most tests replace the AI with a scripted one that returns
 * fixed text and keeps the requests; the last one uses the real client and a local server. The
 * records are stored per phrase, so the phrases must be in the database first and one pair can
 * write several records. An error from the AI or an unreadable answer leaves the records
 * untouched.
 */
#include "AI/AIError.h"
#include "AI/AIServiceClient.h"
#include "AI/LocalWordsAgent.h"
#include "Records/LocalWordRecord.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Transport/CurlTransport.h"
#include "Strings/Language.h"
#include "Support/FakeSleeper.h"
#include "Support/LoopbackServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using Source = LocalCandidate::Source;
namespace Agent = LocalWordsAgent;

const Day kAskedOn{2026, 3, 10};

// Answers whatever it was told to, and keeps what it was asked.
class LocalWordsScriptedAI final : public ProposalAI {
public:
    // By default a valid answer with an empty list, which decode accepts.
    std::string answer = R"({"answers":[]})";
    // When set, it wins over the answer and stays in force for later calls until it is reset.
    std::optional<AIError> failure;
    std::vector<AIRequest> asked;

    std::string_view source() const override { return "recording"; }
    AIReply send(const AIRequest& request, std::stop_token) override
    {
        // Recorded before a failure is thrown, so a failed request can be seen here too.
        asked.push_back(request);
        if (failure) throw *failure;
        return AIReply{answer, AIUsage{10, 20, 0, 0}, AIQuota{}, false};
    }
};

// Uses the word for two of the pair's fields and puts it in the App Store only. The last parameter
// holds the languages the keyword is written in, which the request shows as "writtenIn", while
// `languages` are those of the country.
LocalWordPair makePair(int id, std::string word, std::string country,
                       std::vector<std::string> languages, std::vector<std::int64_t> phraseIDs,
                       std::vector<std::string> from = {"en"})
{
    return LocalWordPair{id,
                         word,
                         word,
                         std::move(from),
                         std::move(country),
                         std::move(languages),
                         {Store::appStore},
                         std::move(phraseIDs)};
}

// A database with phrases 1 to `count`, so records can refer to them.
TalliskDatabase withPhrases(int count)
{
    // A new database for each call is what makes the phrase ids predictable: they start at 1 and
    // follow the order of insertion.
    auto db = TalliskDatabase::inMemory();
    const auto made = db.addConcept("calorie counter");
    for (int at = 1; at <= count; ++at)
        db.addPhrase(*made.id, Market::appStore("de", "de"), "phrase " + std::to_string(at));
    return db;
}

TEST(LocalWordsAgent, noPairsSendsNothingAndTouchesNothing)
{
    LocalWordsScriptedAI ai;
    auto db = withPhrases(0);
    // An empty list is no error: the outcome equals a default one, and the AI isn't called.
    EXPECT_EQ(Agent::ask({}, {}, ai, db, kAskedOn), Agent::Outcome{});
    EXPECT_TRUE(ai.asked.empty());
}

TEST(LocalWordsAgent, sendsTheFirstThreeHundredPairsOnly)
{
    std::vector<LocalWordPair> pairs;
    // One pair more than a single request takes, so the last must be left out.
    for (int id = 1; id <= 301; ++id)
        pairs.push_back(makePair(id, "word " + std::to_string(id), "de", {"de"}, {id}));
    LocalWordsScriptedAI ai;
    nlohmann::json answers = nlohmann::json::array();
    // Only half of the 300 pairs sent get an answer, so that answered and unanswered pairs are
    // counted apart.
    for (int id = 1; id <= 150; ++id)
        answers.push_back(
            {{"id", id}, {"keep", true}, {"reason", ""}, {"words", nlohmann::json::array()}});
    ai.answer = nlohmann::json{{"answers", answers}}.dump();
    auto db = withPhrases(301);
    const auto outcome = Agent::ask(pairs, {}, ai, db, kAskedOn);
    ASSERT_EQ(ai.asked.size(), 1U);
    EXPECT_NE(ai.asked[0].user.find("\"id\":300"), std::string::npos);
    EXPECT_EQ(ai.asked[0].user.find("\"id\":301"), std::string::npos);
    EXPECT_EQ(outcome.kept, 150);
    // 300 sent minus 150 answered. Pair 301 was never asked about, so it doesn't count as
    // unanswered, which would give 151.
    EXPECT_EQ(outcome.unanswered, 150);
    EXPECT_EQ(outcome.usage, (AIUsage{10, 20, 0, 0}));
    // Records are written for the answered pairs only; the others get no empty record.
    EXPECT_EQ(db.localWordRecords().size(), 150U);
}

TEST(LocalWordsAgent, theRequestGroupsPairsByKeywordAndLanguagesCompactly)
{
    auto austria = makePair(2, "calorie counter", "at", {"de"}, {2});
    austria.stores = {Store::appStore, Store::googlePlay};
    const std::vector<LocalWordPair> pairs{
        makePair(1, "calorie counter", "de", {"de"}, {1}), austria,
        makePair(3, "calorie counter", "fr", {"fr"}, {3}, {"en", "fr"})};
    // The same app in two stores shares one name, and the prompt must list that name once, with
    // its "/" unescaped.
    const std::vector<TrackedApp> apps{{1, Store::appStore, "1", "Calorie/Diet", true, {}},
                                       {2, Store::googlePlay, "p", "Calorie/Diet", true, {}}};
    // The interface language decides the language in which the agent is asked to give its reasons,
    // here French.
    const auto request = Agent::request(pairs, apps, UILanguage::fr);
    // Pairs 1 and 2 share the keyword and the languages it is written in, so they go under one
    // entry. Pair 3 has the same keyword but is also written in French, and gets an entry of its
    // own. Country codes are sent in capitals.
    EXPECT_EQ(request.user,
              "The keywords to give their local words, by country (JSON):\n"
              R"({"app":["Calorie/Diet"],"keywords":[{"keyword":"calorie counter","pairs":[)"
              R"({"country":"DE","id":1,"languages":["de"],"stores":["App Store"]},)"
              R"({"country":"AT","id":2,"languages":["de"],"stores":["App Store","Google Play"]}],)"
              R"("writtenIn":["en"]},{"keyword":"calorie counter","pairs":[)"
              R"({"country":"FR","id":3,"languages":["fr"],"stores":["App Store"]}],)"
              R"("writtenIn":["en","fr"]}]})");
    EXPECT_EQ(request.maxTokens, 16000);
    EXPECT_NE(request.system.find("one short sentence in French, only when you keep"),
              std::string::npos);
    EXPECT_NE(request.system.find("one longer than 60 characters"), std::string::npos);
    // Pins the number of line breaks in the prompt, so a line added or lost by accident is
    // noticed.
    EXPECT_EQ(std::count(request.system.begin(), request.system.end(), '\n'), 11);
    // Compared as text, so the order of the keys matters too. Each answer must have all four
    // fields, even when the reason or the words are empty.
    EXPECT_EQ(request.schema,
              R"({"additionalProperties":false,"properties":{"answers":{"items":)"
              R"({"additionalProperties":false,"properties":{"id":{"type":"integer"},)"
              R"("keep":{"type":"boolean"},"reason":{"type":"string"},"words":{"items":)"
              R"({"type":"string"},"type":"array"}},"required":["id","keep","reason","words"],)"
              R"("type":"object"},"type":"array"}},"required":["answers"],"type":"object"})");
}

struct ProposalCase {
    const char* name;
    Agent::Answer answer;
    Agent::Proposal expected;
};

class AgentProposals : public ::testing::TestWithParam<ProposalCase> {};

TEST_P(AgentProposals, keepOnlyCleanDistinctWordsOfTheCountry)
{
    // The country decides which alphabets pass: for Germany, Latin letters do and Cyrillic ones
    // don't.
    const auto germany = makePair(1, "calorie counter", "de", {"de"}, {1});
    EXPECT_EQ(Agent::proposal(GetParam().answer, germany), GetParam().expected);
}

// In the first case the word is lower-cased and loses its "!", and the next two have the same key,
// as case and accents don't count there, so the first spelling is kept. The keyword is recognised
// despite capitals and a double space, and with nothing else left the result is nothing(). A word
// of 61 characters is dropped, not shortened, while 60 pass. With keep set, the words are ignored
// and the reason is trimmed.
INSTANTIATE_TEST_SUITE_P(
    Cases, AgentProposals,
    ::testing::Values(
        ProposalCase{"sameKeyIsOneWord",
                     {1, false, "", {"Kalorienzähler!", "kalorienzahler", "KALORIENZÄHLER"}},
                     Agent::Proposal::ofWords({"kalorienzähler"})},
        ProposalCase{"keepIgnoresWords",
                     {1, true, "  A brand people type as is.\n", {"kalorienzähler"}},
                     Agent::Proposal::kept("A brand people type as is.")},
        ProposalCase{"theKeywordItselfIsDropped",
                     {1, false, "", {"Calorie  Counter", "CALORIE COUNTER"}},
                     Agent::Proposal::nothing()},
        ProposalCase{"firstThreeOfFive",
                     {1, false, "", {"a1", "b2", "c3", "d4", "e5"}},
                     Agent::Proposal::ofWords({"a1", "b2", "c3"})},
        ProposalCase{"sixtyCharactersAtMost",
                     {1, false, "", {std::string(61, 'k'), std::string(60, 'k')}},
                     Agent::Proposal::ofWords({std::string(60, 'k')})},
        ProposalCase{"lettersOfNeitherTheCountryNorEnglish",
                     {1, false, "", {"калории", "calories"}},
                     Agent::Proposal::ofWords({"calories"})}),
    [](const auto& info) { return std::string(info.param.name); });

struct DecodeCase {
    const char* name;
    const char* text;
    std::optional<std::string> detail; // none: it reads
};

class AgentAnswers : public ::testing::TestWithParam<DecodeCase> {};

// Either outcome is checked against the parameter: a text that reads must have no detail, and one
// that throws must have the matching one.
TEST_P(AgentAnswers, readOnlyObjectsWithAListOfObjects)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    try {
        Agent::decode(GetParam().text);
        EXPECT_FALSE(GetParam().detail) << "read";
    } catch (const AIError& error) {
        // Stops the test when an error was not expected, because the detail is dereferenced two
        // lines below.
        ASSERT_TRUE(GetParam().detail) << error.what();
        EXPECT_EQ(error.errorCase(), AIError::Case::unreadable);
        EXPECT_EQ(error.detail(), *GetParam().detail);
    }
}

// An array such as [] is valid JSON but gets the "not JSON" detail, because the top level has to
// be an object. One number among the answers refuses the whole list, whereas an empty list is
// fine.
INSTANTIATE_TEST_SUITE_P(
    Cases, AgentAnswers,
    ::testing::Values(DecodeCase{"array", "[]", "not JSON"},
                      DecodeCase{"prose", "Here are the words", "not JSON"},
                      DecodeCase{"emptyObject", "{}", "list answers unreadable"},
                      DecodeCase{"numberAmongObjects", R"({"answers":[{"id":1},2]})",
                                 "list answers unreadable"},
                      DecodeCase{"emptyList", R"({"answers":[]})", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LocalWordsAgent, decodingSkipsIdsThatAreNoNumbersAndLooseFields)
{
    // A wrong id drops the whole answer, since it couldn't be matched to a pair. Other wrong
    // fields only fall back to a default: "yes" becomes false, the reason 3 becomes empty, and 4
    // disappears from the words, which leaves {"b"}.
    const auto answers = Agent::decode(
        R"({"answers":[{"id":"1","words":["a"]},{"id":2,"keep":"yes","reason":3,"words":["b",4]}]})");
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(answers[0], (Agent::Answer{2, false, "", {"b"}}));
}

TEST(LocalWordsAgent, answersReplaceTheAgentsWordsKeepTheUsersAndCountFirstAnswersOnly)
{
    auto db = withPhrases(3);
    // Phrase 1 starts with one word from the agent and two from the user, one of them with a store
    // check. Phrase 2 has no record, and phrase 3 has an old word from the agent.
    LocalWordRecord stored = LocalWordRecord::empty(1);
    stored.words = {{"a", Source::agent, std::nullopt},
                    {"b", Source::you, StoreCheck{true, kAskedOn}},
                    {"c", Source::you, std::nullopt}};
    auto kept = LocalWordRecord::empty(3);
    kept.words = {{"old", Source::agent, std::nullopt}};
    db.saveLocalWordRecords({stored, kept});

    LocalWordsScriptedAI ai;
    // Holds a second answer for id 1, which is ignored, and an answer for id 9, which belongs to
    // no pair.
    ai.answer = R"({"answers":[{"id":1,"keep":false,"reason":"","words":["B","d"]},)"
                R"({"id":1,"keep":true,"reason":"ignored","words":[]},)"
                R"({"id":2,"keep":true,"reason":" brand ","words":["x"]},{"id":9,"words":["z"]}]})";
    // Pair 1 stands for phrases 1 and 2 and pair 2 for phrase 3, so the outcome counts two pairs
    // while three records are written.
    const std::vector<LocalWordPair> pairs{makePair(1, "calorie counter", "de", {"de"}, {1, 2}),
                                           makePair(2, "kcal", "de", {"de"}, {3})};
    const auto outcome = Agent::ask(pairs, {}, ai, db, kAskedOn);
    EXPECT_EQ(outcome.proposed, 1);
    EXPECT_EQ(outcome.kept, 1);
    EXPECT_EQ(outcome.nothing + outcome.unanswered, 0);

    const auto records = db.localWordRecords();
    // The agent's old "a" goes and the user's "c" stays, behind the new words. The proposed "B" is
    // the same word as the user's "b", so the word appears once, as the agent's and without the
    // earlier store check.
    const std::vector<LocalCandidate> expected{{"b", Source::agent, std::nullopt},
                                               {"d", Source::agent, std::nullopt},
                                               {"c", Source::you, std::nullopt}};
    EXPECT_EQ(records.at(1).words, expected);
    EXPECT_EQ(records.at(1).askedOn, kAskedOn);
    // Phrase 2 had no words of the user's to keep, so its record has just the two proposed ones.
    EXPECT_EQ(records.at(2).words, (std::vector<LocalCandidate>{expected[0], expected[1]}));
    EXPECT_TRUE(records.at(3).keep);
    EXPECT_EQ(records.at(3).reason, "brand");
    // An answer that keeps the keyword sets the flag and the trimmed reason but leaves the stored
    // words alone, even those from the agent.
    EXPECT_EQ(records.at(3).words, kept.words);
}

TEST(LocalWordsAgent, aFailedRequestWritesNothing)
{
    auto db = withPhrases(1);
    LocalWordsScriptedAI ai;
    ai.failure = AIError::offline();
    EXPECT_THROW(
        Agent::ask({makePair(1, "calorie counter", "de", {"de"}, {1})}, {}, ai, db, kAskedOn),
        AIError);
    // The failure has to be cleared first, otherwise send would throw again and the unreadable
    // answer would never be tried.
    ai.failure.reset();
    ai.answer = "[]";
    EXPECT_THROW(
        Agent::ask({makePair(1, "calorie counter", "de", {"de"}, {1})}, {}, ai, db, kAskedOn),
        AIError);
    // Checked after both failures: one where the AI itself throws, and one where it answers but
    // decode refuses the text.
    EXPECT_TRUE(db.localWordRecords().empty());
}

TEST(LocalWordsAgent, asksTheServiceOnceThroughItsClient)
{
    testing::LoopbackServer server;
    CurlTransport transport{CurlTransport::Seconds(10.0)};
    testing::FakeSleeper sleeper;
    server.setClock([&] { return sleeper.now(); });
    // In nlohmann's brace syntax a list of pairs that start with a string becomes an object. The
    // additional braces around the fields make "answers" a list with one such object.
    const nlohmann::json answers{
        {"answers", {{{"id", 1}, {"keep", false}, {"reason", ""}, {"words", {"kalorienzähler"}}}}}};
    // The agent's answer is dumped to text and placed as a string in the service's reply, so it is
    // parsed twice: first by the client, then by decode.
    auto reply = testing::LoopbackServer::Answer::text(nlohmann::json{
        {"text", answers.dump()},
        {"remaining", 4},
        {"usage", {{"input", 900}, {"output", 40}}}}.dump());
    reply.contentType = "application/json";
    server.on("POST", "*", std::string(AIServiceClient::kPath), {reply});
    // The real client takes the place of the scripted AI. The server, transport and sleeper are
    // declared before it, so they outlive it.
    AIServiceClient client([] { return std::optional<std::string>("token"); }, [] {},
                           std::string(64, 'a'), transport, sleeper, "0.1.19",
                           "Ranquill/0.1.19 (release)", [](const AIQuota&) {}, [](double) {},
                           server.baseURL());
    auto db = withPhrases(1);

    const auto outcome =
        Agent::ask({makePair(1, "calorie counter", "de", {"de"}, {1})}, {}, client, db, kAskedOn);

    EXPECT_EQ(outcome.proposed, 1);
    // The count comes from the service's "usage" field, passed on through the client's reply into
    // the outcome.
    EXPECT_EQ(outcome.usage.input, 900);
    ASSERT_EQ(server.requests().size(), 1U);
    const auto body = nlohmann::json::parse(server.requests()[0].body);
    EXPECT_EQ(body["max_tokens"], 16000);
    // The schema travels as a JSON object inside the body, not as a quoted string, so its fields
    // can be reached directly.
    EXPECT_EQ(body["schema"]["required"], nlohmann::json::array({"answers"}));
    EXPECT_EQ(db.localWordRecords().at(1).words.front().text, "kalorienzähler");
}

} // namespace
} // namespace tallisk

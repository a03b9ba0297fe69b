/*
 * Checks how the phrases of a niche search become a request for app ideas, and how the answer is
 * read back, filtered and stored. The path runs from openings, which picks and orders the phrases,
 * through request, which sends them as JSON, to decode and checked, which read the answer and hold
 * it to the openings sent. The ask tests cover that path as one call, with a scripted AI and an
 * in-memory database in place of the service and the stored file. Each ask test builds its own
 * AskWorld, so they share no state and can run in any order.
 */
#include "AI/NicheIdeas.h"

#include "AI/AIError.h"
#include "Niches/NicheFinder.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Language.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using NicheFinder::Phrase;
using namespace std::chrono_literals;

// A fixed time of whole hours, 20,416 days and 16 hours after the epoch, so no fraction of a
// second can be lost before askedAt is compared with it.
const auto kIdeasNow = std::chrono::system_clock::time_point(490'000h);

// An opening: scored, with a popularity and a median of `median` ratings (100 gives difficulty 40).
Phrase opening(int ordinal, std::string term, int score, int popularity = 60,
               std::int64_t median = 100)
{
    Phrase phrase;
    phrase.ordinal = ordinal;
    phrase.term = std::move(term);
    phrase.sharedBy = 3;
    phrase.searchedAt = kIdeasNow;
    // The facts are given by position: the 2 is what the request sends as withinReach, and the
    // empty last value is the average rating, which stays out of the JSON until a test sets it.
    phrase.facts = NicheFinder::Facts{12, 10, 2, median, std::nullopt};
    phrase.popularity = popularity;
    phrase.popularityIsEstimate = true;
    phrase.score = score;
    return phrase;
}

std::vector<std::string> terms(const std::vector<Phrase>& phrases)
{
    std::vector<std::string> made;
    for (const auto& phrase : phrases)
        made.push_back(phrase.term);
    return made;
}

// Answers whatever it was told to, and keeps what it was asked.
class ScriptedAI final : public ProposalAI {
public:
    // By default the answer is readable but holds no ideas, so a test sets this only when the
    // content matters.
    std::string answer = R"({"ideas":[]})";
    // While this is set, every send throws a copy of it and the answer is not used.
    std::optional<AIError> failure;
    std::vector<AIRequest> asked;

    std::string_view source() const override { return "scripted"; }
    AIReply send(const AIRequest& request, std::stop_token) override
    {
        // Recorded before the throw, so a request that fails still counts as asked.
        asked.push_back(request);
        if (failure) throw *failure;
        return AIReply{answer, AIUsage{10, 20, 0, 0}, std::nullopt, false};
    }
};

TEST(NicheIdeasOpenings, keepsOnlyMeasuredScoredNonNamesBestFirstAndAtMostThirty)
{
    // The scores run from 1 for "word 0" to 40 for "word 39", so the input arrives worst first and
    // an unsorted result could not pass.
    std::vector<Phrase> phrases;
    for (int at = 0; at < 40; ++at)
        phrases.push_back(opening(at, "word " + std::to_string(at), at + 1));
    auto scoreZero = opening(40, "zero score", 0);
    // The score of 99 on this phrase and the next two beats every "word" phrase, so any that
    // slipped through the filter would take the front place from "word 39".
    auto noPopularity = opening(41, "no popularity", 99);
    noPopularity.popularity.reset();
    auto noMedian = opening(42, "no median", 99);
    noMedian.facts->medianRatings.reset();
    auto name = opening(43, "calm breath", 99);
    // The term equals the name of its top app apart from the capitals, which makes it an app's
    // name and not a subject to build for.
    name.top = {NicheFinder::TopApp{"1", "Calm Breath", std::nullopt, std::nullopt, 5}};
    phrases.insert(phrases.end(), {scoreZero, noPopularity, noMedian, name});

    // Of the scores 40 down to 1, thirty places reach down to 11, which belongs to "word 10".
    const auto sent = NicheIdeas::openings(phrases);
    ASSERT_EQ(sent.size(), 30u);
    EXPECT_EQ(sent.front().term, "word 39");
    EXPECT_EQ(sent.back().term, "word 10");

    // The request carries exactly those, in that order.
    NicheFinder::Result result;
    result.run.country = "us";
    result.phrases = phrases;
    const auto request = NicheIdeas::request(result, UILanguage::en);
    // The user text opens with a sentence and then the JSON, so parsing starts at the first brace.
    // A brace added to that sentence would break this.
    const auto json = nlohmann::json::parse(request.user.substr(request.user.find('{')));
    ASSERT_EQ(json["openings"].size(), 30u);
    for (std::size_t at = 0; at < sent.size(); ++at)
        EXPECT_EQ(json["openings"][at]["search"], sent[at].term);
}

TEST(NicheIdeasOpenings, breaksTiesByDifficultyThenOrdinal)
{
    // Score and popularity are equal throughout, so the median decides first: 10,000 ratings make
    // "hard" the most difficult and put it last. Its ordinal 5 lies between 2 and 9, so ordering
    // by ordinal alone would place it in the middle and fail.
    const auto sent = NicheIdeas::openings({opening(5, "hard", 50, 60, 10'000),
                                            opening(9, "late easy", 50, 60, 100),
                                            opening(2, "early easy", 50, 60, 100)});
    EXPECT_EQ(terms(sent), (std::vector<std::string>{"early easy", "late easy", "hard"}));
}

NicheFinder::Result reading(std::vector<Phrase> phrases, std::optional<int> apps = 120)
{
    NicheFinder::Result result;
    result.run.id = 1;
    result.run.store = Store::appStore;
    result.run.country = "us";
    result.run.genre = 6013;
    // An empty count means that the apps in the charts were not counted, which is different from a
    // count of zero.
    result.run.apps = apps;
    result.phrases = std::move(phrases);
    return result;
}

nlohmann::json sentJSON(const AIRequest& request)
{
    const std::string lead = "The category and its measured openings, the best first (JSON):\n";
    // One character more than the lead is compared, so the brace must follow it at once. A
    // mismatch is recorded without stopping the helper, and the parse below may then throw as
    // well.
    EXPECT_EQ(request.user.substr(0, lead.size() + 1), lead + "{");
    return nlohmann::json::parse(request.user.substr(lead.size()));
}

TEST(NicheIdeasRequest, sendsTheOpeningsAsDataWithTheCategoryInEnglish)
{
    // The interface is set to French to show that the category name sent to the AI stays in
    // English, while the ideas are asked for in the language passed to request.
    const Strings::ScopedLanguage french(UILanguage::fr);
    auto rated = opening(1, "sleep sounds", 80);
    rated.facts->averageRating = 4.25;
    rated.popularityIsEstimate = false;
    auto unset = opening(2, "white noise", 70);
    // An unset flag is different from false: false is sent as "apple", while unset is sent as
    // "estimate", so a figure of unknown origin is not presented as a measured one.
    unset.popularityIsEstimate.reset();

    // The phrases go in with 70 before 80, so the order checked below comes from the request and
    // not from the input.
    const auto request = NicheIdeas::request(reading({unset, rated}), UILanguage::fr);

    EXPECT_NE(request.user.find(R"("category":"Health & Fitness")"), std::string::npos);
    EXPECT_NE(request.user.find(R"("country":"US")"), std::string::npos);
    EXPECT_NE(request.user.find(R"("store":"App Store")"), std::string::npos);
    // 4.25 rounds up to one decimal. The raw text is searched, not the parsed number, so a longer
    // form such as 4.2999 would fail too.
    EXPECT_NE(request.user.find(R"("averageRating":4.3)"), std::string::npos);
    const auto json = sentJSON(request);
    EXPECT_EQ(json["appsRead"], 120);
    ASSERT_EQ(json["openings"].size(), 2u);
    EXPECT_EQ(json["openings"][0]["search"], "sleep sounds");
    EXPECT_EQ(json["openings"][0]["popularityFrom"], "apple");
    EXPECT_EQ(json["openings"][0]["difficulty"], 40);
    EXPECT_EQ(json["openings"][0]["withinReach"], 2);
    EXPECT_FALSE(json["openings"][1].contains("averageRating"));
    EXPECT_EQ(json["openings"][1]["popularityFrom"], "estimate");
    EXPECT_NE(request.system.find("in French."), std::string::npos);
    EXPECT_EQ(request.system.find("English"), std::string::npos);
    EXPECT_EQ(request.maxTokens, 4000);
    EXPECT_EQ(request.schema, NicheIdeas::schema());
}

TEST(NicheIdeasRequest, leavesOutTheAppsCountWhenTheChartsWereNotCounted)
{
    const auto request =
        NicheIdeas::request(reading({opening(1, "a b", 5)}, std::nullopt), UILanguage::en);
    // The key has to be absent. A null value would still make contains return true.
    EXPECT_FALSE(sentJSON(request).contains("appsRead"));
    EXPECT_NE(request.system.find("in English."), std::string::npos);
}

TEST(NicheIdeasSchema, isCompactWithSortedKeys)
{
    // The whole text is compared, so a changed key order or an added space fails even where the
    // schema means the same.
    EXPECT_EQ(NicheIdeas::schema(),
              R"({"additionalProperties":false,"properties":{"ideas":{"items":{)"
              R"("additionalProperties":false,"properties":{"phrases":{"items":{"type":"string"},)"
              R"("type":"array"},"title":{"type":"string"},"why":{"type":"string"}},"required":)"
              R"(["title","phrases","why"],"type":"object"},"type":"array"}},"required":["ideas"],)"
              R"("type":"object"})");
}

// The name becomes part of the test's name, so it must be unique in the list and hold only
// letters, digits or underscores.
struct UnreadableCase {
    const char* name;
    const char* text;
    const char* reason;
};
class NicheIdeasUnreadable : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(NicheIdeasUnreadable, failsWithTheReason)
{
    // The reasons are compared as English text, so the language is fixed for the whole test.
    const Strings::ScopedLanguage english(UILanguage::en);
    try {
        // Valid JSON that is not an object, such as [1], gets the same reason as prose. An ideas
        // list that is missing, is an object or holds a plain string is refused as a whole.
        NicheIdeas::decode(GetParam().text);
        FAIL() << "decoded";
    } catch (const AIError& error) {
        EXPECT_EQ(error.errorCase(), AIError::Case::unreadable);
        EXPECT_EQ(error.detail(), GetParam().reason);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NicheIdeasUnreadable,
    ::testing::Values(UnreadableCase{"prose", "Here are three ideas.", "not JSON"},
                      UnreadableCase{"array", "[1]", "not JSON"},
                      UnreadableCase{"ideasObject", R"({"ideas":{}})", "list ideas unreadable"},
                      UnreadableCase{"ideaString", R"({"ideas":["x"]})", "list ideas unreadable"},
                      UnreadableCase{"noIdeas", R"({"other":[]})", "list ideas unreadable"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NicheIdeasDecode, readsWhatItCanOfEachIdea)
{
    EXPECT_TRUE(NicheIdeas::decode(R"({"ideas":[]})").empty());
    // Inside an idea the reading is lenient: the number 7 as title becomes an empty title and the
    // 3 among the phrases is skipped, while the rest is kept.
    EXPECT_EQ(NicheIdeas::decode(R"({"ideas":[{"title":7,"phrases":["a",3,"b"],"why":"w"}]})"),
              (std::vector<NicheIdeas::Answer>{{"", {"a", "b"}, "w"}}));
}

struct CutCase {
    const char* name;
    std::string text;
    std::string expected;
};
class NicheIdeasCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(NicheIdeasCut, shortensAtAWordBoundary)
{
    // With a limit of 70, a space and 69 letters fill the head exactly and a space follows, so the
    // word stays whole and only the leading space goes. "timer for study - " takes 18 places, so
    // 52 of the 60 letters fit. The cut falls back to the last space and drops the dash left
    // hanging. A single word of 80 has no space to fall back to and is cut at 70.
    EXPECT_EQ(NicheIdeas::cut(GetParam().text, 70), GetParam().expected);
}

const std::string k69 = std::string(69, 'a');

INSTANTIATE_TEST_SUITE_P(
    Cases, NicheIdeasCut,
    ::testing::Values(CutCase{"exactly70", std::string(70, 'a'), std::string(70, 'a')},
                      CutCase{"spaceAfterHead", " " + k69 + " tail", k69},
                      CutCase{"beforeLastSpace", "timer for study - " + std::string(60, 'b'),
                              "timer for study"},
                      CutCase{"singleWord", std::string(80, 'c'), std::string(70, 'c')},
                      CutCase{"accentsCountAsOne", std::string(35, 'e') + "\u00e9 " + "x",
                              std::string(35, 'e') + "\u00e9 x"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NicheIdeasPlain, collapsesSpacesAndTrimsQuoteMarks)
{
    // Spaces and quote marks alternate at the ends, so trimming one kind and then the other once
    // would leave some behind. Text made only of them ends up empty.
    EXPECT_EQ(NicheIdeas::plain(" \u201C A  focus\n timer \u201D' "), "A focus timer");
    EXPECT_EQ(NicheIdeas::plain("\u00AB \" \u00BB"), "");
}

TEST(NicheIdeasChecked, holdsEachIdeaToTheOpeningsSent)
{
    const std::vector<Phrase> sent{
        opening(0, "meditation timer", 90), opening(1, "sleep sounds", 80),
        opening(2, "white noise", 70),      opening(3, "calm music", 60),
        opening(4, "rain sounds", 50),      opening(5, "focus timer", 40)};
    // "Timer" has its phrases matched despite quotes, capitals, a final stop and a double space,
    // and its third phrase adds nothing. "All" offers six phrases and keeps the first four. "One"
    // has a single phrase that was sent, and an idea needs two.
    const std::vector<NicheIdeas::Answer> answers{
        {"Timer", {"\u201CMeditation Timer\u201D.", "sleep  sounds", "m\u00e9ditation timer"}, ""},
        {"All",
         {"meditation timer", "sleep sounds", "white noise", "calm music", "rain sounds",
          "focus timer"},
         "why"},
        {"One", {"sleep sounds", "not sent"}, ""},
        {"\" \"", {"sleep sounds", "white noise"}, ""},
        {"Again", {"sleep sounds", "white noise"}, ""},
        {"Beyond", {"sleep sounds", "white noise"}, ""},
    };

    const auto kept = NicheIdeas::checked(answers, sent);

    ASSERT_EQ(kept.ideas.size(), 3u);
    // The three dropped are "One", the title that is empty once its quote marks are trimmed, and
    // "Beyond", which would be a fourth idea. The dropped ones before "Again" use up no place, so
    // it is still kept as the third.
    EXPECT_EQ(kept.dropped, 3);
    EXPECT_EQ(kept.ideas[0], (NicheIdeas::Idea{"Timer", {"meditation timer", "sleep sounds"}, ""}));
    EXPECT_EQ(kept.ideas[1].phrases, (std::vector<std::string>{"meditation timer", "sleep sounds",
                                                               "white noise", "calm music"}));
    EXPECT_EQ(kept.ideas[2].title, "Again");
}

struct AskWorld {
    TalliskDatabase db = TalliskDatabase::inMemory();
    ScriptedAI ai;
    NicheFinder::Result result =
        reading({opening(0, "sleep sounds", 80), opening(1, "white noise", 70)});

    AskWorld()
    {
        const auto niche = NicheFinder::niche(Store::appStore, "us", 6013);
        // Ideas are stored under the run's id, so the run must exist in this database first. Its
        // id replaces the 1 that reading put there.
        result.run.id = db.startNicheRun(*niche, Day{2026, 12, 10}, kIdeasNow).id;
    }
};

TEST(NicheIdeasAsk, sendsNothingWithFewerThanTwoOpenings)
{
    AskWorld world;
    // The world starts with two openings, the fewest that ask accepts, so removing one is enough
    // to stop it.
    world.result.phrases.pop_back();
    EXPECT_EQ(NicheIdeas::ask(world.result, world.ai, world.db, kIdeasNow, UILanguage::en),
              NicheIdeas::Outcome{});
    EXPECT_TRUE(world.ai.asked.empty());
}

TEST(NicheIdeasAsk, storesTheKeptIdeasAndKeepsThemWhenALaterAnswerKeepsNone)
{
    AskWorld world;
    world.ai.answer =
        R"({"ideas":[{"title":"Sleep aid","phrases":["sleep sounds","white noise"],"why":"w"}]})";
    const auto outcome =
        NicheIdeas::ask(world.result, world.ai, world.db, kIdeasNow, UILanguage::en);
    EXPECT_EQ(outcome.ideas.size(), 1u);
    EXPECT_EQ(outcome.usage, (AIUsage{10, 20, 0, 0}));
    ASSERT_TRUE(world.db.nicheIdeas(world.result.run.id));
    EXPECT_EQ(world.db.nicheIdeas(world.result.run.id)->ideas, outcome.ideas);

    // "elsewhere" was not among the openings, so the idea is dropped and nothing is left to store.
    world.ai.answer = R"({"ideas":[{"title":"Nothing","phrases":["elsewhere"],"why":""}]})";
    const auto later =
        NicheIdeas::ask(world.result, world.ai, world.db, kIdeasNow + 1h, UILanguage::en);
    EXPECT_TRUE(later.ideas.empty());
    EXPECT_EQ(later.dropped, 1);
    // The time still belongs to the first ask, which shows that the later one left the stored
    // ideas untouched although it succeeded.
    EXPECT_EQ(world.db.nicheIdeas(world.result.run.id)->askedAt, kIdeasNow);

    // An ask that keeps one idea replaces all the run's earlier ones.
    world.ai.answer =
        R"({"ideas":[{"title":"Noise","phrases":["white noise","sleep sounds"],"why":""}]})";
    NicheIdeas::ask(world.result, world.ai, world.db, kIdeasNow + 2h, UILanguage::en);
    const auto replaced = world.db.nicheIdeas(world.result.run.id);
    ASSERT_TRUE(replaced);
    // The phrases keep the order of the answer, "white noise" first, and not the order in which
    // the openings were sent.
    EXPECT_EQ(replaced->ideas,
              (std::vector<NicheIdeas::Idea>{{"Noise", {"white noise", "sleep sounds"}, ""}}));
    EXPECT_EQ(replaced->askedAt, kIdeasNow + 2h);
}

TEST(NicheIdeasAsk, passesTheServiceFailureOnAndStoresNothing)
{
    AskWorld world;
    world.ai.failure = AIError::busy();
    EXPECT_THROW(NicheIdeas::ask(world.result, world.ai, world.db, kIdeasNow, UILanguage::en),
                 AIError);
    // Nothing at all is stored for the run, not even an empty list, so a failed ask cannot be
    // taken for one that kept no ideas.
    EXPECT_FALSE(world.db.nicheIdeas(world.result.run.id));
}

} // namespace
} // namespace tallisk

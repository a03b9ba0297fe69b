/*
 * Tests the sheet that proposes local words for keywords tracked in other countries, first as pure
 * row functions and then as a model over an in-memory database. Loading folds stored records into
 * rows and then looks up unchecked words in a fake store's autocomplete. From there a row can be
 * used, kept, given a word of one's own or sent to a fake agent. Results go back to the database
 * as well as the rows, so several tests look at both. The store can be held shut, which lets
 * requests arrive while a checking pass is still running.
 */
#include "LocalWords/LocalWords.h"
#include "LocalWords/Vocabulary.h"
#include "Pages/LocalWords/LocalWordsModel.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Search/SearchService.h"
#include "Strings/Language.h"

#include "Support/EventPump.h"

#include <QThread>

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <atomic>
#include <mutex>

namespace tallisk {
namespace {

using Row = LocalWordsModel::Row;
using Candidate = LocalWordsModel::Candidate;
using Case = Row::State::Case;
using Source = LocalCandidate::Source;

// The model's idea of today is fixed to this day, so the dates stamped on checks and uses can be
// compared exactly.
const Day kSheetDay{2026, 3, 10};

// Autocomplete that answers "kcal" with itself once `open` is set, and nothing else.
class SheetSuggestions final : public SearchService {
public:
    std::atomic<bool> open{true};
    // Guards the list of prefixes, since lookups run on another thread than the test that reads
    // it.
    std::mutex mutex;
    std::vector<std::string> asked;

    SearchResult search(std::string_view, const Market&, const FetchScope&) override
    {
        return SearchResult::offline();
    }
    std::optional<std::vector<std::optional<std::string>>>
    webTop(std::string_view, std::string_view, const FetchScope&) override
    {
        return std::nullopt;
    }
    std::map<std::string, LookupReading> lookupApps(const std::vector<std::string>&,
                                                    std::string_view, const FetchScope&) override
    {
        return {};
    }
    std::optional<std::vector<std::string>> suggestions(std::string_view prefix, const Market&,
                                                        const FetchScope&) override
    {
        {
            // The prefix is noted before the wait below, and the lock ends with this block:
            // holding it while the store is shut would block prefixes() too.
            const std::lock_guard lock(mutex);
            asked.emplace_back(prefix);
        }
        while (!open)
            QThread::msleep(2);
        if (prefix == "kcal") return std::vector<std::string>{"kcal"};
        // Other words get no answer at all, which is not the same as an empty list of suggestions.
        return std::nullopt;
    }
    std::vector<std::string> prefixes()
    {
        const std::lock_guard lock(mutex);
        return asked;
    }
};

// Answers with the text it holds, and keeps what it was asked.
class SheetAI final : public ProposalAI {
public:
    // The list is shared because the model owns this object through a unique pointer, while the
    // test still reads the requests afterwards.
    explicit SheetAI(std::string answer, std::shared_ptr<std::vector<AIRequest>> asked)
        : m_answer(std::move(answer)), m_asked(std::move(asked))
    {
    }
    std::string_view source() const override { return "recording"; }
    AIReply send(const AIRequest& request, std::stop_token) override
    {
        m_asked->push_back(request);
        return AIReply{m_answer, AIUsage{}, std::nullopt, false};
    }

private:
    std::string m_answer;
    std::shared_ptr<std::vector<AIRequest>> m_asked;
};

Market sheetMarket(std::string_view country, Store store = Store::appStore)
{
    // Outside the United States the country code doubles as the language, so "de" gives a market
    // of de and de.
    return Market::on(store, country, country == "us" ? "en-us" : country);
}

// Starts each test with one app that tracks "calorie counter" in the United States and in Germany.
// Only the German phrase ends up as a row, so tests can take rows().front(). The member order
// matters: tracked() uses db and mine, so both must be set before us and de.
struct LocalWordsSheet : ::testing::Test {
    TalliskDatabase db = TalliskDatabase::inMemory();
    Vocabulary vocabulary{{{"en", {"calorie", "counter"}}}};
    SheetSuggestions store;
    std::int64_t mine = *db.upsert({std::nullopt, Store::appStore, "1", "Tracker", true, {}}).id;
    std::int64_t us = tracked("calorie counter", sheetMarket("us"), "calorie counter");
    std::int64_t de = tracked("calorie counter", sheetMarket("de"), "calorie counter");

    std::int64_t tracked(std::string_view concept_, const Market& in, std::string_view text)
    {
        const auto id = *db.addPhrase(*db.addConcept(concept_).id, in, text).id;
        db.track(mine, id, Day{2026, 1, 1});
        return id;
    }

    LocalWordsModel::Services services()
    {
        // The services hold plain pointers to fixture members, which outlive a model local to a
        // test. No agent is set, so a test that wants an answer must add one.
        LocalWordsModel::Services made;
        made.db = &db;
        made.today = [] { return kSheetDay; };
        made.search = [this] { return static_cast<SearchService*>(&store); };
        made.vocabulary = &vocabulary;
        return made;
    }

    void words(std::int64_t phrase, std::vector<LocalCandidate> candidates)
    {
        auto record = LocalWordRecord::empty(phrase);
        // The day marks the phrase as already asked about, so loading has words to check but
        // nothing left to ask.
        record.askedOn = kSheetDay;
        record.words = std::move(candidates);
        db.saveLocalWordRecords({record});
    }
};

// Only id, text, store and country vary; the other values are the same in every need, so
// differences between rows come from those four.
LocalWordNeed sheetNeed(std::int64_t id, std::string text, Store store, std::string country = "de")
{
    return LocalWordNeed{Phrase{id, 1, sheetMarket(country, store), std::move(text)},
                         "calorie counter",
                         sheetMarket("us"),
                         {"en"},
                         false,
                         {1},
                         {1}};
}

TEST(LocalWordsRows, oneKeywordOfOneCountryIsOneRowWithTheAppStoreFirst)
{
    // The needs for Germany differ in case, spacing and store and still fold into one row, while
    // Austria gets its own. Google Play is passed first on purpose: the App Store must lead, which
    // also puts phrase 1 before phrase 2.
    const auto rows =
        LocalWordsModel::rows({sheetNeed(2, "calorie counter", Store::googlePlay),
                               sheetNeed(1, "Calorie  Counter", Store::appStore),
                               sheetNeed(3, "calorie counter", Store::appStore, "at")},
                              std::nullopt);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].id, "calorie counter|calorie counter|de");
    EXPECT_EQ(rows[0].word, "calorie counter");
    EXPECT_EQ(rows[0].stores(), (std::vector<Store>{Store::appStore, Store::googlePlay}));
    EXPECT_EQ(rows[0].phraseIDs(), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(rows[0].from, (std::vector<std::string>{"en", "es"}));
    EXPECT_EQ(rows[0].state.stateCase, Case::notAsked);

    // The second argument matches neither word, so "kcal" stays first as it was passed.
    auto focused = LocalWordsModel::rows(
        {sheetNeed(1, "kcal", Store::appStore), sheetNeed(3, "calorie counter", Store::appStore)},
        "nope");
    EXPECT_EQ(focused[0].word, "kcal");
}

TEST(LocalWordsRows, reorderingPutsSuggestedFirstAndKeepsAPickedChoice)
{
    Row row;
    row.phrases.emplace(Store::appStore, Phrase{1, 1, sheetMarket("de"), "calorie counter"});
    const StoreCheck yes{true, kSheetDay};
    const StoreCheck no{false, kSheetDay};
    row.candidates = {{"a", Source::agent, {}},
                      {"b", Source::agent, {{Store::appStore, yes}}},
                      {"c", Source::agent, {{Store::appStore, no}}},
                      {"d", Source::you, {{Store::appStore, yes}}}};
    const auto automatic = LocalWordsModel::reordered(row);
    std::string order;
    for (const auto& candidate : automatic.candidates)
        order += candidate.text;
    // Suggested words come first in their given order, b and d, then the unchecked a, then c,
    // which the store didn't suggest. With no choice made, the first of them is selected.
    EXPECT_EQ(order, "bdac");
    EXPECT_EQ(automatic.selected, "b");
    row.selected = "c";
    // A choice marked as picked survives reordering, even though c sorts last.
    row.picked = true;
    EXPECT_EQ(LocalWordsModel::reordered(row).selected, "c");
    // A row without candidates has no choice, so callers must expect a null pointer.
    EXPECT_EQ(LocalWordsModel::reordered(Row{}).choice(), nullptr);
}

TEST_F(LocalWordsSheet, loadingFoldsRecordsInAndChecksWhatIsUnchecked)
{
    words(de, {{"kcal", Source::agent, std::nullopt}, {"kalorien", Source::you, std::nullopt}});
    LocalWordsModel model(services());
    QCoro::waitFor(model.load());
    EXPECT_EQ(model.phase(), LocalWordsModel::Phase::ready);
    ASSERT_EQ(model.rows().size(), 1U);
    const auto& row = model.rows().front();
    EXPECT_EQ(row.state.stateCase, Case::proposed);
    ASSERT_EQ(row.candidates.size(), 2U);
    EXPECT_EQ(row.candidates[0].text, "kcal");
    EXPECT_TRUE(row.candidates[0].suggested());
    EXPECT_EQ(model.suggestedCount(), 1);
    EXPECT_FALSE(model.checking());
    EXPECT_TRUE(model.checkingWords().empty());
    // The check is written back to the stored record, dated with the sheet's day, so the result
    // isn't just in the model's rows.
    EXPECT_EQ(db.localWordRecords().at(de).words[0].check, (StoreCheck{true, kSheetDay}));
    EXPECT_TRUE(model.toAsk().empty());
}

TEST_F(LocalWordsSheet, checkRequestsDuringAPassGiveExactlyOneMorePass)
{
    words(de, {{"kcal", Source::agent, std::nullopt}});
    // Shutting the store keeps the first pass open, so the requests below arrive while it is still
    // running.
    store.open = false;
    LocalWordsModel model(services());
    int passes = 0;
    // Counts the starts of passes: a change of the checking field with nothing done yet marks a
    // new one.
    QObject::connect(&model, &LocalWordsModel::changed, [&](LocalWordsModel::Field field) {
        if (field == LocalWordsModel::Field::checking && model.checking() &&
            model.checking()->done == 0)
            ++passes;
    });
    // The task is kept rather than awaited, because it can't finish until the store opens.
    auto loading = model.load();
    ASSERT_TRUE(testing::pumpUntil([&] { return model.checking().has_value(); }));
    auto record = db.localWordRecords().at(de);
    // This word wasn't there when the running pass began, so it takes a further pass to reach it.
    record.words.push_back({"kalorien", Source::you, std::nullopt});
    model.apply({{de, record}});
    // Each call returns while the store is still shut: it notes that another pass is wanted and
    // doesn't wait for it. Three requests therefore add one pass, two in all.
    for (int call = 0; call < 3; ++call)
        QCoro::waitFor(model.checkPending());
    store.open = true;
    QCoro::waitFor(std::move(loading));
    EXPECT_EQ(passes, 2);
    // Each word is looked up once, so the second pass doesn't repeat "kcal".
    EXPECT_EQ(store.prefixes(), (std::vector<std::string>{"kcal", "kalorien"}));
    EXPECT_FALSE(model.checking());
}

TEST_F(LocalWordsSheet, aScopeWithoutTheAppsShowsNothing)
{
    // An empty set is a scope with no apps in it, unlike the default used elsewhere, which sets no
    // limit. The model still has to reach the ready phase.
    LocalWordsModel model(services(), std::nullopt, std::set<std::int64_t>{});
    QCoro::waitFor(model.load());
    EXPECT_TRUE(model.rows().empty());
    EXPECT_TRUE(model.apps().empty());
    EXPECT_EQ(model.phase(), LocalWordsModel::Phase::ready);
}

TEST_F(LocalWordsSheet, usingTheChoiceSwitchesTheTrackingAndCountsIt)
{
    words(de, {{"kcal", Source::agent, std::nullopt}});
    LocalWordsModel model(services());
    QCoro::waitFor(model.load());
    const auto id = model.rows().front().id;
    QCoro::waitFor(model.use(id));
    EXPECT_EQ(model.rows().front().state, Row::State::used("kcal", kSheetDay));
    EXPECT_EQ(model.usedCount(), 1);
    EXPECT_TRUE(model.working().empty());
    // The row is already settled, so a second use changes nothing and the count stays at 1.
    QCoro::waitFor(model.use(id));
    EXPECT_EQ(model.usedCount(), 1) << "a used row takes no second use";
}

TEST_F(LocalWordsSheet, ownWordsAreCheckedAtOnceAndRefusalsSaySo)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    LocalWordsModel model(services());
    QCoro::waitFor(model.load());
    const auto id = model.rows().front().id;

    // Nothing is left of this draft once spaces and punctuation are gone, so it is passed over
    // without a message.
    model.setDraft(id, "  !! ");
    QCoro::waitFor(model.addOwn(id));
    EXPECT_FALSE(model.problem());

    // Case is ignored when comparing with the tracked word, so this counts as the same one.
    model.setDraft(id, "Calorie Counter");
    QCoro::waitFor(model.addOwn(id));
    EXPECT_EQ(model.problem(),
              "That’s the word already tracked there: type the one people use instead.");

    // One character over the limit of 60.
    model.setDraft(id, std::string(61, 'k'));
    QCoro::waitFor(model.addOwn(id));
    EXPECT_EQ(model.problem(), "That word is too long to track: keep it to 60 characters.");

    // An accepted word is folded to lower case, empties the draft and clears the message of the
    // earlier refusal. It also becomes the picked choice, and its store check is done by the time
    // addOwn ends.
    model.setDraft(id, "KCAL");
    QCoro::waitFor(model.addOwn(id));
    EXPECT_FALSE(model.problem());
    EXPECT_EQ(model.drafts().at(id), "");
    const auto& row = model.rows().front();
    EXPECT_EQ(row.state.stateCase, Case::proposed);
    EXPECT_EQ(row.selected, "kcal");
    EXPECT_TRUE(row.picked);
    ASSERT_EQ(row.candidates.size(), 1U);
    EXPECT_TRUE(row.candidates[0].suggested());
}

TEST_F(LocalWordsSheet, keepingSettlesTheRowAndAskingWithNothingLeftSendsNothing)
{
    LocalWordsModel model(services());
    QCoro::waitFor(model.load());
    EXPECT_EQ(model.toAsk().size(), 1U);
    // Keeping works without any candidate, hence the empty word in the kept state. The decision is
    // stored, so the row drops out of what is left to ask, and ask() ends at once although no
    // agent is set.
    QCoro::waitFor(model.keep(model.rows().front().id));
    EXPECT_EQ(model.rows().front().state, Row::State::kept(""));
    EXPECT_TRUE(db.localWordRecords().at(de).keep);
    EXPECT_TRUE(model.toAsk().empty());
    QCoro::waitFor(model.ask());
    EXPECT_EQ(model.phase(), LocalWordsModel::Phase::ready);
}

TEST_F(LocalWordsSheet, askingStoresTheAnswersAndChecksTheNewWords)
{
    auto asked = std::make_shared<std::vector<AIRequest>>();
    auto withAgent = services();
    withAgent.agent = [asked](LocalWordsModel::Services::OnWait) -> std::unique_ptr<ProposalAI> {
        // The answer holds two words, but only one becomes a candidate: "KCAL" is folded to
        // "kcal", and "calorie counter" is dropped because it is the word already tracked.
        return std::make_unique<SheetAI>(
            R"({"answers":[{"id":1,"keep":false,"reason":"","words":["KCAL","calorie counter"]}]})",
            asked);
    };
    LocalWordsModel model(std::move(withAgent));
    QCoro::waitFor(model.load());
    QCoro::waitFor(model.ask());
    ASSERT_EQ(asked->size(), 1U);
    EXPECT_EQ(model.phase(), LocalWordsModel::Phase::ready);
    const auto& row = model.rows().front();
    EXPECT_EQ(row.state.stateCase, Case::proposed);
    ASSERT_EQ(row.candidates.size(), 1U);
    EXPECT_EQ(row.candidates[0].text, "kcal");
    EXPECT_TRUE(row.candidates[0].suggested()) << "the new word is checked once stored";
    EXPECT_TRUE(model.toAsk().empty());
    // The stored answer settles the question, so this second call must not build another request.
    QCoro::waitFor(model.ask());
    EXPECT_EQ(asked->size(), 1U) << "nothing is left to ask";
}

} // namespace
} // namespace tallisk

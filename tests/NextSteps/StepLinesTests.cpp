/*
 * Pins the sentences a NextStep writes about itself: title says what to do, evidence why, and edit
 * how. Each test builds its step by hand, with readings, drafts and placement filled in directly,
 * so no database or computation takes part. A line carries its text, the countries it applies to
 * and sometimes the week behind it. editLines gives the lines draft by draft, and edit joins equal
 * ones. Each test fixes the language to English, because the sentences depend on it.
 */
#include "NextSteps/NextStep.h"
#include "Strings/Language.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using Kind = NextStep::Kind;

// Passed to evidence as the current day, so that dates in the sentences don't depend on the clock.
const Day kLinesToday{2024, 3, 15};

// Keeps the text alone. Countries and weeks are checked separately where they matter.
std::vector<std::string> lineTexts(const std::vector<StepLine>& lines)
{
    std::vector<std::string> out;
    for (const auto& line : lines)
        out.push_back(line.text);
    return out;
}

// Seven days that end on last: for 15 Mar the first is 15 − 6 = 9 Mar, as the sentences below say.
// The daily statuses stay empty, and the median is given rather than worked out from them.
WeekRanks weekAt(double median, Day last = kLinesToday)
{
    WeekRanks week;
    week.days = last.adding(-6).through(last);
    week.statuses.assign(7, std::nullopt);
    week.median = median;
    week.counted = 7;
    week.cap = 250;
    return week;
}

TEST(StepLines, lostGroundWeighsTheTwoWeeksAndNamesWhoPassed)
{
    Strings::ScopedLanguage english(UILanguage::en);
    NextStep step("lost|12|photo editor|carried", Kind::lostGround, {}, "photo editor", {"us"});
    MarketReading lost("us", 1);
    lost.week = weekAt(18.0);
    // Ends on 8 Mar, the day before the other week starts. From 12.5 to 18 is 5.5 places, which
    // the sentence rounds to 6.
    lost.weekBefore = weekAt(12.5, kLinesToday.adding(-7));
    // Each mover has a name, a former rank, a present rank and a mark for newcomers to the top 10.
    // Without a former rank, the mark decides between “new in the top 10” and “from beyond 250”.
    lost.movers = {{"Snap Edit", 12, 5, false},
                   {"Pixel Mill", std::nullopt, 6, false},
                   {"Fresh Cam", std::nullopt, 3, true}};
    MarketReading gone("fr", 2);
    // One past the cap of 250, which reads as not being in the first 250 instead of as a rank.
    gone.week = weekAt(251.0);
    gone.weekBefore = weekAt(30.0, kLinesToday.adding(-7));
    step.markets = {lost, gone};

    const auto lines = step.evidence(kLinesToday);
    EXPECT_EQ(lineTexts(lines),
              (std::vector<std::string>{
                  "Middle rank 18th this week (9 Mar to 15 Mar), 12.5 the week before: 6 places "
                  "lost.",
                  "Ahead of you now: Snap Edit (from 12th to 5th), Pixel Mill (from beyond 250 to "
                  "6th) and Fresh Cam (new in the top 10, 3rd).",
                  "Not in the first 250 this week (9 Mar to 15 Mar), 30th the week before.",
                  "None of your competitors and no newcomer to the top 10 passed you: the change "
                  "comes from further down."}));
    ASSERT_EQ(lines.size(), 4U);
    // Only the line about the ranks keeps its week; the one about the movers has none.
    EXPECT_TRUE(lines[0].week);
    EXPECT_FALSE(lines[1].week);
    // The second market has no movers, so the line that says nobody passed belongs to France
    // alone.
    EXPECT_EQ(lines[3].countries, std::vector<std::string>{"fr"});
    // The step has no placement and so no word to add: title and edit both point to the keyword
    // page.
    EXPECT_EQ(step.title(), "See who passed you on “photo editor”");
    EXPECT_EQ(lineTexts(step.edit()),
              std::vector<std::string>{"Your listing already carries it: open the keyword page "
                                       "to see the top 10 and what changed."});
}

TEST(StepLines, competitorsAheadNameThreeRivalsAndCountTheOthers)
{
    Strings::ScopedLanguage english(UILanguage::en);
    NextStep step("ahead|12|sleep timer|put:keywords:timer", Kind::competitorsAhead, {},
                  "sleep timer", {"us"});
    // Names just the missing word. The evidence works out from the phrase that “sleep” is already
    // there.
    step.placement = NextStep::Placement::put({"timer"}, ListingSlot::keywords);
    MarketReading market("us", 1);
    market.day = kLinesToday;
    // The number is how deep the list was read, hence “isn’t in the first 30”.
    market.status = ObservationStatus::notRanked(30);
    // The rank is the size of the list so far plus one, so Alpha gets 1 and Echo 5. The sentence
    // names three and counts the remaining 5 − 3 = 2.
    for (const auto* name : {"Alpha", "Beta", "Gamma", "Delta", "Echo"})
        market.rivals.push_back(
            {name, static_cast<std::int64_t>(market.rivals.size() + 1), false, kLinesToday});
    step.markets = {market};
    ListingDraft draft;
    draft.language = {"us", "en-US", {"us"}};
    // The text of the field is unknown, so the edit line can't give its length. It gives the cost
    // of the word alone: 5 letters and a comma make 6.
    draft.fields = {{ListingSlot::keywords, std::nullopt, std::nullopt, {"timer"}, {}}};
    step.drafts = {draft};
    step.popularity = 41;

    EXPECT_EQ(lineTexts(step.evidence(kLinesToday)),
              (std::vector<std::string>{"Today, Alpha is 1st, Beta 2nd, Gamma 3rd and 2 others "
                                        "you follow; your app isn’t in the first 30.",
                                        "To carry all of “sleep timer”: “sleep” is already there.",
                                        "Apple popularity: 41."}));
    EXPECT_EQ(step.title(), "Add “timer” to your keyword field");
    const auto edit = step.edit();
    EXPECT_EQ(lineTexts(edit), std::vector<std::string>{
                                   "“timer” takes 6 characters with its comma. Your keyword field "
                                   "is private: Ranquill only sees it through App Store Connect."});
    // A keyword-field line names its country even for a single draft.
    EXPECT_EQ(edit[0].countries, std::vector<std::string>{"us"});
}

TEST(StepLines, theRoomLineCountsTheExcessAndWhatMovingFrees)
{
    Strings::ScopedLanguage english(UILanguage::en);
    NextStep step("near|12|photo editor|move:subtitle", Kind::nearTop10, {}, "photo editor",
                  {"us", "gb"});
    step.placement = NextStep::Placement::move(ListingSlot::subtitle);
    // 24 characters, and “ editor” with its space adds 7: 31, one more than the limit of 30.
    const std::string subtitle(24, 'a');
    // The keyword field goes from 90 characters to 82, which gives the 8 that moving frees.
    const std::string longer(90, 'k');
    ListingDraft american;
    american.language = {"us", "en-US", {"us"}};
    american.fields = {{ListingSlot::subtitle, subtitle, subtitle + " editor", {"editor"}, {}},
                       {ListingSlot::keywords, longer, std::string(82, 'k'), {}, {"photo editor"}}};
    // The same fields under another language, so that both drafts yield the very same sentence.
    auto british = american;
    british.language = {"gb", "en-GB", {"gb"}};
    step.drafts = {american, british};

    const std::string expected = "Subtitle: 24/30 characters. With “editor”: 31/30. 1 too many: "
                                 "shorten the rest. Moving it frees 8 characters in your keyword "
                                 "field.";
    EXPECT_EQ(lineTexts(step.editLines()), (std::vector<std::string>{expected, expected}));
    const auto edit = step.edit();
    // edit turns the two equal lines into one that names both countries.
    ASSERT_EQ(edit.size(), 1U);
    EXPECT_EQ(edit[0].countries, (std::vector<std::string>{"us", "gb"}));

    // A keyword field that grows frees nothing.
    step.drafts = {american};
    // 92 characters against 90 before: the subtitle's sentence stays and the one about freed
    // characters must go.
    step.drafts[0].fields[1].text = longer + ",x";
    EXPECT_EQ(
        lineTexts(step.edit()),
        std::vector<std::string>{
            "Subtitle: 24/30 characters. With “editor”: 31/30. 1 too many: shorten the rest."});
}

TEST(StepLines, wastedCharactersExplainEveryItemRemoved)
{
    Strings::ScopedLanguage english(UILanguage::en);
    NextStep step("wasted|12|en-US|x|1|2", Kind::wastedCharacters, {}, std::nullopt, {"us"});
    WastedReading wasted;
    wasted.locale = "en-US";
    wasted.readOn = Day{2024, 3, 10};
    // Each list below feeds its own sentence in the evidence.
    wasted.inName = {"Lumen"};
    wasted.duplicates = {"alarm", "timer"};
    // A pair of the plural and the singular. Only the plural is removed, because the singular is
    // the form that stays.
    wasted.plurals = {{"photos", "photo"}};
    // One space takes the singular wording, two commas the plural.
    wasted.spaces = 1;
    wasted.commas = 2;
    // Explained in the evidence but absent from removed, so the edit line doesn't ask to delete
    // it.
    wasted.kept = {"night"};
    // The title quotes this number as it stands and doesn't add up the words below, whose letters
    // alone come to 21.
    wasted.freed = 20;
    wasted.removed = {"Lumen", "alarm", "timer", "photos"};
    step.wasted = wasted;

    EXPECT_EQ(step.title(), "Free 20 characters in your keyword field");
    EXPECT_EQ(lineTexts(step.evidence(kLinesToday)),
              (std::vector<std::string>{
                  "“Lumen” is already in your name: the store reads it there.",
                  "“alarm” and “timer” are there twice.",
                  "“photos” is the plural of “photo”, already there.",
                  "1 space next to a comma: Apple asks for commas without "
                  "spaces.",
                  "2 extra commas.", "“night” stays: a custom product page uses it.",
                  "Keyword field read in App Store Connect on 10 Mar."}));
    EXPECT_EQ(lineTexts(step.edit()),
              std::vector<std::string>{"Remove “Lumen”, “alarm”, “timer” and “photos” to make room "
                                       "for words your listing doesn’t have yet."});
}

TEST(StepLines, aStoreCorrectionShowsEachFieldPerDraftThenTheTrackLine)
{
    Strings::ScopedLanguage english(UILanguage::en);
    NextStep step("corrected|12|calandrier>calendrier", Kind::storeCorrects, {}, "calandrier",
                  {"fr", "be"});
    // Holds the word typed, the word the store searches, the day since when, and the field with
    // the typed word, which gives the last line of evidence.
    step.correction =
        CorrectionReading{"calandrier", "calendrier", Day{2024, 3, 4}, ListingSlot::name};
    MarketReading french("fr", 1);
    // The second argument is the app's rank in the results of the corrected word. The Belgian
    // reading has none, hence “isn’t in those results”.
    french.status = ObservationStatus::corrected("calendrier", 4);
    MarketReading belgian("be", 2);
    belgian.status = ObservationStatus::corrected("calendrier", std::nullopt);
    // Both stores correct the word alike, so one sentence covers the two countries, while each
    // reading keeps its own line about the rank.
    step.markets = {french, belgian};
    ListingDraft draft;
    draft.language = {"fr", "fr-FR", {"fr"}};
    // The last two lists are the words added and the words removed. The name takes the corrected
    // word, so the keyword field only has to drop the other one: the line says “remove”, not
    // “becomes”.
    draft.fields = {
        {ListingSlot::name, "Calandrier Pro", "Calendrier Pro", {"calendrier"}, {"calandrier"}},
        {ListingSlot::keywords, "agenda,calandrier", "agenda", {}, {"calandrier"}}};
    step.drafts = {draft};
    // Adds the closing line of edit, which asks to track the corrected word.
    step.track = {{"calendrier", "calendrier", Market::appStore("be", "fr")}};

    EXPECT_EQ(step.title(), "Write “calendrier” instead of “calandrier”");
    EXPECT_EQ(lineTexts(step.evidence(kLinesToday)),
              (std::vector<std::string>{
                  "Since 4 Mar, the store searches “calendrier” when someone types “calandrier” "
                  "(France, Belgium): they see the results of the other word.",
                  "Your app is 4th in those results.", "Your app isn’t in those results.",
                  "“calandrier” is in your name."}));
    const auto edits = step.edit();
    EXPECT_EQ(lineTexts(edits),
              (std::vector<std::string>{
                  "Name: “calandrier” becomes “calendrier”.",
                  "Keywords: remove “calandrier”: your name and subtitle already have "
                  "“calendrier”.",
                  "Track “calendrier” to know where you stand on what the store reads."}));
    // With a single draft, the line about the name needs no country.
    EXPECT_TRUE(edits[0].countries.empty());

    auto belgianDraft = draft;
    belgianDraft.language = {"be", "fr-BE", {"be"}};
    // Here the corrected word goes into the keyword field itself, so its line says “becomes” where
    // the French one says “remove”.
    belgianDraft.fields = {
        {ListingSlot::keywords, "calandrier", "calendrier", {"calendrier"}, {"calandrier"}}};
    step.drafts.push_back(belgianDraft);
    const auto both = step.editLines();
    // Two lines for the French draft, one for the Belgian and the track line at the end.
    ASSERT_EQ(both.size(), 4U);
    EXPECT_EQ(both[2].text, "Keywords: “calandrier” becomes “calendrier”.");
    EXPECT_EQ(both[2].countries, std::vector<std::string>{"be"});
    // With neither drafts nor tracking targets left, the title asks to track the word instead of
    // writing it.
    step.track.clear();
    step.drafts.clear();
    EXPECT_EQ(step.title(), "Track “calendrier”, the word the store searches");
}

TEST(StepLines, aCompetitorWordNamesThreeAppsAndThreeKeywordsAtMost)
{
    Strings::ScopedLanguage english(UILanguage::en);
    NextStep step("word|12|rain", Kind::competitorWord, {}, "rain", {"us"});
    // Five apps and four keywords, each list one or more past the three that are named: 5 − 3 = 2
    // more apps and 4 − 3 = 1 more keyword.
    step.usage = WordUsage{{"A", "B", "C", "D", "E"}, {"a", "b", "c", "d"}, false};
    EXPECT_EQ(step.title(), "Find out where you stand on “rain”");
    EXPECT_EQ(lineTexts(step.evidence(kLinesToday)),
              (std::vector<std::string>{
                  "5 apps above you use it in their name or subtitle: A, B, C and 2 more.",
                  "Seen in the top 10 of “a”, “b”, “c” and 1 more keyword."}));
    // Exactly three apps are all named, with no count after them. The flag limits the sentence to
    // names, so “or subtitle” goes.
    step.usage = WordUsage{{"A", "B", "C"}, {"a", "b"}, true};
    EXPECT_EQ(lineTexts(step.evidence(kLinesToday)),
              (std::vector<std::string>{"3 apps above you use it in their name: A, B and C.",
                                        "Seen in the top 10 of “a” and “b”."}));
}

} // namespace
} // namespace tallisk

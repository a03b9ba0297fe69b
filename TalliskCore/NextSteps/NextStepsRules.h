#pragma once

#include "NextSteps/NextStep.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallisk {

struct LiveListing;
struct NextStepsContext;

// The rules of the advisor: each takes one app's context and answers that app's steps of its
// kind, skipping silently whatever data is missing and throwing only the database's errors.
namespace NextSteps {

// A week of ranks counts when at least this many of its days give a rank.
inline constexpr std::int64_t daysNeeded = 4;
inline constexpr std::int64_t week = 7;
// Rivals a country needs for a competitors-ahead step (fewer when the app has fewer competitors).
inline constexpr std::size_t competitorsNeeded = 2;
// A lost-ground step needs a week before at this median or better, and this many places lost.
inline constexpr double lostFrom = 50.0;
inline constexpr double placesLost = 5.0;
// A competitor word needs this many apps above the user's and this many keywords showing it, read
// only where the app ranks this well; an app gets at most `wordsPerApp` of them.
inline constexpr std::size_t appsUsingWord = 2;
inline constexpr std::size_t keywordsShowingWord = 2;
inline constexpr std::int64_t wordsFromTheTop = 50;
inline constexpr std::size_t wordsPerApp = 5;
// A verdict shows from its verdict day for this many days.
inline constexpr std::int64_t verdictDays = 14;

// Keywords whose median rank over the last week lies between 11 and 20: their missing words go
// into the listing's second line.
std::vector<NextStep> nearTop10(const NextStepsContext& context);

// The phrases of the weekly scan judged better than the app's tracked keywords in the last two
// weeks, one step per phrase over its markets, the best `BetterKeywords::cardsPerApp`.
std::vector<NextStep> betterKeywords(const NextStepsContext& context);

// Keywords where the app is not ranked while close competitors sit in the top ten: their missing
// words go into the App Store keyword field, or Google Play's short description.
std::vector<NextStep> competitorsAhead(const NextStepsContext& context);

// Keywords whose median over the last week is at least 5 places worse than the week before's,
// from 50th or better. Each country names who passed the app; the near-top-ten change is proposed
// where the listing lacks the keyword.
std::vector<NextStep> lostGround(const NextStepsContext& context);
// Up to three apps that passed the user's app on the phrase in one country: competitors that
// overtook it, then apps new in the top ten since a week before the latest stored results.
std::vector<Mover> movers(const NextStepsContext& context, std::int64_t phraseID,
                          const std::string& keyword, const std::string& country,
                          const WeekRanks& now, const WeekRanks& before);

// The App Store keyword field's characters that buy nothing, one step per localization.
std::vector<NextStep> wastedCharacters(const NextStepsContext& context);
// One keyword field judged against its listing: the reading and the field without the waste;
// none when nothing would be freed.
std::optional<std::pair<WastedReading, std::string>> wasted(std::string_view field,
                                                            const LiveListing& listing, Day readOn);

// Tracked phrases that the store searches as another word: track that word, and write it where
// the listing holds the typed phrase.
std::vector<NextStep> storeCorrects(const NextStepsContext& context);
// The first day of the unbroken run of corrections ending on `latest`, at most 30 days back.
Day correctedSince(const NextStepsContext& context, std::int64_t phraseID, Day latest);
// Byte offsets of the first case-insensitive occurrence of `typed` standing as whole words (any
// occurrence for a phrase in Chinese, Japanese or Korean script).
std::optional<std::pair<std::size_t, std::size_t>> wholeWords(std::string_view typed,
                                                              std::string_view text);
// The text with that occurrence replaced, capitalised like it; none when there is none.
std::optional<std::string> replacing(std::string_view typed, std::string_view corrected,
                                     std::string_view text);
// The keyword field with the item equal to `typed` replaced by the words it must gain.
std::optional<std::string> replacingKeyword(std::string_view typed, std::string_view corrected,
                                            std::string_view field,
                                            const std::set<std::string>& carried);
std::vector<std::string> keywordWords(std::string_view corrected, std::string_view field,
                                      std::string_view typed, const std::set<std::string>& carried);

// Words that several apps above the user's carry on several of its keywords, at most five.
std::vector<NextStep> competitorWords(const NextStepsContext& context);

// The verdicts of the app's listing experiments due in the last 14 days; an undo step when a
// keyword was hurt.
std::vector<NextStep> verdicts(const NextStepsContext& context);
// The slot in which a changed field is edited on that store; none where it cannot be.
std::optional<ListingSlot> slot(ListingField field, Store store);
// Whole days from one day to the other, negative when `to` is earlier.
std::int64_t days(Day from, Day to);

} // namespace NextSteps

} // namespace tallisk

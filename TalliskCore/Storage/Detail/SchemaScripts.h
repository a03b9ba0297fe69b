/*
 * Names the SQL texts that build the database in steps. Later scripts alter, index or copy from
 * tables that earlier ones create, so they work only when run after them.
 */
#pragma once

#include <string_view>

// The SQL of each named migration. A script once shipped never changes; a later change to a table
// is a new script that alters it.
namespace tallisk::schema {

extern const std::string_view kCoreTables;
extern const std::string_view kStoreApps;
extern const std::string_view kProposals;
// Needs the proposal table of kProposals; rows already there get '[]' as their removed value.
extern const std::string_view kProposalRemoved;
extern const std::string_view kSuggestions;
extern const std::string_view kHistory;
extern const std::string_view kPopularitySource;
extern const std::string_view kNotes;
extern const std::string_view kCharts;
extern const std::string_view kPopularityEstimates;
extern const std::string_view kTheirKeywords;
extern const std::string_view kIconPrints;
// Also fills rating_day from the snapshot rows already stored, marking those ratings exact = 0.
extern const std::string_view kRatingDays;
extern const std::string_view kReviews;
extern const std::string_view kLocalWords;
extern const std::string_view kNameWatch;
extern const std::string_view kKeywordOpportunities;
extern const std::string_view kNiches;
extern const std::string_view kAlertDismissals;
extern const std::string_view kAppBriefs;
extern const std::string_view kAlertEmails;
extern const std::string_view kNicheIdeas;
extern const std::string_view kCompetitorApps;
extern const std::string_view kReadIndexes;
extern const std::string_view kBestRankIndex;
extern const std::string_view kReadIndexesTwo;
extern const std::string_view kTheirKeywordFailures;
// Starts each tally from the rows already present, then leaves its triggers to keep it current.
extern const std::string_view kRowTallies;
extern const std::string_view kReadIndexesThree;
extern const std::string_view kHistoryTotalsIndexes;

} // namespace tallisk::schema

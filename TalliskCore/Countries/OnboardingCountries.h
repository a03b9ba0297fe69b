#pragma once

#include "Records/CountryProposal.h"
#include "Records/Market.h"
#include "Records/Store.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The country knowledge of first-run setup: the countries offered (the App Store storefronts),
// the languages spoken in each, the countries to propose for an app, and the market of a country
// on each store. Country codes are lower-case ISO 3166-1, languages lower-case ISO 639-1. The
// tables are built once on first use (thread-safe) and never change.
namespace tallisk::OnboardingCountries {

// The 175 country codes offered: the 32 first storefronts by code, then the others in a fixed
// order. The order decides home countries, ties between proposals and scan order.
const std::vector<std::string>& all();
// By country code of `all`: the languages spoken there, the main one first.
const std::unordered_map<std::string, std::vector<std::string>>& spoken();

// Lower case, with "no" and "nn" read as "nb".
std::string normalisedLanguage(std::string_view language);
// The first country of `all` whose main language is this one (any case); none when none has it.
std::optional<std::string> home(std::string_view language);
// The countries to measure when nothing is proposed: the region (any case) and "us" when the
// region has a storefront, else "us" alone.
std::vector<std::string> defaults(std::optional<std::string_view> region);
// The countries worth measuring for an app with these languages (any case) and rating counts (by
// lower-case country code), best first: most ratings, then the computer's region, then the order
// of `all`. Possibly empty.
std::vector<CountryProposal> proposals(const std::vector<std::string>& languages,
                                       const std::map<std::string, std::int64_t>& ratings,
                                       std::optional<std::string_view> region);

// Every country of `all` but `first` (any case), in the order worth reading their storefronts for
// an app with these languages (any case): the first storefronts where one of the languages is
// spoken, the other first storefronts, then the later storefronts in the same two groups. Within
// a group, the order of `all`.
std::vector<std::string> scanOrder(const std::vector<std::string>& languages,
                                   std::string_view first);

// The market of a country (any case) on a store: the store's search language there and, on the
// Apple stores, the storefront id. None for a code without a storefront or storefront languages,
// and for China on Google Play, which has no store there.
std::optional<Market> market(std::string_view country, Store store);

} // namespace tallisk::OnboardingCountries

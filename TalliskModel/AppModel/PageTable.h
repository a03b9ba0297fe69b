#pragma once

#include "Navigation/Page.h"
#include "Navigation/PageDescriptor.h"
#include "Navigation/ReadSlot.h"
#include "Records/TrackedApp.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class AppModel;

// Every page, one row each, in the order of the `Page` cases.
const std::vector<PageDescriptor>& pageDescriptors();
// The row of a page.
const PageDescriptor& pageDescriptor(const Page& page);

namespace Pages {

// The app the page is about: the current product's app on the shown store; none without a
// current product or when the product has no app there.
std::optional<TrackedApp> pagesApp(const AppModel& model);
// The page on screen with the page's app: what a page's read must be held for to show.
ShownPage shown(const AppModel& model);
// Whether a read model of the app with `id` belongs to the page's app. An absent id matches only
// an absent one, and a missing page's app counts as an absent id.
bool belongsToPagesApp(const AppModel& model, const std::optional<std::int64_t>& id);

} // namespace Pages

// The key of the message slot of a page: "today", "keywordTable", "keyword", "market",
// "nameWatch", "storeHistory", "competitors" or "launchPlan"; none for every other page and for no
// page at all.
std::optional<std::string_view> pageKey(const std::optional<Page>& page);
// The eight keys `pageKey` can give.
const std::set<std::string, std::less<>>& pageKeys();

} // namespace tallisk

/*
 * Turns the page module list into one table of descriptors, built on first use and then shared,
 * and answers lookups by page and by message key from it. A lookup walks the rows and asks each
 * whether it matches, so row order decides only when several would match.
 */
#include "AppModel/PageTable.h"

#include "AppModel/AppModel.h"
#include "AppModel/PageModules.h"

#include <cassert>

namespace tallisk {

namespace {

// The rows of the page module list, one per page in the order of the `Page` cases.
std::vector<PageDescriptor> makeDescriptors()
{
// Keeps the row and drops C, which is why `~` can fill that place. The comma after the last row is
// allowed in a braced list.
#define TALLISK_PAGE_ROW(C, row) row,
    return {TALLISK_PAGE_MODULES(TALLISK_PAGE_ROW, TALLISK_PAGE_MODULES_SKIP,
                                 TALLISK_PAGE_MODULES_SKIP, ~)};
#undef TALLISK_PAGE_ROW
}

} // namespace

const std::vector<PageDescriptor>& pageDescriptors()
{
    static const std::vector<PageDescriptor> descriptors = makeDescriptors();
    return descriptors;
}

const PageDescriptor& pageDescriptor(const Page& page)
{
    for (const auto& descriptor : pageDescriptors()) {
        if (descriptor.matches(page)) return descriptor;
    }
    // With asserts compiled out, an unmatched page gets the first row, today's, so the returned
    // reference still points into the table.
    assert(false && "every page case has a descriptor");
    return pageDescriptors().front();
}

std::optional<std::string_view> pageKey(const std::optional<Page>& page)
{
    if (!page) return std::nullopt;
    return pageDescriptor(*page).key;
}

const std::set<std::string, std::less<>>& pageKeys()
{
    static const std::set<std::string, std::less<>> keys = [] {
        std::set<std::string, std::less<>> all;
        for (const auto& descriptor : pageDescriptors()) {
            if (descriptor.key) all.emplace(*descriptor.key);
        }
        return all;
    }();
    return keys;
}

namespace Pages {

std::optional<TrackedApp> pagesApp(const AppModel& model)
{
    return model.pagesApp();
}

bool belongsToPagesApp(const AppModel& model, const std::optional<std::int64_t>& id)
{
    const auto app = model.pagesApp();
    return id == (app ? app->id : std::nullopt);
}

} // namespace Pages

} // namespace tallisk

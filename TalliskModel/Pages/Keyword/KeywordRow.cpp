/*
 * Builds the keyword page's descriptor as a set of callbacks. One reads the page's model and hands
 * it to the host's KeywordDetailModel slot; the others look in that slot to say whether the page
 * is ready and which table it offers.
 */
#include "Pages/Keyword/KeywordRow.h"

#include "ReadModels/KeywordDetail.h"
#include "ReadModels/PageTables.h"

#include <utility>

namespace tallisk::PageRows {

PageDescriptor keyword()
{
    auto row = PageDescriptor::of<Page::Keyword>();
    row.key = "keyword";
    row.app = PageDescriptor::App::detail;
    row.read = [](const PageRead& in) -> PageStore {
        auto read = ReadModels::keyword(in.db, in.app, in.page.as<Page::Keyword>()->phraseID,
                                        in.keywordDays, in.day, in.calendar);
        // The closure owns the finished read and is mutable so that it can move it into the slot,
        // which means it can deliver the read just once.
        return [read = std::move(read)](PageHost& host) mutable {
            host.slot<KeywordDetailModel>().store(std::move(read));
        };
    };
    row.ready = [](const PageHost& host) {
        return host.slot<KeywordDetailModel>().held().heldFor(host.shownPage());
    };
    row.table = [](const PageHost& host) -> std::optional<DataTable> {
        if (const auto model = host.shownRead<KeywordDetailModel>())
            return DataTables::keyword(*model);
        return std::nullopt;
    };
    row.hasTable = [](const PageHost& host) {
        return host.shownRead<KeywordDetailModel>().has_value();
    };
    row.followsTable = followsRead<KeywordDetailModel>;
    return row;
}

} // namespace tallisk::PageRows

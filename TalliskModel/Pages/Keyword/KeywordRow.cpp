#include "Pages/Keyword/KeywordRow.h"

#include "ReadModels/KeywordDetail.h"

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
        return [read = std::move(read)](PageHost& host) mutable {
            host.slot<KeywordDetailModel>().store(std::move(read));
        };
    };
    row.ready = [](const PageHost& host) {
        return host.slot<KeywordDetailModel>().held().heldFor(host.shownPage());
    };
    return row;
}

} // namespace tallisk::PageRows

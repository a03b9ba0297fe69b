#include "Pages/Niche/NicheRow.h"

#include "Pages/Niche/NicheModel.h"

namespace tallisk::PageRows {

namespace {

// The niche model reads its saved runs once, the first time the page opens: after that it keeps
// them fresh itself, as each reading ends.
QCoro::Task<> loadNiche(PageHost& host, std::optional<TrackedApp>)
{
    if (NicheModel* model = host.as<NicheSlots>().niche()) co_await model->loadOnce();
}

} // namespace

PageDescriptor niche()
{
    auto row = PageDescriptor::of<Page::Niche>();
    row.loadOwn = loadNiche;
    return row;
}

} // namespace tallisk::PageRows

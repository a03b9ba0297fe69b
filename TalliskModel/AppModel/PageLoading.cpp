#include "AppModel/AppModel.h"

#include "Agent/Runtime.h"
#include "Work/PageContext.h"
#include "AppModel/PageTable.h"
#include "Strings/Errors.h"
#include "Strings/Notice.h"
#include "Work/Worker.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <string>
#include <utility>

namespace tallisk {

namespace {

// Runs the page's read on a worker. A plain function rather than a lambda in the load itself,
// whose coroutine frame would otherwise hold the lambda's type.
QCoro::Task<std::optional<PageStore>> readOnWorker(const QObject* owner,
                                                   std::shared_ptr<PageContext> runtime,
                                                   PageStore (*read)(const PageRead&),
                                                   TrackedApp app, Page page, Day day, Day today,
                                                   Calendar calendar, int keywordDays)
{
    return onWorker(owner, [runtime, read, app, page, day, today, calendar, keywordDays] {
        return read(PageRead{runtime->core().db(), app, page, day, calendar, keywordDays, today});
    });
}

} // namespace

bool AppModel::stillShown(std::int64_t run, const TrackedApp& app) const
{
    if (run != m_loadRun || !app.id) return false;
    const auto shown = appOnScreen();
    return shown && shown->id == app.id;
}

QCoro::Task<> AppModel::load()
{
    if (!m_runtime) {
        // Without a database only a page of no app loads: its page model does without one, as
        // the settings page's keys in the keyring do.
        if (!m_page) co_return;
        const PageDescriptor& descriptor = pageDescriptor(*m_page);
        if (descriptor.app == PageDescriptor::App::none && descriptor.loadOwn)
            co_await descriptor.loadOwn(*this, std::nullopt);
        co_return;
    }
    const auto runtime = m_runtime;
    const Calendar calendar = runtime->calendar();
    const Day day =
        m_shownDay ? m_shownDay->day : Day::of(std::chrono::system_clock::now(), calendar);
    const Day today = m_shownDay ? m_shownDay->today : day;
    const auto run = ++m_loadRun;
    const auto page = m_page;
    if (!page) co_return;
    const PageDescriptor& descriptor = pageDescriptor(*page);

    if (descriptor.app == PageDescriptor::App::none) {
        if (descriptor.loadOwn) co_await descriptor.loadOwn(*this, std::nullopt);
        co_return;
    }

    const auto product = currentProduct();
    if (!product) co_return;
    std::optional<TrackedApp> app;
    if (descriptor.app == PageDescriptor::App::detail) {
        const auto apps = product->apps();
        const auto found = std::find_if(apps.begin(), apps.end(), [&](const TrackedApp& each) {
            return each.id == page->detailAppID();
        });
        if (found != apps.end()) app = *found;
    } else {
        if (descriptor.remembersProduct) setLastProductID(product->id);
        if (!product->app(m_store)) {
            // Through the setter: the new app on screen makes this load stale, and the load that
            // the assignment starts stores the page.
            const auto stores = product->stores();
            const auto target = descriptor.storeFor ? descriptor.storeFor(*product)
                                : stores.empty()    ? Store::appStore
                                                    : stores.front();
            if (target != m_store) setStore(target);
        }
        app = product->app(m_store);
    }
    if (!app) co_return;
    if (descriptor.loadOwn) {
        co_await descriptor.loadOwn(*this, app);
        co_return;
    }
    if (!descriptor.read) co_return;

    const std::string key(descriptor.key.value_or(""));
    const TrackedApp shown = *app;
    std::exception_ptr failure;
    try {
        auto stored = co_await readOnWorker(this, runtime, descriptor.read, shown, *page, day,
                                            today, calendar, m_keywordDays);
        if (!stored || !stillShown(run, shown)) co_return;
        (*stored)(*this);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Only the latest load speaks for the page on screen; an older one's failure leaves no
        // trace, and the page keeps the read models it had.
        if (stillShown(run, shown)) {
            auto problems = m_problems;
            problems[key] = Strings::Notice::readFailed(Strings::Errors::plain(failure));
            setProblems(std::move(problems));
        }
        co_return;
    }
    if (m_problems.contains(key)) {
        auto problems = m_problems;
        problems.erase(key);
        setProblems(std::move(problems));
    }
}

} // namespace tallisk

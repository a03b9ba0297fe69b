/*
 * Carries out the two actions of the name-watch page through `NameWatchOwner`. Both first check
 * that the detail still belongs to the page on screen, so a late press on a replaced page does
 * nothing. Following is handed to the owner whole, while a dismissal is saved on a worker and its
 * outcome reported afterwards.
 */
#include "Pages/NameWatch/NameWatchActions.h"

#include "Agent/Runtime.h"
#include "Competitors/NameWatchDetail.h"
#include "Strings/Errors.h"
#include "Strings/NameWatchDetail.h"
#include "Strings/Notice.h"
#include "Work/PageContext.h"
#include "Work/Worker.h"

#include <exception>
#include <utility>

namespace tallisk {

namespace {

// None, or the sentence of why the dismissal could not be saved.
using DismissFailure = std::optional<std::string>;

// The worker side of the dismissal. A plain function, not a coroutine: the closure stays out of
// the action's coroutine frame.
QCoro::Task<std::optional<DismissFailure>>
dismissOnWorker(const QObject* owner, std::shared_ptr<PageContext> runtime, Alert alert)
{
    return onWorker(owner, [runtime, alert]() -> DismissFailure {
        try {
            auto& core = runtime->core();
            core.db().dismissAlert(alert.kind, alert.subject, alert.day, core.sleeper().now());
            return std::nullopt;
        } catch (...) {
            return Strings::Errors::plain(std::current_exception());
        }
    });
}

} // namespace

NameWatchActions::NameWatchActions(NameWatchOwner& owner, QObject* parent)
    : QObject(parent), m_owner(owner)
{
}

bool NameWatchActions::shows(const NameWatchDetail& detail) const
{
    const auto& page = m_owner.page();
    const auto* shown = page ? page->as<Page::NameWatch>() : nullptr;
    return shown && detail.app.id == shown->appID && detail.storeID == shown->storeID;
}

void NameWatchActions::follow(const NameWatchDetail& detail)
{
    if (!shows(detail)) return;
    // A detail without countries falls back to "us"; otherwise the first listed country is used.
    const auto country =
        detail.countries.empty() ? std::string("us") : detail.countries.front().country;
    m_owner.followAlone(detail.storeID, detail.app.store, country, m_owner.appOnScreen());
}

void NameWatchActions::dismiss(const NameWatchDetail& detail)
{
    if (!m_owner.context() || !shows(detail) || !detail.alert) return;
    // The task is dropped, not awaited. It takes the alert by value, so its frame keeps a copy
    // after the caller's detail is gone.
    static_cast<void>(dismissAlert(*detail.alert));
}

QCoro::Task<> NameWatchActions::dismissAlert(Alert alert)
{
    // Two layers of optional: an outer none means the worker brought no result, and no member is
    // touched after it. An inner none means saved, and a text says why saving failed.
    const auto failure = co_await dismissOnWorker(this, m_owner.context(), alert);
    if (!failure) co_return;
    if (*failure) {
        m_owner.fail(Strings::Notice::saveFailed(**failure));
        co_return;
    }
    m_owner.backToToday();
    m_owner.show(std::string(Strings::NameWatchDetail::dismissed()));
}

} // namespace tallisk

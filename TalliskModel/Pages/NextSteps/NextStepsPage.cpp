#include "Pages/NextSteps/NextStepsModel.h"

#include "NextSteps/BetterKeywordFinder.h"
#include "NextSteps/NextSteps.h"
#include "Strings/Steps.h"
#include "Strings/TextHelpers.h"
#include "Strings/ToDo.h"

#include <algorithm>

namespace tallisk {

ToDoEmpty NextStepsModel::empty(const NextStepsReport& report)
{
    if (!report.firstMeasured) {
        return {std::string(Strings::Steps::noMeasurementTitle()),
                {std::string(Strings::Steps::noMeasurementDetail())}};
    }
    // Without a day from nearStarts() the quiet text is used, even if lostStarts() has one.
    const auto near = report.nearStarts();
    if (!near)
        return {std::string(Strings::Steps::quietTitle()),
                {std::string(Strings::Steps::quietDetail())}};
    // The early text needs two days, so a missing lost day repeats the near one.
    const Day lost = report.lostStarts().value_or(*near);
    return {std::string(Strings::Steps::earlyTitle()),
            {Strings::Steps::earlyDetail(report.measuredDays, Strings::shortDay(*near),
                                         Strings::shortDay(lost))}};
}

ToDoPage NextStepsModel::page(const std::optional<TrackedApp>& app,
                              const std::vector<TrackedApp>& others,
                              const std::set<std::string>& working) const
{
    ToDoPage page;
    // The id is itself optional, so page.appID stays empty both without an app and for an app
    // without an id. Once it is set, app is set too, which the headline below relies on when it
    // dereferences app.
    page.appID = app ? app->id : std::nullopt;
    page.intro = std::string(Strings::ToDo::intro());
    page.problem = m_problem;
    // A failed first computation says why instead of waiting for a report that is not coming.
    page.loading = !m_report && !m_problem;
    page.changes.title = std::string(Strings::ToDo::changesTitle());
    if (!page.appID || !m_report) {
        page.headline = std::string(Strings::Steps::sidebar());
        return page;
    }

    const std::int64_t id = *page.appID;
    const auto steps = visible(id);
    // Taken from pageCount() and not from steps.size(), since visible() also returns rows still
    // playing out an answer.
    const auto n = pageCount(id);
    const auto gone = leaving();
    const Day today = day();
    page.count = n;
    page.headline = Strings::ToDo::headline(n, app->displayName());

    std::vector<NextStep> cards;
    std::vector<NextStep> changes;
    for (const auto& step : steps)
        (step.kind == NextStep::Kind::betterKeyword ? cards : changes).push_back(step);
    const auto scan = m_report->scans.find(id);
    // Points into m_report, so it holds only while the report is not replaced.
    const BetterKeywords::Week* week = scan == m_report->scans.end() ? nullptr : &scan->second;
    if (week || !cards.empty()) {
        ToDoBetterSection better;
        better.title = std::string(Strings::ToDo::betterTitle());
        if (week) better.detail = BetterKeywords::summary(*week);
        for (const auto& step : cards) {
            const auto chosen = m_chosen.find(step.id);
            auto card = ToDoBetterCard::make(step,
                                             chosen == m_chosen.end()
                                                 ? std::nullopt
                                                 : std::optional<std::string>(chosen->second),
                                             gone.contains(step.id), today);
            if (card) better.cards.push_back(std::move(*card));
        }
        // Tests the cards that were made, not the steps: make() can return none for a step, which
        // then has no card.
        if (better.cards.empty() && week) {
            better.empty = ToDoEmpty{
                std::string(week->done ? Strings::ToDo::noBetter() : Strings::ToDo::noBetterYet()),
                BetterKeywords::emptyLines(*week)};
        }
        page.better = std::move(better);
    }

    // Counted before the cut: with a limit of ten, 13 changes leave 10 rows and a "show more" for
    // 3.
    const auto total = changes.size();
    if (!m_showsAll && total > NextSteps::shownFirst) changes.resize(NextSteps::shownFirst);
    if (changes.size() < total)
        page.changes.showMore =
            Strings::Steps::showMore(static_cast<std::int64_t>(total - changes.size()));
    for (const auto& step : changes) {
        page.changes.rows.push_back(ToDoChangeRow::make(step, today, m_expanded.contains(step.id),
                                                        m_tracked.contains(step.id),
                                                        working.contains(step.id)));
    }
    if (total > 0) {
        page.changes.detail = std::string(Strings::ToDo::changesDetail());
        page.order = std::string(Strings::Steps::order());
    } else {
        page.changes.empty = empty(*m_report);
    }

    // A near day without a lost day gives no waiting line.
    if (n != 0) {
        const auto near = m_report->nearStarts();
        const auto lost = m_report->lostStarts();
        if (near && lost)
            page.waiting =
                Strings::Steps::waiting(Strings::shortDay(*near), Strings::shortDay(*lost));
        else if (lost)
            page.waiting = Strings::Steps::waitingLost(Strings::shortDay(*lost));
    }

    std::optional<Day> first;
    std::int64_t put = 0;
    // hidden() is not limited to this app, hence the id check. Two steps due back on the 12th and
    // the 9th give a count of 2 and the 9th as the day.
    for (const auto& step : hidden()) {
        if (step.app.id != id) continue;
        ++put;
        const auto back = m_dismissals.back(step.id);
        if (back && (!first || *back < *first)) first = back;
    }
    if (first) {
        page.hidden = ToDoHiddenNote{Strings::Steps::hidden(put, Strings::shortDay(*first)),
                                     std::string(Strings::Steps::showHidden())};
    }

    for (const auto& other : others) {
        if (!other.id || *other.id == id) continue;
        const auto theirs = visible(*other.id);
        // Rows about to fold are left out: three visible steps with one leaving count as 2, and a
        // count of 0 adds no line.
        const auto c = std::count_if(theirs.begin(), theirs.end(),
                                     [&](const NextStep& step) { return !gone.contains(step.id); });
        if (c > 0) {
            page.elsewhere.push_back(
                {other.store, c, Strings::ToDo::elsewhere(c, Strings::storeName(other.store))});
        }
    }

    // An undo without an app never equals id, so it raises no notice here, nor does one belonging
    // to another app.
    if (m_undoable && m_undoable->appID == id) {
        page.notice = ToDoNotice{m_undoable->id, m_undoable->appID, m_undoable->text,
                                 std::string(Strings::ToDo::undo()), m_undoable->serial};
    }
    return page;
}

} // namespace tallisk

#pragma once

#include "NextSteps/NextStep.h"
#include "Records/Store.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The plain values the to-do page is drawn from, rebuilt from the to-do model at every rendering.
namespace tallisk {

// A button of a card or a row.
struct ToDoAction {
    std::string title;
    std::string help;
    bool enabled = true;
    bool operator==(const ToDoAction&) const = default;
};

// An empty-state panel.
struct ToDoEmpty {
    std::string title;
    std::vector<std::string> lines;
    bool operator==(const ToDoEmpty&) const = default;
};

// The Track button of a change row.
struct ToDoTrack {
    enum class Case { available, done, working };
    Case trackCase = Case::available;
    ToDoAction action; // available only
    std::string done;  // done only: the title shown instead of the button

    static ToDoTrack available(ToDoAction action)
    {
        return {Case::available, std::move(action), {}};
    }
    static ToDoTrack doneAs(std::string title) { return {Case::done, {}, std::move(title)}; }
    static ToDoTrack working() { return {Case::working, {}, {}}; }
    bool operator==(const ToDoTrack&) const = default;
};

// The steps of one section, as the page lists them.
struct ToDoBetterSection {
    std::string title;
    std::string detail;
    std::vector<NextStep> cards; // the better-keyword steps, leaving ones included
    std::optional<ToDoEmpty> empty;
    bool operator==(const ToDoBetterSection&) const = default;
};

struct ToDoChangesSection {
    std::string title;
    std::optional<std::string> detail;
    std::vector<NextStep> rows; // at most ten until the user asks for all
    std::optional<ToDoEmpty> empty;
    std::optional<std::string> showMore;
    bool operator==(const ToDoChangesSection&) const = default;
};

// Steps of the same product on another store.
struct ToDoElsewhere {
    Store store = Store::appStore;
    std::int64_t count = 0;
    std::string title;
    bool operator==(const ToDoElsewhere&) const = default;
};

struct ToDoNotice {
    std::string id;
    std::optional<std::int64_t> appID;
    std::string text;
    std::string undo;
    std::int64_t serial = 0;
    bool operator==(const ToDoNotice&) const = default;
};

struct ToDoHiddenNote {
    std::string text;
    std::string showAgain;
    bool operator==(const ToDoHiddenNote&) const = default;
};

struct ToDoPage {
    std::optional<std::int64_t> appID;
    std::string headline;
    std::int64_t count = 0; // cards and rows, without the steps leaving after Track
    std::string intro;
    std::optional<std::string> order; // only with change rows
    std::optional<std::string> waiting;
    std::optional<std::string> problem;
    bool loading = false; // no report yet
    std::vector<ToDoElsewhere> elsewhere;
    std::optional<ToDoBetterSection> better;
    ToDoChangesSection changes;
    std::optional<ToDoHiddenNote> hidden;
    std::optional<ToDoNotice> notice;
    bool operator==(const ToDoPage&) const = default;
};

} // namespace tallisk

#pragma once

#include "Base/TalliskError.h"
#include "FirstRun/AppReference.h"
#include "Records/Day.h"
#include "Records/FailureReason.h"
#include "Records/Store.h"
#include "Records/TrackedApp.h"
#include "StoreAccess/Fetching/Fetcher.h"

#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

class TalliskDatabase;

// Why an app could not be added. `notFound` carries the identifier concerned: the store has no
// such app, or the operation cannot apply to that app. `storeUnavailable` says why the store could
// not be read (`offline` without network).
class AppAdderError final : public TalliskError {
public:
    enum class Case { notFound, storeUnavailable };

    static AppAdderError notFound(std::string identifier);
    static AppAdderError storeUnavailable(FailureReason reason);

    Case errorCase() const noexcept { return m_case; }
    const std::string& identifier() const noexcept { return m_identifier; }
    FailureReason reason() const noexcept { return m_reason; }
    std::optional<std::string> sentence() const override;

    bool operator==(const AppAdderError& other) const
    {
        return m_case == other.m_case && m_identifier == other.m_identifier &&
               m_reason == other.m_reason;
    }

private:
    AppAdderError(Case errorCase, std::string identifier, FailureReason reason, std::string text);

    Case m_case;
    std::string m_identifier;
    FailureReason m_reason = FailureReason::transient;
};

// Bringing an app into tracking: confirmed with its store, planned before it is out, linked to its
// store page once it is, or measured on another Apple store too.
namespace AppAdder {

// "draft-" and eight lower-case hexadecimal digits, fresh each call: the store id of an app not in
// any store yet.
std::string draftStoreID();

// Asks the store once (the App Store lookup, or the Google Play details page in `language`) in
// `country` whether the app exists, then stores it under its store name with `isMine` and
// `label` (an absent label keeps a stored one). An App Store app goes on `as` when that is an
// Apple store, else on the store its reading names (Mac software, iPad only, else iPhone); a
// Google Play package always on Google Play. An open circuit fails at once. Throws AppAdderError,
// the parser's ParseError for an unreadable answer, or the database's error; nothing is stored
// unless the store read succeeded. Blocks.
TrackedApp add(const AppReference& reference, std::optional<Store> as, bool isMine,
               const std::optional<std::string>& label, TalliskDatabase& db, const Fetcher& fetcher,
               std::string_view country, std::string_view language, const FetchScope& scope = {});

// Stores an app not out yet under `storeID` trimmed, or a draft id when that is blank, and marks it
// unreleased. `name` is stored unchanged.
TrackedApp addUnreleased(std::string_view name, Store store,
                         const std::optional<std::string>& storeID, bool isMine,
                         TalliskDatabase& db);

// Points a stored app (a draft, typically) at its store id and name; the row keeps its id, so its
// trackings, brief and history stay. Throws notFound with its store id for an app without id.
TrackedApp link(const TrackedApp& app, std::string_view storeID, std::string_view name,
                TalliskDatabase& db);

// Tracks the same App Store app on another Apple store, with its phrases in the same countries
// from `today`, and marks the twin unreleased when the app is. Throws notFound with the app's
// store id when the app has no id, either store is Google Play, or the target is its own store.
// Each step is its own write: a failure part-way keeps what came before.
TrackedApp alsoMeasure(const TrackedApp& app, Store target, TalliskDatabase& db, Day today);

} // namespace AppAdder

} // namespace tallisk

#pragma once

#include "Base/TalliskError.h"
#include "Records/Day.h"
#include "Records/Store.h"
#include "Records/TrackedApp.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class TalliskDatabase;

// What the plan-an-app form starts with: a niche's phrases, store and country, say.
struct PlanPrefill {
    std::string name;
    std::vector<std::string> phrases;
    Store store = Store::appStore;
    std::optional<std::string> country; // none: the form uses the user's region

    bool operator==(const PlanPrefill&) const = default;
};

// What the filled plan-an-app form asks for.
struct AppPlanRequest {
    std::string name;
    std::string brief; // what the app does, in the user's words
    Store store = Store::appStore;
    std::vector<std::string> countries; // codes, in the user's order
    std::vector<std::string> phrases;   // as AppPlanner::phrases made them

    bool operator==(const AppPlanRequest&) const = default;
};

// Why a plan cannot be created; its sentence is what the form shows.
class AppPlanRefusal final : public TalliskError {
public:
    enum class Case { nameNeeded, briefNeeded, briefTooLong, noCountry, unknownCountry };

    static AppPlanRefusal nameNeeded();
    static AppPlanRefusal briefNeeded();
    static AppPlanRefusal briefTooLong(std::int64_t length);
    static AppPlanRefusal noCountry();
    static AppPlanRefusal unknownCountry(std::string code);

    Case refusalCase() const noexcept { return m_case; }
    std::int64_t length() const noexcept { return m_length; }
    const std::string& code() const noexcept { return m_code; }
    // The sentence in the interface language in force.
    std::string message() const;
    std::optional<std::string> sentence() const override { return message(); }

    bool operator==(const AppPlanRefusal& other) const
    {
        return m_case == other.m_case && m_length == other.m_length && m_code == other.m_code;
    }

private:
    AppPlanRefusal(Case refusalCase, std::int64_t length, std::string code);

    Case m_case;
    std::int64_t m_length = 0;
    std::string m_code;
};

// Planning an app before it is in any store: checking the form, splitting its keywords and
// creating the draft app with its tracked keywords and its brief.
namespace AppPlanner {

// The most characters (grapheme clusters, once trimmed) a brief may hold.
inline constexpr std::int64_t kBriefLimit = 500;

// The first failing check: name, brief, brief length, a country, each country's market on the
// store. None when the request can be created.
std::optional<AppPlanRefusal> refusal(const AppPlanRequest& request);

// Stores the draft app as the user's own, marks it unreleased, tracks its phrases in its
// countries from `today` (one write) and saves its brief stamped `now`. Throws the refusal, or a
// database error; when tracking or the brief fails, the half-made app is deleted again.
TrackedApp create(const AppPlanRequest& request, TalliskDatabase& db, Day today,
                  std::chrono::system_clock::time_point now);

// The distinct phrases of typed keyword text: split at commas and line breaks, inner white space
// as single spaces, the first spelling of phrases equal once composed and lower-cased.
std::vector<std::string> phrases(std::string_view text);

} // namespace AppPlanner

} // namespace tallisk

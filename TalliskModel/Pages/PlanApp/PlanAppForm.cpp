/*
 * Keeps what the user enters for a planned app and turns it into a request. The constructor fills
 * the form from a prefill and the default countries, and later changes go through assign, which
 * sends changed for real differences. Trimming and splitting wait until request is called, so the
 * fields keep the text as typed. refusal judges that same request, so the check and the creation
 * see equal values.
 */
#include "Pages/PlanApp/PlanAppForm.h"

#include "Countries/OnboardingCountries.h"
#include "Strings/CountryOrder.h"
#include "Text/UnicodeText.h"

#include <algorithm>

namespace tallisk {

namespace {

// The add menu offers the first-tier storefronts only; the cut applies before any filtering.
constexpr std::size_t kFirstTier = 32;

// Used by the constructor and by setStore, which together keep m_store to one of the listed
// stores.
bool offered(Store store)
{
    return std::find(PlanAppForm::stores.begin(), PlanAppForm::stores.end(), store) !=
           PlanAppForm::stores.end();
}

std::string joined(const std::vector<std::string>& phrases)
{
    std::string text;
    for (const auto& phrase : phrases) {
        // Tests the text and not the position, so an empty first phrase adds no leading comma: ""
        // and "a" give "a", while "a" and "b" give "a, b".
        if (!text.empty()) text += ", ";
        text += phrase;
    }
    return text;
}

} // namespace

PlanAppForm::PlanAppForm(const PlanPrefill& prefill, const std::optional<std::string>& region,
                         QObject* parent)
    : QObject(parent), m_id(QUuid::createUuid()), m_name(prefill.name),
      m_store(offered(prefill.store) ? prefill.store : Store::appStore),
      m_keywords(joined(prefill.phrases))
{
    // The prefill's country comes first and the defaults follow without duplicates: "FR" with
    // defaults us and fr gives fr, us.
    if (prefill.country) m_countries.push_back(lowercased(*prefill.country));
    const auto defaults = OnboardingCountries::defaults(
        region ? std::optional<std::string_view>(*region) : std::nullopt);
    for (const auto& code : defaults)
        if (std::find(m_countries.begin(), m_countries.end(), code) == m_countries.end())
            m_countries.push_back(code);
}

template <typename T> void PlanAppForm::assign(T& field, T value)
{
    // An equal value stops here without a signal. Both parameters deduce T, so the value passed
    // must have exactly the field's type.
    if (field == value) return;
    field = std::move(value);
    Q_EMIT changed();
}

void PlanAppForm::setName(std::string name)
{
    assign(m_name, std::move(name));
}

void PlanAppForm::setBrief(std::string brief)
{
    assign(m_brief, std::move(brief));
}

void PlanAppForm::setStore(Store store)
{
    if (offered(store)) assign(m_store, store);
}

void PlanAppForm::setKeywords(std::string keywords)
{
    assign(m_keywords, std::move(keywords));
}

void PlanAppForm::setCreating(bool creating)
{
    assign(m_creating, creating);
}

void PlanAppForm::setRefused(std::optional<std::string> refused)
{
    assign(m_refused, std::move(refused));
}

void PlanAppForm::toggle(const std::string& code)
{
    // The change is made on a copy because assign needs the old list to compare with, and it sends
    // one signal for the whole change.
    auto countries = m_countries;
    const auto lower = lowercased(code);
    const auto found = std::find(countries.begin(), countries.end(), lower);
    if (found != countries.end())
        countries.erase(found);
    else
        countries.push_back(lower);
    assign(m_countries, std::move(countries));
}

std::int64_t PlanAppForm::briefCount() const
{
    return static_cast<std::int64_t>(characterCount(trimmedWhitespace(m_brief)));
}

AppPlanRequest PlanAppForm::request() const
{
    return {std::string(trimmedWhitespace(m_name)), std::string(trimmedWhitespace(m_brief)),
            m_store, m_countries, AppPlanner::phrases(m_keywords)};
}

std::optional<AppPlanRefusal> PlanAppForm::refusal() const
{
    return AppPlanner::refusal(request());
}

std::vector<std::string> PlanAppForm::addable() const
{
    // The first tier in the order countries are shown everywhere: us, fr, de, gb, ...
    const auto& all = OnboardingCountries::all();
    // The cut follows the order of the full list, and sorting comes after it. The minimum keeps
    // the end inside a shorter list: 50 codes are cut at 32, 20 codes at 20.
    const auto tier = sortedCountries(
        {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(kFirstTier, all.size()))});
    std::vector<std::string> out;
    for (const auto& code : tier) {
        if (std::find(m_countries.begin(), m_countries.end(), code) != m_countries.end()) continue;
        // The market is looked up for the chosen store, so switching stores can change which
        // countries are offered.
        if (OnboardingCountries::market(code, m_store)) out.push_back(code);
    }
    return out;
}

} // namespace tallisk

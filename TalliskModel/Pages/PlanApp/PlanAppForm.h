#pragma once

#include "FirstRun/AppPlanner.h"
#include "Records/Store.h"

#include <QObject>
#include <QUuid>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {

// What the user types in the plan-an-app sheet, the request it makes and the first reason that
// request cannot be created yet. Nothing of it is saved: each opening starts from its prefill.
// Lives on the window's thread; every setter that changes a value sends `changed`.
class PlanAppForm final : public QObject {
    Q_OBJECT

public:
    // The only stores a plan can target, in the order the sheet offers them.
    static constexpr std::array stores{Store::appStore, Store::googlePlay};

    // `region` is the user's locale region, none when the locale has none.
    PlanAppForm(const PlanPrefill& prefill, const std::optional<std::string>& region,
                QObject* parent = nullptr);

    const QUuid& id() const { return m_id; }
    const std::string& name() const { return m_name; }
    const std::string& brief() const { return m_brief; }
    Store store() const { return m_store; }
    const std::vector<std::string>& countries() const { return m_countries; }
    const std::string& keywords() const { return m_keywords; }
    bool creating() const { return m_creating; }
    const std::optional<std::string>& refused() const { return m_refused; }

    void setName(std::string name);
    void setBrief(std::string brief);
    // A store outside `stores` is ignored.
    void setStore(Store store);
    void setKeywords(std::string keywords);
    void setCreating(bool creating);
    void setRefused(std::optional<std::string> refused);

    // Removes the country (any case) when chosen, else appends it in lower case. The code is not
    // checked here: one without a market makes the refusal `unknownCountry`.
    void toggle(const std::string& code);

    // Characters of the brief once trimmed of white space and line breaks at both ends.
    std::int64_t briefCount() const;
    // Negative when the brief is too long.
    std::int64_t briefLeft() const { return AppPlanner::kBriefLimit - briefCount(); }
    AppPlanRequest request() const;
    std::optional<AppPlanRefusal> refusal() const;
    bool canCreate() const { return !m_creating && !refusal(); }
    // The first-tier countries with a market on the chosen store that are not chosen yet.
    std::vector<std::string> addable() const;

Q_SIGNALS:
    void changed();

private:
    template <typename T> void assign(T& field, T value);

    QUuid m_id;
    std::string m_name;
    std::string m_brief;
    Store m_store = Store::appStore;
    std::vector<std::string> m_countries;
    std::string m_keywords;
    bool m_creating = false;
    std::optional<std::string> m_refused;
};

} // namespace tallisk

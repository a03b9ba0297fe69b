#include "AppModel/AppModel.h"

#include "Pages/NameWatch/NameWatchActions.h"

#include "Competitors/NameWatchDetail.h"

namespace tallisk {

// The window model as the name-watch page's actions reach it.
class AppModelNameWatchOwner final : public NameWatchOwner {
public:
    explicit AppModelNameWatchOwner(AppModel& model) : m_model(model) {}

    std::shared_ptr<PageContext> context() const override { return m_model.sharedRuntime(); }
    const std::optional<Page>& page() const override { return m_model.page(); }
    std::optional<TrackedApp> appOnScreen() const override { return m_model.appOnScreen(); }
    void followAlone(std::string storeID, Store store, std::string country,
                     std::optional<TrackedApp> from) override
    {
        // The follow reports its own outcome and marks the key in flight: the answer is not
        // needed.
        static_cast<void>(
            m_model.follow(std::move(storeID), store, std::move(country), true, std::move(from)));
    }
    void backToToday() override { m_model.backToToday(); }
    void show(std::string message) override { m_model.show(std::move(message)); }
    void fail(std::string message) override { m_model.fail(std::move(message)); }

private:
    AppModel& m_model;
};

void AppModel::makeNameWatchActions()
{
    m_nameWatchOwner = std::make_unique<AppModelNameWatchOwner>(*this);
    m_nameWatchActions = std::make_unique<NameWatchActions>(*m_nameWatchOwner);
}

void AppModel::followNameWatch(const NameWatchDetail& detail)
{
    m_nameWatchActions->follow(detail);
}

void AppModel::dismissNameWatch(const NameWatchDetail& detail)
{
    m_nameWatchActions->dismiss(detail);
}

void AppModel::followNameWatch()
{
    if (const auto detail = nameWatch()) followNameWatch(*detail);
}

void AppModel::dismissNameWatch()
{
    if (const auto detail = nameWatch()) dismissNameWatch(*detail);
}

} // namespace tallisk

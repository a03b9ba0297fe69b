#include "AppModel/AppModel.h"

#include "Pages/LocalWords/LocalWordsActions.h"

#include "Pages/LocalWords/LocalWordsModel.h"

namespace tallisk {

// The window model as the local-words sheet's actions reach it.
class AppModelLocalWordsOwner final : public LocalWordsOwner {
public:
    explicit AppModelLocalWordsOwner(AppModel& model) : m_model(model) {}

    std::shared_ptr<PageContext> context() const override { return m_model.sharedRuntime(); }
    std::shared_ptr<ModelClock> clock() const override { return m_model.clock(); }
    std::optional<std::string> shownProductName() const override
    {
        const auto product = m_model.shownProduct();
        return product ? std::optional<std::string>(product->name) : std::nullopt;
    }
    std::optional<std::set<std::int64_t>> shownProductApps() const override
    {
        return m_model.shownProductApps();
    }
    bool sheetOpen() const override { return m_model.localWords() != nullptr; }
    void setSheet(std::shared_ptr<LocalWordsModel> sheet) override
    {
        m_model.setLocalWords(std::move(sheet));
    }
    void open(std::optional<std::string> focus) override
    {
        m_model.openLocalWords(std::move(focus));
    }
    QCoro::Task<> refreshAfterAction() override { return m_model.refreshAfterAction(); }
    void show(std::string message) override { m_model.show(std::move(message)); }

private:
    AppModel& m_model;
};

void AppModel::makeLocalWordsActions()
{
    m_localWordsOwner = std::make_unique<AppModelLocalWordsOwner>(*this);
    m_localWordsActions = std::make_unique<LocalWordsActions>(*m_localWordsOwner);
}

void AppModel::openLocalWords(std::optional<std::string> focus)
{
    if (m_localWordsOpener) {
        m_localWordsOpener(std::move(focus));
        return;
    }
    showLocalWords(std::move(focus));
}

void AppModel::showLocalWords(std::optional<std::string> focus)
{
    m_localWordsActions->show(std::move(focus));
}

QCoro::Task<> AppModel::localWordsClosed(std::shared_ptr<LocalWordsModel> model)
{
    return m_localWordsActions->closed(std::move(model));
}

std::optional<LocalWordNote> AppModel::localWordNote(const KeywordDetailModel& detail)
{
    return m_localWordsActions->note(detail);
}

} // namespace tallisk

#include "AppModel/AppModel.h"

#include "Pages/Apps/KeywordImport.h"

namespace tallisk {

// The window model as the apps page's import reaches it.
class AppModelKeywordImportOwner final : public KeywordImportOwner {
public:
    explicit AppModelKeywordImportOwner(AppModel& model) : m_model(model) {}

    std::shared_ptr<PageContext> context() const override { return m_model.sharedRuntime(); }
    std::optional<std::optional<std::string>> chooseFile() override
    {
        if (!m_model.m_astroChooser) return std::nullopt;
        return m_model.m_astroChooser();
    }
    const std::optional<AstroPreview>& preview() const override { return m_model.astroPreview(); }
    void setPreview(std::optional<AstroPreview> preview) override
    {
        m_model.setAstroPreview(std::move(preview));
    }
    void setOutcome(std::optional<ActionOutcome> outcome) override
    {
        m_model.setAstroOutcome(std::move(outcome));
    }
    QCoro::Task<> refresh() override { return m_model.refresh(); }

private:
    AppModel& m_model;
};

void AppModel::makeKeywordImport()
{
    m_keywordImportOwner = std::make_unique<AppModelKeywordImportOwner>(*this);
    m_keywordImport = std::make_unique<KeywordImport>(*m_keywordImportOwner);
}

QCoro::Task<std::optional<AppModel::Outcome>> AppModel::chooseAstroExport()
{
    return m_keywordImport->choose();
}

QCoro::Task<std::optional<AppModel::Outcome>> AppModel::readAstroExport(std::string path)
{
    return m_keywordImport->read(std::move(path));
}

QCoro::Task<AppModel::Outcome> AppModel::importAstro()
{
    return m_keywordImport->import();
}

void AppModel::cancelAstroImport()
{
    m_keywordImport->cancel();
}

} // namespace tallisk

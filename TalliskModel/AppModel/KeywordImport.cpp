#include "AppModel/AppModel.h"

#include "Strings/Import.h"

namespace tallisk {

// TODO: read, survey and write the export once the import itself lands; until then choosing a
// file says the import is not available, so the card never waits on nothing.
QCoro::Task<std::optional<AppModel::Outcome>> AppModel::chooseAstroExport()
{
    if (!m_runtime) co_return std::nullopt;
    setAstroOutcome(std::nullopt);
    Outcome outcome{std::string(Strings::Import::notAvailable()), false};
    setAstroOutcome(outcome);
    co_return outcome;
}

QCoro::Task<AppModel::Outcome> AppModel::importAstro()
{
    Outcome outcome{std::string(Strings::Import::notAvailable()), false};
    if (m_astroPreview) setAstroOutcome(outcome);
    co_return outcome;
}

void AppModel::cancelAstroImport()
{
    setAstroPreview(std::nullopt);
    setAstroOutcome(std::nullopt);
}

} // namespace tallisk

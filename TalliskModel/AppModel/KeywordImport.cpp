#include "AppModel/AppModel.h"

#include "Work/PageContext.h"
#include "Agent/Runtime.h"
#include "MCP/AstroImport.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Errors.h"
#include "Strings/Import.h"
#include "Strings/Notice.h"
#include "Work/Worker.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <variant>

namespace tallisk {

namespace {

// What reading a file gives: the export and its plan, or the sentence of the failure.
using ExportRead = std::variant<AstroPreview, std::string>;

// At most one byte more than an export may hold, so an oversized file is refused without being
// read whole.
std::string cappedBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.filename().string());
    std::string bytes(AstroImport::kMaxBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

ExportRead readExport(PageContext& runtime, const std::filesystem::path& path)
{
    try {
        auto contents =
            std::make_shared<const AstroImport::Export>(AstroImport::read(cappedBytes(path)));
        auto plan = AstroImport::plan(*contents, runtime.core().db());
        return AstroPreview{path.filename().string(), std::move(contents), std::move(plan)};
    } catch (const AstroImportError& error) {
        if (error.errorCase() == AstroImportError::Case::tooLarge)
            return std::string(Strings::Import::tooLarge());
        return std::string(Strings::Import::notAnExport());
    } catch (...) {
        return Strings::Import::unreadable(Strings::Errors::plain(std::current_exception()));
    }
}

std::vector<std::string> appsGainingSearches(const AstroImport::Plan& plan)
{
    std::vector<std::string> names;
    for (const auto& app : plan.apps) {
        if (app.searches > 0) names.push_back(app.name);
    }
    return names;
}

} // namespace

QCoro::Task<std::optional<AppModel::Outcome>> AppModel::chooseAstroExport()
{
    if (!m_runtime) co_return Outcome{std::string(Strings::Notice::noDatabase()), false};
    setAstroOutcome(std::nullopt);
    // Without a way to pick a file (no window to show the panel in), the import cannot start.
    if (!m_astroChooser) {
        Outcome unavailable{std::string(Strings::Import::notAvailable()), false};
        setAstroOutcome(unavailable);
        co_return unavailable;
    }
    const auto path = m_astroChooser();
    if (!path) co_return std::nullopt;
    const auto outcome = co_await readAstroExport(*path);
    setAstroOutcome(outcome);
    co_return outcome;
}

QCoro::Task<std::optional<AppModel::Outcome>> AppModel::readAstroExport(std::string path)
{
    if (!m_runtime) co_return Outcome{std::string(Strings::Notice::noDatabase()), false};
    const auto runtime = m_runtime;
    // Named, not a temporary of the co_await expression: GCC 12 destroys those twice.
    auto work = [runtime, path] { return readExport(*runtime, std::filesystem::path(path)); };
    const auto read = co_await onWorker(this, std::move(work));
    if (!read) co_return std::nullopt;
    if (const auto* failure = std::get_if<std::string>(&*read)) co_return Outcome{*failure, false};
    setAstroPreview(std::get<AstroPreview>(*read));
    co_return std::nullopt;
}

QCoro::Task<AppModel::Outcome> AppModel::importAstro()
{
    const Outcome noDatabase{std::string(Strings::Notice::noDatabase()), false};
    if (!m_runtime || !m_astroPreview || !m_astroPreview->contents) co_return noDatabase;
    const auto runtime = m_runtime;
    const auto contents = m_astroPreview->contents;
    using Applied = std::variant<AstroImport::Plan, std::string>;
    auto work = [runtime, contents]() -> Applied {
        try {
            auto& core = runtime->core();
            return AstroImport::apply(*contents, core.db(), core.today(),
                                      std::chrono::system_clock::now());
        } catch (...) {
            return Strings::Errors::plain(std::current_exception());
        }
    };
    const auto applied = co_await onWorker(this, std::move(work));
    if (!applied) co_return noDatabase;
    if (const auto* failure = std::get_if<std::string>(&*applied)) {
        Outcome outcome{Strings::Import::failed(*failure), false};
        setAstroOutcome(outcome);
        co_return outcome;
    }
    const auto& plan = std::get<AstroImport::Plan>(*applied);
    setAstroPreview(std::nullopt);
    co_await refresh();
    Outcome outcome{plan.bringsOnlyNotes()
                        ? std::string(Strings::Import::notesAdded())
                        : Strings::Import::done(plan.searches, appsGainingSearches(plan)),
                    true};
    setAstroOutcome(outcome);
    co_return outcome;
}

void AppModel::cancelAstroImport()
{
    setAstroPreview(std::nullopt);
    setAstroOutcome(std::nullopt);
}

} // namespace tallisk

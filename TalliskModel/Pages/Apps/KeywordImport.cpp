/*
 * Turns a chosen export into a preview, then writes it to the database once confirmed. Choosing a
 * file leads to the read, where a worker loads, parses and plans it, and the owner receives either
 * the preview or a failed outcome. Importing hands the previewed rows, not the file, to a second
 * worker job that applies them. The preview and the outcome live in the owner, which the coroutine
 * bodies call and the worker jobs do not; failures inside those jobs come back as sentences.
 */
#include "Pages/Apps/KeywordImport.h"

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
    // A file shorter than the buffer ends the read early, and the count says how many bytes came.
    // A 300-byte file gives a 300-byte string; without the cut, the zero filling would follow it
    // into the parser.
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
        // Any other import error says the file is no such export, while failures of another type,
        // such as a file that does not open, reach the handler below.
        return std::string(Strings::Import::notAnExport());
    } catch (...) {
        return Strings::Import::unreadable(Strings::Errors::plain(std::current_exception()));
    }
}

std::vector<std::string> appsGainingSearches(const AstroImport::Plan& plan)
{
    std::vector<std::string> names;
    for (const auto& app : plan.apps) {
        // An app with no searches to gain is left out: counts of 3, 0 and 2 give the first and
        // third names, in plan order.
        if (app.searches > 0) names.push_back(app.name);
    }
    return names;
}

} // namespace

KeywordImport::KeywordImport(KeywordImportOwner& owner, QObject* parent)
    : QObject(parent), m_owner(owner)
{
}

QCoro::Task<std::optional<ActionOutcome>> KeywordImport::choose()
{
    if (!m_owner.context())
        co_return ActionOutcome{std::string(Strings::Notice::noDatabase()), false};
    m_owner.setOutcome(std::nullopt);
    const auto path = m_owner.chooseFile();
    // Without a way to pick a file (no window to show the panel in), the import cannot start.
    if (!path) {
        ActionOutcome unavailable{std::string(Strings::Import::notAvailable()), false};
        m_owner.setOutcome(unavailable);
        co_return unavailable;
    }
    // The outer value is there but the inner one is empty: the user cancelled, so nothing is read
    // and the outcome stays cleared.
    if (!*path) co_return std::nullopt;
    const auto outcome = co_await read(**path);
    m_owner.setOutcome(outcome);
    co_return outcome;
}

QCoro::Task<std::optional<ActionOutcome>> KeywordImport::read(std::string path)
{
    const auto runtime = m_owner.context();
    if (!runtime) co_return ActionOutcome{std::string(Strings::Notice::noDatabase()), false};
    // Named, not a temporary of the co_await expression: GCC 12 destroys those twice.
    auto work = [runtime, path] { return readExport(*runtime, std::filesystem::path(path)); };
    const auto read = co_await onWorker(this, std::move(work));
    if (!read) co_return std::nullopt;
    if (const auto* failure = std::get_if<std::string>(&*read))
        co_return ActionOutcome{*failure, false};
    m_owner.setPreview(std::get<AstroPreview>(*read));
    co_return std::nullopt;
}

QCoro::Task<ActionOutcome> KeywordImport::import()
{
    const ActionOutcome noDatabase{std::string(Strings::Notice::noDatabase()), false};
    const auto runtime = m_owner.context();
    const auto& preview = m_owner.preview();
    if (!runtime || !preview || !preview->contents) co_return noDatabase;
    // A copy of the shared pointer keeps the rows alive for the worker even if the preview is
    // cancelled or replaced meanwhile.
    const auto contents = preview->contents;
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
        // The preview is left in place on failure, so the same rows can be imported again.
        ActionOutcome outcome{Strings::Import::failed(*failure), false};
        m_owner.setOutcome(outcome);
        co_return outcome;
    }
    const auto& plan = std::get<AstroImport::Plan>(*applied);
    m_owner.setPreview(std::nullopt);
    co_await m_owner.refresh();
    // The sentence is built from the plan that applying returned, not from the one previewed, and
    // is stored after the refresh has finished.
    ActionOutcome outcome{plan.bringsOnlyNotes()
                              ? std::string(Strings::Import::notesAdded())
                              : Strings::Import::done(plan.searches, appsGainingSearches(plan)),
                          true};
    m_owner.setOutcome(outcome);
    co_return outcome;
}

void KeywordImport::cancel()
{
    m_owner.setPreview(std::nullopt);
    m_owner.setOutcome(std::nullopt);
}

} // namespace tallisk

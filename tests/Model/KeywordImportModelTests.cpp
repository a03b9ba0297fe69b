/*
 * Takes a keyword export through the app model, from a CSV file on disk to rows in the database.
 * Reading the file only builds a preview with a plan; importing then writes that plan and clears
 * the preview. A failed import rolls back and keeps the preview. A read answers with nothing on
 * success and with a problem to show otherwise.
 */
#include "AppModel/AppModel.h"

#include "Storage/Connection.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Import.h"
#include "Strings/Language.h"

#include "Model/Support/LoopbackModelWorld.h"

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace tallisk {
namespace {

std::string writeFile(testing::LoopbackModelWorld& world, const std::string& name,
                      const std::string& text)
{
    const auto path = world.parts->folder / name;
    // Binary mode keeps the line ends as given. The unnamed stream closes at the end of this
    // statement, so the text is on disk before the path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

constexpr const char* kTideExport =
    "App Name,App Id,Platform,Keyword,Store Domain,Popularity,Last Update,Note,Tags\n"
    "Tide Log,123456789,iPhone,tide chart,US,42,2024-05-08 23:30:00 +0000,Check weekly,Travel\n";

TEST(KeywordImportModel, previewsThenImportsAndSaysWhatWasAdded)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    testing::LoopbackModelWorld world;
    auto& model = *world.model;
    const auto path = writeFile(world, "export.csv", kTideExport);
    EXPECT_EQ(QCoro::waitFor(model.readAstroExport(path)), std::nullopt);
    ASSERT_TRUE(model.astroPreview().has_value());
    EXPECT_EQ(model.astroPreview()->file, "export.csv");
    EXPECT_EQ(model.astroPreview()->plan.searches, 1);
    // Reading must not store anything: the app first appears in the database through importAstro.
    EXPECT_TRUE(world.parts->core->db().apps().empty());

    const auto outcome = QCoro::waitFor(model.importAstro());
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(outcome.message, Strings::Import::done(1, {"Tide Log"}));
    EXPECT_FALSE(model.astroPreview().has_value());
    EXPECT_EQ(world.parts->core->db().trackings().size(), 1u);
}

TEST(KeywordImportModel, aFailedImportWritesNothingAndKeepsThePreview)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    testing::LoopbackModelWorld world;
    auto& model = *world.model;
    auto& db = world.parts->core->db();
    EXPECT_EQ(QCoro::waitFor(model.readAstroExport(writeFile(world, "export.csv", kTideExport))),
              std::nullopt);
    ASSERT_TRUE(model.astroPreview().has_value());
    // A table the import needs is gone: the write fails, and what it wrote before must go too.
    db.write([](Connection& c) { Statement{c, "DROP TABLE popularity"}.run(); });

    const auto outcome = QCoro::waitFor(model.importAstro());
    EXPECT_FALSE(outcome.succeeded);
    // Only the first ten characters are compared, because failed() takes the cause as its argument
    // and the test doesn't fix the cause's wording.
    EXPECT_TRUE(outcome.message.starts_with(Strings::Import::failed("").substr(0, 10)))
        << outcome.message;
    EXPECT_TRUE(model.astroPreview().has_value());
    EXPECT_TRUE(db.apps().empty());
    EXPECT_TRUE(db.trackings().empty());
}

TEST(KeywordImportModel, aFileWithoutTheExportsColumnsIsNotAnExportAndACancelSaysNothing)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    testing::LoopbackModelWorld world;
    auto& model = *world.model;
    // The row itself is well formed, but the header stops after Keyword, so columns such as Store
    // Domain and Popularity are absent and the file is refused.
    const auto path = writeFile(world, "other.csv",
                                "App Name,App Id,Platform,Keyword\nTide Log,123456789,iPhone,"
                                "tide chart\n");
    const auto read = QCoro::waitFor(model.readAstroExport(path));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->message, Strings::Import::notAnExport());
    EXPECT_FALSE(model.astroPreview().has_value());

    model.setAstroExportChooser([] { return std::optional<std::string>(); });
    // An earlier outcome is put in place so that its removal can be seen: an empty choice reports
    // no problem, but still clears the last message.
    model.setAstroOutcome(AppModel::Outcome{"earlier", false});
    EXPECT_EQ(QCoro::waitFor(model.chooseAstroExport()), std::nullopt);
    EXPECT_EQ(model.astroOutcome(), std::nullopt);
}

} // namespace
} // namespace tallisk

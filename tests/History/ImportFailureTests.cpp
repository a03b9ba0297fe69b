/*
 * Pins the text and the equality of the failure values that three importers report. Failures built
 * through their factory functions are reduced to a stored name and a message, then compared with
 * literal strings. A second test compares failures directly and reads back their status and case.
 */
#include "History/AnalyticsImport.h"
#include "History/ListingArchive.h"
#include "History/PlayReportsClient.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tallisk {
namespace {

struct ImportFailureNameCase {
    std::string stored;
    std::string message;
};

// The stored forms land in failed history statuses already in users' databases: each must stay
// byte for byte what it was, whatever the importer.
TEST(ImportFailure, EveryCaseKeepsItsStoredNameAndMessage)
{
    using Analytics = AnalyticsImport::Failure;
    using Play = PlayImport::Failure;
    using Archive = ArchiveImport::Failure;
    // A generic lambda lets three separate Failure types share one table. The name and the message
    // are copied into strings, so the temporary failure may end with the row.
    const auto row = [](const auto& failure) {
        return ImportFailureNameCase{failure.name(), failure.what()};
    };
    const std::vector<std::pair<ImportFailureNameCase, std::string>> cases = {
        {row(Analytics::server(500)), "server(500)"},
        {row(Analytics::server(0)), "server(0)"},
        {row(Analytics::badCredentials()), "badCredentials"},
        {row(Analytics::notAllowed()), "notAllowed"},
        {row(Analytics::offline()), "offline"},
        {row(Analytics::damagedFile()), "damagedFile"},
        {row(Analytics::unreadable()), "unreadable"},
        {row(Play::server(502)), "server(502)"},
        {row(Play::badCredentials()), "badCredentials"},
        {row(Play::permissionMissing()), "permissionMissing"},
        {row(Play::bucketNotFound()), "bucketNotFound"},
        {row(Play::offline()), "offline"},
        {row(Play::damagedFile()), "damagedFile"},
        {row(Play::unreadable()), "unreadable"},
        {row(Archive::server(503)), "server(503)"},
        {row(Archive::busy()), "busy"},
        {row(Archive::offline()), "offline"},
        {row(Archive::unreadable()), "unreadable"},
    };
    // The loop pins just the end of a message: server(502) must end in " could not be read:
    // server(502)". The part that names the source is pinned below, once per importer.
    for (const auto& [got, stored] : cases) {
        EXPECT_EQ(got.stored, stored);
        EXPECT_TRUE(got.message.ends_with(" could not be read: " + stored)) << got.message;
    }
    EXPECT_EQ(std::string(Analytics::offline().what()),
              "The App Store analytics reports could not be read: offline");
    EXPECT_EQ(std::string(Play::bucketNotFound().what()),
              "The Play Console reports could not be read: bucketNotFound");
    EXPECT_EQ(std::string(Archive::server(429).what()),
              "The web archive could not be read: server(429)");
}

// Two failures are equal when both the case and the status agree: server(500) differs from
// server(503), though the case is the same.
TEST(ImportFailure, EqualityWeighsCaseAndStatus)
{
    using Play = PlayImport::Failure;
    EXPECT_EQ(Play::server(500), Play::server(500));
    EXPECT_NE(Play::server(500), Play::server(503));
    EXPECT_NE(Play::offline(), Play::unreadable());
    EXPECT_EQ(Play::server(404).status(), 404);
    EXPECT_EQ(Play::bucketNotFound().errorCase(), Play::Case::bucketNotFound);
}

} // namespace
} // namespace tallisk

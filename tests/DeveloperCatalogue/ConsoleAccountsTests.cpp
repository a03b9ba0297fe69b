#include "DeveloperCatalogue/ConsoleAccounts.h"

#include "Consoles/ASCAccounts.h"
#include "Support/FakeConsole.h"
#include "Support/FakePlay.h"
#include "Support/MemorySecretStore.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::FakeConsole;
using testing::FakePlay;

// The window hands the catalogue the keys saved in the keyring: each lists its apps through the
// console, read when the catalogue asks.
TEST(ConsoleAccounts, eachSavedKeyListsTheAppsItSees)
{
    FakeConsole console;
    testing::MemorySecretStore secrets;
    const auto accounts = ConsoleAccounts::apple(secrets, console.transport, console.sleeper);
    EXPECT_TRUE(accounts().empty());

    ASCAccounts(secrets).save(console.newKey("2X9R4HXF34"));
    console.on("GET", "/v1/apps",
               {FakeConsole::json(FakeConsole::page({FakeConsole::resource(
                   "apps", "1234567890", {{"name", R"("Puddle")"}, {"bundleId", R"("a.b")"}})}))});
    const auto found = accounts();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front()(), (std::vector<SeenApp>{{"1234567890", "Puddle"}}));
}

TEST(ConsoleAccounts, theSavedServiceAccountGivesATokenForTheScopeAsked)
{
    FakePlay play;
    testing::MemorySecretStore secrets;
    const auto token = ConsoleAccounts::play(secrets, play.transport, play.sleeper);
    const std::string scope = "https://www.googleapis.com/auth/playdeveloperreporting";
    EXPECT_EQ(token(scope), std::nullopt);
    EXPECT_TRUE(play.server.requests().empty());

    FakePlay::account().save(secrets, PlayServiceAccount::account);
    EXPECT_EQ(token(scope), FakePlay::token);

    play.tokenAnswer(FakePlay::error(400, "invalid_grant", "invalid_grant"));
    EXPECT_EQ(token(scope), std::nullopt);
}

} // namespace
} // namespace tallisk

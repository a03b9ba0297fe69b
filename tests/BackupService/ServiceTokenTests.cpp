#include "BackupService/ServiceToken.h"

#include "BackupService/BackupFailure.h"
#include "BackupService/BackupKit.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::BackupKit;
using testing::LoopbackServer;

const Day kTokenDay{2026, 3, 9};

std::exception_ptr checkFailure(BackupKit& kit, std::string_view token)
{
    try {
        ServiceToken::check(token, std::string(testing::kBackupKitMachine), kit.transport,
                            kit.server.baseURL(), kTokenDay);
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// The token is proved by one read of the backup service that carries it; only a 401 or a 403
// says the token itself is wrong.
TEST(ServiceToken, isProvedByOneReadOfTheBackupService)
{
    BackupKit kit;
    kit.server.on("GET", "*", "/v1/backup/results",
                  {LoopbackServer::Answer::text(R"({"results":[]})"),
                   LoopbackServer::Answer::withStatus(401),
                   LoopbackServer::Answer::withStatus(503)});

    EXPECT_EQ(checkFailure(kit, "token-1"), nullptr);
    const auto sent = kit.requestsTo("results");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].headers.at("authorization"), "Bearer token-1");

    EXPECT_TRUE(ServiceToken::refusesToken(checkFailure(kit, "token-2")));
    const auto busy = checkFailure(kit, "token-2");
    ASSERT_NE(busy, nullptr);
    EXPECT_FALSE(ServiceToken::refusesToken(busy));

    // An empty token is never sent.
    EXPECT_THROW(std::rethrow_exception(checkFailure(kit, "")), BackupFailure);
    EXPECT_EQ(kit.requestsTo("results").size(), 3u);
}

} // namespace
} // namespace tallisk

/*
 * Checks when an update feed counts as configured: the info dictionary must hold the exact feed
 * address and a Base64 key of 32 bytes, and the build must be a release one. The table starts from
 * one accepted row, and the rows after it spoil the address, the key, the build kind or the
 * dictionary itself. The last test asks the same question of the dictionary this build really
 * carries.
 */
#include "Agent/UpdateFeed.h"

#include "Text/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace tallisk {
namespace {

using Info = UpdateFeed::InfoDictionary;

std::string keyOf(std::size_t bytes)
{
    // 31, 32 and 33 bytes all encode to 44 characters and differ only in their padding, so a check
    // of the text's length couldn't tell the three keys apart.
    return base64Encode(std::string(bytes, '\x5a'));
}

// Takes InfoValue rather than text so that a row can put raw bytes or a number where text is
// expected.
Info feedInfo(UpdateFeed::InfoValue address, UpdateFeed::InfoValue key)
{
    return Info{{std::string(UpdateFeed::feedAddressKey), std::move(address)},
                {std::string(UpdateFeed::publicKeyKey), std::move(key)}};
}

struct FeedCase {
    const char* name;
    std::optional<Info> info;
    BuildKind build;
    bool configured;
};

class UpdateFeedSettings : public ::testing::TestWithParam<FeedCase> {};

TEST_P(UpdateFeedSettings, switchOnOnlyForTheExactFeedAndAWellFormedKey)
{
    EXPECT_EQ(UpdateFeed::isConfigured(GetParam().info, GetParam().build), GetParam().configured);
}

// The plainHTTP row drops the first five characters, "https", and puts "http" before the rest.
const std::string kAddress(UpdateFeed::address);

// keyWithLineBreak would pass a decoder that skips white space, and keyAsData holds 32 bytes of
// the right length in the wrong type.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateFeedSettings,
    ::testing::Values(
        FeedCase{"release", feedInfo(kAddress, keyOf(32)), BuildKind::release, true},
        FeedCase{"ownerBuild", feedInfo(kAddress, keyOf(32)), BuildKind::owner, false},
        FeedCase{"trailingSlash", feedInfo(kAddress + "/", keyOf(32)), BuildKind::release, false},
        FeedCase{"plainHTTP", feedInfo("http" + kAddress.substr(5), keyOf(32)), BuildKind::release,
                 false},
        FeedCase{"key31Bytes", feedInfo(kAddress, keyOf(31)), BuildKind::release, false},
        FeedCase{"key33Bytes", feedInfo(kAddress, keyOf(33)), BuildKind::release, false},
        FeedCase{"keyWithLineBreak", feedInfo(kAddress, keyOf(32).insert(20, "\n")),
                 BuildKind::release, false},
        FeedCase{"keyAsData", feedInfo(kAddress, std::vector<std::uint8_t>(32, 0x5a)),
                 BuildKind::release, false},
        FeedCase{"addressAsNumber", feedInfo(std::int64_t{1}, keyOf(32)), BuildKind::release,
                 false},
        FeedCase{"noKey", Info{{std::string(UpdateFeed::feedAddressKey), kAddress}},
                 BuildKind::release, false},
        FeedCase{"empty", Info{}, BuildKind::release, false},
        FeedCase{"absent", std::nullopt, BuildKind::release, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UpdateFeed, thisBuildSetsNoFeed)
{
    // Asked as a release build, so that the false comes from the dictionary and not from the build
    // kind.
    EXPECT_FALSE(UpdateFeed::isConfigured(UpdateFeed::buildInfo(), BuildKind::release));
    EXPECT_EQ(UpdateFeed::address.substr(0, 8), "https://");
    EXPECT_TRUE(UpdateFeed::address.ends_with("/appcast.xml"));
}

} // namespace
} // namespace tallisk

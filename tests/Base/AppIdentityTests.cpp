/*
 * Pins the values that each build kind and its raw text stand for, so that a changed domain,
 * folder, label or version has to be changed here too.
 */
#include "Base/AppIdentity.h"
#include "Base/Version.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

TEST(AppIdentity, eachBuildKindHasItsOwnIdentity)
{
    EXPECT_EQ(AppIdentity::of(BuildKind::owner), AppIdentity::owner);
    EXPECT_EQ(AppIdentity::of(BuildKind::release), AppIdentity::release);
    EXPECT_NE(AppIdentity::owner, AppIdentity::release);
    EXPECT_EQ(AppIdentity::release.preferencesDomain, "app.ranquill");
    EXPECT_EQ(AppIdentity::release.supportFolder, "Application Support/Ranquill");
    EXPECT_EQ(AppIdentity::owner.launchAgentLabel, "app.tallisk.agent");
    // Both sides follow the kind this binary was built as, so the line holds in an owner build and
    // in a release build.
    EXPECT_EQ(AppIdentity::current(), AppIdentity::of(buildKind::current));
    EXPECT_EQ(AppIdentity::release.folderName(), "Ranquill");
    EXPECT_EQ(AppIdentity::owner.folderName(), "Tallisk");
}

TEST(BuildKind, readsOnlyItsTwoRawTexts)
{
    EXPECT_EQ(buildKindFromRaw("owner"), BuildKind::owner);
    EXPECT_EQ(buildKindFromRaw("release"), BuildKind::release);
    // The match is case-sensitive, and an unknown text gives nullopt instead of a default kind.
    EXPECT_EQ(buildKindFromRaw("Release"), std::nullopt);
    EXPECT_EQ(rawValue(BuildKind::owner), "owner");
    EXPECT_EQ(Tallisk::version, "0.1.19");
}

} // namespace
} // namespace tallisk

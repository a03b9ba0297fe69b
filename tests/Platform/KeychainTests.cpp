/*
 * Checks how secrets are read through a store and how failures are recorded and worded. An
 * in-memory store stands in for the real keyring: its items answer reads, and its refusing table
 * makes chosen accounts throw. The Reads object passed to each get collects refusals across calls.
 */
#include "Platform/Keychain.h"
#include "Strings/Errors.h"
#include "Support/MemorySecretStore.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

TEST(Keychain, aRefusedReadIsNotedOncePerAccountWithItsFirstStatus)
{
    testing::MemorySecretStore store;
    store.items["alerts.webhook"] = "https://hooks.example/1";
    store.refusing.emplace("googleplay", Keychain::Failure::refused(4));
    Keychain::Reads reads;

    EXPECT_EQ(Keychain::get(store, "alerts.webhook", reads), "https://hooks.example/1");
    // A missing account is an ordinary nullopt, not a failure, and so leaves no refusal behind.
    EXPECT_EQ(Keychain::get(store, "appleads", reads), std::nullopt);
    EXPECT_THROW(Keychain::get(store, "googleplay", reads), Keychain::Failure);
    // The same account now fails in another way. This still throws, but the list below keeps one
    // entry with the first status, 4.
    store.refusing.insert_or_assign("googleplay", Keychain::Failure::locked());
    EXPECT_THROW(Keychain::get(store, "googleplay", reads), Keychain::Failure);

    EXPECT_EQ(reads.refusals(), (std::vector<Keychain::Refusal>{{"googleplay", 4}}));
}

TEST(Keychain, onlyTheValueOneTurnsPromptsOff)
{
    EXPECT_TRUE(Keychain::promptsAllowed({}));
    // Setting the variable is not enough: "true", "0" and the empty text all leave prompts on.
    for (const char* value : {"true", "0", ""})
        EXPECT_TRUE(Keychain::promptsAllowed({{"TALLISK_NO_PROMPT", value}})) << value;
    EXPECT_FALSE(Keychain::promptsAllowed({{"TALLISK_NO_PROMPT", "1"}}));
}

// Any program of the user reads an unlocked item, so there is never anything to rewrite.
TEST(Keychain, sharingFindsNothingToShare)
{
    EXPECT_TRUE(Keychain::toShare({"googleplay", "googleplay", "appstoreconnect:K1"}).empty());
    EXPECT_TRUE(Keychain::shareAll({"googleplay"}).empty());
}

TEST(Keychain, failuresReadAsOneSentence)
{
    // The sentences depend on the interface language, so it is pinned to English for this scope.
    const Strings::ScopedLanguage english(UILanguage::en);
    EXPECT_EQ(Strings::Errors::plain(Keychain::Failure::unavailable()),
              "no keyring answers on this computer: start the desktop’s keyring (GNOME Keyring "
              "or KWallet), as Ranquill keeps keys nowhere else");
    EXPECT_EQ(Strings::Errors::plain(Keychain::Failure::locked()),
              "the keyring is locked: unlock it, then try again");
    EXPECT_EQ(Strings::Errors::plain(Keychain::Failure::refused(2)), "the Keychain refused: 2");
    EXPECT_EQ(Keychain::label("appstoreconnect:K1"), "Ranquill — appstoreconnect:K1");
}

} // namespace
} // namespace tallisk

/*
 * Checks how App Store Connect keys are named, read, saved, moved and removed in a secret store,
 * and how the right key for an app is chosen. The secret store and the database are both kept in
 * memory, and question() plays the console by answering whether a key sees the app. Choosing a key
 * goes from the stored items to a remembered choice, then to asking each key, and the answer is
 * remembered as a setting under the app's ID. Tests put items and settings in place first, then
 * compare the result, who was asked and what was stored.
 */
#include "Consoles/ASCAccounts.h"
#include "Platform/Keychain.h"
#include "Records/DecodingError.h"
#include "Storage/TalliskDatabase.h"
#include "Support/MemorySecretStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

using Sight = ASCAccounts::Sight;

// Every field carries the key ID, so comparing credentials tells which key came back. The PEM text
// is no real key, as nothing here signs with it.
ASCCredentials keyNamed(const std::string& keyID)
{
    return ASCCredentials{"issuer-" + keyID, keyID, "pem-" + keyID};
}

class ASCAccountsTest : public ::testing::Test {
protected:
    // Writes the item directly and so goes around save(), which lets a test set up any item name,
    // including the older one.
    void store(const std::string& name, const ASCCredentials& key)
    {
        keys.items[name] = key.json();
    }
    // Uses the item name that carries the key ID; the older item is plain "appstoreconnect" and
    // holds its ID only in the JSON.
    void storeOwn(const std::string& keyID) { store("appstoreconnect:" + keyID, keyNamed(keyID)); }

    // Answers from `answers` by key identifier, recording who was asked.
    ASCAccounts::Question question(std::map<std::string, Sight> answers)
    {
        // The answers are captured by copy because the function outlives the argument. at() throws
        // for a key the test did not list, so question({}) also fails a test in which anyone is
        // asked.
        return [this, answers](const ASCCredentials& key, std::string_view) {
            asked.push_back(key.keyID);
            return answers.at(key.keyID);
        };
    }

    testing::MemorySecretStore keys;
    // Declared after the secret store it works on.
    ASCAccounts accounts{keys};
    TalliskDatabase database = TalliskDatabase::inMemory();
    std::vector<std::string> asked;
};

TEST_F(ASCAccountsTest, namesAreTheConsoleItemsInTextOrder)
{
    // The Google Play item must be left out. The older name sorts first because it is the
    // beginning of the others, and its entry has no key ID.
    keys.items = {{"appstoreconnect:K2", "{}"},
                  {"appstoreconnect", "{}"},
                  {"googleplay", "{}"},
                  {"appstoreconnect:K1", "{}"}};
    EXPECT_EQ(accounts.names(), (std::vector<std::string>{"appstoreconnect", "appstoreconnect:K1",
                                                          "appstoreconnect:K2"}));
    EXPECT_EQ(accounts.entries(),
              (std::vector<ASCAccounts::Entry>{{"appstoreconnect", std::nullopt},
                                               {"appstoreconnect:K1", "K1"},
                                               {"appstoreconnect:K2", "K2"}}));
}

TEST_F(ASCAccountsTest, readableSkipsABadItemAmongGoodOnesAndFailsOnlyWhenNoneReads)
{
    storeOwn("K2");
    keys.items["appstoreconnect:K1"] = "not json";
    // K3 cannot be read at all, while K1 can be read but not decoded: two different failures
    // beside one good key.
    keys.refusing.emplace("appstoreconnect:K3", Keychain::Failure::locked());
    EXPECT_EQ(accounts.readable(), std::vector<ASCCredentials>{keyNamed("K2")});

    keys.items.erase("appstoreconnect:K2");
    // The first failure in name order is the one reported.
    EXPECT_THROW(accounts.readable(), DecodingError);
    // all() gives an empty list in the same state in which readable() throws.
    EXPECT_TRUE(accounts.all().empty());
}

TEST_F(ASCAccountsTest, savingAKeyOfTheOlderItemRewritesItAndSettleMovesIt)
{
    store("appstoreconnect", keyNamed("K1"));
    ASCCredentials changed = keyNamed("K1");
    changed.issuerID = "new issuer";
    // The ID inside the older item matches, so the key is rewritten there and no second item
    // appears.
    accounts.save(changed);
    EXPECT_EQ(accounts.names(), std::vector<std::string>{"appstoreconnect"});

    const ASCAccounts::Entry old{"appstoreconnect", std::nullopt};
    // Moves the key to the name with its ID and removes the older item; the entry returned is the
    // one to use from then on.
    const ASCAccounts::Entry settled = accounts.settle(old, changed);
    EXPECT_EQ(settled, (ASCAccounts::Entry{"appstoreconnect:K1", "K1"}));
    EXPECT_EQ(accounts.names(), std::vector<std::string>{"appstoreconnect:K1"});
    EXPECT_EQ(accounts.load(settled), changed);

    // No stored item holds K2, so it gets an item of its own.
    accounts.save(keyNamed("K2"));
    EXPECT_EQ(accounts.place("K2"), "appstoreconnect:K2");
}

TEST_F(ASCAccountsTest, removingAKeyClearsWhatWasRememberedOfIt)
{
    storeOwn("K1");
    database.setSetting("asc.account.111", "K1");
    database.setSetting("asc.account.222", "K9");
    database.setSetting("asc.account.333", "K1");
    // Settings are matched by the key ID they hold, so both apps that remembered K1 forget it.
    accounts.remove("K1", &database);
    EXPECT_TRUE(keys.items.empty());
    EXPECT_EQ(database.setting("asc.account.111"), std::nullopt);
    EXPECT_EQ(database.setting("asc.account.333"), std::nullopt);
    // A key stored nowhere still has its settings cleared.
    accounts.remove("K9", &database);
    EXPECT_EQ(database.setting("asc.account.222"), std::nullopt);
}

TEST_F(ASCAccountsTest, theOnlyKeyIsTakenWithoutAsking)
{
    storeOwn("K1");
    EXPECT_EQ(accounts.credentials("111", &database, question({})), keyNamed("K1"));
    EXPECT_TRUE(asked.empty());
    // With a single key there was no choice to make, so nothing is remembered.
    EXPECT_EQ(database.setting(ASCAccounts::setting("111")), std::nullopt);
}

TEST_F(ASCAccountsTest, aRememberedKeyThatIsGoneMeansAskingEveryKeyInNameOrder)
{
    storeOwn("K2");
    storeOwn("K1");
    // No item exists for K0, so this memory cannot be used.
    database.setSetting("asc.account.111", "K0");
    const auto key = accounts.credentials(
        "111", &database, question({{"K1", Sight::doesNotSee()}, {"K2", Sight::sees()}}));
    EXPECT_EQ(key, keyNamed("K2"));
    // Asked in name order, though K2 was stored first.
    EXPECT_EQ(asked, (std::vector<std::string>{"K1", "K2"}));
    EXPECT_EQ(database.setting("asc.account.111"), "K2");

    // The second call finds K2 remembered and asks nobody.
    asked.clear();
    EXPECT_EQ(accounts.credentials("111", &database, question({})), keyNamed("K2"));
    EXPECT_TRUE(asked.empty());
}

TEST_F(ASCAccountsTest, aKeyThatSeesTheAppWinsOverAnUnansweredQuestion)
{
    storeOwn("A");
    storeOwn("B");
    // A's missing answer does not end the search: B is still asked, wins and is remembered.
    EXPECT_EQ(
        accounts.credentials("111", &database,
                             question({{"A", Sight::unanswered("offline")}, {"B", Sight::sees()}})),
        keyNamed("B"));
    EXPECT_EQ(database.setting("asc.account.111"), "B");
}

TEST_F(ASCAccountsTest, noKeyThatSeesTheAppAndAnUnansweredOneFailsWithTheFirstReason)
{
    storeOwn("A");
    storeOwn("B");
    storeOwn("C");
    try {
        // Works without a database, in which case no choice is remembered.
        accounts.credentials("111", nullptr,
                             question({{"A", Sight::unanswered("offline")},
                                       {"B", Sight::doesNotSee()},
                                       {"C", Sight::unanswered("server(503)")}}));
        // Without this line a call that returns normally would let the test pass.
        ADD_FAILURE() << "no failure";
    } catch (const ASCAccounts::Unanswered& failure) {
        // The reason is A's, the first in name order, not the later one from C.
        EXPECT_EQ(failure.reason(), "offline");
        EXPECT_EQ(failure.sentence(), "no connection");
    }
    // When every key has answered and none sees the app, the result is empty, not an exception: a
    // clear no is kept apart from an unknown.
    EXPECT_EQ(accounts.credentials("111", nullptr,
                                   question({{"A", Sight::doesNotSee()},
                                             {"B", Sight::doesNotSee()},
                                             {"C", Sight::doesNotSee()}})),
              std::nullopt);
}

} // namespace
} // namespace tallisk

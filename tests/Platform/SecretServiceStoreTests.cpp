#include "Consoles/ASCAccounts.h"
#include "Consoles/StoreKeys.h"
#include "Platform/Keychain.h"
#include "Platform/SecretServiceStore.h"
#include "Support/TestKeys.h"

#include <libsecret/secret.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace tallisk {
namespace {

// Never the program's own service names, so a developer's keyring keeps its items.
constexpr const char* kService = "app.tallisk.tests";

// The items of the test service with their labels, read straight from the Secret Service.
std::map<std::string, std::string> labelsByAccount()
{
    std::map<std::string, std::string> labels;
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    if (!service) {
        g_clear_error(&error);
        return labels;
    }
    GHashTable* query = g_hash_table_new(g_str_hash, g_str_equal);
    g_hash_table_insert(query, const_cast<char*>("service"), const_cast<char*>(kService));
    GList* items =
        secret_service_search_sync(service, nullptr, query, SECRET_SEARCH_ALL, nullptr, &error);
    for (GList* at = items; at; at = at->next) {
        auto* item = SECRET_ITEM(at->data);
        GHashTable* attributes = secret_item_get_attributes(item);
        gchar* label = secret_item_get_label(item);
        labels[static_cast<const char*>(g_hash_table_lookup(attributes, "account"))] = label;
        g_free(label);
        g_hash_table_unref(attributes);
    }
    g_list_free_full(items, g_object_unref);
    g_hash_table_unref(query);
    g_clear_error(&error);
    g_object_unref(service);
    return labels;
}

bool lockDefaultCollection()
{
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    if (!service) return false;
    SecretCollection* collection = secret_collection_for_alias_sync(
        service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
    GList one{collection, nullptr, nullptr};
    const int locked =
        collection ? secret_service_lock_sync(service, &one, nullptr, nullptr, &error) : 0;
    g_clear_error(&error);
    if (collection) g_object_unref(collection);
    g_object_unref(service);
    return locked == 1;
}

// Points the session bus at a socket that does not exist while it lives, then puts back what was
// there. The bus connection is only kept once made, so nothing of this outlives the guard.
class NoSessionBus {
public:
    NoSessionBus()
    {
        if (const char* old = std::getenv(kVariable)) m_old = old;
        ::setenv(kVariable, "unix:path=/nonexistent/tallisk-tests-bus", 1);
    }
    NoSessionBus(const NoSessionBus&) = delete;
    NoSessionBus& operator=(const NoSessionBus&) = delete;
    ~NoSessionBus()
    {
        if (m_old)
            ::setenv(kVariable, m_old->c_str(), 1);
        else
            ::unsetenv(kVariable);
    }

private:
    static constexpr const char* kVariable = "DBUS_SESSION_BUS_ADDRESS";
    std::optional<std::string> m_old;
};

// No session bus means no Secret Service: each operation that can fail says so, the questions
// that never fail answer nothing, and no secret goes anywhere else.
TEST(SecretServiceStore, withoutAServiceEveryOperationSaysSoAndNothingIsKept)
{
    const NoSessionBus noBus;
    SecretServiceStore store(kService, true);
    EXPECT_TRUE(store.accounts().empty());
    EXPECT_FALSE(store.contains("googleplay"));
    EXPECT_EQ(store.locked(), std::nullopt);
    for (const auto& operation : std::vector<std::function<void()>>{
             [&] { store.get("googleplay"); }, [&] { store.set("secret", "googleplay"); },
             [&] { store.remove("googleplay"); }}) {
        try {
            operation();
            ADD_FAILURE() << "no failure";
        } catch (const Keychain::Failure& failure) {
            EXPECT_EQ(failure.errorCase(), Keychain::Failure::Case::unavailable);
        }
    }
}

// Runs under tests/Platform/with-test-keyring.sh (its own ctest entry): a private session bus
// and a keyring unlocked for the test, in a throw-away home.
TEST(SecretServiceStore, keepsReplacesListsAndRemovesSecretsInARealKeyring)
{
    if (std::getenv("TALLISK_TEST_KEYRING") == nullptr)
        GTEST_SKIP() << "needs the private keyring that tests/Platform/with-test-keyring.sh starts";

    SecretServiceStore store(kService, false);
    EXPECT_EQ(store.locked(), false);
    EXPECT_EQ(store.get("appstoreconnect:KID1"), std::nullopt);

    // A key imported as a user pastes it: the issuer with white space around it, the .p8 file
    // with literal backslash-n sequences.
    const std::string pem = testing::newP256PEM();
    std::string pasted = pem;
    for (std::size_t at = pasted.find('\n'); at != std::string::npos; at = pasted.find('\n', at))
        pasted.replace(at, 1, "\\n");
    const ASCCredentials key = StoreKeys::appStoreConnect(" ISS\n", "KID1", pasted);
    ASCAccounts accounts(store);
    accounts.save(key);
    store.set("https://hooks.example/1", "alerts.webhook");
    store.set(std::string("bytes\0kept", 10), "appleads");

    EXPECT_EQ(accounts.readable(), std::vector<ASCCredentials>{key});
    EXPECT_EQ(ASCCredentials::fromJSON(store.get("appstoreconnect:KID1").value_or("{}")),
              (ASCCredentials{"ISS", "KID1", pem}));
    EXPECT_EQ(labelsByAccount(), (std::map<std::string, std::string>{
                                     {"alerts.webhook", "Ranquill — alerts.webhook"},
                                     {"appleads", "Ranquill — appleads"},
                                     {"appstoreconnect:KID1", "Ranquill — appstoreconnect:KID1"}}));
    EXPECT_EQ(store.get("appleads"), std::string("bytes\0kept", 10));

    // Storing again replaces the item in place: still one item under the name.
    store.set("https://hooks.example/2", "alerts.webhook");
    EXPECT_EQ(store.get("alerts.webhook"), "https://hooks.example/2");
    EXPECT_EQ(labelsByAccount().size(), 3u);

    store.remove("appleads");
    store.remove("appleads");
    EXPECT_FALSE(store.contains("appleads"));
    EXPECT_TRUE(store.contains("alerts.webhook"));

    // With prompts off, a locked keyring is never unlocked: reads and writes say it is locked.
    ASSERT_TRUE(lockDefaultCollection());
    EXPECT_EQ(store.locked(), true);
    EXPECT_TRUE(store.contains("alerts.webhook"));
    // Names are still listed, in the service's order.
    std::vector<std::string> names = store.accounts();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"alerts.webhook", "appstoreconnect:KID1"}));
    for (const auto& operation : std::vector<std::function<void()>>{
             [&] { store.get("alerts.webhook"); }, [&] { store.set("x", "alerts.webhook"); }}) {
        try {
            operation();
            ADD_FAILURE() << "no failure";
        } catch (const Keychain::Failure& failure) {
            EXPECT_EQ(failure.errorCase(), Keychain::Failure::Case::locked);
        }
    }
}

} // namespace
} // namespace tallisk

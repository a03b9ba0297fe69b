#include "Platform/SecretServiceStore.h"

#include "Base/AppIdentity.h"
#include "Platform/Keychain.h"

#include <libsecret/secret.h>

#include <memory>

namespace tallisk {

namespace {

struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using Service = std::unique_ptr<SecretService, ObjectUnref>;
using Collection = std::unique_ptr<SecretCollection, ObjectUnref>;

struct ErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
using Error = std::unique_ptr<GError, ErrorFree>;

struct TableUnref {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
using Table = std::unique_ptr<GHashTable, TableUnref>;

struct ValueUnref {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};
using Value = std::unique_ptr<SecretValue, ValueUnref>;

// A list of items, each holding a reference.
struct ItemsFree {
    void operator()(GList* list) const { g_list_free_full(list, g_object_unref); }
};
using Items = std::unique_ptr<GList, ItemsFree>;

// A GLib main context of the call's own, this thread's default while the call runs. The bus
// objects libsecret makes on the way (the service's proxy and its signal subscriptions) schedule
// their last clean-up, once let go, as callbacks on the context that was the default when they
// were made; a worker's own context, which nothing runs and which ends with its thread, would drop
// them unrun and leak what they free. This one runs them before it goes. Declare it before every
// object of the call, so that it ends after them.
class CallContext {
public:
    CallContext() : m_context(g_main_context_new())
    {
        g_main_context_push_thread_default(m_context);
    }
    CallContext(const CallContext&) = delete;
    CallContext& operator=(const CallContext&) = delete;
    ~CallContext()
    {
        while (g_main_context_iteration(m_context, FALSE)) {
        }
        g_main_context_pop_thread_default(m_context);
        g_main_context_unref(m_context);
    }

private:
    GMainContext* m_context;
};

// Items are found by the two attributes alone: no schema name is stored or matched.
const SecretSchema* schema()
{
    static const SecretSchema value = [] {
        SecretSchema s{};
        s.name = "app.tallisk.Secret";
        s.flags = SECRET_SCHEMA_DONT_MATCH_NAME;
        s.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return &value;
}

Keychain::Failure failureOf(const GError* error)
{
    if (error->domain == SECRET_ERROR && error->code == SECRET_ERROR_IS_LOCKED)
        return Keychain::Failure::locked();
    if (error->domain == G_DBUS_ERROR &&
        (error->code == G_DBUS_ERROR_SERVICE_UNKNOWN ||
         error->code == G_DBUS_ERROR_NAME_HAS_NO_OWNER || error->code == G_DBUS_ERROR_NO_SERVER ||
         error->code == G_DBUS_ERROR_DISCONNECTED || error->code == G_DBUS_ERROR_SPAWN_FAILED))
        return Keychain::Failure::unavailable();
    if (error->domain == G_IO_ERROR && error->code == G_IO_ERROR_CLOSED)
        return Keychain::Failure::unavailable();
    return Keychain::Failure::refused(static_cast<std::int32_t>(error->code));
}

// A session with the service; any failure to reach it means there is no usable service.
Service open()
{
    GError* raw = nullptr;
    SecretService* service = secret_service_open_sync(SECRET_TYPE_SERVICE, nullptr,
                                                      SECRET_SERVICE_OPEN_SESSION, nullptr, &raw);
    const Error error(raw);
    if (!service) throw Keychain::Failure::unavailable();
    return Service(service);
}

Table attributes(const std::string& service, std::optional<std::string_view> account)
{
    GHashTable* table = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
    g_hash_table_insert(table, g_strdup("service"), g_strdup(service.c_str()));
    if (account) {
        g_hash_table_insert(table, g_strdup("account"),
                            g_strndup(account->data(), account->size()));
    }
    return Table(table);
}

// Never unlocks and never loads a secret.
Items search(SecretService* service, GHashTable* query, bool all)
{
    GError* raw = nullptr;
    GList* found = secret_service_search_sync(
        service, schema(), query, all ? SECRET_SEARCH_ALL : SECRET_SEARCH_NONE, nullptr, &raw);
    const Error error(raw);
    if (error) throw failureOf(error.get());
    return Items(found);
}

// Unlocks the objects (items or collections) that are locked, asking the user when allowed;
// `locked` when one stays locked.
void unlock(SecretService* service, GList* objects, bool promptsAllowed)
{
    if (!promptsAllowed) throw Keychain::Failure::locked();
    GError* raw = nullptr;
    GList* unlocked = nullptr;
    const int count = secret_service_unlock_sync(service, objects, nullptr, &unlocked, &raw);
    const Error error(raw);
    g_list_free_full(unlocked, g_object_unref);
    if (error) throw failureOf(error.get());
    if (count < static_cast<int>(g_list_length(objects))) throw Keychain::Failure::locked();
}

Collection defaultCollection(SecretService* service)
{
    GError* raw = nullptr;
    SecretCollection* collection = secret_collection_for_alias_sync(
        service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &raw);
    const Error error(raw);
    if (error) throw failureOf(error.get());
    return Collection(collection);
}

} // namespace

SecretServiceStore::SecretServiceStore(std::string service, bool promptsAllowed)
    : m_service(std::move(service)), m_promptsAllowed(promptsAllowed)
{
}

SecretServiceStore SecretServiceStore::forThisBuild(const Environment& environment)
{
    return SecretServiceStore(std::string(AppIdentity::current().keychainService),
                              Keychain::promptsAllowed(environment));
}

std::vector<std::string> SecretServiceStore::accounts() const
{
    std::vector<std::string> names;
    const CallContext context;
    try {
        const Service service = open();
        const Table query = attributes(m_service, std::nullopt);
        const Items items = search(service.get(), query.get(), true);
        for (GList* at = items.get(); at; at = at->next) {
            const Table found(secret_item_get_attributes(SECRET_ITEM(at->data)));
            if (!found) continue;
            const auto* account =
                static_cast<const char*>(g_hash_table_lookup(found.get(), "account"));
            if (account) names.emplace_back(account);
        }
    } catch (const Keychain::Failure& failure) {
        // Without a keyring nothing can have been kept; a keyring that will not say is no answer.
        if (failure.errorCase() != Keychain::Failure::Case::unavailable) throw;
        return {};
    }
    return names;
}

bool SecretServiceStore::contains(std::string_view account) const
{
    const CallContext context;
    try {
        const Service service = open();
        const Table query = attributes(m_service, account);
        return search(service.get(), query.get(), false) != nullptr;
    } catch (const Keychain::Failure&) {
        return false;
    }
}

std::optional<std::string> SecretServiceStore::get(std::string_view account) const
{
    const CallContext context;
    const Service service = open();
    const Table query = attributes(m_service, account);
    const Items items = search(service.get(), query.get(), false);
    if (!items) return std::nullopt;
    SecretItem* item = SECRET_ITEM(items->data);
    if (secret_item_get_locked(item)) unlock(service.get(), items.get(), m_promptsAllowed);

    GError* raw = nullptr;
    const bool loaded = secret_item_load_secret_sync(item, nullptr, &raw);
    const Error error(raw);
    if (error) throw failureOf(error.get());
    const Value value(loaded ? secret_item_get_secret(item) : nullptr);
    if (!value) throw Keychain::Failure::locked();
    gsize length = 0;
    const gchar* bytes = secret_value_get(value.get(), &length);
    return std::string(bytes, length);
}

void SecretServiceStore::set(std::string_view secret, std::string_view account)
{
    const CallContext context;
    const Service service = open();
    // A missing default collection would be made through a password prompt.
    const Collection collection = defaultCollection(service.get());
    if (!collection && !m_promptsAllowed) throw Keychain::Failure::locked();
    if (collection && secret_collection_get_locked(collection.get())) {
        GList one{collection.get(), nullptr, nullptr};
        unlock(service.get(), &one, m_promptsAllowed);
    }

    const Table query = attributes(m_service, account);
    const Value value(
        secret_value_new(secret.data(), static_cast<gssize>(secret.size()), "text/plain"));
    const std::string itemLabel = Keychain::label(account);
    GError* raw = nullptr;
    // The service updates an item of the collection with the same attributes in place, so the
    // old secret stays whole until the new one is written.
    secret_service_store_sync(service.get(), schema(), query.get(), SECRET_COLLECTION_DEFAULT,
                              itemLabel.c_str(), value.get(), nullptr, &raw);
    const Error error(raw);
    if (error) throw failureOf(error.get());
}

void SecretServiceStore::remove(std::string_view account)
{
    const CallContext context;
    const Service service = open();
    const Table query = attributes(m_service, account);
    const Items items = search(service.get(), query.get(), true);
    for (GList* at = items.get(); at; at = at->next) {
        if (secret_item_get_locked(SECRET_ITEM(at->data))) {
            unlock(service.get(), items.get(), m_promptsAllowed);
            break;
        }
    }
    for (GList* at = items.get(); at; at = at->next) {
        GError* raw = nullptr;
        secret_item_delete_sync(SECRET_ITEM(at->data), nullptr, &raw);
        const Error error(raw);
        if (error) throw failureOf(error.get());
    }
}

std::optional<bool> SecretServiceStore::locked() const
{
    const CallContext context;
    try {
        const Service service = open();
        const Collection collection = defaultCollection(service.get());
        if (!collection) return std::nullopt;
        return secret_collection_get_locked(collection.get()) != FALSE;
    } catch (const Keychain::Failure&) {
        return std::nullopt;
    }
}

} // namespace tallisk

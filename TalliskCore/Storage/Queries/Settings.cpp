/*
 * A small store of text values by key: read one, write one over whatever the key held, or remove a
 * group of them by key prefix and value.
 */
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"

namespace tallisk {

namespace {

// SQLite's substr() counts characters, not bytes, in a text.
std::int64_t codePointCount(std::string_view text)
{
    std::int64_t count = 0;
    for (const char c : text) {
        // Counts each byte that does not continue a character, that is, whose top bits are not 10.
        // "é" is C3 A9 in UTF-8: C3 is counted and A9 is not, which gives 1.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

} // namespace

std::optional<std::string> TalliskDatabase::setting(Connection& c, std::string_view key)
{
    Statement s(c, "SELECT value FROM setting WHERE key = ?");
    s.bind(1, key);
    // A missing key gives no value, which differs from a key stored with an empty text.
    if (!s.step()) return std::nullopt;
    return s.text("value");
}

std::optional<std::string> TalliskDatabase::setting(std::string_view key) const
{
    return read([&](Connection& c) { return setting(c, key); });
}

void TalliskDatabase::setSetting(Connection& c, std::string_view key, std::string_view value)
{
    Statement s(c, "INSERT OR REPLACE INTO setting (key, value) VALUES (?, ?)");
    s.bindAll(key, value);
    s.run();
}

void TalliskDatabase::setSetting(std::string_view key, std::string_view value)
{
    write([&](Connection& c) { setSetting(c, key, value); });
}

void TalliskDatabase::removeSettings(Connection& c, std::string_view prefix, std::string_view value)
{
    // Comparing the start of the key with substr takes the prefix literally, whereas LIKE would
    // treat % and _ as wildcards. Only settings that also hold exactly this value are removed.
    Statement s(c, "DELETE FROM setting WHERE substr(key, 1, ?) = ? AND value = ?");
    s.bindAll(codePointCount(prefix), prefix, value);
    s.run();
}

void TalliskDatabase::removeSettings(std::string_view prefix, std::string_view value)
{
    write([&](Connection& c) { removeSettings(c, prefix, value); });
}

} // namespace tallisk

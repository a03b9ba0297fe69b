#pragma once

#include "Base/TalliskError.h"
#include "Records/ListingSlot.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tallisk {

// The one error of everything that talks to App Store Connect. message() is the sentence the user
// reads, in the interface language; what() is the same sentence in English, for logs.
class ASCError final : public TalliskError {
public:
    enum class Case {
        forbidden,         // answer 403; detail: the console's error text
        languageMissing,   // detail: the locale without a localisation
        customPagesUse,    // words: what the proposal would drop from the keyword field
        conflict,          // answer 409; detail
        invalid,           // answer 422; detail
        refusedByTallisk,  // detail: the request the allow-list refused
        server,            // status: 429 or 5xx left after the retries
        unreadable,        // detail: an unreadable answer or an unexpected status
        partlyWritten,     // fields written and kept; detail: the sentence that stopped the rest
        badCredentials,    // answer 401: the token was rejected
        unreadableKey,     // the private key cannot be read
        notPreparable,     // the proposal has a blocking issue
        noEditableVersion, // no version being prepared
        noEditableAppInfo, // name and subtitle need a version being prepared
        offline,           // nothing was sent
    };

    static ASCError forbidden(std::string detail);
    static ASCError languageMissing(std::string locale);
    static ASCError customPagesUse(std::vector<std::string> words);
    static ASCError conflict(std::string detail);
    static ASCError invalid(std::string detail);
    static ASCError refusedByTallisk(std::string request);
    static ASCError server(int status);
    static ASCError unreadable(std::string detail);
    static ASCError partlyWritten(std::vector<ListingSlot> fields, std::string why);
    static ASCError badCredentials();
    static ASCError unreadableKey();
    static ASCError notPreparable();
    static ASCError noEditableVersion();
    static ASCError noEditableAppInfo();
    static ASCError offline();

    Case errorCase() const noexcept { return m_case; }
    // The text payload of the cases that carry one (the `why` of partlyWritten); empty otherwise.
    const std::string& detail() const noexcept { return m_detail; }
    const std::vector<std::string>& words() const noexcept { return m_words; }
    int status() const noexcept { return m_status; }
    // The fields of partlyWritten; empty for every other case.
    const std::vector<ListingSlot>& written() const noexcept { return m_fields; }

    std::string message() const;
    std::optional<std::string> sentence() const override { return message(); }

    // Case and payload.
    bool operator==(const ASCError& other) const;

private:
    ASCError(Case errorCase, std::string detail, std::vector<std::string> words, int status,
             std::vector<ListingSlot> fields);
    static ASCError make(Case errorCase, std::string detail = {},
                         std::vector<std::string> words = {}, int status = 0,
                         std::vector<ListingSlot> fields = {});

    Case m_case;
    std::string m_detail;
    std::vector<std::string> m_words;
    int m_status;
    std::vector<ListingSlot> m_fields;
};

} // namespace tallisk

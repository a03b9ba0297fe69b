#pragma once

#include "Consoles/ASCCredentials.h"
#include "Consoles/AppStoreConnectClient.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {

// The keywords an App Store listing's custom product pages use in one language, which a proposal
// must not take out of the keyword field, with the live and prepared keyword fields read beside
// them. Resolving never fails: when App Store Connect cannot be read, `note` says why for the user
// and the proposal goes ahead without the words.
struct KeepWords {
    // The key that sees the app; none when no App Store Connect key is linked to it. May throw.
    using Credentials = std::function<std::optional<ASCCredentials>()>;
    // The console's reading of the app's listing language with that key. May throw.
    using Read = std::function<ConnectReading(const ASCCredentials&)>;

    // None when this step did not learn them.
    std::optional<std::vector<std::string>> words;
    // Present only when `words` is absent because of this step.
    std::optional<std::string> note;
    std::optional<std::string> liveKeywords;
    std::optional<std::string> liveVersion;
    std::optional<std::string> draftKeywords;

    bool operator==(const KeepWords&) const = default;

    // `given`, when present, is always the result's words and silences every note; the console is
    // still read for the live and prepared fields. A dry run reads nothing. Each operation is
    // called at most once, `credentials` first; both may block.
    static KeepWords resolve(const std::optional<std::vector<std::string>>& given, bool dryRun,
                             const Credentials& credentials, const Read& read);
};

} // namespace tallisk

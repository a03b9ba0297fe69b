#pragma once

#include "Pages/TheirKeywords/TheirKeywordsModel.h"
#include "Records/TheirKeywords.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tallisk {

class AppModel;

// The models of the sheets opened so far, one per user's app and competitor, so that a search goes
// on while its sheet is closed and shows again when it opens. The window model keeps them. Only the
// models of the last few apps are kept; a model searching is never dropped.
class TheirKeywordsModels {
public:
    static constexpr std::size_t kKeptApps = 4;

    // The model for the target and the owner's current app on the target's store, made on first
    // use with the owner's runtime and that app's markets; none without them.
    TheirKeywordsModel* model(const TheirKeywords::Target& target, AppModel& owner);
    // Reads the stored run of the target's model again, made first if need be. The window model
    // calls it as the sheet's target is set, so that a sheet opens on what is stored by now.
    void open(const TheirKeywords::Target& target, AppModel& owner);
    // Why `model` answers none, in one sentence: the database's own failure when it could not be
    // opened, else that none of the user's apps on screen is on the target's store.
    static std::string unavailable(const TheirKeywords::Target& target, const AppModel& owner);
    std::size_t size() const { return m_kept.size(); }

private:
    struct Kept {
        std::string key;
        std::int64_t appID = 0;
        std::unique_ptr<TheirKeywordsModel> model;
    };
    void prune();

    std::vector<Kept> m_kept; // most recently asked first
};

} // namespace tallisk

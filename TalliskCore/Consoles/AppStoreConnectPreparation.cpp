/*
 * Works out which listing texts differ from what the console holds and writes those differences,
 * or stops with an error. plan only reads: it finds the editable version and the locale's records,
 * and returns their ids with the before and after text of each changed field. apply works from
 * that value alone, writing name and subtitle first and keywords second, and uses the before texts
 * to put the first write back if the second fails. Both writes go through write, which sends with
 * patch and, when uncertain says the outcome is unknown, reads the record back to settle it.
 */
#include "Consoles/AppStoreConnectClient.h"

#include "Consoles/ASCError.h"
#include "Records/JSONCoding.h"
#include "StoreAccess/Transport/URLError.h"
#include "Strings/Connect.h"
#include "Strings/Errors.h"
#include "Strings/Listing.h"
#include "Text/UnicodeText.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tallisk {

namespace {

// Sent as the resource type in the request body. The paths in plan and apply spell the same words
// out separately, so a change here has to be made there too.
constexpr std::string_view kInfoLocalizations = "appInfoLocalizations";
constexpr std::string_view kVersionLocalizations = "appStoreVersionLocalizations";

// A slot missing from the map reads as empty text, so plan treats an absent field and an empty one
// as equal when it compares the proposal with the live listing.
std::string textOf(const std::map<ListingSlot, std::string>& values, ListingSlot slot)
{
    const auto found = values.find(slot);
    return found == values.end() ? std::string() : found->second;
}

// The pointer refers into the given vector, so the caller must keep that list alive and unchanged
// while using it; plan holds each list in a local for this reason. A resource lacking the
// attribute never matches, even when the wanted value is empty.
const AppStoreConnectClient::Resource*
firstWith(const std::vector<AppStoreConnectClient::Resource>& resources, std::string_view name,
          std::string_view value)
{
    for (const auto& resource : resources) {
        const std::string* found = resource.attribute(name);
        if (found && *found == value) return &resource;
    }
    return nullptr;
}

// The order of the resources decides, not the order of the states: a DEVELOPER_REJECTED entry
// listed before a PREPARE_FOR_SUBMISSION one is returned. A missing attribute is looked up as
// empty text, which none of the state lists passed here contains. The pointer refers into the
// given vector.
template <std::size_t N>
const AppStoreConnectClient::Resource*
firstIn(const std::vector<AppStoreConnectClient::Resource>& resources, std::string_view name,
        const std::array<std::string_view, N>& states)
{
    for (const auto& resource : resources) {
        const std::string* state = resource.attribute(name);
        const std::string_view value = state ? std::string_view(*state) : std::string_view();
        if (std::find(states.begin(), states.end(), value) != states.end()) return &resource;
    }
    return nullptr;
}

// The items of a keyword field: split at every comma, empty items included.
std::vector<std::string_view> keywordItems(std::string_view field)
{
    // The items are views into the field's own text and must not outlive it. "a,,b" gives "a", ""
    // and "b"; an empty field gives one empty item.
    std::vector<std::string_view> items;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = field.find(',', start);
        if (comma == std::string_view::npos) {
            items.push_back(field.substr(start));
            return items;
        }
        items.push_back(field.substr(start, comma - start));
        start = comma + 1;
    }
}

// Both sides of the comparison in droppedWords pass through this key, so a difference in case or
// in how an accented letter is composed does not make a word count as dropped.
std::string keywordKey(std::string_view word)
{
    return lowercased(composed(word));
}

// The words the custom pages use that the new field would drop, sorted by plain byte order.
std::vector<std::string> droppedWords(const std::set<std::string>& used, std::string_view field)
{
    // Whole items are compared, not parts of them. With used {"Photo", "scan"} and the field
    // "photo, edit", the set holds "photo" and "edit", so only "scan" is reported; an item "photo
    // editor" would not cover "Photo". Missing words keep the spelling the custom pages use.
    std::set<std::string> proposed;
    for (const std::string_view item : keywordItems(field))
        proposed.insert(keywordKey(trimmedBlanksAndTabs(item)));
    std::vector<std::string> missing;
    for (const std::string& word : used) {
        if (!proposed.contains(keywordKey(word))) missing.push_back(word);
    }
    return missing; // a std::set walks in plain byte order already
}

// The same changes give the write (after true) and its reversal (after false), so putting texts
// back touches exactly the fields that were written.
std::map<std::string, std::string> attributesOf(const std::vector<ListingChange>& changes,
                                                bool after)
{
    std::map<std::string, std::string> attributes;
    for (const ListingChange& change : changes)
        attributes[std::string(rawValue(change.slot))] = after ? change.after : change.before;
    return attributes;
}

} // namespace

std::string PrepareReport::detail() const
{
    std::string labels;
    for (const ListingSlot slot : fields) {
        if (!labels.empty()) labels += ", ";
        labels += Strings::Listing::label(slot);
    }
    return Strings::Connect::prepared(versionString, locale, labels);
}

AppStoreConnectClient::PreparePlan AppStoreConnectClient::plan(const ConsoleProposal& proposal,
                                                               std::string_view appID) const
{
    // These two refusals come before the first request, so an unsuitable proposal costs no console
    // traffic.
    if (!proposal.isPreparable) throw ASCError::notPreparable();
    if (proposal.store == Store::googlePlay)
        throw ASCError::refusedByTallisk(std::string(Strings::Connect::aPlayListing()));

    const auto candidates = versions(appID, editableVersionStates, platform(proposal.store));
    // The state is checked again on the answer, so a version in any other state is not picked even
    // if the list contains one.
    const Resource* version = firstIn(candidates, "appVersionState", editableVersionStates);
    if (!version) throw ASCError::noEditableVersion();
    const auto localizations =
        list("/v1/appStoreVersions/" + version->id + "/appStoreVersionLocalizations");
    // The locale must match exactly, and one the version lacks ends the plan; no localisation is
    // created for it.
    const Resource* localization = firstWith(localizations, "locale", proposal.locale);
    if (!localization) throw ASCError::languageMissing(proposal.locale);

    PreparePlan plan;
    plan.locale = proposal.locale;
    plan.versionID = version->id;
    plan.localizationID = localization->id;
    const std::string* versionString = version->attribute("versionString");
    plan.versionString = versionString ? *versionString : "?";
    const std::string* versionState = version->attribute("appVersionState");
    plan.versionState = versionState ? *versionState : "";

    constexpr std::array kInfoSlots{ListingSlot::name, ListingSlot::subtitle};
    // This compares the proposal with its own record of the live texts. When name and subtitle
    // both match, the app info is not requested at all, so a keywords-only proposal goes ahead
    // even if no app info is editable.
    const bool infoChanges = std::any_of(kInfoSlots.begin(), kInfoSlots.end(), [&](auto slot) {
        return textOf(proposal.text, slot) != textOf(proposal.live, slot);
    });
    if (infoChanges) {
        const auto infos = list("/v1/apps/" + std::string(appID) + "/appInfos");
        const Resource* info = firstIn(infos, "state", editableInfoStates);
        if (!info) throw ASCError::noEditableAppInfo();
        const auto infoLocalizations = list("/v1/appInfos/" + info->id + "/appInfoLocalizations");
        const Resource* infoLocalization = firstWith(infoLocalizations, "locale", proposal.locale);
        if (!infoLocalization) throw ASCError::languageMissing(proposal.locale);
        plan.infoID = info->id;
        plan.infoLocalizationID = infoLocalization->id;
        // Compared with the console's own text now, so a name may be planned even when only the
        // subtitle differed from the live listing.
        for (const ListingSlot slot : kInfoSlots) {
            // A field the console does not return counts as changed, with empty text as its before
            // value.
            const std::string* current = infoLocalization->attribute(rawValue(slot));
            const std::string after = textOf(proposal.text, slot);
            if (current && *current == after) continue;
            plan.changes.push_back({slot, current ? *current : "", after});
        }
    }

    const std::string newKeywords = textOf(proposal.text, ListingSlot::keywords);
    const std::string* currentKeywords = localization->attribute("keywords");
    if (!currentKeywords || *currentKeywords != newKeywords) {
        // The custom pages are only read when the keyword field would change. A dropped word fails
        // the whole plan, name and subtitle included, and since nothing has been written yet the
        // console stays as it was.
        auto missing = droppedWords(customPageKeywords(appID, proposal.locale), newKeywords);
        if (!missing.empty()) throw ASCError::customPagesUse(std::move(missing));
        plan.changes.push_back(
            {ListingSlot::keywords, currentKeywords ? *currentKeywords : "", newKeywords});
    }
    return plan;
}

// The ids and before texts are taken as plan found them and not looked up again. A plan without
// changes sends nothing and reports no fields.
PrepareReport AppStoreConnectClient::apply(const PreparePlan& plan) const
{
    std::vector<ListingChange> infoChanges;
    std::copy_if(plan.changes.begin(), plan.changes.end(), std::back_inserter(infoChanges),
                 [](const ListingChange& change) {
                     return change.slot == ListingSlot::name ||
                            change.slot == ListingSlot::subtitle;
                 });
    const auto keywordChange =
        std::find_if(plan.changes.begin(), plan.changes.end(), [](const ListingChange& change) {
            return change.slot == ListingSlot::keywords;
        });
    std::vector<ListingSlot> written;

    // The optional ids are dereferenced below only when this is true.
    const bool writesInfo = plan.infoID && plan.infoLocalizationID && !infoChanges.empty();
    const std::string infoPath =
        writesInfo ? "/v1/appInfoLocalizations/" + *plan.infoLocalizationID : "";
    // The read-back path lists the parent's localisations, because write searches a list for the
    // matching id.
    const std::string infoReadBack =
        writesInfo ? "/v1/appInfos/" + *plan.infoID + "/appInfoLocalizations" : "";
    if (writesInfo) {
        // Name and subtitle travel in one request, and are noted as written only once write has
        // returned without throwing.
        write(infoPath, kInfoLocalizations, *plan.infoLocalizationID,
              attributesOf(infoChanges, true), infoReadBack);
        for (const ListingChange& change : infoChanges)
            written.push_back(change.slot);
    }

    if (keywordChange != plan.changes.end()) {
        try {
            write("/v1/appStoreVersionLocalizations/" + plan.localizationID, kVersionLocalizations,
                  plan.localizationID,
                  {{std::string(rawValue(ListingSlot::keywords)), keywordChange->after}},
                  "/v1/appStoreVersions/" + plan.versionID + "/appStoreVersionLocalizations");
            written.push_back(ListingSlot::keywords);
        } catch (...) {
            const std::exception_ptr keywordFailure = std::current_exception();
            // With no earlier write to put back, the keyword failure goes straight to the caller.
            if (!writesInfo || written.empty()) throw;
            try {
                write(infoPath, kInfoLocalizations, *plan.infoLocalizationID,
                      attributesOf(infoChanges, false), infoReadBack);
            } catch (...) {
                // The restoring write failed too, so the new name or subtitle may still stand. The
                // error lists those fields; keywords are not among them, as they are noted only
                // after a successful write.
                throw ASCError::partlyWritten(written,
                                              Strings::Errors::plain(std::current_exception()));
            }
            // The earlier texts are back in place, so the caller hears why the keywords failed.
            std::rethrow_exception(keywordFailure);
        }
    }
    return PrepareReport{plan.versionString, plan.locale, written};
}

PrepareReport AppStoreConnectClient::prepare(const ConsoleProposal& proposal,
                                             std::string_view appID) const
{
    return apply(plan(proposal, appID));
}

void AppStoreConnectClient::patch(std::string_view path, std::string_view type, std::string_view id,
                                  const std::map<std::string, std::string>& attributes) const
{
    // Created explicitly as an object so that an empty map is sent as {} and not as null.
    nlohmann::json attributeObject = nlohmann::json::object();
    for (const auto& [name, text] : attributes)
        attributeObject[name] = text;
    // The JSON library turns a braced list into an object when each element is a pair starting
    // with a string. One changed subtitle gives
    // {"data":{"attributes":{"subtitle":"..."},"id":"...","type":"..."}}.
    const nlohmann::json body = {
        {"data", {{"attributes", attributeObject}, {"id", id}, {"type", type}}}};
    send("PATCH", path, {}, compactJSON(body));
}

void AppStoreConnectClient::write(std::string_view path, std::string_view type, std::string_view id,
                                  const std::map<std::string, std::string>& attributes,
                                  std::string_view readBack) const
{
    try {
        patch(path, type, id, attributes);
        return;
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        // A definite refusal is passed on at once; only an unknown outcome is worth another
        // request.
        if (!uncertain(failure)) throw;
        bool confirmed = false;
        try {
            const auto resources = list(readBack);
            const auto resource =
                std::find_if(resources.begin(), resources.end(),
                             [&](const Resource& candidate) { return candidate.id == id; });
            // Every attribute sent must be held with exactly the same text. If name and subtitle
            // were sent and only the new name is found, the write counts as failed.
            confirmed = resource != resources.end() &&
                        std::all_of(attributes.begin(), attributes.end(), [&](const auto& entry) {
                            const std::string* held = resource->attribute(entry.first);
                            return held && *held == entry.second;
                        });
        } catch (...) {
            // The write's own failure is what the caller must hear about.
        }
        if (!confirmed) std::rethrow_exception(failure);
    }
}

bool AppStoreConnectClient::uncertain(const std::exception_ptr& error)
{
    try {
        // An exception_ptr can only be sorted by type by throwing it again. A null pointer throws
        // nothing and ends in the false below.
        if (error) std::rethrow_exception(error);
    } catch (const URLError&) {
        // send does not let the offline kinds out as URLError, so one arriving here may have
        // struck after the request had left.
        return true;
    } catch (const ASCError& failure) {
        return failure.errorCase() == ASCError::Case::server;
    } catch (...) {
        return false;
    }
    return false;
}

} // namespace tallisk

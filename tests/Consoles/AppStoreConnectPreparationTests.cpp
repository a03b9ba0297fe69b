#include "Support/FakeConsole.h"

#include "Consoles/ASCError.h"
#include "Consoles/AppStoreConnectClient.h"
#include "Strings/Errors.h"
#include "Support/JSONText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

using Answer = testing::LoopbackServer::Answer;
using testing::FakeConsole;
using testing::jsonString;

constexpr const char* kPrepInfoPatch = "/v1/appInfoLocalizations/il-en";
constexpr const char* kPrepKeywordPatch = "/v1/appStoreVersionLocalizations/vl-en";
constexpr const char* kPrepVersionLocalizations =
    "/v1/appStoreVersions/v-next/appStoreVersionLocalizations";

std::string prepVersionLocalization(const std::string& id, const std::string& locale,
                                    std::optional<std::string> keywords)
{
    if (!keywords)
        return FakeConsole::resource("appStoreVersionLocalizations", id,
                                     {{"locale", jsonString(locale)}});
    return FakeConsole::resource("appStoreVersionLocalizations", id,
                                 {{"locale", jsonString(locale)},
                                  {"keywords", jsonString(*keywords)},
                                  {"description", "\"Fix your photos.\""}});
}

Answer prepVersionLocalizations(const std::string& keywords)
{
    return FakeConsole::json(
        FakeConsole::page({prepVersionLocalization("vl-fr", "fr-FR", "retouche"),
                           prepVersionLocalization("vl-en", "en-US", keywords)},
                          kPrepVersionLocalizations));
}

Answer prepInfoLocalizations(const std::string& name, const std::string& subtitle)
{
    return FakeConsole::json(FakeConsole::page(
        {FakeConsole::resource("appInfoLocalizations", "il-en",
                               {{"locale", "\"en-US\""},
                                {"name", jsonString(name)},
                                {"subtitle", jsonString(subtitle)},
                                {"privacyPolicyUrl", "\"https://snapfix.example/privacy\""}})}));
}

Answer prepPatched(const std::string& type, const std::string& id)
{
    return FakeConsole::json("{\"data\":" + FakeConsole::resource(type, id, {}) + "}");
}

class PreparingConsole : public ::testing::Test {
protected:
    void SetUp() override
    {
        console.on("GET", "/v1/apps/42/appStoreVersions",
                   {FakeConsole::json(FakeConsole::page(
                       {FakeConsole::resource("appStoreVersions", "v-next",
                                              {{"appVersionState", "\"PREPARE_FOR_SUBMISSION\""},
                                               {"versionString", "\"2.1\""}})}))});
        console.on("GET", kPrepVersionLocalizations, {prepVersionLocalizations("old,words")});
        console.on("GET", "/v1/apps/42/appInfos",
                   {FakeConsole::json(FakeConsole::page(
                       {FakeConsole::resource("appInfos", "info-live",
                                              {{"state", "\"READY_FOR_DISTRIBUTION\""}}),
                        FakeConsole::resource("appInfos", "info-next",
                                              {{"state", "\"PREPARE_FOR_SUBMISSION\""}})}))});
        console.on("GET", "/v1/appInfos/info-next/appInfoLocalizations",
                   {prepInfoLocalizations("Snapfix", "Old subtitle")});
        console.on("GET", "/v1/apps/42/appCustomProductPages",
                   {FakeConsole::json(FakeConsole::page({}))});
        console.on("PATCH", kPrepInfoPatch, {prepPatched("appInfoLocalizations", "il-en")});
        console.on("PATCH", kPrepKeywordPatch,
                   {prepPatched("appStoreVersionLocalizations", "vl-en")});
    }

    void TearDown() override
    {
        for (const auto& entry : console.log()) {
            EXPECT_TRUE(AppStoreConnectClient::allowed(entry.request.method, entry.request.path))
                << entry.request.method << " " << entry.request.path;
            EXPECT_TRUE(entry.issued.has_value()) << entry.request.path;
        }
    }

    AppStoreConnectClient client() { return {key, console.transport, console.sleeper}; }

    // The PATCH requests, as path and body.
    std::vector<std::pair<std::string, std::string>> patches() const
    {
        std::vector<std::pair<std::string, std::string>> sent;
        for (const auto& entry : console.log()) {
            if (entry.request.method == "PATCH")
                sent.emplace_back(entry.request.path, entry.request.body);
        }
        return sent;
    }

    bool asked(const std::string& path) const
    {
        for (const auto& entry : console.log()) {
            if (entry.request.path == path) return true;
        }
        return false;
    }

    static std::string patchBody(const std::string& type, const std::string& id,
                                 const std::string& attributes)
    {
        return "{\"data\":{\"attributes\":{" + attributes + "},\"id\":\"" + id + "\",\"type\":\"" +
               type + "\"}}";
    }

    FakeConsole console;
    ASCCredentials key = console.newKey("PREPKEY1");
    ConsoleProposal proposal{Store::appStore,
                             "en-US",
                             {{ListingSlot::name, "Snapfix"},
                              {ListingSlot::subtitle, "Photo fixes in one tap"},
                              {ListingSlot::keywords, "retouch,filters"}},
                             {{ListingSlot::name, "Snapfix"},
                              {ListingSlot::subtitle, "Old subtitle"},
                              {ListingSlot::keywords, "old,words"}},
                             true};
};

TEST_F(PreparingConsole, writesTheAppInfoThenTheKeywordsAndSubmitsNothing)
{
    const auto plan = client().plan(proposal, "42");
    EXPECT_EQ(plan, (AppStoreConnectClient::PreparePlan{
                        "2.1",
                        "PREPARE_FOR_SUBMISSION",
                        "en-US",
                        {{ListingSlot::subtitle, "Old subtitle", "Photo fixes in one tap"},
                         {ListingSlot::keywords, "old,words", "retouch,filters"}},
                        "v-next",
                        "vl-en",
                        "info-next",
                        "il-en"}));
    EXPECT_TRUE(patches().empty());

    const PrepareReport report = client().apply(plan);

    EXPECT_EQ(report.detail(),
              "Prepared in version 2.1 (en-US): Subtitle, Keywords. Nothing is submitted.");
    EXPECT_EQ(patches(), (std::vector<std::pair<std::string, std::string>>{
                             {kPrepInfoPatch, patchBody("appInfoLocalizations", "il-en",
                                                        "\"subtitle\":\"Photo fixes in one tap\"")},
                             {kPrepKeywordPatch, patchBody("appStoreVersionLocalizations", "vl-en",
                                                           "\"keywords\":\"retouch,filters\"")}}));
    for (const auto& entry : console.log()) {
        if (entry.request.method == "PATCH") {
            EXPECT_EQ(entry.request.headers.at("content-type"), "application/json");
        }
    }
}

TEST_F(PreparingConsole, keywordsAloneNeedNoAppInfo)
{
    proposal.text[ListingSlot::subtitle] = "Old subtitle";
    const auto report = client().prepare(proposal, "42");
    EXPECT_EQ(report, (PrepareReport{"2.1", "en-US", {ListingSlot::keywords}}));
    EXPECT_FALSE(asked("/v1/apps/42/appInfos"));
    EXPECT_EQ(patches().size(), 1u);
}

TEST_F(PreparingConsole, aPlanWithoutChangesSendsNothing)
{
    proposal.text = proposal.live;
    const auto plan = client().plan(proposal, "42");
    EXPECT_TRUE(plan.changes.empty());
    EXPECT_EQ(plan.infoID, std::nullopt);
    const auto before = console.log().size();
    EXPECT_EQ(client().apply(plan), (PrepareReport{"2.1", "en-US", {}}));
    EXPECT_EQ(console.log().size(), before);
}

TEST_F(PreparingConsole, refusesBeforeAnyRequestWhatMustNotBePrepared)
{
    ConsoleProposal blocked = proposal;
    blocked.isPreparable = false;
    ConsoleProposal play = proposal;
    play.store = Store::googlePlay;
    const auto failure = [&](const ConsoleProposal& which) -> std::optional<ASCError> {
        try {
            client().plan(which, "42");
        } catch (const ASCError& error) {
            return error;
        }
        return std::nullopt;
    };
    EXPECT_EQ(failure(blocked), ASCError::notPreparable());
    EXPECT_EQ(failure(play), ASCError::refusedByTallisk("a Google Play listing"));
    EXPECT_TRUE(console.log().empty());
}

TEST_F(PreparingConsole, theCustomPageGuardSendsNothingWhenItsWordsWouldGo)
{
    console.on("GET", "/v1/apps/42/appCustomProductPages",
               {FakeConsole::json(FakeConsole::page(
                   {FakeConsole::resource("appCustomProductPages", "cp-1", {})}))});
    console.on("GET", "/v1/appCustomProductPages/cp-1/appCustomProductPageVersions",
               {FakeConsole::json(FakeConsole::page({FakeConsole::resource(
                   "appCustomProductPageVersions", "cpv-1", {{"version", "\"1\""}})}))});
    console.on("GET", "/v1/appCustomProductPageVersions/cpv-1/appCustomProductPageLocalizations",
               {FakeConsole::json(FakeConsole::page({FakeConsole::resource(
                   "appCustomProductPageLocalizations", "cpl-1", {{"locale", "\"en-US\""}})}))});
    console.on("GET", "/v1/appCustomProductPageLocalizations/cpl-1/searchKeywords",
               {FakeConsole::json(
                   FakeConsole::page({FakeConsole::resource("appKeywords", "photo editor", {}),
                                      FakeConsole::resource("appKeywords", "collage", {})}))});

    try {
        client().prepare(proposal, "42");
        FAIL() << "prepared";
    } catch (const ASCError& error) {
        EXPECT_EQ(error, ASCError::customPagesUse({"collage", "photo editor"}));
        EXPECT_EQ(error.message(), "Your custom product pages use “collage”, “photo editor”: the "
                                   "proposal would remove them from the keyword field. Nothing "
                                   "is sent.");
    }
    EXPECT_TRUE(patches().empty());

    for (const char* kept : {"Photo Editor,Collage,retouch", " photo editor\t,collage ,retouch"}) {
        proposal.text[ListingSlot::keywords] = kept;
        EXPECT_EQ(client().plan(proposal, "42").changes.back().after, kept);
    }
}

TEST_F(PreparingConsole, aRefusedKeywordWritePutsTheNameBack)
{
    proposal.text[ListingSlot::name] = "Snapfix Photo";
    proposal.text[ListingSlot::subtitle] = "Old subtitle";
    const std::string conflict =
        FakeConsole::errors(409, "ENTITY_ERROR.ATTRIBUTE.INVALID",
                            "The provided entity includes an attribute with "
                            "an invalid value",
                            "You cannot update keywords while the version is in review.");
    console.on("PATCH", kPrepKeywordPatch, {FakeConsole::json(conflict, 409)});

    try {
        client().prepare(proposal, "42");
        FAIL() << "prepared";
    } catch (const ASCError& error) {
        EXPECT_EQ(error,
                  ASCError::conflict("You cannot update keywords while the version is in review."));
    }
    EXPECT_EQ(
        patches(),
        (std::vector<std::pair<std::string, std::string>>{
            {kPrepInfoPatch,
             patchBody("appInfoLocalizations", "il-en", "\"name\":\"Snapfix Photo\"")},
            {kPrepKeywordPatch, patchBody("appStoreVersionLocalizations", "vl-en",
                                          "\"keywords\":\"retouch,filters\"")},
            {kPrepInfoPatch, patchBody("appInfoLocalizations", "il-en", "\"name\":\"Snapfix\"")}}));
}

TEST_F(PreparingConsole, aNameThatCannotBePutBackIsReportedAsPartlyWritten)
{
    proposal.text[ListingSlot::name] = "Snapfix Photo";
    const std::string conflict =
        FakeConsole::errors(409, "STATE_ERROR", "The request cannot be fulfilled.", "In review.");
    console.on("PATCH", kPrepKeywordPatch, {FakeConsole::json(conflict, 409)});
    console.on("PATCH", kPrepInfoPatch,
               {prepPatched("appInfoLocalizations", "il-en"), FakeConsole::json(conflict, 409)});

    try {
        client().prepare(proposal, "42");
        FAIL() << "prepared";
    } catch (const ASCError& error) {
        const std::string why = Strings::Errors::plain(ASCError::conflict("In review."));
        EXPECT_EQ(error, ASCError::partlyWritten({ListingSlot::name, ListingSlot::subtitle}, why));
        EXPECT_EQ(error.written(),
                  (std::vector<ListingSlot>{ListingSlot::name, ListingSlot::subtitle}));
    }
    EXPECT_EQ(patches().size(), 3u);
}

TEST_F(PreparingConsole, aWriteLeftInDoubtCountsOnlyWhenTheReadBackShowsIt)
{
    proposal.text[ListingSlot::subtitle] = "Old subtitle";
    console.on("PATCH", kPrepKeywordPatch, {Answer::withStatus(503)});
    console.on("GET", kPrepVersionLocalizations,
               {prepVersionLocalizations("old,words"), prepVersionLocalizations("retouch,filters"),
                prepVersionLocalizations("old,words"), prepVersionLocalizations("old,words")});

    EXPECT_EQ(client().prepare(proposal, "42").fields,
              (std::vector<ListingSlot>{ListingSlot::keywords}));
    EXPECT_EQ(patches().size(), 3u);

    try {
        client().prepare(proposal, "42");
        FAIL() << "prepared";
    } catch (const ASCError& error) {
        EXPECT_EQ(error, ASCError::server(503));
    }
}

TEST_F(PreparingConsole, needsAVersionBeingPreparedInTheProposalsLanguage)
{
    proposal.locale = "de-DE";
    try {
        client().plan(proposal, "42");
        FAIL() << "planned";
    } catch (const ASCError& error) {
        EXPECT_EQ(error, ASCError::languageMissing("de-DE"));
    }
    console.on(
        "GET", "/v1/apps/42/appStoreVersions",
        {FakeConsole::json(FakeConsole::page({FakeConsole::resource(
            "appStoreVersions", "v-live", {{"appVersionState", "\"READY_FOR_DISTRIBUTION\""}})}))});
    try {
        client().plan(proposal, "42");
        FAIL() << "planned";
    } catch (const ASCError& error) {
        EXPECT_EQ(error, ASCError::noEditableVersion());
    }
    EXPECT_TRUE(patches().empty());
}

} // namespace
} // namespace tallisk

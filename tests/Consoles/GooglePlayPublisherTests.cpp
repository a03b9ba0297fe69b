#include "Support/FakePlay.h"

#include "Consoles/GooglePlayPublisher.h"
#include "Consoles/PlayError.h"
#include "Support/JSONText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

using PlayAnswer = testing::LoopbackServer::Answer;
using PlayRequest = testing::LoopbackServer::Request;

constexpr const char* kPlayAPIHost = testing::FakePlay::apiHost;
constexpr const char* kPlayTokenHost = testing::FakePlay::tokenHost;
constexpr const char* kPlayPackage = "com.snapfix.photo";
constexpr const char* kPlayEdits = "/androidpublisher/v3/applications/com.snapfix.photo/edits";
constexpr const char* kPlayEditOne =
    "/androidpublisher/v3/applications/com.snapfix.photo/edits/17329785472635118723";
constexpr const char* kPlayEditTwo =
    "/androidpublisher/v3/applications/com.snapfix.photo/edits/06845212301987654321";
constexpr const char* kPlayListingOne = "/androidpublisher/v3/applications/com.snapfix.photo/"
                                        "edits/17329785472635118723/listings/en-US";
constexpr const char* kPlayListingTwo = "/androidpublisher/v3/applications/com.snapfix.photo/"
                                        "edits/06845212301987654321/listings/en-US";
constexpr const char* kPlayCommitOne = "/androidpublisher/v3/applications/com.snapfix.photo/"
                                       "edits/17329785472635118723:commit";

PlayAnswer playJSON(std::string body, int status = 200)
{
    return testing::FakePlay::json(std::move(body), status);
}

// An edit as the edits.insert answer gives it.
PlayAnswer playEdit(const std::string& id)
{
    return playJSON(R"({"id":")" + id + R"(","expiryTimeSeconds":"1765010800"})");
}

// A store listing as the edits.listings.get answer gives it; an absent short description is left
// out, as Google leaves out empty members.
PlayAnswer playListing(const std::string& title, std::optional<std::string> shortDescription)
{
    std::string body = R"({"language":"en-US","title":)" + testing::jsonString(title) +
                       R"(,"fullDescription":"Fix your photos in one tap.")";
    if (shortDescription)
        body += R"(,"shortDescription":)" + testing::jsonString(*shortDescription);
    return playJSON(body + R"(,"video":""})");
}

PlayAnswer playError(int status, const std::string& message, const std::string& reason)
{
    return testing::FakePlay::error(status, message, reason);
}

class PlayPublishing : public ::testing::Test, protected testing::FakePlay {
protected:
    PlayPublishing()
    {
        proposal.store = Store::googlePlay;
        proposal.locale = "en-US";
        proposal.text = {{ListingSlot::title, "SnapFix: Photo Repair"},
                         {ListingSlot::shortDescription, "Fix blurry photos in one tap"}};
    }

    GooglePlayPublisher publisher() { return GooglePlayPublisher(account, transport, sleeper); }

    GooglePlayPublisher::PlayPreparePlan bothFieldsPlan() const
    {
        return {"en-US",
                {ListingChange{ListingSlot::title, "SnapFix", "SnapFix: Photo Repair"},
                 ListingChange{ListingSlot::shortDescription, "", "Fix blurry photos in one tap"}},
                kPlayPackage};
    }

    PlayServiceAccount account = FakePlay::account();
    ConsoleProposal proposal;
};

TEST_F(PlayPublishing, planReadsTheListingInAThrowAwayEdit)
{
    server.on("POST", kPlayAPIHost, kPlayEdits, playEdit("17329785472635118723"));
    server.on("GET", kPlayAPIHost, kPlayListingOne, playListing("SnapFix", std::nullopt));
    server.on("DELETE", kPlayAPIHost, kPlayEditOne, PlayAnswer::text("", 204));

    const auto plan = publisher().plan(proposal, kPlayPackage);

    EXPECT_EQ(plan, bothFieldsPlan());
    EXPECT_EQ(apiCalls(), (std::vector<std::string>{std::string("POST ") + kPlayEdits,
                                                    std::string("GET ") + kPlayListingOne,
                                                    std::string("DELETE ") + kPlayEditOne}));
    const auto requests = apiRequests();
    EXPECT_EQ(requests[0].body, "{}");
    EXPECT_EQ(requests[0].headers.at("content-type"), "application/json");
    EXPECT_EQ(requests[1].headers.at("accept"), "application/json");
    EXPECT_FALSE(requests[1].headers.contains("content-type"));
}

TEST_F(PlayPublishing, applyPatchesTheChangedFieldsAndCommitsOutOfReview)
{
    server.on("POST", kPlayAPIHost, kPlayEdits, playEdit("17329785472635118723"));
    server.on("PATCH", kPlayAPIHost, kPlayListingOne,
              playListing("SnapFix: Photo Repair", "Fix blurry photos in one tap"));
    server.on("POST", kPlayAPIHost, kPlayCommitOne, playEdit("17329785472635118723"));

    const auto report = publisher().apply(bothFieldsPlan());

    EXPECT_EQ(report,
              (PlayPrepareReport{"en-US", {ListingSlot::title, ListingSlot::shortDescription}}));
    EXPECT_EQ(report.detail(),
              "Prepared in the Play Console (en-US): Title, Short Description, as “changes not "
              "sent for review”. Nothing is published.");
    EXPECT_EQ(apiCalls(),
              (std::vector<std::string>{
                  std::string("POST ") + kPlayEdits, std::string("PATCH ") + kPlayListingOne,
                  std::string("POST ") + kPlayCommitOne +
                      "?changesNotSentForReview=true&changesInReviewBehavior=ERROR_IF_IN_REVIEW"}));
    EXPECT_EQ(
        apiRequests()[1].body,
        R"({"shortDescription":"Fix blurry photos in one tap","title":"SnapFix: Photo Repair"})");
}

TEST_F(PlayPublishing, aListingThatAlreadySaysTheSameSendsNothingOnApply)
{
    server.on("POST", kPlayAPIHost, kPlayEdits, playEdit("17329785472635118723"));
    server.on("GET", kPlayAPIHost, kPlayListingOne,
              playListing("SnapFix: Photo Repair", "Fix blurry photos in one tap"));
    server.on("DELETE", kPlayAPIHost, kPlayEditOne, PlayAnswer::text("", 204));

    const auto plan = publisher().plan(proposal, kPlayPackage);
    EXPECT_TRUE(plan.changes.empty());
    const std::size_t before = server.requests().size();
    const auto report = publisher().apply(plan);

    EXPECT_EQ(server.requests().size(), before);
    EXPECT_EQ(report.detail(), "Nothing to change in en-US: the listing already says the same.");
}

TEST_F(PlayPublishing, aMissingListingLanguageIsNamedAndTheEditDeleted)
{
    server.on("POST", kPlayAPIHost, kPlayEdits, playEdit("17329785472635118723"));
    server.on("GET", kPlayAPIHost, kPlayListingOne,
              playError(404, "Listing not found for language en-US.", "NOT_FOUND"));
    server.on("DELETE", kPlayAPIHost, kPlayEditOne, PlayAnswer::text("", 204));

    try {
        publisher().plan(proposal, kPlayPackage);
        FAIL() << "expected languageMissing";
    } catch (const PlayError& error) {
        EXPECT_EQ(error, PlayError::languageMissing("en-US"));
        EXPECT_EQ(error.message(), "The listing doesn’t exist in en-US in the Play Console: "
                                   "Ranquill doesn’t create it.");
    }
    EXPECT_EQ(apiCalls().back(), std::string("DELETE ") + kPlayEditOne);
}

TEST_F(PlayPublishing, aListingAnswerThatIsNoJSONIsUnreadableAndTheEditDeleted)
{
    server.on("POST", kPlayAPIHost, kPlayEdits, playEdit("17329785472635118723"));
    server.on("GET", kPlayAPIHost, kPlayListingOne,
              PlayAnswer::text("<html><body>Service Unavailable</body></html>", 200));
    server.on("DELETE", kPlayAPIHost, kPlayEditOne, PlayAnswer::text("", 204));

    try {
        publisher().plan(proposal, kPlayPackage);
        FAIL() << "expected unreadable";
    } catch (const PlayError& error) {
        EXPECT_EQ(error, PlayError::unreadable("no store listing"));
    }
    EXPECT_EQ(apiCalls().back(), std::string("DELETE ") + kPlayEditOne);
}

TEST_F(PlayPublishing, anEditThatCannotBeOpenedSaysWhatGoogleAnswered)
{
    server.on("POST", kPlayAPIHost, kPlayEdits,
              {playError(404, "Package not found: com.snapfix.photo.", "NOT_FOUND"),
               PlayAnswer::text("<html>Forbidden</html>", 403)});

    EXPECT_EQ(
        [&] {
            try {
                publisher().plan(proposal, kPlayPackage);
            } catch (const PlayError& error) {
                return error;
            }
            return PlayError::offline();
        }(),
        PlayError::unreadable("404 Package not found: com.snapfix.photo."));
    try {
        publisher().plan(proposal, kPlayPackage);
        FAIL() << "expected forbidden";
    } catch (const PlayError& error) {
        EXPECT_EQ(error, PlayError::forbidden("no detail"));
    }
}

TEST_F(PlayPublishing, theListingReadIsRetriedAfterTwoThenFiveSeconds)
{
    server.on("POST", kPlayAPIHost, kPlayEdits, playEdit("17329785472635118723"));
    server.on("GET", kPlayAPIHost, kPlayListingOne,
              {PlayAnswer::withStatus(503), PlayAnswer::withStatus(503),
               playListing("SnapFix", "Old line")});
    server.on("DELETE", kPlayAPIHost, kPlayEditOne, PlayAnswer::text("", 204));

    EXPECT_EQ(publisher().plan(proposal, kPlayPackage).changes.size(), 2u);
    EXPECT_EQ(waits(), (std::vector<double>{2.0, 5.0}));
}

TEST_F(PlayPublishing, aListingReadStillFailingAfterTheRetriesIsAServerError)
{
    server.on("POST", kPlayAPIHost, kPlayEdits, playEdit("17329785472635118723"));
    server.on("GET", kPlayAPIHost, kPlayListingOne, PlayAnswer::withStatus(503));
    server.on("DELETE", kPlayAPIHost, kPlayEditOne, PlayAnswer::text("", 204));

    EXPECT_THROW(
        try { publisher().plan(proposal, kPlayPackage); } catch (const PlayError& error) {
            EXPECT_EQ(error, PlayError::server(503));
            throw;
        },
        PlayError);
    EXPECT_EQ(waits(), (std::vector<double>{2.0, 5.0}));
}

// A commit left in doubt is looked at in a second edit: found in place, the write stands and the
// first edit is kept; not found (or not readable), the first edit is deleted and the error stands.
struct PlayCommitCase {
    const char* name;
    PlayAnswer checkListing;
    bool landed;
};

class PlayCommitInDoubt : public PlayPublishing,
                          public ::testing::WithParamInterface<PlayCommitCase> {};

TEST_P(PlayCommitInDoubt, isReadBackInASecondEdit)
{
    server.on("POST", kPlayAPIHost, kPlayEdits,
              {playEdit("17329785472635118723"), playEdit("06845212301987654321")});
    server.on("PATCH", kPlayAPIHost, kPlayListingOne, playListing("x", "y"));
    server.on("POST", kPlayAPIHost, kPlayCommitOne, PlayAnswer::withStatus(500));
    server.on("GET", kPlayAPIHost, kPlayListingTwo, GetParam().checkListing);
    server.on("DELETE", kPlayAPIHost, kPlayEditTwo, PlayAnswer::text("", 204));
    server.on("DELETE", kPlayAPIHost, kPlayEditOne, PlayAnswer::text("", 204));

    std::optional<PlayError> failure;
    try {
        publisher().apply(bothFieldsPlan());
    } catch (const PlayError& error) {
        failure = error;
    }

    const auto calls = apiCalls();
    const auto deletedFirst =
        std::find(calls.begin(), calls.end(), std::string("DELETE ") + kPlayEditOne) != calls.end();
    EXPECT_EQ(calls[3], std::string("POST ") + kPlayEdits); // the commit was sent once
    EXPECT_EQ(failure.has_value(), !GetParam().landed);
    if (failure) {
        EXPECT_EQ(*failure, PlayError::server(500));
    }
    EXPECT_EQ(deletedFirst, !GetParam().landed);
    EXPECT_TRUE(sleeper.sleeps().empty()); // a commit is never retried
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayCommitInDoubt,
    ::testing::Values(
        PlayCommitCase{"bothTextsInPlace",
                       playListing("SnapFix: Photo Repair", "Fix blurry photos in one tap"), true},
        PlayCommitCase{"oneTextOld", playListing("SnapFix: Photo Repair", "Old line"), false},
        PlayCommitCase{"checkUnreadable",
                       playError(403, "The caller does not have permission", "PERMISSION_DENIED"),
                       false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayPublishing, aRejectedPatchDeletesTheEditAndIsNotCommitted)
{
    server.on("POST", kPlayAPIHost, kPlayEdits, playEdit("17329785472635118723"));
    server.on("PATCH", kPlayAPIHost, kPlayListingOne,
              playError(400, "Title is too long.", "INVALID_ARGUMENT"));
    server.on("DELETE", kPlayAPIHost, kPlayEditOne, PlayAnswer::withStatus(500));

    try {
        publisher().apply(bothFieldsPlan());
        FAIL() << "expected rejected";
    } catch (const PlayError& error) {
        EXPECT_EQ(error, PlayError::rejected("Title is too long."));
    }
    EXPECT_EQ(apiCalls().back(), std::string("DELETE ") + kPlayEditOne);
}

struct PlayTokenCase {
    const char* name;
    PlayAnswer answer;
    PlayError expected;
};

class PlayTokenAnswer : public PlayPublishing,
                        public ::testing::WithParamInterface<PlayTokenCase> {};

TEST_P(PlayTokenAnswer, failsBeforeAnyEditIsOpened)
{
    server.on("POST", kPlayTokenHost, "/token", GetParam().answer);
    try {
        publisher().plan(proposal, kPlayPackage);
        FAIL() << "expected a failure";
    } catch (const PlayError& error) {
        EXPECT_EQ(error, GetParam().expected);
    }
    EXPECT_TRUE(apiCalls().empty());
    EXPECT_TRUE(sleeper.sleeps().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayTokenAnswer,
    ::testing::Values(
        PlayTokenCase{"noAccessToken", playJSON(R"({"token_type":"Bearer"})"),
                      PlayError::unreadable("no access token")},
        PlayTokenCase{"invalidGrant",
                      playJSON(R"({"error":"invalid_grant","error_description":"Invalid JWT )"
                               R"(Signature."})",
                               400),
                      PlayError::badCredentials()},
        PlayTokenCase{"unauthorized", PlayAnswer::withStatus(401), PlayError::badCredentials()},
        PlayTokenCase{"serverError", PlayAnswer::withStatus(500), PlayError::server(500)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayPublishing, refusedProposalsSendNothing)
{
    auto blocked = proposal;
    blocked.isPreparable = false;
    EXPECT_THROW(publisher().plan(blocked, kPlayPackage), PlayError);
    auto appStore = proposal;
    appStore.store = Store::appStore;
    try {
        publisher().plan(appStore, kPlayPackage);
        FAIL() << "expected a refusal";
    } catch (const PlayError& error) {
        EXPECT_EQ(error, PlayError::refusedByTallisk("an App Store listing"));
    }
    for (const char* package : {".", "..", "com.snapfix/../x", "com.snapfix%2Fx"}) {
        try {
            publisher().plan(proposal, package);
            FAIL() << package;
        } catch (const PlayError& error) {
            EXPECT_EQ(error.errorCase(), PlayError::Case::refusedByTallisk) << package;
        }
    }
    EXPECT_TRUE(apiCalls().empty());
}

struct PlayPathCase {
    const char* method;
    std::string path;
    bool allowed;
};

class PlayAllowList : public ::testing::TestWithParam<PlayPathCase> {};

TEST_P(PlayAllowList, allowsOnlyTheEditRequests)
{
    EXPECT_EQ(GooglePlayPublisher::allowed(GetParam().method, GetParam().path), GetParam().allowed)
        << GetParam().method << " " << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayAllowList,
    ::testing::Values(
        PlayPathCase{"POST", kPlayEdits, true}, PlayPathCase{"GET", kPlayListingOne, true},
        PlayPathCase{"PATCH", kPlayListingOne, true}, PlayPathCase{"POST", kPlayCommitOne, true},
        PlayPathCase{"DELETE", kPlayEditOne, true}, PlayPathCase{"GET", kPlayCommitOne, false},
        PlayPathCase{"PATCH", kPlayEdits, false}, PlayPathCase{"post", kPlayEdits, false},
        PlayPathCase{"DELETE", kPlayListingOne, false},
        PlayPathCase{"POST", "/androidpublisher/v3/applications/./edits", false},
        PlayPathCase{"POST", "/androidpublisher/v3/applications/../edits", false},
        PlayPathCase{"POST", "/androidpublisher/v3/applications/com.a/../com.b/edits", false},
        PlayPathCase{"POST", "/androidpublisher/v3/applications/com%2Fa/edits", false},
        PlayPathCase{"GET", std::string(kPlayEditOne) + "/listings/..", false},
        PlayPathCase{"GET", std::string(kPlayEditOne) + "/listings/.", false},
        PlayPathCase{"GET", std::string(kPlayEditOne) + "/listings/en-US\n", false},
        PlayPathCase{"POST", std::string(kPlayEditOne) + "/tracks/production", false}));

TEST(GooglePlayPublisherMessage, isGooglesErrorTextElseNoDetail)
{
    EXPECT_EQ(GooglePlayPublisher::message(R"({"error":{"code":403,"message":"Denied."}})"),
              "Denied.");
    for (const char* body : {"", "<html></html>", R"({"error":"x"})", R"({"error":{"message":3}})"})
        EXPECT_EQ(GooglePlayPublisher::message(body), "no detail") << body;
}

} // namespace
} // namespace tallisk

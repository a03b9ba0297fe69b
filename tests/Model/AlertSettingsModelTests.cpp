/*
 * Checks the settings model for alerts: the steps of confirming an e-mail address, the switches
 * for alerts, and the lines shown under them. The model talks to a loopback relay and keeps its
 * state in marks in memory; the tests read those marks on their own to see what was really saved.
 * The model shows a change first and writes it afterwards, so a test waits until writing() is
 * false, or until the operation has ended, before it reads them. The last test covers the choice
 * of apps and country for the sample mail.
 */
#include "Pages/Settings/AlertSettingsModel.h"

#include "AlertDelivery/AlertEmailSetup.h"
#include "AppModel/AppModelState.h"
#include "Platform/HealthMarks.h"
#include "Platform/Keychain.h"
#include "Pages/Settings/AlertSubjects.h"
#include "StoreAccess/Transport/CurlTransport.h"

#include "Model/Support/EventPump.h"
#include "Support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackServer;
using testing::pumpUntil;
using AlertTime = AlertSettingsModel::TimePoint;

// 2026-03-02 09:00:00 UTC, 1772442000 s after 1970.
const AlertTime kAlertNow{std::chrono::sys_days{std::chrono::year{2026} / 3 / 2} + 9h};
// The same moment as kAlertNow, as a plain number for the relay's JSON. The two have to change
// together, or the expiry times in the answers no longer fit the expected steps.
constexpr std::int64_t kAlertNowSeconds = 1772442000;

// The text answer with its content type set to JSON, as the relay would send it.
LoopbackServer::Answer relayAnswer(std::string body, int status = 200)
{
    auto answer = LoopbackServer::Answer::text(std::move(body), status);
    answer.contentType = "application/json";
    return answer;
}

// The relay gives the expiry as a point in time, not a duration: codeSentBody(600) writes
// 1772442600, ten minutes after kAlertNow.
std::string codeSentBody(std::int64_t secondsLeft)
{
    return R"({"status":"code_sent","expires_at":)" +
           std::to_string(kAlertNowSeconds + secondsLeft) + "}";
}

// The model over marks in memory and the relay flow against a relay of our own on 127.0.0.1,
// with a clock the test holds still.
struct AlertWorld {
    // The clocks below capture this, so a world must stay where it is and outlive its models.
    // Declaring the world first in each test sees to that.
    LoopbackServer server;
    CurlTransport transport{CurlTransport::Seconds(10.0)};
    // Shared by the model, the relay flow and the test, which is how a test can prepare the state
    // and later see what was saved.
    std::shared_ptr<MemoryHealthMarks> marks = std::make_shared<MemoryHealthMarks>();
    AlertTime now = kAlertNow;
    // Goes to the client when model() builds it, so a test with another token sets it before that
    // call.
    AlertEmailClient::TokenProvider token = [] { return std::optional<std::string>("token-9"); };

    // Without the setup the model gets a null relay flow. The first name in apps is the one the
    // sample mail uses.
    std::unique_ptr<AlertSettingsModel> model(bool withSetup = true,
                                              std::vector<std::string> apps = {"Lumen"})
    {
        std::shared_ptr<AlertEmailSetup> setup;
        if (withSetup) {
            AlertEmailClient client(
                token, {}, std::string(64, 'a'), transport, "0.1.19",
                AlertEmailClient::productUserAgent("0.1.19"), [this] { return now; },
                server.baseURL());
            setup = std::make_shared<AlertEmailSetup>(std::move(client), AlertEmailSettings(*marks),
                                                      [this] { return now; });
        }
        // The saved state is read here, once. A test that changes the marks does so before
        // model(), or calls refresh() afterwards.
        return std::make_unique<AlertSettingsModel>(
            AlertSettingsModel::Storage{marks, setup}, AlertSettingsModel::read(*marks),
            std::move(apps), "us", [this] { return now; }, Calendar::utc());
    }

    void answer(std::string_view operation, std::vector<LoopbackServer::Answer> script)
    {
        server.on("POST", "*", "/v1/alert-email/" + std::string(operation), std::move(script));
    }

    // Counts requests by their exact path; zero shows that the model decided on its own, without
    // the relay.
    std::size_t calls(std::string_view operation) const
    {
        std::size_t count = 0;
        for (const auto& request : server.requests())
            if (request.path == "/v1/alert-email/" + std::string(operation)) ++count;
        return count;
    }

    // Reads the marks afresh, not the model, so it tells what was saved and not what is shown.
    AlertEmailState state() const { return AlertEmailSettings(*marks).state(); }
    void changeState(const std::function<void(AlertEmailState&)>& change)
    {
        AlertEmailSettings(*marks).changeState(change);
    }
};

// Runs a model operation to its end.
void finish(QCoro::Task<> task)
{
    // The inner coroutine captures nothing, because the lambda object is gone after this statement
    // while the coroutine may still be suspended. The task and the flag are parameters, which live
    // in the coroutine's frame; the flag refers to the local above, which lasts as long as the
    // pumping.
    bool ended = false;
    auto watched = [](QCoro::Task<> inner, bool& flag) -> QCoro::Task<> {
        co_await inner;
        flag = true;
    }(std::move(task), ended);
    // A failed ASSERT_TRUE leaves only this function; the test that called it carries on.
    ASSERT_TRUE(pumpUntil([&] { return ended; }));
}

TEST(AlertSettingsModel, aCodeInFlightWinsOverAConfirmedAddressUntilCancelled)
{
    AlertWorld world;
    // Both at once: an address confirmed a day ago and a code on its way to a new one.
    world.changeState([](AlertEmailState& state) {
        state.address = "maria@example.com";
        state.verifiedAt = kAlertNow - 24h;
        state.pending = AlertEmailState::Pending{"new@example.com", kAlertNow + 10min, 4};
    });
    auto model = world.model();
    EXPECT_EQ(model->step(),
              EmailStep::Step(EmailStep::CodeSent{"new@example.com", kAlertNow + 10min, 4}));

    finish(model->cancel());

    // With the code gone, the confirmed address shows again, masked after its first letter.
    EXPECT_EQ(model->step(),
              EmailStep::Step(EmailStep::Verified{"m•••@example.com", kAlertNow - 24h}));
    // The step changes before the marks are written, so reading the state without this wait could
    // still find the pending code.
    ASSERT_TRUE(pumpUntil([&] { return !model->writing(); }));
    EXPECT_FALSE(world.state().pending.has_value());
    // The mask is for display only; the saved address is whole.
    EXPECT_EQ(world.state().address, "maria@example.com");
}

TEST(AlertSettingsModel, aCodeRequestShowsTheCodeStepAtOnceThenTheRelaysValues)
{
    AlertWorld world;
    world.answer("start", {relayAnswer(codeSentBody(600))});
    auto model = world.model();
    model->add();
    model->setTypedAddress("  me@example.com \n");

    // Started but not waited for: the task runs up to its first suspension, so the next lines see
    // the model while the request is under way.
    auto task = model->sendCode();
    EXPECT_TRUE(model->sending());
    // The relay has not answered yet, so the model shows values of its own, 900 seconds and 5
    // tries. The relay's 600 seconds replace the first once the answer is in.
    EXPECT_EQ(model->step(),
              EmailStep::Step(EmailStep::CodeSent{"me@example.com", kAlertNow + 900s, 5}));
    // A second request while the first runs does nothing.
    finish(model->sendCode());
    finish(std::move(task));

    EXPECT_FALSE(model->sending());
    // The second sendCode above ended without a request of its own.
    EXPECT_EQ(world.calls("start"), 1u);
    EXPECT_EQ(model->step(),
              EmailStep::Step(EmailStep::CodeSent{"me@example.com", kAlertNow + 600s, 5}));
}

TEST(AlertSettingsModel, anAddressThatCannotBeOneAsksNothing)
{
    // No @, a space inside, and an ending of one letter. Each gets a fresh world, so the empty
    // request list speaks for that address alone.
    for (const char* typed : {"me.example.com", "me @example.com", "me@example.c"}) {
        AlertWorld world;
        auto model = world.model();
        model->add();
        model->setTypedAddress(typed);
        finish(model->sendCode());
        EXPECT_EQ(model->problem(),
                  "This address can’t receive e-mail: check it, or use another one.")
            << typed;
        EXPECT_EQ(model->step(), EmailStep::Step(EmailStep::Entering{}));
        EXPECT_TRUE(world.server.requests().empty());
    }
}

TEST(AlertSettingsModel, aRefusedFirstCodeReopensTheFieldWithTheTrimmedAddress)
{
    AlertWorld world;
    // This address passes the model's own check, and the relay refuses it; the sentence is the
    // same in both cases.
    world.answer("start", {relayAnswer(R"({"error":"bad_email"})", 400)});
    auto model = world.model();
    model->add();
    model->setTypedAddress(" me@example.com ");

    finish(model->sendCode());

    // No earlier code exists to go back to, so the field opens again, with the blanks around the
    // address gone.
    EXPECT_EQ(model->step(), EmailStep::Step(EmailStep::Entering{}));
    EXPECT_EQ(model->typedAddress(), "me@example.com");
    EXPECT_EQ(model->problem(), "This address can’t receive e-mail: check it, or use another one.");
}

// The token of the maker's services sits in the keyring: a locked one, or none kept yet, says so
// in the mail row rather than blaming the network.
TEST(AlertSettingsModel, aLockedKeyringOrNoTokenIsSaidAsSuchInTheMailRow)
{
    // The provider can fail in two ways: it throws when the keyring is locked, and returns nothing
    // when no token is kept. Each has its own sentence.
    struct Case {
        AlertEmailClient::TokenProvider token;
        std::string problem;
    };
    for (const auto& [token, problem] :
         {Case{[]() -> std::optional<std::string> { throw Keychain::Failure::locked(); },
               "The keyring is locked: unlock it, then try again."},
          Case{[] { return std::optional<std::string>(); },
               "Ranquill’s services aren’t connected on this computer: add your service token in "
               "Settings."}}) {
        AlertWorld world;
        // Set before model(), which hands the provider to the client.
        world.token = token;
        auto model = world.model();
        model->add();
        model->setTypedAddress("me@example.com");

        finish(model->sendCode());

        EXPECT_EQ(model->problem(), problem);
        // Without a token no request leaves the computer.
        EXPECT_EQ(world.calls("start"), 0u);
    }
}

// The relay took the request and its answer broke off: a code may be on its way, so the code step
// shows, ready for it, with the sentence of the lost answer.
TEST(AlertSettingsModel, aCodeRequestWhoseAnswerBrokeOffShowsTheCodeStep)
{
    AlertWorld world;
    // A complete answer that is cut before its first byte: the relay has seen the request, and the
    // client gets no body to read.
    auto broken = relayAnswer(codeSentBody(600));
    broken.pauseAfter = 0;
    broken.closeAtPause = true;
    world.answer("start", {broken});
    auto model = world.model();
    model->add();
    model->setTypedAddress("me@example.com");

    finish(model->sendCode());

    // The request is not repeated by itself; a second one could send a second code.
    EXPECT_EQ(world.calls("start"), 1u);
    // The real expiry was in the lost answer, so the step allows a full day, not the 900 seconds
    // shown while a request runs.
    EXPECT_EQ(model->step(),
              EmailStep::Step(EmailStep::CodeSent{"me@example.com", kAlertNow + 24h, 5}));
    EXPECT_EQ(model->problem(), "The server’s answer couldn’t be read: try again in a moment.");
}

TEST(AlertSettingsModel, aRefusedNewCodeKeepsTheEarlierCode)
{
    AlertWorld world;
    world.changeState([](AlertEmailState& state) {
        state.pending = AlertEmailState::Pending{"me@example.com", kAlertNow + 5min, 3};
    });
    world.answer("start", {relayAnswer(R"({"error":"server"})", 502)});
    auto model = world.model();

    finish(model->newCode());

    // The failed request leaves the earlier code usable, with its own expiry and its 3 tries. A
    // refused first code, by contrast, goes back to the empty step.
    EXPECT_EQ(model->step(),
              EmailStep::Step(EmailStep::CodeSent{"me@example.com", kAlertNow + 5min, 3}));
    EXPECT_EQ(model->problem(), "The server had a problem (502): try again in a moment.");
}

TEST(AlertSettingsModel, theCodeBoxesKeepSixDigitsAndStartTheCheckOnce)
{
    AlertWorld world;
    auto model = world.model();
    // Anything but digits is dropped, so "12 34-56" becomes 123456. The result is true only when a
    // new set of six is complete, which is the signal to start the check.
    EXPECT_TRUE(model->enterCode("12 34-56"));
    EXPECT_EQ(model->typedCode(), "123456");
    EXPECT_FALSE(model->enterCode("1234567")); // the same six digits: no second check
    EXPECT_EQ(model->typedCode(), "123456");
    // The letter is dropped and five digits remain, so there is nothing to check yet.
    EXPECT_FALSE(model->enterCode("12345a"));
    EXPECT_EQ(model->typedCode(), "12345");
}

TEST(AlertSettingsModel, aWrongCodeShowsTheTriesLeftAndEmptiesTheBoxes)
{
    AlertWorld world;
    world.changeState([](AlertEmailState& state) {
        state.pending = AlertEmailState::Pending{"me@example.com", kAlertNow + 10min, 5};
    });
    // The relay's count of 2 replaces the saved 5, both in the sentence and in the step.
    world.answer("verify", {relayAnswer(R"({"error":"wrong_code","tries_left":2})", 422)});
    auto model = world.model();

    // setCode types the code and, as it is complete, also runs the check.
    finish(model->setCode("654321"));

    EXPECT_EQ(model->problem(), "That code isn’t right: 2 tries left.");
    // Emptied so that the next code starts afresh; the same six digits typed again then count as
    // new.
    EXPECT_EQ(model->typedCode(), "");
    EXPECT_EQ(model->step(),
              EmailStep::Step(EmailStep::CodeSent{"me@example.com", kAlertNow + 10min, 2}));
    // Typing again clears the problem.
    model->enterCode("6");
    EXPECT_EQ(model->problem(), std::nullopt);
}

TEST(AlertSettingsModel, anExpiredCodeIsRefusedWithoutAskingTheRelay)
{
    AlertWorld world;
    world.changeState([](AlertEmailState& state) {
        // Expired one second before the clock the model reads.
        state.pending = AlertEmailState::Pending{"me@example.com", kAlertNow - 1s, 5};
    });
    auto model = world.model();

    finish(model->setCode("123456"));

    EXPECT_EQ(model->problem(), "This code has expired: send a new one.");
    // The step shows 0 tries although 5 were saved: an expired code cannot be tried again, and
    // only a new one helps.
    EXPECT_EQ(model->step(),
              EmailStep::Step(EmailStep::CodeSent{"me@example.com", kAlertNow - 1s, 0}));
    EXPECT_EQ(world.calls("verify"), 0u);
}

TEST(AlertSettingsModel, anIncompleteCodeIsRefusedAndTheStepStays)
{
    AlertWorld world;
    world.changeState([](AlertEmailState& state) {
        state.pending = AlertEmailState::Pending{"me@example.com", kAlertNow + 10min, 5};
    });
    auto model = world.model();
    // Five digits start no check by themselves, so verify() is called directly to reach its own
    // refusal.
    model->enterCode("12345");
    finish(model->verify());
    EXPECT_EQ(model->problem(), "The code has 6 figures: type them all.");
    EXPECT_TRUE(std::holds_alternative<EmailStep::CodeSent>(model->step()));
}

TEST(AlertSettingsModel, aConfirmationTurnsMailsOnAndShowsTheMaskedAddress)
{
    AlertWorld world;
    world.changeState([](AlertEmailState& state) {
        // Mails are off before the confirmation, so the check below shows that confirming turns
        // them on.
        state.on = false;
        state.pending = AlertEmailState::Pending{"me@example.com", kAlertNow + 10min, 5};
    });
    world.answer("verify", {relayAnswer(R"({"status":"verified"})")});
    auto model = world.model();
    model->setTypedAddress("me@example.com");
    EXPECT_FALSE(model->emailOn());

    finish(model->setCode("123456"));

    // The time of confirmation is the clock's, since the relay's answer carries none.
    EXPECT_EQ(model->step(), EmailStep::Step(EmailStep::Verified{"m•••@example.com", kAlertNow}));
    EXPECT_TRUE(model->emailOn());
    EXPECT_EQ(model->done(), "Address confirmed: the alerts go there too from now on.");
    // The typed address has done its work; left in place it would show up the next time the field
    // opens.
    EXPECT_EQ(model->typedAddress(), "");
    EXPECT_EQ(model->statusLine(),
              (AlertSettingsModel::StatusLine{
                  "Nothing e-mailed yet: the next alert goes there too.", false}));
}

// Without the services' token no e-mail can go: the line under a confirmed address says so, as
// a problem, in place of "the next alert goes there too", while the address stays confirmed and
// a pause still says it is paused; with the token back, the line says what it said before.
TEST(AlertSettingsModel, aConfirmedAddressWithoutTheTokenSaysNothingCanBeEmailed)
{
    AlertWorld world;
    world.changeState([](AlertEmailState& state) {
        state.address = "me@example.com";
        state.verifiedAt = kAlertNow - 24h;
    });
    auto model = world.model();
    // Connected after the model is built, so it records only the changes the test makes.
    std::vector<AlertSettingsModel::Field> told;
    QObject::connect(model.get(), &AlertSettingsModel::changed,
                     [&told](AlertSettingsModel::Field field) { told.push_back(field); });
    const AlertSettingsModel::StatusLine nothingYet{
        "Nothing e-mailed yet: the next alert goes there too.", false};
    ASSERT_EQ(model->statusLine(), nothingYet);

    model->setServicesConnected(false);

    // Checked before the switches below, which may report changes of their own. A single status
    // change means that the step was not touched.
    EXPECT_EQ(told, std::vector<AlertSettingsModel::Field>{AlertSettingsModel::Field::status});
    EXPECT_EQ(model->step(),
              EmailStep::Step(EmailStep::Verified{"m•••@example.com", kAlertNow - 24h}));
    EXPECT_EQ(model->statusLine(),
              (AlertSettingsModel::StatusLine{
                  "Not e-mailed yet. Ranquill’s services aren’t connected on this computer: add "
                  "your service token in Settings.",
                  true}));
    // Paused outranks the missing token, and it is no problem: the flag is false again.
    model->setEmailOn(false);
    EXPECT_EQ(model->statusLine(),
              (AlertSettingsModel::StatusLine{
                  "Paused: nothing is e-mailed until you turn it back on.", false}));
    model->setEmailOn(true);
    model->setServicesConnected(true);
    EXPECT_EQ(model->statusLine(), nothingYet);
}

TEST(AlertSettingsModel, aRemovalTheRelayDoesNotHearOfIsDoneHere)
{
    AlertWorld world;
    world.changeState([](AlertEmailState& state) { state.address = "me@example.com"; });
    world.answer("remove", {relayAnswer(R"({"error":"server"})", 500)});
    auto model = world.model();

    // The address disappears from the page at once, before the relay has answered.
    auto task = model->remove();
    EXPECT_EQ(model->step(), EmailStep::Step(EmailStep::NoAddress{}));
    finish(std::move(task));

    // A failure on the relay's side counts as done here, not as a problem. The address is deleted,
    // and removalPending stays saved so that the relay can still be told.
    EXPECT_EQ(model->done(),
              "Removed here. The server is told as soon as this computer reaches it.");
    EXPECT_EQ(model->problem(), std::nullopt);
    EXPECT_FALSE(world.state().address.has_value());
    EXPECT_TRUE(world.state().removalPending);
}

TEST(AlertSettingsModel, withoutTheRelayFlowItsOperationsChangeNothing)
{
    AlertWorld world;
    // No relay flow: add() and cancel() still open and close the field, as they need only the
    // model, while sendCode() ends without sending and leaves the step alone.
    auto model = world.model(false);
    model->add();
    model->setTypedAddress("me@example.com");
    finish(model->sendCode());
    EXPECT_FALSE(model->sending());
    EXPECT_EQ(model->step(), EmailStep::Step(EmailStep::Entering{}));
    finish(model->cancel());
    EXPECT_EQ(model->step(), EmailStep::Step(EmailStep::NoAddress{}));
}

TEST(AlertSettingsModel, theSwitchesShowAtOnceAndLandInTheOrderMade)
{
    AlertWorld world;
    world.changeState([](AlertEmailState& state) { state.address = "me@example.com"; });
    AlertEmailSettings(*world.marks).changeStatus([](AlertEmailStatus& status) {
        status.problem = AlertEmailError::offline();
    });
    auto model = world.model();

    // Daily moves go off and on again, with another switch between them. Were the writes to land
    // in another order, the saved text could still list dailyMoves as off.
    model->set(AlertTopic::dailyMoves, false);
    model->setNotifications(false);
    model->set(AlertTopic::dailyMoves, true);
    model->set(AlertTopic::betterKeywords, false);
    model->setEmailOn(false);
    // Read before the writes are done: the model shows its own choices, not the saved ones.
    EXPECT_FALSE(model->choices().notifications);
    EXPECT_TRUE(model->choices().sends(AlertTopic::dailyMoves));
    ASSERT_TRUE(pumpUntil([&] { return !model->writing(); }));

    // Only topics that are off are listed, so dailyMoves has left the list and betterKeywords
    // remains.
    EXPECT_EQ(world.marks->string(AlertChoices::key),
              R"({"notifications":false,"off":["betterKeywords"]})");
    EXPECT_FALSE(world.state().on);
    // Pausing changes the switch alone and keeps the address for later.
    EXPECT_EQ(world.state().address, "me@example.com");
    // Paused wins over a recorded problem.
    EXPECT_EQ(model->statusLine(),
              (AlertSettingsModel::StatusLine{
                  "Paused: nothing is e-mailed until you turn it back on.", false}));
}

TEST(AlertSettingsModel, aRefreshReadsWhatChangedButKeepsAnOpenField)
{
    AlertWorld world;
    auto model = world.model();
    model->add();
    // Written straight to the marks, behind the model's back, as another part of the program could
    // do.
    world.changeState([](AlertEmailState& state) { state.address = "me@example.com"; });
    AlertChoices choices;
    choices.set(AlertTopic::nameIntruders, false);
    choices.save(*world.marks);
    AlertEmailSettings(*world.marks).changeStatus([](AlertEmailStatus& status) {
        status.problem = AlertEmailError::offline();
    });

    finish(model->refresh());
    // The new address would change the step, but that would close a field somebody is typing in.
    // The choices have no such field and are taken over at once.
    EXPECT_EQ(model->step(), EmailStep::Step(EmailStep::Entering{}));
    EXPECT_EQ(model->choices(), choices);

    // Once the field is closed, the status line shows the problem that was recorded before the
    // refresh.
    finish(model->cancel());
    EXPECT_EQ(
        model->statusLine(),
        (AlertSettingsModel::StatusLine{
            "Not e-mailed yet. This computer is offline: try again once it’s connected.", true}));
}

TEST(AlertSettingsModel, theSampleMailNamesTheLeadingAppOrAStandIn)
{
    AlertWorld world;
    // With no app of one's own the mail says "Your App". Only the subject is compared here; the
    // whole preview is compared below.
    EXPECT_EQ(world.model(true, {})->preview().subject,
              AlertEmailPreview::nameIntruder("Another App", "Your App", "us", 2, 1).subject);
    // The first of the three names is used, and the count covers them all.
    auto model = world.model(true, {"Lumen", "Drift", "Kiln"});
    EXPECT_EQ(model->appCount(), 3);
    EXPECT_EQ(model->preview(),
              AlertEmailPreview::nameIntruder("Another App", "Lumen", "us", 2, 1));
}

// A product with a single iOS app. The id differs by role, "mine|Lumen" or "watched|Rival", and
// appID is the key under which the test files the app's markets.
Product alertProduct(std::string name, bool mine, std::int64_t appID)
{
    Product product;
    product.id = (mine ? "mine|" : "watched|") + name;
    product.name = name;
    product.isMine = mine;
    TrackedApp app;
    app.id = appID;
    app.name = name;
    product.ios = app;
    return product;
}

TEST(AlertSubjects, theShownOwnAppLeadsAndItsCountryPicksTheSample)
{
    const std::vector products{alertProduct("Lumen", true, 1), alertProduct("Rival", false, 2),
                               alertProduct("Drift", true, 3)};
    // Keyed by app id: 1 is Lumen and 3 is Drift. Rival has no entry.
    AppModelState::MarketsByApp markets;
    markets[1] = {{"us", Market{}}, {"br", Market{}}};
    markets[3] = {{"fr", Market{}}, {"de", Market{}}};

    // Drift is on screen, so it moves ahead of Lumen. Its countries are fr and de, without us, so
    // the first in sorted order, de, is taken.
    EXPECT_EQ(AlertSubjects::of(products, products[2], markets),
              (AlertSubjects{{"Drift", "Lumen"}, "de"}));
    // A watched app on screen: the first own app leads; "us" wins even when another sorts first.
    EXPECT_EQ(AlertSubjects::of(products, products[1], markets),
              (AlertSubjects{{"Lumen", "Drift"}, "us"}));
    // No own app at all gives an empty list of names, and the country falls back to us.
    EXPECT_EQ(AlertSubjects::of({products[1]}, products[1], markets), (AlertSubjects{{}, "us"}));
}

} // namespace
} // namespace tallisk

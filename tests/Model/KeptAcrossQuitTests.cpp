#include "Pages/Reviews/ReviewsModel.h"
#include "Pages/Settings/AlertSettingsModel.h"
#include "Pages/Settings/SettingsServices.h"
#include "Work/PageContext.h"
#include "Work/WindowWork.h"

#include "AlertDelivery/AlertEmailSettings.h"
#include "AlertDelivery/AlertEmailSetup.h"
#include "Consoles/ReviewsJob.h"
#include "Platform/FilePreferences.h"
#include "Platform/HealthMarks.h"
#include "Platform/Keychain.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Language.h"

#include "Model/Support/EventPump.h"
#include "Model/Support/ModelDataFolder.h"
#include "Model/Support/VirtualModelClock.h"
#include "Support/FakePlay.h"
#include "Support/LoopbackServer.h"
#include "Support/MemorySecretStore.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tallisk::keptAcrossQuit {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackServer;
using testing::pumpUntil;

// What the program's quit gives the window's work before its last rounds (2.5 s in all), past
// which the work is abandoned.
constexpr std::chrono::milliseconds kQuitLimit{2000};
// Longer than any test waits: an exchange that ends before it was ended by the stop.
constexpr std::chrono::milliseconds kSlowAnswer{60'000};

// Quits as the program does: the quit is requested, then the window's work gets the program's
// limit to end. False when work was still running at the limit, which the program would abandon.
bool quitsWithinTheLimit(PageContext& context)
{
    context.requestQuit();
    testing::VirtualModelClock clock;
    return endWindowWork(clock, kQuitLimit);
}

// Starts a model operation and notes when it ends.
struct Running {
    explicit Running(QCoro::Task<> task)
        : watcher([](QCoro::Task<> inner, std::shared_ptr<bool> flag) -> QCoro::Task<> {
              co_await inner;
              *flag = true;
          }(std::move(task), ended))
    {
    }
    std::shared_ptr<bool> ended = std::make_shared<bool>(false);
    QCoro::Task<> watcher;
};

// What the mail set-up takes of one start of the program: the preferences file and the marks over
// it, and the keyring with the service token. The file and the keyring outlive each start.
class MailContext final : public PageContext {
public:
    MailContext(const std::filesystem::path& preferences, SecretStore& keyring)
        : m_preferences(preferences), m_marks(m_preferences), m_keyring(keyring)
    {
    }
    Calendar calendar() const override { return Calendar::utc(); }
    Runtime& core() override { throw std::logic_error("the mail set-up reads no database"); }
    SecretStore* accountSecrets() override { return &m_keyring; }
    HealthMarks* marks() override { return &m_marks; }
    Preferences* preferences() override { return &m_preferences; }

private:
    FilePreferences m_preferences;
    PreferencesHealthMarks m_marks;
    SecretStore& m_keyring;
};

LoopbackServer::Answer relayAnswer(std::string body, int status = 200)
{
    auto answer = LoopbackServer::Answer::text(std::move(body), status);
    answer.contentType = "application/json";
    return answer;
}

LoopbackServer::Answer slow(LoopbackServer::Answer answer)
{
    answer.stall = kSlowAnswer;
    return answer;
}

// The relay of our own on 127.0.0.1 and the data that stays from one start to the next; each
// start makes the settings page's model over the set-up the program makes.
struct MailWorld {
    testing::TemporaryFolder folder;
    testing::MemorySecretStore keyring;
    LoopbackServer relay;

    struct Start {
        std::shared_ptr<MailContext> context;
        std::unique_ptr<AlertSettingsModel> model;
    };

    MailWorld() { keyring.set("token-9", Keychain::serviceTokenAccount); }

    Start start()
    {
        std::filesystem::create_directories(folder / "config");
        auto context =
            std::make_shared<MailContext>(folder / "config" / "preferences.json", keyring);
        auto setup = SettingsServices::alertEmailSetup(context, relay.baseURL());
        EXPECT_TRUE(setup && setup->configured());
        std::shared_ptr<HealthMarks> marks(context, context->marks());
        auto model = std::make_unique<AlertSettingsModel>(
            AlertSettingsModel::Storage{marks, setup}, AlertSettingsModel::read(*marks),
            std::vector<std::string>{"Lumen"}, "us",
            [] { return std::chrono::system_clock::now(); }, Calendar::utc());
        return Start{std::move(context), std::move(model)};
    }

    void answer(std::string_view operation, std::vector<LoopbackServer::Answer> script)
    {
        relay.on("POST", "*", "/v1/alert-email/" + std::string(operation), std::move(script));
    }
    std::size_t calls(std::string_view operation) const
    {
        std::size_t count = 0;
        for (const auto& request : relay.requests())
            if (request.path == "/v1/alert-email/" + std::string(operation)) ++count;
        return count;
    }
    // A code the relay mailed before this start, waiting to be typed.
    void codeMailed()
    {
        std::filesystem::create_directories(folder / "config");
        FilePreferences preferences(folder / "config" / "preferences.json");
        PreferencesHealthMarks marks(preferences);
        AlertEmailSettings(marks).changeState([](AlertEmailState& state) {
            state.pending = AlertEmailState::Pending{"me@example.com",
                                                     std::chrono::system_clock::now() + 10min, 5};
        });
    }
    bool asked(std::string_view operation)
    {
        return pumpUntil([&] { return calls(operation) > 0; });
    }
};

void finish(QCoro::Task<> task)
{
    const Running running(std::move(task));
    ASSERT_TRUE(pumpUntil([&] { return *running.ended; }));
}

// The quit came while the relay was mailing the code: the code may be on its way, so after the
// next start the code step is there and the code that came works.
TEST(KeptAcrossQuit, aQuitDuringTheCodeRequestLeavesTheCodeStepForTheMailedCode)
{
    MailWorld world;
    world.answer("start", {slow(relayAnswer(R"({"status":"code_sent"})"))});
    {
        auto first = world.start();
        first.model->add();
        first.model->setTypedAddress("me@example.com");
        const Running sending(first.model->sendCode());
        ASSERT_TRUE(world.asked("start"));

        EXPECT_TRUE(quitsWithinTheLimit(*first.context)) << "the code request was abandoned";
        EXPECT_TRUE(*sending.ended);
    }

    world.answer("verify", {relayAnswer(R"({"status":"verified"})")});
    auto again = world.start();
    const auto step = again.model->step();
    const auto* waiting = std::get_if<EmailStep::CodeSent>(&step);
    ASSERT_NE(waiting, nullptr) << "no field for the code that was mailed";
    EXPECT_EQ(waiting->address, "me@example.com");

    finish(again.model->setCode("123456"));
    EXPECT_TRUE(std::holds_alternative<EmailStep::Verified>(again.model->step()));
    EXPECT_EQ(world.calls("start"), 1u);
    EXPECT_EQ(world.calls("verify"), 1u);
}

// The quit came while the relay checked the code, which it may have taken: after the next start
// the same code is checked again, and the relay's word that it holds no code confirms the address.
TEST(KeptAcrossQuit, aQuitDuringTheCodeCheckLetsTheSameCodeConfirmAfterTheNextStart)
{
    MailWorld world;
    world.answer("verify", {slow(relayAnswer(R"({"status":"verified"})")),
                            relayAnswer(R"({"error":"no_code"})", 404)});
    {
        world.codeMailed();
        auto first = world.start();
        const Running checking(first.model->setCode("123456"));
        ASSERT_TRUE(world.asked("verify"));

        EXPECT_TRUE(quitsWithinTheLimit(*first.context)) << "the code check was abandoned";
        EXPECT_TRUE(*checking.ended);
    }

    auto again = world.start();
    ASSERT_TRUE(std::holds_alternative<EmailStep::CodeSent>(again.model->step()));
    finish(again.model->setCode("123456"));
    const auto step = again.model->step();
    const auto* confirmed = std::get_if<EmailStep::Verified>(&step);
    ASSERT_NE(confirmed, nullptr) << again.model->problem().value_or("");
    EXPECT_EQ(confirmed->masked, "m•••@example.com");
    EXPECT_TRUE(again.model->emailOn());
    EXPECT_EQ(world.calls("verify"), 2u);
}

constexpr const char* kPackage = "com.snapfix.photo";
constexpr const char* kPlayReply = "/androidpublisher/v3/applications/com.snapfix.photo/reviews/";

// The quit came while Google Play took a reply: it may hold it, so the review keeps the reply
// rather than offering to reply again after the next start.
TEST(KeptAcrossQuit, aQuitDuringAReplyKeepsTheReplyAsOneWhoseAnswerWasLost)
{
    const Strings::ScopedLanguage english{UILanguage::en};
    auto data = std::make_shared<testing::ModelDataFolder>();
    const TrackedApp play = data->app(Store::googlePlay, kPackage, "SnapFix", true);
    testing::FakePlay console;
    data->consoles = [&]() -> std::optional<ReviewsJob> {
        return ReviewsJob(
            data->db(), console.transport, console.sleeper, Calendar::utc(),
            [](std::string_view) { return std::optional<ASCCredentials>(); },
            [] { return std::optional(testing::FakePlay::account()); });
    };
    StoreReview review;
    review.id = "gp:1";
    review.rating = 4;
    review.body = "Nice";
    review.date = std::chrono::system_clock::now() - 24h;
    data->db().saveReviews({review}, *play.id, std::chrono::system_clock::now());
    console.on("POST", std::string(kPlayReply) + "gp:1:reply",
               {slow(testing::FakePlay::json(R"({"result":{"replyText":"Thanks"}})"))});

    ReviewsModel model{[data] { return std::static_pointer_cast<PageContext>(data); }, {}};
    static_cast<void>(model.load(play));
    testing::settleModel();
    model.setDraft("gp:1", "Thanks");
    const Running sending(model.send(model.reviews().at(0)));
    ASSERT_TRUE(pumpUntil([&] { return console.apiCalls().size() == 1; }));

    EXPECT_TRUE(quitsWithinTheLimit(*data)) << "the reply was abandoned";
    const auto stored = data->db().reviews(*play.id);
    ASSERT_EQ(stored.size(), 1u);
    ASSERT_TRUE(stored[0].reply) << "the review offers a reply again";
    EXPECT_EQ(stored[0].reply->body, "Thanks");
    EXPECT_FALSE(stored[0].reply->id);
    EXPECT_EQ(console.apiCalls(),
              std::vector<std::string>{"POST " + std::string(kPlayReply) + "gp:1:reply"});
}

} // namespace
} // namespace tallisk::keptAcrossQuit

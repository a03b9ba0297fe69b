/*
 * Checks how the email settings are kept as two JSON records in the health marks, one for the
 * state and one for the status, and the text helpers for addresses and codes. MemoryHealthMarks
 * stands under the settings, so a test can save through them and look at the raw text, or plant
 * raw text and read it through them. Several AlertEmailSettings objects over the same marks see
 * each other's writes, which the test of changeState relies on.
 */
#include "AlertDelivery/AlertEmailSettings.h"

#include "Platform/HealthMarks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace tallisk {
namespace {

using namespace std::chrono_literals;

// 2026-03-02 09:07:12 UTC.
const AlertEmailState::TimePoint kSettingsMoment{
    std::chrono::sys_days{std::chrono::year{2026} / 3 / 2} + 9h + 7min + 12s};

// Absent values leave no key in the text, so a new state is stored as its two flags alone. The
// keys come out in alphabetical order, which the literal comparisons here depend on.
TEST(AlertEmailSettings, emptyMarksGiveTheDefaultsAndANewStateStoresOnlyTheTwoFlags)
{
    MemoryHealthMarks marks;
    AlertEmailSettings settings(marks);
    EXPECT_EQ(settings.state(), AlertEmailState{});
    EXPECT_TRUE(settings.state().on);
    EXPECT_EQ(settings.status(), AlertEmailStatus{});

    settings.save(AlertEmailState{});
    EXPECT_EQ(marks.string(AlertEmailSettings::stateKey), R"({"on":true,"removalPending":false})");
    settings.save(AlertEmailStatus{kSettingsMoment, std::nullopt, std::nullopt, std::nullopt, 9,
                                   "2026-03-02"});
    EXPECT_EQ(marks.string(AlertEmailSettings::statusKey),
              R"({"sendsDay":"2026-03-02","sendsLeft":9,"sentAt":"2026-03-02T09:07:12Z"})");
}

TEST(AlertEmailSettings, recordsReadBackWithTheirDatesCutToTheSecond)
{
    MemoryHealthMarks marks;
    AlertEmailSettings settings(marks);
    // Only verifiedAt carries a fraction of a second, so it is the one field that differs between
    // what is saved and what is expected back.
    const AlertEmailState state{"me@example.com", kSettingsMoment + 400ms, false,
                                AlertEmailState::Pending{"new@example.com", kSettingsMoment, 3},
                                true};
    settings.save(state);
    auto expected = state;
    expected.verifiedAt = kSettingsMoment;
    EXPECT_EQ(settings.state(), expected);
    EXPECT_EQ(*marks.string(AlertEmailSettings::stateKey),
              R"({"address":"me@example.com","on":false,"pending":{"address":"new@example.com",)"
              R"("expiresAt":"2026-03-02T09:07:12Z","triesLeft":3},"removalPending":true,)"
              R"("verifiedAt":"2026-03-02T09:07:12Z"})");

    // Zero sends left is a value and has to survive the round trip, unlike an absent count. The
    // problem is nested in its own stored form.
    const AlertEmailStatus status{
        kSettingsMoment, kSettingsMoment + 1h, AlertEmailError::wrongCode(2), kSettingsMoment, 0,
        "2026-03-02"};
    settings.save(status);
    EXPECT_EQ(settings.status(), status);
    EXPECT_NE(marks.string(AlertEmailSettings::statusKey)
                  ->find(R"("problem":{"wrongCode":{"triesLeft":2}})"),
              std::string::npos);
}

class AlertEmailSettingsUnreadable : public ::testing::TestWithParam<const char*> {};

// One bad field discards the whole record: the well-formed address in the first two cases is not
// kept either.
TEST_P(AlertEmailSettingsUnreadable, anUnreadableStateGivesTheDefaults)
{
    MemoryHealthMarks marks;
    marks.set(std::string(GetParam()), AlertEmailSettings::stateKey);
    EXPECT_EQ(AlertEmailSettings(marks).state(), AlertEmailState{});
}

// In order: no "on", no "removalPending", a pending code without its tries, a date given as a
// number, a flag given as text, text that is no JSON, and JSON that is not an object.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlertEmailSettingsUnreadable,
    ::testing::Values(R"({"address":"me@example.com","removalPending":false})",
                      R"({"address":"me@example.com","on":true})",
                      R"({"on":true,"removalPending":false,"pending":{"address":"a@b.cd",)"
                      R"("expiresAt":"2026-03-02T09:07:12Z"}})",
                      R"({"on":true,"removalPending":false,"verifiedAt":794128032})",
                      R"({"on":"yes","removalPending":false})", "not json", "[]"));

// No field of a status is required, unlike the two flags of a state. A field that is present must
// still be readable: a "busy" without its "until" costs the record its good sendsLeft of 4 too.
TEST(AlertEmailSettings, aStatusWithOneFieldReadsWithThatFieldAlone)
{
    MemoryHealthMarks marks;
    marks.set(std::string(R"({"sendsLeft":4})"), AlertEmailSettings::statusKey);
    AlertEmailStatus expected;
    expected.sendsLeft = 4;
    EXPECT_EQ(AlertEmailSettings(marks).status(), expected);

    marks.set(std::string(R"({"sendsLeft":4,"problem":{"busy":{}}})"),
              AlertEmailSettings::statusKey);
    EXPECT_EQ(AlertEmailSettings(marks).status(), AlertEmailStatus{});
}

// A change reads the stored record afresh and keeps the fields it does not touch, so a mail pass
// of the agent cannot undo an address the window just confirmed.
TEST(AlertEmailSettings, aChangeKeepsWhatAnotherWriterSavedMeanwhile)
{
    MemoryHealthMarks marks;
    AlertEmailSettings window(marks);
    AlertEmailSettings agent(marks);
    // Both objects exist before this write, so the agent's change below would lose the address if
    // it worked from a copy taken when the object was made.
    window.changeState([](AlertEmailState& state) {
        state.address = "me@example.com";
        state.verifiedAt = kSettingsMoment;
    });
    agent.changeState([](AlertEmailState& state) { state.removalPending = false; });
    EXPECT_EQ(window.state().address, "me@example.com");

    // An unreadable mark is replaced by the defaults with the change made.
    marks.set(std::string("{"), AlertEmailSettings::stateKey);
    // The change is applied to a default state, since "{" cannot be read. The earlier address is
    // gone, and only "on" differs from the defaults.
    agent.changeState([](AlertEmailState& state) { state.on = false; });
    AlertEmailState expected;
    expected.on = false;
    EXPECT_EQ(agent.state(), expected);
}

TEST(AlertEmailSettings, illFormedTextIsStoredAsAReplacementCharacter)
{
    MemoryHealthMarks marks;
    AlertEmailSettings settings(marks);
    AlertEmailState broken;
    // The byte 0xFF cannot occur in UTF-8. Saving must still give valid JSON, so that byte is
    // replaced by U+FFFD and the rest of the address is kept.
    broken.address = "me\xff@example.com";
    settings.save(broken);
    EXPECT_EQ(settings.state().address, "me\uFFFD@example.com");
}

struct AddressPlausibleCase {
    const char* name;
    std::string typed;
    std::optional<std::string> expected;
};

class AlertEmailPlausible : public ::testing::TestWithParam<AddressPlausibleCase> {};

// The result is the address to use, trimmed but with its capitals as typed, or nothing.
TEST_P(AlertEmailPlausible, takesOnlyWhatMayBeAnAddress)
{
    EXPECT_EQ(AlertEmailSettings::plausible(GetParam().typed), GetParam().expected);
}

const std::string kPlausibleLocal64(64, 'a');

// The length cases sit on both sides of each limit. The part before the at sign may have 64
// characters but not 65. In full, 64 + 1 + 185 + 4 makes 254, which passes, and one more "b" makes
// 255, which does not. The label of 185 letters passes, so the length of a single label is not
// checked.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlertEmailPlausible,
    ::testing::Values(
        AddressPlausibleCase{"trimmedAsTyped", " \n Me@Example.COM\t", "Me@Example.COM"},
        AddressPlausibleCase{"spaceInside", "me @example.com", std::nullopt},
        AddressPlausibleCase{"twoAts", "me@x@example.com", std::nullopt},
        AddressPlausibleCase{"noAt", "example.com", std::nullopt},
        AddressPlausibleCase{"emptyLocal", "@example.com", std::nullopt},
        AddressPlausibleCase{"local64", kPlausibleLocal64 + "@example.com",
                             kPlausibleLocal64 + "@example.com"},
        AddressPlausibleCase{"local65", kPlausibleLocal64 + "a@example.com", std::nullopt},
        AddressPlausibleCase{"noDot", "me@example", std::nullopt},
        AddressPlausibleCase{"emptyLabel", "me@example..com", std::nullopt},
        AddressPlausibleCase{"trailingDot", "me@example.com.", std::nullopt},
        AddressPlausibleCase{"shortLastLabel", "me@example.c", std::nullopt},
        AddressPlausibleCase{"empty", "   ", std::nullopt},
        AddressPlausibleCase{"length254", kPlausibleLocal64 + "@" + std::string(185, 'b') + ".com",
                             kPlausibleLocal64 + "@" + std::string(185, 'b') + ".com"},
        AddressPlausibleCase{"length255", kPlausibleLocal64 + "@" + std::string(186, 'b') + ".com",
                             std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AlertEmailSettings, maskedKeepsTheFirstCharacterAndTheLastAt)
{
    EXPECT_EQ(AlertEmailSettings::masked("me@example.com"), "m\u2022\u2022\u2022@example.com");
    EXPECT_EQ(AlertEmailSettings::masked("a@b@example.com"), "a\u2022\u2022\u2022@example.com");
    EXPECT_EQ(AlertEmailSettings::masked("\u00e9lodie@example.fr"),
              "\u00e9\u2022\u2022\u2022@example.fr");
    // With no at sign, or nothing before it, there is no first character to show, and the bullets
    // stand alone.
    for (const auto* text : {"example.com", "@example.com", ""})
        EXPECT_EQ(AlertEmailSettings::masked(text), "\u2022\u2022\u2022") << text;
}

// Separators are dropped, not counted, and what follows the sixth digit is cut: "1234567" gives
// "123456".
TEST(AlertEmailSettings, digitsKeepsSixASCIIDigits)
{
    EXPECT_EQ(AlertEmailSettings::digits("12 34-56"), "123456");
    EXPECT_EQ(AlertEmailSettings::digits("1234567"), "123456");
    EXPECT_EQ(AlertEmailSettings::digits("abc"), "");
    // Arabic-Indic and full-width digits are no ASCII digits.
    EXPECT_EQ(AlertEmailSettings::digits("1\u0662\uff13"), "1");
}

} // namespace
} // namespace tallisk

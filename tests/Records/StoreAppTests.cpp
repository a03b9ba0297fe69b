/*
 * Pins the values around a store app: the icon addresses derived for each store, the JSON form of
 * an AppFace, equality and hashing of the records, and the stored names of the appearance choices.
 * The icon and JSON checks are table driven: a case struct feeds a TEST_P body, and the case's
 * name becomes part of the test's name. The remaining checks are plain tests that build their own
 * values.
 */
#include "Records/AppFace.h"
#include "Records/AppearanceChoice.h"
#include "Records/IconWanted.h"
#include "Records/StoreApp.h"

#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"

#include "Support/JSONValue.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace tallisk {
namespace {

using namespace std::chrono_literals;

struct IconCase {
    const char* name;
    const char* address;
    // No value means that the address must be refused, not that the case has no expectation.
    std::optional<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of IconCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const IconCase& c, std::ostream* out)
{
    *out << c.name;
}

class AppStoreIcon : public ::testing::TestWithParam<IconCase> {};
class PlayIcon : public ::testing::TestWithParam<IconCase> {};

TEST_P(AppStoreIcon, asksForThe128PixelPng)
{
    EXPECT_EQ(AppFace::appStoreIcon(GetParam().address), GetParam().expected);
}

TEST_P(PlayIcon, replacesTheSizeSuffixWithS128)
{
    EXPECT_EQ(AppFace::playIcon(GetParam().address), GetParam().expected);
}

// What follows the last slash is replaced: "100x100bb.jpg" gives way to "128x128bb.png", and after
// a trailing slash the new name is simply added. An address with no slash gives none, and so does
// one with a blank, even though it has a slash to cut at.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppStoreIcon,
    ::testing::Values(IconCase{"anySize",
                               "https://a.mzstatic.com/image/thumb/P/Q/R.png/100x100bb.jpg",
                               "https://a.mzstatic.com/image/thumb/P/Q/R.png/128x128bb.png"},
                      IconCase{"trailingSlash", "https://a/x/", "https://a/x/128x128bb.png"},
                      IconCase{"noSlash", "R.png", std::nullopt},
                      IconCase{"blankIsNoAddress", "https://a b/x.png", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayIcon,
    ::testing::Values(IconCase{"sizeSuffix", "https://play-lh.googleusercontent.com/abc=w240-h480",
                               "https://play-lh.googleusercontent.com/abc=s128"},
                      IconCase{"noSuffix", "https://play-lh.googleusercontent.com/abc",
                               "https://play-lh.googleusercontent.com/abc=s128"},
                      IconCase{"endsInSlash", "https://play-lh.googleusercontent.com/",
                               std::nullopt},
                      IconCase{"onlyEqualsAfterSlash", "https://h/==", std::nullopt},
                      IconCase{"noSlash", "abc=w240", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct FaceCase {
    const char* name;
    AppFace face;
    const char* json;
};

void PrintTo(const FaceCase& c, std::ostream* out)
{
    *out << c.name;
}

class AppFaceCoding : public ::testing::TestWithParam<FaceCase> {};

TEST_P(AppFaceCoding, writesOnlyPresentValues)
{
    // One text serves both directions, so a change to the writer that the reader does not follow
    // fails here.
    const auto& c = GetParam();
    EXPECT_EQ(compactJSON(nlohmann::json(c.face)), c.json);
    EXPECT_EQ(parseJSON(c.json).get<AppFace>(), c.face);
}

// A whole rating is written as 4, where nlohmann's own dump of the double would give 4.0. It must
// still read back equal to 4.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppFaceCoding,
    ::testing::Values(FaceCase{"empty", {}, "{}"},
                      FaceCase{"full",
                               {"https://h/i.png", 4.6, 1200},
                               R"({"icon":"https://h/i.png","rating":4.6,"ratingCount":1200})"},
                      FaceCase{
                          "wholeRating", {std::nullopt, 4.0, std::nullopt}, R"({"rating":4})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppFaceCoding, nullsReadAsAbsentAndBadValuesFail)
{
    EXPECT_EQ(parseJSON(R"({"icon":null,"rating":null,"ratingCount":3})").get<AppFace>(),
              (AppFace{std::nullopt, std::nullopt, 3}));
    // A number given as text, a fractional count and an empty icon are errors. The empty icon is
    // thus treated differently from a null one, which reads as absent.
    for (const auto* text : {R"({"rating":"4.5"})", R"({"ratingCount":2.5})", R"({"icon":""})"})
        EXPECT_THROW((void)parseJSON(text).get<AppFace>(), DecodingError) << text;
}

TEST(AppFace, absentValuesAreEqualOnlyToAbsentValues)
{
    // A count of 0 is a known value and must not be taken for an unknown one.
    EXPECT_NE((AppFace{std::nullopt, std::nullopt, 0}), AppFace{});
    // Two of the three faces are equal, so two remain. Equal faces must also hash alike, or the
    // set could keep both.
    const std::unordered_set<AppFace> faces{AppFace{}, AppFace{std::nullopt, std::nullopt, 0},
                                            AppFace{}};
    EXPECT_EQ(faces.size(), 2u);
}

TEST(StoreApp, everyFieldCountsInEquality)
{
    const StoreApp app{Store::googlePlay, "com.a.b", "fr", "Habits", {}, {}};
    auto later = app;
    later.seenAt += 1s;
    EXPECT_NE(app, later);
    EXPECT_EQ(app, StoreApp(app));
}

TEST(IconWanted, equalAndHashedOverItsThreeFields)
{
    // The first two agree in store, id and address and collapse into one; the third differs in its
    // store alone.
    const std::unordered_set<IconWanted> icons{{Store::iPad, "1", "https://h/1.png"},
                                               {Store::iPad, "1", "https://h/1.png"},
                                               {Store::mac, "1", "https://h/1.png"}};
    EXPECT_EQ(icons.size(), 2u);
}

TEST(AppearanceChoice, storedNamesAndTheLenientReading)
{
    EXPECT_EQ(kAllAppearanceChoices, (std::array{AppearanceChoice::system, AppearanceChoice::light,
                                                 AppearanceChoice::dark}));
    EXPECT_EQ(rawValue(AppearanceChoice::dark), "dark");
    EXPECT_EQ(appearanceChoiceFromRaw("light"), AppearanceChoice::light);
    // The strict reading answers none for a name in the wrong case, while the stored reading below
    // turns the same text, or no text, into system.
    EXPECT_EQ(appearanceChoiceFromRaw("Dark"), std::nullopt);
    EXPECT_EQ(appearanceChoiceFromStored("dark"), AppearanceChoice::dark);
    EXPECT_EQ(appearanceChoiceFromStored("light"), AppearanceChoice::light);
    EXPECT_EQ(appearanceChoiceFromStored("Dark"), AppearanceChoice::system);
    EXPECT_EQ(appearanceChoiceFromStored("system"), AppearanceChoice::system);
    EXPECT_EQ(appearanceChoiceFromStored(std::nullopt), AppearanceChoice::system);
}

} // namespace
} // namespace tallisk

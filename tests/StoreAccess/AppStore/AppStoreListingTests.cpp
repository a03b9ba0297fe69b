/*
 * Merges two readings of one app, a product page and a lookup answer, into a snapshot of text
 * fields and checks which source each field comes from. page() and lookup() build readings that
 * disagree on purpose; a test copies one, blanks or replaces members, and hands it or std::nullopt
 * to AppStoreListing::snapshot. The parameterised suite covers how promotional text is cut out of
 * the page text by means of the lookup's description. The last test switches the process-wide
 * numeric locale and has to put it back.
 */
#include "StoreAccess/AppStore/AppStoreListing.h"

#include "Records/ListingHash.h"

#include <gtest/gtest.h>

#include <clocale>
#include <ostream>

namespace tallisk {
namespace {

using Fields = std::map<ListingField, std::string>;

// The name, version, rating and count differ from those in lookup(), so an expected value tells
// which reading won. The text is a promotional line, a blank line and then exactly lookup()'s
// description, which is what makes the split possible.
ProductPageReading page()
{
    ProductPageReading reading;
    reading.name = "Puddle – Weather Diary";
    reading.subtitle = "One line a day";
    reading.text = "Now with widgets!\n\nKeep a diary.";
    reading.version = "4.12.0";
    reading.screenshots = {"https://a.example/image/thumb/P/shot1.png/{w}x{h}{c}.{f}"};
    reading.rating = 4.5;
    reading.ratingCount = 100;
    return reading;
}

LookupReading lookup()
{
    LookupReading reading;
    reading.name = "Puddle";
    reading.version = "4.12.1";
    reading.description = "Keep a diary.";
    reading.screenshots = {"https://a.example/image/thumb/P/shot1.png/392x696bb.png"};
    reading.rating = 4.66;
    reading.ratingCount = 12345;
    return reading;
}

TEST(AppStoreListing, mergesBothReadings)
{
    const auto snapshot = AppStoreListing::snapshot(page(), lookup());
    ASSERT_TRUE(snapshot);
    // The whole map is compared, so a surplus field fails as well as a missing one. The page wins
    // for the name, the lookup for version, screenshots, rating and count; 4.66 is stored as
    // "4.7".
    EXPECT_EQ(
        snapshot->fields,
        (Fields{{ListingField::name, "Puddle – Weather Diary"},
                {ListingField::subtitle, "One line a day"},
                {ListingField::descriptionHash, ListingHash::text("Keep a diary.")},
                {ListingField::promotionalText, "Now with widgets!"},
                {ListingField::version, "4.12.1"},
                {ListingField::screenshotsHash, ListingHash::screenshots(lookup().screenshots)},
                {ListingField::rating, "4.7"},
                {ListingField::ratingCount, "12345"}}));
}

TEST(AppStoreListing, neitherReadingGivesNoSnapshot)
{
    EXPECT_EQ(AppStoreListing::snapshot(std::nullopt, std::nullopt), std::nullopt);
}

TEST(AppStoreListing, aPageAloneGivesWhatThePageHolds)
{
    const auto snapshot = AppStoreListing::snapshot(page(), std::nullopt);
    ASSERT_TRUE(snapshot);
    // The page text yields neither a description hash nor promotional text here: without the
    // lookup's description there is nothing to split it by.
    EXPECT_EQ(snapshot->fields,
              (Fields{{ListingField::name, "Puddle – Weather Diary"},
                      {ListingField::subtitle, "One line a day"},
                      {ListingField::version, "4.12.0"},
                      {ListingField::screenshotsHash, ListingHash::screenshots(page().screenshots)},
                      {ListingField::rating, "4.5"},
                      {ListingField::ratingCount, "100"}}));
}

TEST(AppStoreListing, aLookupAloneGivesNoSubtitleOrPromotionalText)
{
    // What remains is the name and an empty description. The empty description is still hashed and
    // stored, while the empty screenshot list leaves its field out.
    auto bare = lookup();
    bare.version.reset();
    bare.screenshots.clear();
    bare.rating.reset();
    bare.ratingCount.reset();
    bare.description.clear();
    const auto snapshot = AppStoreListing::snapshot(std::nullopt, bare);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->fields, (Fields{{ListingField::name, "Puddle"},
                                        {ListingField::descriptionHash, ListingHash::text("")}}));
}

TEST(AppStoreListing, lookupFiguresGiveWayToThePageOnlyWhenAbsent)
{
    auto partial = lookup();
    partial.version.reset();
    partial.screenshots.clear();
    partial.rating.reset();
    partial.ratingCount.reset();
    const auto snapshot = AppStoreListing::snapshot(page(), partial);
    ASSERT_TRUE(snapshot);
    // The fallback works field by field: the lookup is present and still has its name and
    // description, yet these four values come from the page.
    EXPECT_EQ(snapshot->fields.at(ListingField::version), "4.12.0");
    EXPECT_EQ(snapshot->fields.at(ListingField::screenshotsHash),
              ListingHash::screenshots(page().screenshots));
    EXPECT_EQ(snapshot->fields.at(ListingField::rating), "4.5");
    EXPECT_EQ(snapshot->fields.at(ListingField::ratingCount), "100");
}

TEST(AppStoreListing, anEmptyPageSubtitleIsStillStored)
{
    auto noSubtitle = page();
    noSubtitle.subtitle.clear();
    // at() throws on a missing key, so this tells a stored empty text from an absent field.
    EXPECT_EQ(AppStoreListing::snapshot(noSubtitle, lookup())->fields.at(ListingField::subtitle),
              "");
}

// In `promotional`, std::nullopt means that the field is absent from the snapshot, whereas an
// empty string means that it is stored empty.
struct PromotionalCase {
    const char* name;
    std::optional<std::string> pageText;
    std::string description;
    std::optional<std::string> promotional;
};
void PrintTo(const PromotionalCase& c, std::ostream* os)
{
    *os << c.name;
}

class PromotionalText : public ::testing::TestWithParam<PromotionalCase> {};

TEST_P(PromotionalText, isWhatThePageTextHoldsBeforeTheDescription)
{
    auto withText = page();
    withText.text = GetParam().pageText;
    auto withDescription = lookup();
    withDescription.description = GetParam().description;
    const auto fields = AppStoreListing::snapshot(withText, withDescription)->fields;
    const auto found = fields.find(ListingField::promotionalText);
    EXPECT_EQ(found == fields.end() ? std::nullopt : std::optional(found->second),
              GetParam().promotional);
}

// In the first case the description is found at the end of the page text, and "New: widgets!" is
// left once the line breaks are trimmed. If nothing precedes the description the field is stored
// empty; if the description isn't in the text there is no field. An empty description makes the
// whole trimmed text promotional. U+2028, U+00A0 and U+3000 are trimmed like ordinary blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, PromotionalText,
    ::testing::Values(
        PromotionalCase{"lineThenBlankLine", "New: widgets!\n\nKeep a diary.", "Keep a diary.",
                        "New: widgets!"},
        PromotionalCase{"sameAsDescription", "Keep a diary.", "Keep a diary.", ""},
        PromotionalCase{"descriptionChanged", "New!\n\nKeep a journal.", "Keep a diary.",
                        std::nullopt},
        PromotionalCase{"emptyDescription", "  Only promotion\u2028 ", "", "Only promotion"},
        PromotionalCase{"noPageText", std::nullopt, "Keep a diary.", std::nullopt},
        PromotionalCase{"unicodeBlanksTrimmed", "\u00A0Spring sale\u3000\nKeep a diary.",
                        "Keep a diary.", "Spring sale"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppStoreListing, ratingIsWrittenWithOneDecimalPointWhateverTheLocale)
{
    // A comma-decimal locale, when the machine has one, must not change the stored text.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // The earlier name had to be copied into a string first, because this call may overwrite the
    // buffer setlocale returned. If the locale isn't installed, the call changes nothing and the
    // loop still checks the rounding.
    std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    // 4.25 is exact in binary, so it is a true tie and goes to the even digit, 4.2. A rating of
    // 0.04 is still stored, as "0.0".
    for (const auto& [rating, text] : std::vector<std::pair<double, std::string>>{
             {4.66, "4.7"}, {4.0, "4.0"}, {4.25, "4.2"}, {0.04, "0.0"}}) {
        auto withRating = lookup();
        withRating.rating = rating;
        EXPECT_EQ(
            AppStoreListing::snapshot(std::nullopt, withRating)->fields.at(ListingField::rating),
            text);
    }
    // Later tests in the process would otherwise inherit the locale. EXPECT_EQ doesn't leave the
    // test, so a mismatch in the loop still gets here.
    std::setlocale(LC_NUMERIC, previous.c_str());
}

} // namespace
} // namespace tallisk

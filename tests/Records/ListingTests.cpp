/*
 * Checks how a store listing is reduced to comparable values and stored. ListingField fixes the
 * names under which a snapshot keeps its texts, and ListingHash shortens long texts and image
 * lists to SHA-256 digests. Before hashing, differences that mean no real change are removed:
 * white space and composition in texts, sizes in image addresses. Snapshots are then coded as JSON
 * with all values as strings.
 */
#include "Records/ListingField.h"
#include "Records/ListingHash.h"
#include "Records/ListingSnapshot.h"

#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"

#include "Support/JSONValue.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

TEST(ListingField, twelveFieldsInOrderAndOnlyFiguresAreMetric)
{
    const std::array<std::string_view, 12> names{"name",
                                                 "subtitle",
                                                 "keywords",
                                                 "version",
                                                 "promotionalText",
                                                 "descriptionHash",
                                                 "screenshotsHash",
                                                 "shortDescription",
                                                 "rating",
                                                 "ratingCount",
                                                 "installs",
                                                 "icon"};
    // Stops here when the lengths differ, because the loop indexes both lists with the same
    // position.
    ASSERT_EQ(kAllListingFields.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto field = kAllListingFields[i];
        EXPECT_EQ(rawValue(field), names[i]);
        EXPECT_EQ(listingFieldFromRaw(names[i]), field);
        // Comparing both sides for every field also catches one that is wrongly counted as a
        // metric, not only one that is missed.
        EXPECT_EQ(isMetric(field), field == ListingField::rating ||
                                       field == ListingField::ratingCount ||
                                       field == ListingField::installs);
    }
    EXPECT_EQ(listingFieldFromRaw("Name"), std::nullopt);
    // "title" names a listing slot but no listing field, so the two sets of names must not be
    // mixed.
    EXPECT_EQ(listingFieldFromRaw("title"), std::nullopt);
}

TEST(ListingHash, sha256IsTheLowerCaseHexDigest)
{
    EXPECT_EQ(ListingHash::sha256(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(ListingHash::sha256("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(ListingHash, textIgnoresWhiteSpaceAndCompositionButNotCase)
{
    const auto plain = ListingHash::text("Track your habits daily");
    EXPECT_EQ(ListingHash::text("  Track  your\thabits\ndaily "), plain);
    // No-break space, em space and a CR LF pair each shrink to one plain blank, just like ASCII
    // white space.
    EXPECT_EQ(ListingHash::text("Track\u00A0your\u2003habits\r\ndaily"), plain);
    // The digest is taken of the normalized text itself, with nothing added, so stored hashes
    // depend on the exact normalizing rules.
    EXPECT_EQ(plain, ListingHash::sha256("Track your habits daily"));
    EXPECT_NE(ListingHash::text("track your habits daily"), plain);
    // A decomposed é and the composed one.
    EXPECT_EQ(ListingHash::text("cafe\u0301"), ListingHash::text("caf\u00E9"));
    // Text of white space alone hashes like empty text.
    EXPECT_EQ(ListingHash::text(" \n\t"), ListingHash::sha256(""));
}

struct IdentityCase {
    const char* name;
    const char* address;
    const char* identity;
};

void PrintTo(const IdentityCase& c, std::ostream* out)
{
    *out << c.name;
}

class ListingIdentity : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(ListingIdentity, dropsTheSizeOfAStoreImage)
{
    EXPECT_EQ(ListingHash::identity(GetParam().address), GetParam().identity);
}

// Two rules apply in turn. Behind "/image/thumb/" the last path part is the size and goes, unless
// it is the only part, as in "only.png". Without that marker the address ends before an equals
// sign; leading ones are skipped, so "==abc=def" gives "abc". An address with nothing else to
// keep, such as "==", stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListingIdentity,
    ::testing::Values(
        IdentityCase{"appStoreArtwork",
                     "https://is1-ssl.mzstatic.com/image/thumb/Purple/v4/ab/cd/x.png/512x512bb.jpg",
                     "Purple/v4/ab/cd/x.png"},
        IdentityCase{"thumbWithoutFurtherSlash", "https://h/image/thumb/only.png", "only.png"},
        IdentityCase{"thumbRuleWinsOverEquals", "https://h/image/thumb/P/a=b/300x300.jpg", "P/a=b"},
        IdentityCase{"playSizeSuffix", "https://play-lh.googleusercontent.com/abc=w240-h480",
                     "https://play-lh.googleusercontent.com/abc"},
        IdentityCase{"leadingEqualsSkipped", "==abc=def", "abc"},
        IdentityCase{"onlyEquals", "==", "=="},
        IdentityCase{"plainAddress", "https://example.com/a.png", "https://example.com/a.png"},
        IdentityCase{"empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListingHash, screenshotsIgnoreSizesButKeepOrder)
{
    const std::vector<std::string> sized{"https://h/image/thumb/A/1.png/392x696bb.jpg",
                                         "https://play-lh.googleusercontent.com/b=w526-h296"};
    const std::vector<std::string> sizeFree{"https://h/image/thumb/A/1.png/1x1.webp",
                                            "https://play-lh.googleusercontent.com/b"};
    EXPECT_EQ(ListingHash::screenshots(sized), ListingHash::screenshots(sizeFree));
    // The identities are joined by a line break and hashed together, so swapping two images
    // changes the digest although the set is the same.
    EXPECT_EQ(ListingHash::screenshots(sized),
              ListingHash::sha256("A/1.png\nhttps://play-lh.googleusercontent.com/b"));
    EXPECT_NE(ListingHash::screenshots({sized[1], sized[0]}), ListingHash::screenshots(sized));
    // No screenshots at all still give a digest, that of the empty text.
    EXPECT_EQ(ListingHash::screenshots({}), ListingHash::sha256(""));
}

struct SnapshotCase {
    const char* name;
    const char* json;
    // Sorted by the order of the enum, while the JSON sorts by name: "icon" precedes "subtitle"
    // there although it is the later field.
    std::map<ListingField, std::string> fields;
};

void PrintTo(const SnapshotCase& c, std::ostream* out)
{
    *out << c.name;
}

class SnapshotCoding : public ::testing::TestWithParam<SnapshotCase> {};

// The same text serves as expected output and as input, so each case must be written in compact
// form with its keys sorted.
TEST_P(SnapshotCoding, nestsTheFieldsAsStrings)
{
    const auto& c = GetParam();
    EXPECT_EQ(compactJSON(nlohmann::json(ListingSnapshot{c.fields})), c.json);
    EXPECT_EQ(parseJSON(c.json).get<ListingSnapshot>(), ListingSnapshot{c.fields});
}

// An empty text is kept as a field of its own and is not treated as absent.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotCoding,
    ::testing::Values(SnapshotCase{"empty", R"({"fields":{}})", {}},
                      SnapshotCase{"nameAndRating",
                                   R"({"fields":{"name":"Habits","rating":"4.7"}})",
                                   {{ListingField::name, "Habits"}, {ListingField::rating, "4.7"}}},
                      SnapshotCase{
                          "emptyTextAndAddress",
                          R"({"fields":{"icon":"https://h/i.png","subtitle":""}})",
                          {{ListingField::subtitle, ""}, {ListingField::icon, "https://h/i.png"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Leniency ends at the outer object; inside "fields" an unknown name is an error.
TEST(SnapshotCoding, otherOuterMembersAreIgnored)
{
    EXPECT_EQ(parseJSON(R"({"fields":{"name":"x"},"extra":1})").get<ListingSnapshot>(),
              (ListingSnapshot{{{ListingField::name, "x"}}}));
}

TEST(SnapshotCoding, unknownFieldsNonStringsAndMissingFieldsFail)
{
    // A rating must be the string "4.7", since the bare number 4.7 is refused. Null or an array in
    // place of the fields fails as well and does not read as an empty snapshot.
    for (const auto* text : {R"({"fields":{"title":"x"}})", R"({"fields":{"rating":4.7}})",
                             R"({"name":"x"})", R"({"fields":null})", R"({"fields":[]})"})
        EXPECT_THROW((void)parseJSON(text).get<ListingSnapshot>(), DecodingError) << text;
}

} // namespace
} // namespace tallisk

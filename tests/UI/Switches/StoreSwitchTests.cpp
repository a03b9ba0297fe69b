/*
 * Checks the store switch in two layers. The first tests take the plain list of choices, with
 * titles, reasons and glyphs, and need no widget. The later ones build the control and look at its
 * segments, its pill and its painted pixels. Expected pill positions come from the geometry of the
 * segments and not from fixed numbers, so they hold whatever the width of the titles.
 */
#include "Switches/StoreSwitch.h"

#include "UI/Support/Render.h"
#include "UI/Support/VirtualAnimationClock.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

struct StoreChoicesCase {
    const char* name;
    std::vector<Store> stores;
    // Each segment as "title" when available, "(title: help)" when not.
    std::vector<std::string> segments;
    // The glyph of the first segment: the App Store logo while that segment is titled App Store, a
    // phone once it is titled iPhone.
    Ph first;
};

// Flattens the choices to text so that one comparison covers order, titles, availability and
// reasons. An available choice gives "Mac", an unavailable one "(iPhone | iPhone: not tracked for
// this app)".
std::vector<std::string> storeChoicesShown(const std::vector<StoreChoice>& choices)
{
    std::vector<std::string> shown;
    for (const auto& choice : choices)
        shown.push_back(choice.available ? choice.title
                                         : "(" + choice.title + " | " + choice.help + ")");
    return shown;
}

class StoreSwitchChoices : public ::testing::TestWithParam<StoreChoicesCase> {};

TEST_P(StoreSwitchChoices, keepTheTwoStoresAlwaysAndTheDevicesTheProductHas)
{
    const auto choices = StoreChoices::storeSwitch(GetParam().stores);
    EXPECT_EQ(storeChoicesShown(choices), GetParam().segments);
    // Stops the test here on an empty list, as front() below needs an element.
    ASSERT_FALSE(choices.empty());
    EXPECT_EQ(choices.front().glyph, GetParam().first);
}

// The App Store and Google Play keep a segment even for a product with no store. A Mac or iPad app
// adds its own segment and turns the title "App Store" into "iPhone". The order is fixed and not
// that of the input: {mac, appStore} still reads iPhone, Mac, Google Play.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreSwitchChoices,
    ::testing::Values(
        StoreChoicesCase{"none",
                         {},
                         {"(App Store | App Store: not tracked for this app)",
                          "(Google Play | Google Play: not tracked for this app)"},
                         Ph::appStoreLogo},
        StoreChoicesCase{"appStoreAlone",
                         {Store::appStore},
                         {"App Store", "(Google Play | Google Play: not tracked for this app)"},
                         Ph::appStoreLogo},
        StoreChoicesCase{"phoneAndMacInAnyOrder",
                         {Store::mac, Store::appStore},
                         {"iPhone", "Mac", "(Google Play | Google Play: not tracked for this app)"},
                         Ph::deviceMobile},
        StoreChoicesCase{"iPadWithoutPhone",
                         {Store::iPad, Store::googlePlay},
                         {"(iPhone | iPhone: not tracked for this app)", "iPad", "Google Play"},
                         Ph::deviceMobile}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoreChoices, anUnavailableSegmentReadsItsTitleThenWhy)
{
    const auto choices = StoreChoices::storeSwitch({Store::googlePlay, Store::iPad});
    ASSERT_EQ(choices.size(), 3u);
    // The label is the title, a comma and the help text. The help starts with the title too, hence
    // "iPhone" twice.
    EXPECT_EQ(choices[0].accessibilityLabel, "iPhone, iPhone: not tracked for this app");
}

TEST(StoreChoices, oneStoreUnderItsFullTitleSaysWhyItCannotBeChosen)
{
    // No reason given means the store can be chosen, and its help then repeats the title. With a
    // reason, as for the iPad below, the help is that reason and the label joins both.
    const StoreChoice mac = StoreChoices::choice(Store::mac, std::nullopt);
    EXPECT_TRUE(mac.available);
    EXPECT_EQ(mac.title, "Mac App Store");
    EXPECT_EQ(mac.help, "Mac App Store");
    EXPECT_EQ(mac.accessibilityLabel, "Mac App Store");
    EXPECT_EQ(mac.glyph, Ph::desktop);

    const StoreChoice iPad = StoreChoices::choice(Store::iPad, std::string("Not out yet"));
    EXPECT_FALSE(iPad.available);
    EXPECT_EQ(iPad.title, "App Store · iPad");
    EXPECT_EQ(iPad.help, "Not out yet");
    EXPECT_EQ(iPad.accessibilityLabel, "App Store · iPad, Not out yet");
    EXPECT_EQ(iPad.glyph, Ph::deviceTablet);
}

TEST(StoreSwitch, unavailableSegmentSaysWhyAndCannotBeChosen)
{
    StoreSwitch control({Store::appStore}, Store::appStore);
    std::vector<Store> chosen;
    control.setOnChoose([&](Store store) { chosen.push_back(store); });
    control.resize(control.sizeHint());
    QAbstractButton* play = control.segment(Store::googlePlay);
    // Segments come as pointers that may be null, so this is settled before the first use.
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(play->isEnabled());
    EXPECT_EQ(play->accessibleName(), "Google Play, Google Play: not tracked for this app");
    EXPECT_TRUE(play->toolTip().contains("not tracked for this app"));
    // Qt's click() does nothing on a disabled button, so the callback must stay silent.
    play->click();
    EXPECT_TRUE(chosen.empty());
    // The App Store was already the bound store, yet a click on its segment is still reported,
    // exactly once.
    control.segment(Store::appStore)->click();
    EXPECT_EQ(chosen, std::vector{Store::appStore});
}

TEST(StoreSwitch, slidesThePillToTheBoundStoreIn0_32Seconds)
{
    testing::VirtualAnimationClock clock;
    StoreSwitch control({Store::appStore, Store::googlePlay}, Store::appStore);
    control.resize(control.sizeHint());
    control.show();
    // Both ends are read before the store changes. The pill is compared with segment geometry
    // directly, so the two share the control's coordinates.
    const QRectF start = control.pillRect();
    const QRectF end = QRectF(control.segment(Store::googlePlay)->geometry());
    EXPECT_EQ(start, QRectF(control.segment(Store::appStore)->geometry()));

    control.setStore(Store::googlePlay);
    EXPECT_TRUE(control.segment(Store::googlePlay)->isChecked());
    EXPECT_FALSE(control.segment(Store::appStore)->isChecked());
    clock.advance(0);
    // Two steps of 160 make the 320 ms of the slide; the first must leave the pill strictly
    // between both ends.
    clock.advance(160);
    EXPECT_GT(control.pillRect().left(), start.left());
    EXPECT_LT(control.pillRect().left(), end.left());
    clock.advance(160);
    EXPECT_EQ(control.pillRect(), end);

    // A store without a segment: no pill at all.
    control.setStore(Store::mac);
    EXPECT_TRUE(control.pillRect().isEmpty());

    // With reduced motion the pill is expected back under the App Store without a clock step.
    const testing::ScopedReduceMotion still(true);
    control.setStore(Store::appStore);
    EXPECT_EQ(control.pillRect(), start);
}

TEST(StoreSwitch, showsTheGlyphsAloneWhenTheNamesDoNotFit)
{
    StoreSwitch control({Store::appStore, Store::iPad, Store::mac, Store::googlePlay}, Store::iPad);
    control.resize(control.sizeHint());
    control.show();
    EXPECT_TRUE(control.showsNames());
    // One pixel less than the size hint is enough to drop the names: the hint is the narrowest
    // width that shows them.
    control.resize(control.sizeHint().width() - 1, control.height());
    EXPECT_FALSE(control.showsNames());
    // Without names, each segment has the same width, 14 + 2 * 10 = 34, however long its store's
    // title is.
    for (const Store store : {Store::appStore, Store::iPad, Store::mac, Store::googlePlay})
        EXPECT_EQ(control.segment(store)->width(), 14 + 2 * 10);
    // The pill stands under the chosen segment at once.
    EXPECT_EQ(control.pillRect(), QRectF(control.segment(Store::iPad)->geometry()));
}

TEST(StoreSwitch, drawsThePillOnTheSurfaceAndNoTrack)
{
    // Mac has no segment here: nothing is chosen and no pill is drawn.
    StoreSwitch control({Store::appStore}, Store::mac);
    control.resize(control.sizeHint());
    control.show();
    const QImage none = testing::render(control, control.size(), Appearance::light);
    const QRect play = control.segment(Store::googlePlay)->geometry();
    // Inside the segment, away from its glyph and title: paper, since the switch has no track.
    EXPECT_TRUE(
        testing::near(none.pixelColor(play.left() + 6, play.center().y()), testing::hex(0xF4F6F6)));
    // Going from no pill to a chosen store needs no clock step before the render: the pill must
    // already be drawn under the segment.
    control.setStore(Store::appStore);
    const QImage chosen = testing::render(control, control.size(), Appearance::dark);
    // Sampled 6 pixels in from the segment's left edge, where the dark surface colour of the pill
    // shows.
    const QRect store = control.segment(Store::appStore)->geometry();
    EXPECT_TRUE(testing::near(chosen.pixelColor(store.left() + 6, store.center().y()),
                              testing::hex(0x181C21)));
}

} // namespace
} // namespace tallisk

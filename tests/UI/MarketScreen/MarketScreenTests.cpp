/*
 * Checks the market page from the inside out: the marking of tracked words in a listing, the
 * listing panel, the full screen with its entrance and table, and the page opened from a data
 * folder. Most tests build a market model, wrap it in inputs and construct a screen from it, then
 * read back labels, sizes or pixels. Texts are matched in English, so those tests fix the language
 * before they build any widget. The animation tests replace real time with a clock they advance by
 * hand, and their order of steps matters because each advance adds to the last.
 */
#include "MarketScreen/MarketScreen.h"

#include "AppModel/AppModel.h"
#include "Icons/AppIconView.h"
#include "Instruments/ReadingStrip.h"
#include "Instruments/StatusValue.h"
#include "MarketScreen/FichePanel.h"
#include "MarketScreen/MarketGallery.h"
#include "MarketScreen/MarketPage.h"
#include "Motion/Reveal.h"
#include "Pages/PageSwitch.h"
#include "Strings/Language.h"
#include "Theme/Hairline.h"
#include "PanelRows/PanelTitle.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/WrappedText.h"

#include "Model/Support/LoopbackModelWorld.h"
#include "Model/Support/ModelDataFolder.h"
#include "Support/RunKit.h"
#include "UI/Support/Render.h"
#include "UI/Support/VirtualAnimationClock.h"
#include "UI/Support/TypedChildren.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

// Collects what a reader would see below `root`, in the order the widgets are found. The root's
// own text is not included, since the search covers descendants only.
QStringList shownTexts(const QWidget& root)
{
    QStringList texts;
    for (const QWidget* child : root.findChildren<QWidget*>()) {
        // Visibility is asked relative to `root`, so this also works on a screen that was never
        // shown, while parts hidden inside it are still left out.
        if (!child->isVisibleTo(&root)) continue;
        if (const auto* label = qobject_cast<const QLabel*>(child)) texts.append(label->text());
        if (const auto* wrapped = dynamic_cast<const WrappedText*>(child))
            texts.append(wrapped->text());
    }
    return texts;
}

// The widgets of a class without its own meta-object under `root`, in creation order.
template <typename View> std::vector<const View*> childrenOf(const QWidget& root)
{
    // Tests take the front or index the result, such as the first and second icon of a line, so
    // the order found must be kept. Instances of classes derived from View are included too.
    std::vector<const View*> found;
    for (const QWidget* child : root.findChildren<QWidget*>())
        if (const auto* view = dynamic_cast<const View*>(child)) found.push_back(view);
    return found;
}

// The marked runs of `text`, as the text shows them.
QStringList marked(const std::string& text, const std::vector<std::string>& words)
{
    // The marks count UTF-16 units of the shown text, not bytes of the UTF-8 string: a Japanese
    // character is three bytes there but one unit here. Cutting the runs from the converted text
    // is what makes the offsets fit.
    const QString shown = toQString(text);
    QStringList runs;
    for (const auto& mark : FichePanel::lit(text, words))
        runs << shown.mid(mark.start, mark.length);
    return runs;
}

TEST(FichePanel, marksTheTrackedWordsAsWholeWordsOnWholeCharacters)
{
    struct Case {
        std::string text;
        std::vector<std::string> words;
        QStringList runs;
    };
    // A keyword is split into words that are marked independently: "e-mail" becomes "e" and
    // "mail", so even the "e" of "e.g." is marked. For the dotted capital I, the lower case is two
    // units long, so an offset measured in lowered text would be one too far in the original.
    const std::vector<Case> cases = {
        // Word by word, wherever each stands; "editing" holds no "editor".
        {"Photo editing & editor tools", {"photo editor"}, {"Photo", "editor"}},
        {"Photography pro", {"photo"}, {}},
        {"app-store apps and happy app", {"app"}, {"app", "app"}},
        {"apps", {"app"}, {}},
        {"Photo and PHOTO", {"Photo"}, {"Photo", "PHOTO"}},
        {"Send e-mail, e.g. mail", {"e-mail"}, {"e", "mail", "e", "mail"}},
        // Japanese words are marked inside a longer run of Japanese text.
        {"写真編集アプリ", {"編集"}, {"編集"}},
        // An accented letter does not match its plain letter, nor a letter split from its accent.
        {"Café", {"cafe"}, {}},
        {"Cafe\u0301 bar", {"cafe"}, {}},
        // A capital whose lower case takes more code units still marks the right run after it.
        {"\u0130stanbul photo", {"photo"}, {"photo"}},
        {"Photo editor", {}, {}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(marked(each.text, each.words), each.runs) << each.text;
}

ListingFiche galleryFiche(std::vector<FicheLine> lines, std::vector<std::string> absent = {})
{
    ListingFiche fiche;
    // A fixed day keeps the panel independent of the date on which the tests run.
    fiche.day = Day{2026, 3, 2};
    fiche.lines = std::move(lines);
    fiche.absent = std::move(absent);
    return fiche;
}

TEST(FichePanel, countsCharactersAgainstTheLimitAndRulesEveryLineButTheFirst)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // One text is a character over the limit of 30 and the other exactly on it, so the tests pin
    // that the limit itself is still allowed.
    const std::string over(31, 'a');
    const std::string full(30, 'b');
    FichePanel panel(galleryFiche({{"Name", over, 30},
                                   {"Subtitle", full, 30},
                                   {"Short", "Fit \U0001F44D\U0001F3FD cafe\u0301", 80}},
                                  {"sleep sounds", "anxiety"}),
                     {"fit"});
    // The panel's height depends on how its text wraps at the given width, so it is asked for that
    // height before it is shown.
    panel.resize(800, panel.heightForWidth(800));
    panel.show();
    ASSERT_EQ(panel.counts().size(), 3u);
    EXPECT_EQ(panel.counts()[0]->text(), "31/30");
    EXPECT_EQ(panel.counts()[0]->tone(), Palette::loss);
    EXPECT_EQ(panel.counts()[0]->toolTip(), plainToolTip("Longer than the 30 characters allowed."));
    EXPECT_EQ(panel.counts()[1]->text(), "30/30");
    EXPECT_EQ(panel.counts()[1]->tone(), Palette::graphite);
    EXPECT_EQ(panel.counts()[1]->toolTip(), plainToolTip("30 of the 30 characters allowed."));
    // An emoji with its skin tone and a letter with a combining accent are one character each.
    EXPECT_EQ(panel.counts()[2]->text(), "10/80");

    const auto& lines = panel.fieldLines();
    // The rule belongs to the line below it, so the first line has none and the panel does not
    // open with a stray rule.
    EXPECT_EQ(childrenOf<Hairline>(*lines[0]).size(), 0u);
    EXPECT_EQ(childrenOf<Hairline>(*lines[1]).size(), 1u);
    ASSERT_NE(panel.missingWords(), nullptr);
    // No-break spaces hold a keyword together and tie the dot to the keyword before it. The
    // ordinary spaces after the dot are the one place where a line may break.
    EXPECT_EQ(panel.missingWords()->text(), "sleep\u00A0sounds\u00A0\u00A0\u00B7  anxiety");
    EXPECT_EQ(panel.missingWords()->tone(), Palette::amberInk);

    // Without absent words there is no label at all, rather than an empty one.
    FichePanel bare(galleryFiche({}), {});
    EXPECT_EQ(bare.missingWords(), nullptr);
    EXPECT_TRUE(bare.fieldLines().empty());
}

// However narrow the line, the missing keywords wrap between keywords: none is split over two
// lines, and no line starts with the dot between two of them.
TEST(FichePanel, wrapsTheMissingKeywordsBetweenWholeKeywords)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const std::vector<std::string> absent{"step counter",    "meal tracker free",
                                          "habit coach app", "water coach app",
                                          "sleep tracker",   "photo diary app"};
    FichePanel panel(galleryFiche({{"Name", "Pocket Budget", 30}}, absent), {});
    for (const int width : {420, 520, 640}) {
        SCOPED_TRACE(width);
        panel.resize(width, panel.heightForWidth(width));
        panel.show();
        // Pending layout events have to run first, since the label's width is read below.
        QApplication::processEvents();
        const WrappedText& words = *panel.missingWords();
        // The widget does not tell where its lines break, so the same text is laid out again in
        // the same font and width. The comparison with lineCount() below confirms that this copy
        // breaks into as many lines as the widget.
        QTextLayout layout(words.text(), words.font());
        layout.beginLayout();
        QStringList lines;
        // createLine() returns an invalid line once the text is used up, which ends the loop. The
        // width has to be set on each line before its text range is read.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(words.width());
            lines << words.text().mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        // If it all fitted on one line, the checks on wrapping would prove nothing.
        EXPECT_GT(lines.size(), 1);
        EXPECT_EQ(lines.size(), words.lineCount(words.width()));
        QStringList shown;
        for (const QString& line : lines) {
            EXPECT_FALSE(line.startsWith(QChar(0x00B7))) << line.toStdString();
            // Each line is cut at its dots and the no-break spaces are turned back into plain
            // ones. A keyword broken over two lines would come out as two entries, and the list
            // would no longer equal the expected one.
            for (const QString& keyword : line.split(QChar(0x00B7), Qt::SkipEmptyParts))
                shown << keyword.trimmed().replace(QChar(0x00A0), QLatin1Char(' '));
        }
        QStringList expected;
        for (const auto& keyword : absent)
            expected << QString::fromStdString(keyword);
        EXPECT_EQ(shown, expected);
    }
}

// Fills just the fields the tests vary. The status is optional, and a row without one has no rank
// to show.
MarketRow row(std::int64_t id, std::string phrase, std::string concept_,
              std::optional<ObservationStatus> status)
{
    MarketRow made;
    made.phraseID = id;
    made.phrase = std::move(phrase);
    // The trailing underscore is needed because `concept` is a keyword since C++20.
    made.concept_ = std::move(concept_);
    made.cell.status = std::move(status);
    return made;
}

std::shared_ptr<const MarketModel> shared(MarketModel model)
{
    return std::make_shared<const MarketModel>(std::move(model));
}

// The model is taken by value and then shared as const, so a test can go on changing its own copy
// and build a second screen without touching the first.
MarketScreen::Inputs inputsOf(MarketModel model)
{
    MarketScreen::Inputs inputs;
    inputs.model = shared(std::move(model));
    inputs.scrolls = false;
    return inputs;
}

TEST(MarketScreen, headsThePageWithTheTopTenOfEveryKeyword)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    MarketModel model;
    model.app = TrackedApp{3, Store::appStore, "1", "Calmly", true, std::nullopt};
    model.country = "fr";
    // The bands add up to 3 + 4 + 2 + 1 + 1 + 2 = 13, the total after the slash. The table's title
    // counts rows instead, so a single row gives "1 keyword" beside "/13".
    model.bands.top10 = 3;
    model.bands.top50 = 4;
    model.bands.beyond = 2;
    model.bands.absent = 1;
    model.bands.corrected = 1;
    model.bands.noMeasure = 2;
    model.rows.push_back(row(1, "calme", "calm", ObservationStatus::measured(4)));
    MarketScreen screen(inputsOf(model));
    const QStringList texts = shownTexts(screen);
    EXPECT_TRUE(texts.contains("BY COUNTRY \u00B7 APP STORE")) << texts.join("|").toStdString();
    EXPECT_TRUE(texts.contains("France"));
    ASSERT_EQ(screen.figure().size(), 3u);
    EXPECT_EQ(screen.figure()[0]->text(), "3");
    EXPECT_EQ(screen.figure()[1]->text(), "/13");
    EXPECT_EQ(screen.figure()[2]->text(), "  in the top 10");
    EXPECT_EQ(screen.tableTitle().detail().text(), "1 keyword \u00B7 best rank first");
    // The identity is the app's id and the country; an app without an id counts as 0, as checked
    // further down.
    EXPECT_EQ(MarketScreen::identity(model), "3|fr");

    // No listing: no panel; no rows: the title says 0 and no line stands.
    model.app.id.reset();
    // The bands are left as they were: the title has to follow the rows, not the bands.
    model.rows.clear();
    MarketScreen empty(inputsOf(model));
    EXPECT_EQ(empty.fiche(), nullptr);
    EXPECT_TRUE(empty.lines().empty());
    EXPECT_EQ(empty.tableTitle().detail().text(), "0 keywords \u00B7 best rank first");
    EXPECT_EQ(MarketScreen::identity(model), "0|fr");

    // Four of twelve keywords in the top ten.
    model.bands = Bands{};
    // 4 + 5 + 3 = 12, with the bands reset first so that nothing from the earlier counts remains.
    model.bands.top10 = 4;
    model.bands.top50 = 5;
    model.bands.absent = 3;
    MarketScreen four(inputsOf(model));
    ASSERT_EQ(four.figure().size(), 3u);
    EXPECT_EQ(four.figure()[0]->text(), "4");
    EXPECT_EQ(four.figure()[1]->text(), "/12");
    EXPECT_EQ(four.figure()[0]->tone(), Palette::signal);
    EXPECT_EQ(four.figure()[1]->tone(), Palette::graphite);
}

// The parts of the page, top to bottom, as each fades in: the eyebrow, the title line, the reading
// strip, the listing panel and the table.
struct MarketParts {
    // Runs parallel to `reveals`: entry i is the widget that entrance i fades in. Both are null
    // where a part or its entrance was not found, so the indices stay aligned.
    std::vector<const QWidget*> parts;
    std::vector<const Reveal*> reveals;
};

// The entrance that `inside` shows through: its own or its nearest parent's.
const Reveal* revealOf(const QWidget& inside)
{
    // Starts at the widget itself and climbs, so a label deep inside a part finds the entrance of
    // the whole part. Past the topmost parent the answer is null.
    for (const QWidget* widget = &inside; widget != nullptr; widget = widget->parentWidget())
        if (const Reveal* reveal = Reveal::of(*widget)) return reveal;
    return nullptr;
}

// Finds one known widget inside each part, climbs from it to the entrance, and takes the
// entrance's parent as the part. The screen therefore needs to be in English and its country has
// to be France.
MarketParts partsOf(const MarketScreen& screen)
{
    const QLabel* eyebrow = nullptr;
    const QLabel* country = nullptr;
    for (const auto* label : screen.findChildren<QLabel*>()) {
        if (label->text() == QStringLiteral("France")) country = label;
        // Ignoring case keeps the match working whether the capitals are in the text or not.
        if (label->text().startsWith(QStringLiteral("BY COUNTRY"), Qt::CaseInsensitive))
            eyebrow = label;
    }
    const std::vector<const ReadingStrip*> strips = childrenOf<ReadingStrip>(screen);
    MarketParts found;
    // The order of this list is the order of the result, and the tests compare it with the delays
    // by index. The casts give the different widget types the single type the braced list needs.
    for (const QWidget* inside :
         {static_cast<const QWidget*>(eyebrow), static_cast<const QWidget*>(country),
          static_cast<const QWidget*>(strips.empty() ? nullptr : strips.front()),
          static_cast<const QWidget*>(screen.fiche()),
          static_cast<const QWidget*>(&screen.tableTitle())}) {
        const Reveal* reveal = inside != nullptr ? revealOf(*inside) : nullptr;
        found.reveals.push_back(reveal);
        found.parts.push_back(reveal != nullptr ? qobject_cast<const QWidget*>(reveal->parent())
                                                : nullptr);
    }
    return found;
}

// Where each part lies in the screen.
std::vector<QRect> placesOf(const MarketScreen& screen, const MarketParts& parts)
{
    std::vector<QRect> places;
    // Each part is dereferenced here, so callers first assert that no entrance is null.
    for (const QWidget* part : parts.parts)
        places.emplace_back(part->mapTo(&screen, QPoint()), part->size());
    return places;
}

// The pixels in ink inside `part`, in a picture of `screen`: none, or some (counted up to 21).
int inkIn(const QImage& picture, const MarketScreen& screen, const QWidget& part)
{
    // The ink is that of the light appearance, so the picture has to be rendered in it too.
    const QColor ink = Palette::ink.resolve(Appearance::light);
    const QRect area(part.mapTo(&screen, QPoint()), part.size());
    // Counting stops at 21, which is enough to tell real text from none and saves scanning the
    // rest of a large part. A caller can thus test for 0 or for more than 20, but not for a larger
    // number.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (testing::nearColour(picture.pixelColor(x, y), ink, 40) && ++count > 20)
                return count;
    return count;
}

// Each part stands in its place from the first frame and fades in there, top to bottom, 0.42 s
// each after its own delay; the count-up's figures keep their room while they run, so no frame
// of it lays the page out again.
TEST(MarketScreen, partsFadeInTopToBottomWhereTheyStand)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // Set up before the screen, so that the animations the screen starts run on this clock.
    testing::VirtualAnimationClock clock;
    MarketScreen screen(inputsOf(sampleMarket()));
    const QSize size(1120 - 264, 900);
    screen.resize(size);
    const MarketParts parts = partsOf(screen);
    ASSERT_EQ(parts.reveals.size(), 5u);
    for (const Reveal* reveal : parts.reveals)
        ASSERT_NE(reveal, nullptr);
    const std::vector<double> delays{0, 0.06, 0.12, 0.16, 0.2};
    for (std::size_t i = 0; i < delays.size(); ++i)
        EXPECT_DOUBLE_EQ(parts.reveals[i]->delay(), delays[i]) << "part " << i;

    screen.show();
    // Advancing by zero runs the first frame without letting time pass: the parts have their
    // places but are still fully transparent.
    clock.advance(0);
    const std::vector<QRect> places = placesOf(screen, parts);
    for (const Reveal* reveal : parts.reveals)
        EXPECT_DOUBLE_EQ(reveal->opacity(), 0);
    const QWidget& title = *parts.parts[1];
    // A picture is checked as well as the opacity value, to show that the opacity really reaches
    // the painting.
    EXPECT_EQ(inkIn(testing::render(screen, size, Appearance::light), screen, title), 0);

    // At 0.1 s the heading is entering and the rest still waits; at 0.3 s every part is
    // entering, each the further along the earlier it began.
    clock.advance(100);
    const auto opacity = [&](std::size_t i) { return parts.reveals[i]->opacity(); };
    // The first part has run 100 of its 420 ms. The second began at 60 ms, so it has run 40. The
    // third starts at 120 ms and is still at zero.
    EXPECT_NEAR(opacity(0), Motion::easing().valueForProgress(100.0 / 420), 0.02);
    EXPECT_NEAR(opacity(1), Motion::easing().valueForProgress(40.0 / 420), 0.02);
    for (std::size_t i = 2; i < 5; ++i)
        EXPECT_DOUBLE_EQ(opacity(i), 0) << "part " << i;
    clock.advance(200);
    for (std::size_t i = 0; i < 5; ++i) {
        // 300 ms have passed in total. The last part, delayed by 200 ms, has run 100 of 420, and
        // the first 300 of 420, so none has finished yet.
        EXPECT_NEAR(opacity(i), Motion::easing().valueForProgress((300 - delays[i] * 1000) / 420),
                    0.02)
            << "part " << i;
        EXPECT_LT(opacity(i), 1) << "part " << i;
    }
    EXPECT_EQ(placesOf(screen, parts), places);

    std::vector<Dorrel*> meters;
    for (QWidget* child : screen.findChildren<QWidget*>())
        if (auto* meter = dynamic_cast<Dorrel*>(child)) meters.push_back(meter);
    ASSERT_FALSE(meters.empty());
    // The delay is in seconds and the clock in milliseconds. The extra 16 ms carry the count one
    // frame in, so the hints below are taken while the figures are running.
    clock.advance(int(Dorrel::kSettleDelay * 1000));
    clock.advance(16);
    std::vector<QSize> hints;
    for (const Dorrel* meter : meters)
        hints.push_back(meter->sizeHint());
    // A figure that gained a digit while counting could change its size hint and make the page lay
    // itself out again; comparing 20 frames in a row rules that out.
    for (int frame = 0; frame < 20; ++frame) {
        clock.advance(16);
        for (std::size_t i = 0; i < meters.size(); ++i)
            EXPECT_EQ(meters[i]->sizeHint(), hints[i]);
    }
    // A full count from here goes past its end whatever part of it had already run, so the figures
    // must show their final values.
    clock.advance(Dorrel::kSettleMilliseconds);
    for (const Dorrel* meter : meters)
        EXPECT_EQ(meter->figureText(), QString::number(meter->value()));
    // The last entrance ends at 200 + 420 = 620 ms. The steps before the final jump already come
    // to 300 + 16 + 320 = 636, not counting the settling delay.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(opacity(i), 1) << "part " << i;
    EXPECT_EQ(placesOf(screen, parts), places);
    const QImage shown = testing::render(screen, size, Appearance::light);
    EXPECT_GT(inkIn(shown, screen, title), 20);
    EXPECT_GT(inkIn(shown, screen, *screen.fiche()), 20);
}

// With reduce motion every part is shown in its place from the first frame, before the page
// is even on screen.
TEST(MarketScreen, reducedMotionShowsEveryPartFromTheFirstFrame)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // Has to be in force before the screen is built, because the entrances are checked right after
    // construction, before show().
    const testing::ScopedReduceMotion still(true);
    testing::VirtualAnimationClock clock;
    MarketScreen screen(inputsOf(sampleMarket()));
    const MarketParts parts = partsOf(screen);
    for (const Reveal* reveal : parts.reveals) {
        ASSERT_NE(reveal, nullptr);
        EXPECT_DOUBLE_EQ(reveal->opacity(), 1);
        // A leftover offset would show a part out of its place even at full opacity.
        EXPECT_DOUBLE_EQ(reveal->offset(), 0);
    }
    screen.show();
    clock.advance(0);
    // Checked again after showing, since showing is what could start an entrance from zero.
    for (const Reveal* reveal : parts.reveals)
        EXPECT_DOUBLE_EQ(reveal->opacity(), 1);
}

// The lines enter one after another, 0.03 s apart, the thirteenth and every later one together.
TEST(MarketScreen, linesEnterInTurnUntilTheThirteenth)
{
    MarketModel model = sampleMarket();
    const MarketRow sample = model.rows.front();
    model.rows.clear();
    for (std::int64_t n = 0; n < 15; ++n) {
        MarketRow each = sample;
        // The copies differ in their id alone, so that each line stands for its own keyword.
        each.phraseID = n + 1;
        model.rows.push_back(each);
    }
    MarketScreen screen(inputsOf(model));
    ASSERT_EQ(screen.lines().size(), 15u);
    const auto delay = [&](std::size_t i) {
        const Reveal* reveal = Reveal::of(*screen.lines()[i]);
        // A line without an entrance gives -1, which fails the comparison instead of dereferencing
        // null.
        return reveal != nullptr ? reveal->delay() : -1.0;
    };
    EXPECT_DOUBLE_EQ(delay(0), 0.24);
    EXPECT_DOUBLE_EQ(delay(1), 0.27);
    EXPECT_DOUBLE_EQ(delay(12), 0.60);
    EXPECT_DOUBLE_EQ(delay(14), 0.60);
}

// The page fits the narrowest window: a long meaning or place line is cut, not the page.
TEST(MarketScreen, fitsTheNarrowestWindowInBothLanguages)
{
    for (const UILanguage language : {UILanguage::en, UILanguage::fr}) {
        const Strings::ScopedLanguage chosen(language);
        MarketModel model = sampleMarket();
        // Both texts are longer than their column, so a label that insisted on its full width
        // would push the page's minimum past the limit.
        model.rows.front().concept_ = "a meaning long enough to fill the whole keyword column";
        model.rows.front().place = FichePlace::partly({"sommeil", "profond", "relaxation"});
        MarketScreen screen(inputsOf(model));
        // The narrowest window leaves 880 points to the page beside the sidebar.
        EXPECT_LE(screen.minimumSizeHint().width(), 880);
        screen.resize(880, 1400);
        screen.show();
        QApplication::processEvents();
        const QLabel* meaning = nullptr;
        for (const auto* label : screen.lines().front()->findChildren<QLabel*>())
            if (label->text().startsWith("a meaning long")) meaning = label;
        ASSERT_NE(meaning, nullptr);
        // The label keeps its full text but is narrower than that text needs, so it is cut in the
        // painting alone. The tooltip then gives the reader the rest.
        EXPECT_LT(meaning->width(), meaning->sizeHint().width());
        EXPECT_EQ(meaning->toolTip(), plainToolTip(meaning->text()));
    }
}

TEST(MarketScreen, saysWhereTheWordsSitForEachStore)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    using Kind = FichePlace::Kind;
    struct Case {
        FichePlace place;
        Store store;
        std::string words;
    };
    // The second field is named after the store: a short description on Google Play, a subtitle on
    // the three others. For a partial match the missing words are joined with a space inside one
    // pair of quotes.
    const std::vector<Case> cases = {
        {{Kind::name, {}}, Store::appStore, "in the name"},
        {{Kind::second, {}}, Store::googlePlay, "in the short description"},
        {{Kind::second, {}}, Store::iPad, "in the subtitle"},
        {{Kind::both, {}}, Store::googlePlay, "split between the name and the short description"},
        {{Kind::both, {}}, Store::mac, "split between the name and the subtitle"},
        {FichePlace::partly({"photo", "editor"}), Store::appStore,
         "partly: \u201Cphoto editor\u201D is missing"},
        {{Kind::absent, {}}, Store::appStore, "not in your listing"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(MarketScreen::placeWords(each.place, each.store), each.words);
}

TEST(MarketScreen, linesShowMeaningPlaceDashesAndTheUsersIcon)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // Both stores are run because the reason behind a missing review count differs between them.
    for (const Store store : {Store::appStore, Store::googlePlay}) {
        MarketModel model;
        model.app = TrackedApp{3, store, "mine", "Calmly", true, std::nullopt};
        model.country = "us";
        // Same meaning but for case, with a place: the place alone.
        MarketRow same = row(1, "photo editor", "Photo Editor", ObservationStatus::measured(2));
        same.place = FichePlace{FichePlace::Kind::name, {}};
        // The second entry is the user's own app: its id equals the tracked app's "mine" and its
        // flag is set.
        same.top = {{"other", "Other", false}, {"mine", "Calmly", true}};
        // A meaning and no place: no trailing separator.
        MarketRow meaning = row(2, "retouche photo", "photo editor", std::nullopt);
        model.rows = {same, meaning};
        MarketScreen screen(inputsOf(model));
        screen.resize(1200, 800);
        screen.show();
        ASSERT_EQ(screen.lines().size(), 2u);
        const QStringList first = shownTexts(*screen.lines()[0]);
        EXPECT_TRUE(first.contains("in the name")) << first.join("|").toStdString();
        // The separator belongs between a meaning and a place. Here the meaning just repeats the
        // keyword, so neither it nor the separator may appear.
        EXPECT_FALSE(first.contains("Photo Editor  \u00B7  "));
        const QStringList second = shownTexts(*screen.lines()[1]);
        EXPECT_TRUE(second.contains("photo editor")) << second.join("|").toStdString();

        const auto icons = childrenOf<AppIconView>(*screen.lines()[0]);
        ASSERT_EQ(icons.size(), 2u);
        // The ring adds to the size of the icon, so a wider hint shows which one has it without
        // comparing pixels.
        EXPECT_EQ(icons[0]->sizeHint().width() < icons[1]->sizeHint().width(), true)
            << "only the user's own icon carries the ring";

        // Several cells can hold a dash, each with its own explanation, so the tooltips are
        // collected and the expected one has to be among them.
        QStringList dashHelp;
        for (const auto* label : testing::typedChildren<ToneLabel>(*screen.lines()[1]))
            if (label->text() == QStringLiteral("\u2014")) dashHelp << label->toolTip();
        const QString reason = store == Store::googlePlay
                                   ? "Google Play doesn\u2019t show review counts in its results."
                                   : "Not enough known review counts in the top 10.";
        EXPECT_TRUE(dashHelp.contains(plainToolTip(reason))) << dashHelp.join("|").toStdString();
    }
}

// The headings stand over the cells of the lines, whatever the width.
TEST(MarketScreen, headingsLineUpWithTheCellsOfTheLines)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    MarketScreen screen(inputsOf(sampleMarket()));
    // The same screen is resized rather than rebuilt, so the headings also have to follow the
    // cells when the width changes.
    for (const int width : {900, 1400}) {
        screen.resize(width, 1400);
        screen.show();
        QApplication::processEvents();
        const QWidget* line = screen.lines().front();
        // Looks a heading up by its English text and gives null if there is none, which the
        // assertions catch before it is used.
        const auto heading = [&](const QString& text) -> const QLabel* {
            for (const auto* label : screen.findChildren<QLabel*>())
                if (label->text() == text) return label;
            return nullptr;
        };
        const QLabel* rank = heading("RANK");
        const QLabel* top = heading("TOP 5");
        ASSERT_NE(rank, nullptr);
        ASSERT_NE(top, nullptr);
        const auto icons = childrenOf<AppIconView>(*line);
        ASSERT_FALSE(icons.empty());
        // Headings and cells have different parents, so positions are mapped to the screen before
        // they are compared.
        const int iconsLeft = icons.front()->mapTo(&screen, QPoint(0, 0)).x();
        EXPECT_NEAR(top->mapTo(&screen, QPoint(0, 0)).x(), iconsLeft, 3) << width;
        // The rank column is compared at its right edge, x plus width, and the icons at their left
        // edge. A tolerance of 3 points covers small differences in padding.
        const int rankRight = rank->mapTo(&screen, QPoint(rank->width(), 0)).x();
        const auto values = childrenOf<StatusValue>(*line);
        ASSERT_EQ(values.size(), 1u);
        const int valueRight =
            values.front()->mapTo(&screen, QPoint(values.front()->width(), 0)).x();
        EXPECT_NEAR(rankRight, valueRight, 3) << width;
    }
}

// The page on a data folder, opened through the window model and the page area; a line opens
// its keyword.
TEST(MarketPage, showsTheMarketOfADataFolderAndOpensAKeyword)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    testing::LoopbackModelWorld world;
    auto& db = world.parts->core->db();
    // The day comes from the test data folder, so the tracking date below fits the data the model
    // works with.
    const Day today = testing::ModelDataFolder::today();
    testing::RunScenario scenario(db);
    const TrackedApp own = scenario.ownApp(Store::appStore, "100", "Habits");
    // The keyword is in the US market, and the page opened below has to name the same country for
    // it to be listed.
    const auto phrase = scenario.phrase("habit tracker", Market::appStore("us", "en"));
    scenario.track(own, phrase, today.adding(-7));
    auto& model = *world.model;
    model.setProducts(groupProducts({own}));
    // Created before a page is set, so the area has to react to the model's change rather than
    // just read it at the start.
    PageSwitch area(model);
    model.setPage(Page::market(*own.id, "us"));
    // The page is read after the model has settled, because a change of page need not have taken
    // effect when setPage() returns.
    testing::settleModel();
    QWidget* shown = area.shown();
    ASSERT_NE(shown, nullptr);
    auto* page = testing::typedChild<MarketPage>(*shown);
    // The area may show the page inside another widget or as the shown widget itself; the search
    // covers children only, so the second case is tried apart.
    if (page == nullptr) page = dynamic_cast<MarketPage*>(shown);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->screen(), nullptr);
    ASSERT_EQ(page->screen()->lines().size(), 1u);
    EXPECT_TRUE(shownTexts(*page).contains("United States"));
    // The click goes through the line's own button behaviour, so the path from line to model is
    // tested, not just the model's method.
    page->screen()->lines().front()->click();
    testing::settleModel();
    ASSERT_TRUE(model.page().has_value());
    EXPECT_TRUE(model.page()->is<Page::Keyword>());
}

} // namespace
} // namespace tallisk

/*
 * Builds three gallery pages that show the listing widgets with fixed sample values, with no model
 * behind them. Each page function takes the same path: make a Page, open one or two panels with
 * panelColumn, parent the samples to a panel's body, add them to its column, then put the panel in
 * the page's column. A closing stretch takes the spare height, so panels stay at the top. The
 * sample helpers fill in what samples have in common, and a page then sets the few fields that
 * make each case.
 */
#include "ProposerScreen/ListingBlocksGallery.h"

#include "GalleryKit.h"
#include "Layouts/FlowLayout.h"
#include "Layouts/ListingColumnsLayout.h"
#include "Layouts/RatioColumns.h"
#include "ProposerScreen/FieldBox.h"
#include "ProposerScreen/WordChip.h"
#include "Strings/Proposer.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"

#include <QGridLayout>
#include <QPainter>

#include <memory>

namespace tallisk {

namespace {

using GalleryKit::eyebrow;
using GalleryKit::panelColumn;

// The note is set on every sample, though a box shows it only in place of an absent text. removed,
// movedTo and frozen stay empty here, so a page adds them only where its case needs them.
FieldBox::Content sampleField(ListingSlot slot, std::optional<std::string> text,
                              std::vector<std::string> highlight)
{
    FieldBox::Content content;
    content.slot = slot;
    content.text = std::move(text);
    content.highlight = std::move(highlight);
    content.unknownNote = std::string(Strings::Proposer::neverReadHere());
    return content;
}

// A freeze binding over a state the binding itself keeps.
FieldBox::Freeze sampleFreeze(bool initially)
{
    // get and set are separate closures, and the Content holding them is copied into the box, so
    // the bool sits behind a shared_ptr: every copy reads and writes the same one, and it lives
    // until the last closure goes. With a bool captured by value, get would not see what set
    // wrote.
    auto state = std::make_shared<bool>(initially);
    return FieldBox::Freeze{[state] { return *state; }, [state](bool value) { *state = value; }};
}

// The reading is filled in even when status is none, so a caller may dereference it at once, as
// the word chips page does to add an estimate.
FactWord sampleFact(std::int64_t id, std::string text, std::optional<std::int64_t> rank,
                    std::optional<ObservationStatus> status)
{
    FactWord word;
    word.id = id;
    word.text = std::move(text);
    word.rank = rank;
    word.cap = 250;
    word.reading = FactReading{std::move(status), 640, std::nullopt};
    return word;
}

} // namespace

QWidget* fieldBoxesGalleryPage(QWidget* parent)
{
    auto* page = new GalleryKit::Page(parent);
    const auto boxes = panelColumn(page, 20, 14);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(28);
    grid->setVerticalSpacing(18);

    // Highlight words are given in lower case because the box compares them with the lower-cased
    // text: "photo" marks "Photo" and "filters" marks "Filters".
    auto atLimit =
        sampleField(ListingSlot::name, "Lumen: Photo Editor & Filters", {"photo", "filters"});
    atLimit.frozen = sampleFreeze(false);
    grid->addWidget(new FieldBox(atLimit, boxes.body), 0, 0, Qt::AlignTop);

    // 35 characters, past the 30 the App Store allows a subtitle, and the toggle starts out
    // frozen.
    auto over = sampleField(ListingSlot::subtitle, "Edit photos with film filters, fast",
                            {"photos", "filters"});
    over.frozen = sampleFreeze(true);
    grid->addWidget(new FieldBox(over, boxes.body), 0, 1, Qt::AlignTop);

    // The adjacent literals join into one string of 79 characters, with no space at the join.
    auto keywords = sampleField(ListingSlot::keywords,
                                "photo editor,film filter,retouch,collage,vintage camera,grain,"
                                "preset,light leak",
                                {"editor", "filter", "vintage"});
    // Four words leave the field but only two have a destination: "free" and "best" are shown as
    // removed, while "timer" goes under the name and "focus" under the subtitle.
    keywords.removed = {"free", "best", "timer", "focus"};
    keywords.movedTo = {{"timer", ListingSlot::name}, {"focus", ListingSlot::subtitle}};
    grid->addWidget(new FieldBox(keywords, boxes.body), 1, 0, Qt::AlignTop);

    // No text at all, which is not the same as an empty one: the box shows its note, and can still
    // list a removed word.
    auto unknown = sampleField(ListingSlot::shortDescription, std::nullopt, {});
    unknown.removed = {"free"};
    grid->addWidget(new FieldBox(unknown, boxes.body), 1, 1, Qt::AlignTop);
    // Equal stretches share the width evenly; boxes of different heights line up by their tops.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    boxes.column->addWidget(eyebrow(QStringLiteral("field boxes"), boxes.body));
    boxes.column->addLayout(grid);
    page->column()->addWidget(boxes.panel);
    page->column()->addStretch();
    return page;
}

QWidget* wordChipsGalleryPage(QWidget* parent)
{
    auto* page = new GalleryKit::Page(parent);
    const auto chips = panelColumn(page, 20, 12);
    chips.column->addWidget(eyebrow(QStringLiteral("word chips"), chips.body));
    auto* flowBox = new QWidget(chips.body);
    auto* flow = new FlowLayout(8, 8, flowBox);
    // No rank was found for this word, so it carries an estimate instead, added to the reading
    // that sampleFact has already made.
    auto estimated = sampleFact(5, "film grain", std::nullopt, ObservationStatus::notRanked(250));
    PopularityEstimate estimate;
    estimate.value = 35;
    estimated.reading->estimate = estimate;
    // One chip per state: measured with and without a popularity line, estimated, corrected,
    // failed, without any fact, and last the flag that the proposal column sets on dropped and
    // removed words.
    const std::vector<WordChip::Content> contents{
        {"photo editor", sampleFact(1, "photo editor", 3, ObservationStatus::measured(3)),
         std::string(Strings::Proposer::popularityShort(61)), false},
        {"film filter", sampleFact(2, "film filter", 48, ObservationStatus::measured(48)),
         std::nullopt, false},
        {"film grain", estimated, std::nullopt, false},
        {"retouch",
         sampleFact(3, "retouch", std::nullopt, ObservationStatus::corrected("retouche", 9)),
         std::nullopt, false},
        {"collage",
         sampleFact(4, "collage", std::nullopt, ObservationStatus::failed(FailureReason::offline)),
         std::nullopt, false},
        {"light leak", std::nullopt, std::nullopt, false},
        {"free", sampleFact(6, "free", 112, ObservationStatus::measured(112)), std::nullopt, true},
    };
    for (const WordChip::Content& content : contents)
        flow->addWidget(new WordChip(content, flowBox));
    chips.column->addWidget(flowBox);
    page->column()->addWidget(chips.panel);
    page->column()->addStretch();
    return page;
}

namespace {

// The divider between compared columns: the rule colour over whatever the layout gives it.
class SampleDivider final : public QWidget {
public:
    explicit SampleDivider(QWidget* parent) : QWidget(parent) {}
    // The hint is only a minimum mark; the length comes from the layout, and paintEvent fills
    // whatever rectangle results.
    QSize sizeHint() const override { return {1, 1}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), resolve(Palette::rule, *this));
    }
};

// A column of the layouts page: a title over a few lines of sample text.
QWidget* sampleColumn(const QString& title, int lines, QWidget* parent)
{
    auto* column = new QWidget(parent);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(6);
    stack->addWidget(eyebrow(title, column));
    QString text;
    // lines counts sentences, not drawn lines, which depend on the width. Each sentence ends in a
    // space to part it from the next, and trimmed() drops the last one.
    for (int i = 0; i < lines; ++i)
        text += QStringLiteral("Lumen keeps its first line short so the store never cuts it. ");
    stack->addWidget(
        new WrappedText(text.trimmed(), Typeface::system(12.5), Palette::graphite, 0, column));
    return column;
}

} // namespace

QWidget* listingLayoutsGalleryPage(QWidget* parent)
{
    auto* page = new GalleryKit::Page(parent);
    // 896 points of card content: below 980, so the third column goes under the first.
    const auto ratio = panelColumn(page, 20, 12);
    ratio.column->addWidget(eyebrow(QStringLiteral("ratio columns"), ratio.body));
    auto* ratioBox = new QWidget(ratio.body);
    auto* columns = new RatioColumns({0.85, 1.25, 1.0}, 16, 980, ratioBox);
    columns->addWidget(sampleColumn(QStringLiteral("brief"), 2, ratioBox));
    columns->addWidget(sampleColumn(QStringLiteral("proposal"), 4, ratioBox));
    columns->addWidget(sampleColumn(QStringLiteral("preview"), 1, ratioBox));
    ratio.column->addWidget(ratioBox);
    page->column()->addWidget(ratio.panel);

    const auto listing = panelColumn(page, 20, 12);
    listing.column->addWidget(eyebrow(QStringLiteral("listing columns"), listing.body));
    auto* listingBox = new QWidget(listing.body);
    auto* comparison = new ListingColumnsLayout(300, 20, 860, listingBox);
    comparison->addWidget(sampleColumn(QStringLiteral("live"), 3, listingBox));
    // Dividers are ordinary children of the layout, so they must be added between the columns they
    // part: column, divider, column, divider, column.
    comparison->addWidget(new SampleDivider(listingBox));
    comparison->addWidget(sampleColumn(QStringLiteral("proposal"), 3, listingBox));
    comparison->addWidget(new SampleDivider(listingBox));
    comparison->addWidget(sampleColumn(QStringLiteral("why"), 2, listingBox));
    listing.column->addWidget(listingBox);
    page->column()->addWidget(listing.panel);
    page->column()->addStretch();
    return page;
}

} // namespace tallisk

#include "MarketScreen/MarketScreen.h"
#include "Theme/PageColumn.h"

#include "AppsViews/AppsViews.h"
#include "Icons/AppIconView.h"
#include "Instruments/Eyebrow.h"
#include "Instruments/ReadingStrip.h"
#include "Instruments/StatusValue.h"
#include "KeywordCells/KeywordCells.h"
#include "Layouts/BareLayout.h"
#include "MarketScreen/FichePanel.h"
#include "Motion/Reveal.h"
#include "Rows/OpenRow.h"
#include "Seals/CountryChip.h"
#include "Strings/Market.h"
#include "Strings/TextHelpers.h"
#include "Strings/Today.h"
#include "Text/UnicodeText.h"
#include "PanelRows/BaselineRow.h"
#include "Theme/Hairline.h"
#include "Theme/PageTitle.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "PanelRows/PanelTitle.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/PageScroll.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>
#include <cmath>

namespace tallisk {

namespace {

constexpr int kCellSpacing = 16;
constexpr int kRankWidth = 72;
constexpr int kChangeWidth = 64;
constexpr int kDifficultyWidth = 132;
// Five icons of 26 points 6 apart, and room for the ring of the user's own one.
constexpr int kTopWidth = 154 + 5;
constexpr int kChevronWidth = 12;
constexpr int kChevronGap = 12;
constexpr int kLineHeight = 54;
const QString kSeparator = QStringLiteral("  \u00B7  ");

using AppsViews::text;

// The dash of a missing figure, in the hatch colour.
ToneLabel* dash(QWidget* parent)
{
    return text(QStringLiteral("\u2014"), Palette::hatch, Typeface::numeral(16), parent);
}

// A cell of `width` points holding `content` at one end.
QWidget* cell(QWidget* content, int width, Qt::Alignment alignment, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setFixedWidth(width);
    auto* line = BareLayout::row(box, 0);
    content->setParent(box);
    if (alignment & Qt::AlignRight) line->addStretch(1);
    line->addWidget(content, 0, Qt::AlignVCenter);
    if (alignment & Qt::AlignLeft) line->addStretch(1);
    return box;
}

Tone placeTone(FichePlace::Kind kind)
{
    switch (kind) {
    case FichePlace::Kind::name:
    case FichePlace::Kind::second:
    case FichePlace::Kind::both:
        return Palette::signal;
    case FichePlace::Kind::partly:
        return Palette::amber;
    case FichePlace::Kind::absent:
        break;
    }
    return Palette::graphite;
}

std::int64_t total(const Bands& bands)
{
    return bands.top10 + bands.top50 + bands.beyond + bands.absent + bands.corrected +
           bands.noMeasure;
}

// The keyword's text over two lines at most: it is never squeezed, and its help is itself.
class PhraseLabel final : public QWidget {
public:
    PhraseLabel(const QString& phrase, QWidget* parent) : QWidget(parent)
    {
        auto* column = BareLayout::column(this, 0);
        m_label = text(phrase, Palette::ink, Typeface::system(13.5, QFont::DemiBold), this);
        m_label->setWordWrap(true);
        m_label->setToolTip(plainToolTip(phrase));
        column->addWidget(m_label);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        const int twoLines =
            static_cast<int>(std::ceil(QFontMetricsF(m_label->font()).lineSpacing() * 2));
        return std::min(m_label->heightForWidth(width), twoLines);
    }
    QSize sizeHint() const override
    {
        const int wide = m_label->sizeHint().width();
        return {wide, heightForWidth(wide)};
    }
    QSize minimumSizeHint() const override { return {0, heightForWidth(80)}; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // The layouts between here and the row do not ask for the height at this width.
        const int wanted = heightForWidth(width());
        if (minimumHeight() != wanted) setMinimumHeight(wanted);
    }

private:
    ToneLabel* m_label;
};

// The line under a keyword: its meaning in graphite, then where its words sit in the place's
// tone, on one line. A column too narrow cuts it at the end with an ellipsis, rather than widening
// the page; the whole line is then its tooltip.
class MeaningLine final : public QLabel {
public:
    MeaningLine(const QString& meaning, const QString& place, Tone placeTone, QWidget* parent)
        : QLabel(meaning + place, parent), m_meaningLength(meaning.size()), m_placeTone(placeTone)
    {
        setTextFormat(Qt::PlainText);
        setFont(Typeface::system(12));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        const bool cut = QFontMetricsF(font()).horizontalAdvance(text()) > width() + 0.5;
        setToolTip(cut ? plainToolTip(text()) : QString());
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setFont(font());
        const QFontMetricsF metrics(font());
        const QString shown = metrics.elidedText(text(), Qt::ElideRight, width());
        // A cut inside the meaning leaves its ellipsis in graphite; one inside the place, in the
        // place's tone.
        const QString meaning = shown.left(std::min(m_meaningLength, shown.size()));
        const QString place = shown.mid(meaning.size());
        const double baseline = (height() - metrics.height()) / 2 + metrics.ascent();
        painter.setPen(resolve(Palette::graphite, *this));
        painter.drawText(QPointF(0, baseline), meaning);
        painter.setPen(resolve(m_placeTone, *this));
        painter.drawText(QPointF(metrics.horizontalAdvance(meaning), baseline), place);
    }

private:
    qsizetype m_meaningLength;
    Tone m_placeTone;
};

} // namespace

MarketScreen::MarketScreen(Inputs inputs, QWidget* parent)
    : QWidget(parent), m_inputs(std::move(inputs))
{
    auto* column = BareLayout::column(this, 0);
    QWidget* content = page();
    placePage(*column, content, m_inputs.scrolls);
}

QString MarketScreen::identity(const MarketModel& model)
{
    return QString::number(model.app.id.value_or(0)) + QLatin1Char('|') + toQString(model.country);
}

std::string MarketScreen::placeWords(const FichePlace& place, Store store)
{
    namespace Texts = Strings::Market;
    const bool play = store == Store::googlePlay;
    switch (place.kind) {
    case FichePlace::Kind::name:
        return std::string(Texts::inName());
    case FichePlace::Kind::second:
        return std::string(play ? Texts::inShortDescription() : Texts::inSubtitle());
    case FichePlace::Kind::both:
        return std::string(play ? Texts::nameAndShortDescription() : Texts::nameAndSubtitle());
    case FichePlace::Kind::partly: {
        std::string missing;
        for (const auto& word : place.missing) {
            if (!missing.empty()) missing += ' ';
            missing += word;
        }
        return Texts::partly(missing);
    }
    case FichePlace::Kind::absent:
        break;
    }
    return std::string(Texts::notInListing());
}

QWidget* MarketScreen::page()
{
    const MarketModel& model = *m_inputs.model;
    auto* page = new QWidget;
    auto* row = BareLayout::row(page, 0);
    row->setContentsMargins(32, 32, 32, 48);
    auto* body = new QWidget(page);
    body->setMaximumWidth(kPageMaxWidth - 64);
    auto* column = BareLayout::column(body, 24);
    column->addWidget(header(body));

    // Every part holds its place from the first frame and fades in there, top to bottom; the
    // table's lines follow it in turn.
    auto* strip = new ReadingStrip(model.bands, searchCap(model.app.store), body);
    Reveal::apply(*strip, 0.12);
    column->addWidget(strip);

    if (model.fiche) {
        std::vector<std::string> words;
        for (const auto& each : model.rows)
            words.push_back(each.phrase);
        auto* panel = new Panel(20, body);
        m_fiche = new FichePanel(*model.fiche, std::move(words));
        panel->setContent(m_fiche);
        Reveal::apply(*panel, 0.16);
        column->addWidget(panel);
    }

    // The table's panel is 12 points thinner than the others, so that the lines' hover wash
    // reaches 12 points past the text, which stands as far in as in the other panels.
    auto* panel = new Panel(20 - OpenRow::kHorizontalPadding, body);
    panel->setContent(table(nullptr));
    Reveal::apply(*panel, 0.2);
    column->addWidget(panel);
    column->addStretch(1);

    row->addStretch(0);
    row->addWidget(body, 1);
    row->addStretch(0);
    return page;
}

QWidget* MarketScreen::header(QWidget* parent)
{
    const MarketModel& model = *m_inputs.model;
    auto* header = new QWidget(parent);
    auto* column = BareLayout::column(header, 16);

    ToneLabel* eyebrow =
        makeEyebrow(Strings::Market::eyebrow(displayName(model.app.store)), header);
    Reveal::apply(*eyebrow, 0);
    column->addWidget(eyebrow);

    auto* title = new BaselineRow(12, header);
    title->addLabel(
        text(toQString(Strings::flag(model.country)), Palette::ink, Typeface::system(28), title));
    title->addLabel(text(toQString(Strings::countryName(model.country)), Palette::ink,
                         pageTitleFont(34), title));
    title->addSpacer(16);
    auto* figure = new BaselineRow(0, title);
    m_figure = {
        text(QString::number(model.bands.top10), Palette::signal, Typeface::numeral(44), figure),
        text(QStringLiteral("/") + QString::number(total(model.bands)), Palette::graphite,
             Typeface::numeral(24), figure),
        text(QStringLiteral("  ") + toQString(Strings::Today::inTheTop10()), Palette::graphite,
             Typeface::system(12.5), figure)};
    for (ToneLabel* part : m_figure)
        figure->addLabel(part);
    title->addFixed(figure, figure->baseline(figure->sizeHint().width()));
    Reveal::apply(*title, 0.06);
    column->addWidget(title);
    return header;
}

QWidget* MarketScreen::table(QWidget* parent)
{
    namespace Texts = Strings::Market;
    const MarketModel& model = *m_inputs.model;
    auto* table = new QWidget(parent);
    auto* column = BareLayout::column(table, 0);
    constexpr int kInset = OpenRow::kHorizontalPadding;
    column->setContentsMargins(0, kInset, 0, kInset);
    m_tableTitle = new PanelTitle(
        toQString(Texts::keywords()),
        toQString(Texts::detail(static_cast<std::int64_t>(model.rows.size()))), table);
    auto* titled = new QWidget(table);
    BareLayout::column(titled, 0)->addWidget(m_tableTitle);
    titled->layout()->setContentsMargins(kInset, 0, kInset, 0);
    column->addWidget(titled);

    auto* headings = new QWidget(table);
    auto* line = BareLayout::row(headings, kCellSpacing);
    line->setContentsMargins(kInset, 0, kInset, 8);
    // The first heading's cell takes the width the cells after it leave, as the lines' first does.
    auto* first = new QWidget(headings);
    auto* firstLine = BareLayout::row(first, 0);
    firstLine->addWidget(makeEyebrow(Texts::keywordMeaning(), first));
    firstLine->addStretch(1);
    line->addWidget(first, 1);
    line->addWidget(
        cell(makeEyebrow(Texts::rank(), nullptr), kRankWidth, Qt::AlignRight, headings));
    line->addWidget(
        cell(makeEyebrow(Texts::sevenDays(), nullptr), kChangeWidth, Qt::AlignRight, headings));
    line->addWidget(cell(makeEyebrow(Texts::competition(), nullptr), kDifficultyWidth,
                         Qt::AlignLeft, headings));
    line->addWidget(
        cell(makeEyebrow(Texts::topFive(), nullptr), kTopWidth, Qt::AlignLeft, headings));
    // The chevron's column: a line puts its own chevron 12 points after its content (a layout
    // adds no spacing beside a spacer).
    line->addSpacing(kChevronGap + kChevronWidth);
    column->addWidget(headings);

    auto* list = new QWidget(table);
    auto* rows = BareLayout::column(list, 0);
    for (std::size_t i = 0; i < model.rows.size(); ++i) {
        const MarketRow& each = model.rows[i];
        auto* button = new OpenRow(true, list);
        button->setContent(this->line(each, nullptr));
        // A button keeps its natural width; a line gives up width down to its cells' least.
        button->setSizePolicy(QSizePolicy::Preferred, button->sizePolicy().verticalPolicy());
        connect(button, &QAbstractButton::clicked, this, [this, id = each.phraseID] {
            if (m_inputs.openKeyword) m_inputs.openKeyword(id);
        });
        Hairline::over(*button, OpenRow::kHorizontalPadding);
        Reveal::apply(*button, 0.24 + 0.03 * static_cast<double>(std::min<std::size_t>(i, 12)));
        m_lines.push_back(button);
        rows->addWidget(button);
    }
    column->addWidget(list);
    return table;
}

QWidget* MarketScreen::line(const MarketRow& row, QWidget* parent)
{
    const MarketModel& model = *m_inputs.model;
    const Store store = model.app.store;
    auto* line = new QWidget(parent);
    line->setMinimumHeight(kLineHeight - 2 * OpenRow::kVerticalPadding);
    auto* cells = BareLayout::row(line, kCellSpacing);

    auto* keyword = new QWidget(line);
    auto* lines = BareLayout::column(keyword, 2);
    lines->addWidget(new PhraseLabel(toQString(row.phrase), keyword));
    QString meaning;
    if (lowercased(row.concept_) != lowercased(row.phrase)) {
        meaning = toQString(row.concept_);
        if (row.place) meaning += kSeparator;
    }
    if (!meaning.isEmpty() || row.place) {
        lines->addWidget(new MeaningLine(
            meaning, row.place ? toQString(placeWords(*row.place, store)) : QString(),
            row.place ? placeTone(row.place->kind) : Palette::graphite, keyword));
    }
    cells->addWidget(keyword, 1, Qt::AlignVCenter);

    cells->addWidget(cell(
        new StatusValue(row.cell.status, searchCap(store), 24, row.cell.samplesSoFar.has_value()),
        kRankWidth, Qt::AlignRight, line));
    cells->addWidget(
        cell(row.delta7 ? static_cast<QWidget*>(new DeltaLabel(*row.delta7)) : dash(nullptr),
             kChangeWidth, Qt::AlignRight, line));
    QWidget* difficulty = nullptr;
    if (row.competition) {
        difficulty = new CellView(DifficultyCell{*row.competition}.drawn());
    } else {
        ToneLabel* none = dash(nullptr);
        none->setToolTip(plainToolTip(toQString(store == Store::googlePlay
                                                    ? Strings::Market::playShowsNoReviews()
                                                    : Strings::Market::notEnoughReviews())));
        difficulty = none;
    }
    cells->addWidget(cell(difficulty, kDifficultyWidth, Qt::AlignLeft, line));

    auto* icons = new QWidget;
    auto* iconRow = BareLayout::row(icons, 6);
    for (const auto& app : row.top) {
        iconRow->addWidget(
            new AppIconView(m_inputs.icons, store, app.storeID, toQString(app.name), 26,
                            app.isMine ? std::optional(Palette::signal) : std::nullopt, icons),
            0, Qt::AlignVCenter);
    }
    cells->addWidget(cell(icons, kTopWidth, Qt::AlignLeft, line));
    return line;
}

} // namespace tallisk

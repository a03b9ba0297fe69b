/*
 * Builds a panel of rival cards and keeps it in step with two kinds of change. Construction and
 * each switch of the fold go through rebuild, which discards the heading and cards and makes them
 * anew from the stored rivals. A follow change goes through refreshFollow instead, which only sets
 * the state of the buttons already there. A card holds a link that opens the address worked out by
 * page, and a follow button that hands the rival to the callback; the button's look changes when
 * the owner answers with setFollow. RatingLine and CardGrid compute their height from a width, so
 * wrapping inside a card reaches the height of the whole panel.
 */
#include "DayPanels/RivalsPanel.h"

#include "Icons/AppIconView.h"
#include "Layouts/BareLayout.h"
#include "Links/UrlOpener.h"
#include "Motion/HoverWash.h"
#include "Motion/Motion.h"
#include "Motion/Reveal.h"
#include "RecentChangesPanel/SettleIn.h"
#include "Controls/FollowButton.h"
#include "Strings/Lists.h"
#include "Strings/TextHelpers.h"
#include "Strings/Today.h"
#include "Theme/ClampedText.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "PanelRows/PanelTitle.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "PanelRows/WatchRow.h"
#include "Working/PointingHand.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>

namespace tallisk {

namespace {

constexpr int kRivalsPadding = 20;
constexpr int kRivalsCardMargin = 12;
constexpr double kRivalsCardRadius = 10;
constexpr int kRivalsToggleMilliseconds = 250;

// Tells whether an id has only the characters its store uses. The ranges are compared as plain
// ASCII, so the result does not depend on the locale, and the bytes of a non-ASCII character match
// none of them.
bool storeIDShaped(Store store, const std::string& id)
{
    // Needed because all_of is true for an empty range, which would let an empty id through.
    if (id.empty()) return false;
    const auto allowed = [store](unsigned char c) {
        if (c >= '0' && c <= '9') return true;
        if (store != Store::googlePlay) return false;
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '_';
    };
    return std::all_of(id.begin(), id.end(), [&](char c) { return allowed((unsigned char)c); });
}

bool countryShaped(const std::string& country)
{
    return country.size() == 2 && std::all_of(country.begin(), country.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
           });
}

std::string countryNames(const std::vector<std::string>& codes)
{
    // The separator goes in front of a name once there is text before it, so two codes give two
    // names with one ", " between them, and an empty list gives an empty string.
    std::string names;
    for (const auto& code : codes)
        names += (names.empty() ? "" : ", ") + Strings::countryName(code);
    return names;
}

// The rating of a card: stars and reviews on one line when they fit the width, else the reviews
// under the stars. It places its lines itself, so that the layouts above ask it for its height
// at a width and learn which it will be before the width is given.
class RatingLine final : public QWidget {
public:
    RatingLine(const std::optional<AppFace>& face, QWidget* parent) : QWidget(parent)
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Without this flag the layouts above would use sizeHint alone and leave no room for the
        // second line on a narrow card.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        const auto parts = face ? Strings::ratingParts(*face) : std::nullopt;
        const QFont font = Typeface::system(11.5);
        if (!parts) {
            m_line =
                new ToneLabel(toQString(Strings::Today::noRatingYet()), Palette::graphite, this);
            m_line->setFont(font);
            // Wrapping is set only in this case, and the other methods read wordWrap() as the sign
            // that there is no rating. Wrapping m_line in the rated case as well would send them
            // down the wrong branch.
            m_line->setWordWrap(true);
            return;
        }
        // The whole text in one line; the stars alone stand in when no combined text is given.
        m_oneLine = toQString(Strings::rating(*face).value_or(parts->stars));
        m_line = new ToneLabel(m_oneLine, Palette::graphite, this);
        m_line->setFont(font);
        if (parts->reviews) {
            m_stars = toQString(parts->stars);
            m_reviews = new ToneLabel(toQString(*parts->reviews), Palette::graphite, this);
            m_reviews->setFont(font);
            // Hidden explicitly, so that showing the parent does not show it too. From then on
            // resizeEvent decides whether it is seen.
            m_reviews->hide();
        }
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        if (m_line->wordWrap()) return m_line->heightForWidth(width);
        const int line = m_line->sizeHint().height();
        // Two lines take both heights and the 1 between them. resizeEvent makes the same choice
        // with fits, so the height promised here matches what is placed there.
        return !m_reviews || fits(width) ? line : line + kSpacing + m_reviews->sizeHint().height();
    }
    QSize sizeHint() const override
    {
        const QSize line = m_line->sizeHint();
        return {line.width(), heightForWidth(line.width())};
    }
    // As narrow as the stars over the reviews, so that the name beside the icon keeps a width
    // it can be read at.
    QSize minimumSizeHint() const override
    {
        // A width of 0 lets the wrapping text shrink as far as the layout wants.
        if (m_line->wordWrap()) return {0, m_line->minimumSizeHint().height()};
        const QFontMetricsF metrics(m_line->font());
        // Measures the texts of the stacked form, not what m_line shows now, so the minimum stays
        // the same whichever form is on screen. Without reviews there is nothing to stack, and the
        // whole line counts.
        const double widest =
            std::max(metrics.horizontalAdvance(m_reviews ? m_stars : m_oneLine),
                     m_reviews ? metrics.horizontalAdvance(m_reviews->text()) : 0);
        return {int(std::ceil(widest)), m_line->sizeHint().height()};
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (m_line->wordWrap()) {
            m_line->setGeometry(rect());
            return;
        }
        const bool oneLine = !m_reviews || fits(width());
        // Set before the height is read below, because the size hint follows the label's current
        // text.
        if (m_reviews) m_line->setText(oneLine ? m_oneLine : m_stars);
        const int line = m_line->sizeHint().height();
        m_line->setGeometry(0, 0, width(), line);
        if (!m_reviews) return;
        m_reviews->setGeometry(0, line + kSpacing, width(), m_reviews->sizeHint().height());
        m_reviews->setVisible(!oneLine);
    }

private:
    static constexpr int kSpacing = 1;

    bool fits(int width) const
    {
        // Measures the stored one-line text, not the label's, which may hold only the stars at the
        // moment. Otherwise a card that had gone to two lines would find that the short text fits
        // and switch back.
        return QFontMetricsF(m_line->font()).horizontalAdvance(m_oneLine) <= width;
    }

    // Kept apart from the label, whose text alternates between this and m_stars as the width
    // changes.
    QString m_oneLine;
    QString m_stars;
    ToneLabel* m_line = nullptr;
    // Stays null when there is no rating or no review part; the code then keeps to a single line.
    ToneLabel* m_reviews = nullptr;
};

// A rival's card: paper at 60 % in a rounded rectangle, outlined in the rule colour at 80 %.
class RivalCard final : public QWidget {
public:
    explicit RivalCard(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // Half a point in on each side keeps the 1-wide outline, centred on the path, within the
        // widget.
        const QRectF inner = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        shape.addRoundedRect(inner, kRivalsCardRadius, kRivalsCardRadius);
        QColor paper = resolve(Palette::paper, *this);
        paper.setAlphaF(0.6F);
        painter.fillPath(shape, paper);
        QColor rule = resolve(Palette::rule, *this);
        rule.setAlphaF(0.8F);
        painter.setPen(QPen(rule, 1));
        painter.drawPath(shape);
    }
};

// Cards in as many columns of at least `minimum` points as the width holds, rows as tall as
// their tallest card.
class CardGrid final : public QWidget {
public:
    CardGrid(int minimum, int spacing, QWidget* parent)
        : QWidget(parent), m_minimum(minimum), m_spacing(spacing)
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    void add(QWidget* card)
    {
        m_cards.push_back(card);
        updateGeometry();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return place(width, false); }
    // The preferred size is a single column at the minimum card width; a wider grid gets its
    // height from heightForWidth.
    QSize sizeHint() const override { return {m_minimum, heightForWidth(m_minimum)}; }
    // Lets a parent go narrower than one card; place then keeps one column and narrows the card.
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void resizeEvent(QResizeEvent*) override { place(width(), true); }
    // A card grows or shrinks after it is placed (its rating moves under its stars): the grid
    // places its cards again and tells its own layout of its new height.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest) {
            // Announces the new height before the cards are moved, so the parent layout asks
            // heightForWidth again and can resize the grid if its rows have grown or shrunk.
            updateGeometry();
            place(width(), true);
        }
        return QWidget::event(event);
    }

private:
    static int cardHeight(const QWidget& card, int width)
    {
        return card.hasHeightForWidth() ? card.heightForWidth(width) : card.sizeHint().height();
    }

    // Lays out the cards for a width and returns the total height. With `move` false it only
    // measures, so heightForWidth and the real placement share one calculation and cannot
    // disagree.
    int place(int width, bool move) const
    {
        // Adding one gap to the width accounts for the last column, which has none after it. With
        // a minimum of 320 and a gap of 12, a width of 652 gives 664 / 332 = 2 columns and 651
        // gives 1. The lower bound of 1 also prevents a division by zero below.
        const int columns = std::max(1, (width + m_spacing) / (m_minimum + m_spacing));
        // The columns share what the gaps leave: at 700 wide, two columns get (700 - 12) / 2 = 344
        // each, and the second starts at 356.
        const int cellWidth = std::max(0, (width - (columns - 1) * m_spacing) / columns);
        int y = 0;
        for (std::size_t first = 0; first < m_cards.size(); first += std::size_t(columns)) {
            const std::size_t end = std::min(m_cards.size(), first + std::size_t(columns));
            // The row's height has to be known before its cards are moved, hence the two passes
            // over the same cards.
            int rowHeight = 0;
            for (std::size_t i = first; i < end; ++i)
                rowHeight = std::max(rowHeight, cardHeight(*m_cards[i], cellWidth));
            if (move)
                for (std::size_t i = first; i < end; ++i) {
                    const int x = int(i - first) * (cellWidth + m_spacing);
                    const int h = cardHeight(*m_cards[i], cellWidth);
                    // A card keeps its own height and is centred in the row: one of 60 in a row of
                    // 80 starts 10 lower.
                    m_cards[i]->setGeometry(x, y + (rowHeight - h) / 2, cellWidth, h);
                }
            y += rowHeight + m_spacing;
        }
        // Takes back the gap added after the last row. An empty grid has no such gap, and
        // subtracting it would give a negative height.
        return m_cards.empty() ? 0 : y - m_spacing;
    }

    int m_minimum;
    int m_spacing;
    // The order of this list is the order on screen, left to right and then down. The cards are
    // children of the grid, so Qt deletes them with it.
    std::vector<QWidget*> m_cards;
};

} // namespace

std::optional<QUrl> RivalsPanel::page(Store store, const Rival& rival)
{
    const std::string country = rival.countries.empty() ? "us" : rival.countries.front();
    // Checked before any part of the address is put together, so the path and query below are
    // filled only with letters, digits, dots and underscores.
    if (!storeIDShaped(store, rival.storeID) || !countryShaped(country)) return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    if (store == Store::googlePlay) {
        url.setHost(QStringLiteral("play.google.com"));
        url.setPath(QStringLiteral("/store/apps/details"));
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("id"), QString::fromStdString(rival.storeID));
        // Google Play takes the country as a query item, here in upper case, while the App Store
        // address below carries it in the path as it was given.
        query.addQueryItem(QStringLiteral("gl"), QString::fromStdString(country).toUpper());
        url.setQuery(query);
    } else {
        url.setHost(QStringLiteral("apps.apple.com"));
        url.setPath(
            QStringLiteral("/%1/app/id%2")
                .arg(QString::fromStdString(country), QString::fromStdString(rival.storeID)));
    }
    return url;
}

double RivalsPanel::revealDelay(std::size_t position)
{
    // Cards follow one another by 0.04 s: 0.36, 0.40, 0.44, then 0.48 for the fourth and all later
    // ones, so a long unfolded list does not keep its last cards waiting.
    return 0.36 + 0.04 * double(std::min<std::size_t>(position, 3));
}

// The opener and the icon source are kept by reference and by pointer, so both must outlive the
// panel. The rebuild comes last because it needs m_body with its layout in place.
RivalsPanel::RivalsPanel(std::vector<Rival> rivals, Store store, std::set<std::string> followed,
                         FollowState followState, std::function<void(const Rival&)> follow,
                         Preferences* preferences, UrlOpener& opener, const IconSource* icons,
                         QWidget* parent)
    : QWidget(parent), m_rivals(std::move(rivals)), m_store(store), m_followed(std::move(followed)),
      m_followState(std::move(followState)), m_follow(std::move(follow)),
      m_showsAll(preferences, std::string(kShowsAllKey)), m_opener(opener), m_icons(icons)
{
    auto* frame = BareLayout::column(this, 0);
    auto* panel = new Panel(kRivalsPadding, this);
    frame->addWidget(panel);
    m_body = new QWidget(panel);
    BareLayout::column(m_body, 0);
    panel->setContent(m_body);
    rebuild();
}

std::vector<Rival> RivalsPanel::shownRivals() const
{
    // The size test also guards the line below, which would step past the end of a list shorter
    // than kFolded.
    if (m_showsAll.on() || m_rivals.size() <= kFolded) return m_rivals;
    return {m_rivals.begin(), m_rivals.begin() + std::ptrdiff_t(kFolded)};
}

void RivalsPanel::setShowsAll(bool showsAll)
{
    // Stored first, because rebuild reads the flag both for the toggle's title and for the rivals
    // to show.
    m_showsAll.set(showsAll);
    rebuild();
    if (!Motion::reduceMotion()) settleIn(*m_body, kRivalsToggleMilliseconds);
}

// Replaces both follow sets without a rebuild, so the cards stay as they are and do not play their
// entrance again.
void RivalsPanel::setFollow(std::set<std::string> followed, FollowState followState)
{
    m_followed = std::move(followed);
    m_followState = std::move(followState);
    refreshFollow();
}

void RivalsPanel::rebuild()
{
    // The cast relies on the constructor having given m_body a column layout before the first
    // call.
    auto* column = static_cast<QVBoxLayout*>(m_body->layout());
    // The toggle that asked for this may still be on the stack: old widgets go once it returns.
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        // takeAt hands the item over to the caller, and deleting it does not delete the widget it
        // held; that is why the widget is dealt with separately above.
        delete item;
    }
    // The old buttons are about to be deleted. Leaving them in these lists would let the
    // refreshFollow calls made while new cards are built reach widgets that are on their way out.
    m_links.clear();
    m_follows.clear();

    std::optional<PanelToggle> toggle;
    // With three rivals or fewer both states would show the same cards, so there is no toggle,
    // whatever the remembered choice is.
    if (m_rivals.size() > kFolded) {
        const QString title =
            m_showsAll.on() ? toQString(Strings::Lists::showLess())
                            : toQString(Strings::Lists::showAll(std::int64_t(m_rivals.size())));
        toggle = PanelToggle{title, std::nullopt, [this] { setShowsAll(!m_showsAll.on()); }};
    }
    const std::optional<QString> detail =
        m_rivals.empty() ? std::nullopt
                         : std::optional(toQString(Strings::Today::whoIsAheadDetail()));
    m_heading = new PanelTitle(toQString(Strings::Today::whoIsAhead()), detail, false,
                               std::move(toggle), std::nullopt, m_body);
    column->addWidget(m_heading);

    if (m_rivals.empty()) {
        column->addWidget(new WatchRow(Ph::trophy, Palette::graphite,
                                       toQString(Strings::Today::noOneAhead()),
                                       toQString(Strings::Today::noOneAheadDetail()), m_body));
        // Leaves both button lists empty, so links() and followButtons() have no entries when
        // there is no rival.
        return;
    }
    column->addSpacing(4);
    auto* grid = new CardGrid(kCardMinimumWidth, kGridSpacing, m_body);
    // A local copy that ends with this function; anything a card needs later must be copied out of
    // it.
    const auto shown = shownRivals();
    for (std::size_t i = 0; i < shown.size(); ++i)
        grid->add(card(shown[i], i, grid));
    column->addWidget(grid);
}

// Builds one card and registers its two buttons. The link and the follow button stand side by
// side, not one inside the other, so a click on the follow button does not also open the store
// page.
QWidget* RivalsPanel::card(const Rival& rival, std::size_t position, QWidget* parent)
{
    auto* card = new RivalCard(parent);
    // The wash lies over the card's paper, under its content.
    auto* washed = new QWidget(card);
    BareLayout::column(card, 0)->addWidget(washed);
    auto* row = BareLayout::row(washed, 12);
    row->setContentsMargins(kRivalsCardMargin, kRivalsCardMargin, kRivalsCardMargin,
                            kRivalsCardMargin);

    auto* link = new PlainHandButton(washed);
    auto* label = new QWidget(link);
    auto* inside = BareLayout::row(label, 12);
    const QString name = toQString(rival.name);
    inside->addWidget(
        new AppIconView(m_icons, m_store, rival.storeID, name, 40, std::nullopt, label), 0,
        Qt::AlignVCenter);
    auto* texts = new QWidget(label);
    auto* stack = BareLayout::column(texts, 3);
    // Two lines at most; a longer name ends with "…" and is whole in the card's tooltip.
    stack->addWidget(new ClampedText(name, Typeface::system(13, QFont::DemiBold), Palette::ink,
                                     kNameLines, texts));
    stack->addWidget(new RatingLine(rival.face, texts));
    // The texts take the spare width, while the icon before them and the count after them get no
    // share of it.
    inside->addWidget(texts, 1, Qt::AlignVCenter);
    inside->addSpacing(8);

    auto* count = new QWidget(label);
    auto* counted = BareLayout::column(count, 0);
    auto* ahead = new ToneLabel(QString::number(rival.ahead), Palette::loss, count);
    ahead->setFont(Typeface::numeral(24));
    ahead->setAlignment(Qt::AlignRight);
    counted->addWidget(ahead);
    auto* words = new ToneLabel(toQString(Strings::Today::keywordsAhead(rival.ahead)),
                                Palette::graphite, count);
    words->setFont(Typeface::system(10.5));
    words->setAlignment(Qt::AlignRight);
    // On a narrow card the words go over two lines before the name gives up its width.
    words->setWordWrap(true);
    counted->addWidget(words);
    inside->addWidget(count, 0, Qt::AlignVCenter);
    link->setLabel(label);
    // A button keeps the height of its one-line hint; the link is as tall as its name's lines.
    QSizePolicy linkPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    linkPolicy.setHeightForWidth(true);
    link->setSizePolicy(linkPolicy);
    link->setToolTip(plainToolTip(toQString(Strings::Today::rivalHelp(
        rival.name, rival.ahead, rival.best, countryNames(rival.countries)))));
    link->setAccessibleName(name);
    // Worked out once here and copied into the click handler, so enabling the link and opening the
    // page rest on the same answer.
    const auto address = page(m_store, rival);
    // A rival without a valid address still gets its card, but its link cannot be clicked.
    link->setEnabled(address.has_value());
    connect(link, &QAbstractButton::clicked, this, [this, address] {
        if (address) m_opener.open(*address);
    });
    row->addWidget(link, 1);

    // The three false values are only a start; refreshFollow sets the real state before this
    // function returns. The handler captures the rival by value because the reference points into
    // rebuild's local list.
    auto* followButton = new FollowButton(
        false, false, false, name,
        [this, rival] {
            if (m_follow) m_follow(rival);
        },
        washed);
    // Ties the button to its rival, so that refreshFollow can look up the state without relying on
    // positions in m_rivals.
    followButton->setProperty("storeID", QString::fromStdString(rival.storeID));
    row->addWidget(followButton, 0, Qt::AlignVCenter);

    HoverWash::apply(*washed, kRivalsCardRadius);
    Reveal::apply(*card, revealDelay(position));
    // Both lists grow together, so the same index in each belongs to the same card.
    m_links.push_back(link);
    m_follows.push_back(followButton);
    // Runs over the buttons made so far, this one included, so the card never shows the
    // placeholder state.
    refreshFollow();
    return card;
}

void RivalsPanel::refreshFollow()
{
    for (FollowButton* button : m_follows) {
        const std::string id = button->property("storeID").toString().toStdString();
        // An id counts as followed if it is in either set, so one found only in
        // m_followState.added already shows as followed.
        const bool following = m_followed.contains(id) || m_followState.added.contains(id);
        // The adding state belongs to the one id, while `running` is passed alike to each button.
        button->setState(following, m_followState.adding.contains(id), m_followState.running);
    }
}

} // namespace tallisk

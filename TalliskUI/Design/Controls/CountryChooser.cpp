/*
 * Shows the caller's face as a button that opens a popover list of countries, and passes the
 * chosen country to the caller's callback. The chooser keeps the countries and the query; the
 * popover refers back to it, lists what it says is shown, and sends it typing, Return and row
 * clicks. A change of query or countries comes back to an open popover as a rebuild of its rows. A
 * popover's destruction starts a zero timer, from which the closed callback runs. As the popover
 * works through that reference, it must not outlive the chooser.
 */
#include "Controls/CountryChooser.h"

#include "Countries/CountrySearch.h"
#include "Glyphs/PhIcon.h"
#include "Motion/HoverWash.h"
#include "Motion/OnboardingStill.h"
#include "Rows/PopoverCard.h"
#include "Strings/Onboarding.h"
#include "Strings/TextHelpers.h"
#include "Theme/Discard.h"
#include "Theme/Palette.h"
#include "Theme/FieldFrame.h"
#include "Theme/PopoverPlacement.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/PointingHand.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tallisk {

namespace {

constexpr int kChooserInset = 8;
constexpr int kChooserFieldHeight = 30;
constexpr double kChooserFieldRadius = 8;
constexpr double kChooserWashRadius = 6;

} // namespace

// The list under the face: the find field when the list is long, then the countries or the
// no-match line. It rebuilds its rows from the chooser's query at each change.
class CountryChooser::Popover final : public PopoverCard {
public:
    explicit Popover(CountryChooser& chooser) : PopoverCard(chooser), m_chooser(chooser)
    {
        // The size is settled before the first show, so `open` can place the popover by it. The
        // find block takes 8 + 30 = 38 points, so 360 leaves 322 for the rows, close to the 320 of
        // a short list. Twelve rows of 28 need 336 points and their insets, so even a short list
        // can scroll.
        setFixedSize(kPopoverWidth, chooser.finds() ? kFindingHeight : kShortHeight);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        if (chooser.finds()) {
            auto* row = new FieldFrame(Palette::surface, kChooserFieldRadius - 0.5, this);
            row->setFixedHeight(kChooserFieldHeight);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(10, 0, 10, 0);
            line->setSpacing(6);
            auto* glass = new PhIcon(Ph::magnifyingGlass, 14, PhWeight::regular, row);
            glass->setTone(Palette::graphite);
            m_field = new QLineEdit(row);
            m_field->setFrame(false);
            m_field->setFont(Typeface::system(13));
            m_field->setPlaceholderText(toQString(Strings::Onboarding::findCountry()));
            m_field->setStyleSheet(QStringLiteral("background: transparent;"));
            // Set before textChanged is connected, so filling in the query does not call back into
            // the chooser while the popover is still being built.
            m_field->setText(chooser.m_query);
            line->addWidget(glass);
            line->addWidget(m_field, 1);
            auto* holder = new QWidget(this);
            auto* inset = new QVBoxLayout(holder);
            // No inset at the bottom: the list below brings its own 8 points at the top, and a
            // second inset would double the gap.
            inset->setContentsMargins(kChooserInset, kChooserInset, kChooserInset, 0);
            inset->addWidget(row);
            column->addWidget(holder);
            connect(m_field, &QLineEdit::textChanged, this,
                    [this](const QString& text) { m_chooser.setQuery(text); });
            connect(m_field, &QLineEdit::returnPressed, this, [this] { m_chooser.pickFirst(); });
        }
        m_area = new QScrollArea(this);
        m_area->setFrameShape(QFrame::NoFrame);
        m_area->setWidgetResizable(true);
        m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_area->viewport()->setAutoFillBackground(false);
        column->addWidget(m_area, 1);
        rebuild();
    }

    // Null when the list was too short for a find field at the time the popover was built.
    QLineEdit* field() const { return m_field; }

    void rebuild()
    {
        auto* list = new QWidget;
        list->setAutoFillBackground(false);
        auto* rows = new QVBoxLayout(list);
        rows->setContentsMargins(kChooserInset, kChooserInset, kChooserInset, kChooserInset);
        rows->setSpacing(0);
        const auto codes = m_chooser.shown();
        for (const auto& code : codes)
            rows->addWidget(row(code, list));
        if (codes.empty()) {
            // Trimmed for the message only; the filter gets the query as it was typed.
            const QString query = m_chooser.m_query.trimmed();
            auto* none =
                new ToneLabel(toQString(Strings::Onboarding::noCountry(query.toStdString())),
                              Palette::graphite, list);
            none->setFont(Typeface::system(12.5));
            none->setWordWrap(true);
            none->setContentsMargins(kChooserInset, kChooserInset, kChooserInset, kChooserInset);
            rows->addWidget(none);
        }
        // The scroll area stretches the list to its viewport, so this takes up the spare height
        // and keeps a few rows together at the top.
        rows->addStretch(1);
        // The old list is taken out first because `setWidget` would delete it on the spot. On the
        // first call there is none, and `takeWidget` returns null.
        discard(m_area->takeWidget());
        m_area->setWidget(list);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        PopoverCard::showEvent(event);
        // A shown find field takes the keyboard at once.
        if (m_field != nullptr) m_field->setFocus(Qt::PopupFocusReason);
    }

private:
    QWidget* row(const std::string& code, QWidget* parent)
    {
        auto* button = new PlainHandButton(parent);
        auto* face = new QWidget;
        face->setFixedHeight(kRowHeight);
        auto* line = new QHBoxLayout(face);
        line->setContentsMargins(8, 0, 8, 0);
        line->setSpacing(10);
        auto* flag = new QLabel(toQString(Strings::flag(code)), face);
        flag->setTextFormat(Qt::PlainText);
        flag->setFont(Typeface::system(15));
        auto* name = new ToneLabel(toQString(Strings::countryName(code)), Palette::ink, face);
        name->setFont(Typeface::system(13));
        line->addWidget(flag);
        line->addWidget(name);
        line->addStretch(1);
        button->setLabel(face);
        button->setAccessibleName(name->text());
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        HoverWash::apply(*button, kChooserWashRadius);
        // The code is captured by value: the vector it comes from is a local of `rebuild` and is
        // gone before any click.
        connect(button, &QAbstractButton::clicked, this, [this, code] { m_chooser.pick(code); });
        return button;
    }

    CountryChooser& m_chooser;
    QLineEdit* m_field = nullptr;
    QScrollArea* m_area = nullptr;
};

CountryChooser::CountryChooser(std::vector<std::string> countries, Choose choose, QWidget* face,
                               QWidget* parent)
    : QWidget(parent), m_countries(std::move(countries)), m_choose(std::move(choose)),
      m_button(new PlainHandButton(this))
{
    m_button->setLabel(face);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_button);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_button, &QAbstractButton::clicked, this, [this] { open(); });
}

CountryChooser::~CountryChooser()
{
    // Deleting the popover emits `destroyed` while the chooser can still receive it, which starts
    // the zero timer again. With the callback emptied, nothing is reported to the caller from a
    // chooser that is going away.
    m_closed = nullptr;
    delete m_popover;
}

void CountryChooser::setCountries(std::vector<std::string> countries)
{
    m_countries = std::move(countries);
    // Only the rows follow the new countries. The popover's size and find field stay as they were
    // built until the next `open`.
    if (auto* popover = dynamic_cast<Popover*>(m_popover.data())) popover->rebuild();
}

std::vector<std::string> CountryChooser::shown(const std::vector<std::string>& countries,
                                               std::string_view query)
{
    // The length of the whole list decides the order, not the number of matches: 13 countries
    // filtered down to 2 are still sorted by name, while 12 keep the caller's order. Erasing keeps
    // the order of those left.
    std::vector<std::string> ordered =
        countries.size() > kMostWithoutFind ? CountrySearch::sorted(countries) : countries;
    std::erase_if(
        ordered, [query](const std::string& code) { return !CountrySearch::matches(code, query); });
    return ordered;
}

std::vector<std::string> CountryChooser::shown() const
{
    // The temporary string behind the view lives until the call returns, and the result holds
    // strings of its own.
    return shown(m_countries, m_query.toStdString());
}

void CountryChooser::setQuery(const QString& query)
{
    // This also ends the round trip through the field: `setText` below emits textChanged, which
    // calls back here with a query that is already stored. `m_query` must therefore be set before
    // the field is.
    if (query == m_query) return;
    m_query = query;
    if (auto* popover = dynamic_cast<Popover*>(m_popover.data())) {
        // Typing arrives with the field already holding the text, so only a query set from code is
        // written to it.
        if (popover->field() != nullptr && popover->field()->text() != query)
            popover->field()->setText(query);
        popover->rebuild();
    }
}

void CountryChooser::open()
{
    if (Motion::onboardingStill(*this)) return;
    // Cleared before the popover is built, since its constructor reads the query for both the
    // field and the first rows.
    m_query.clear();
    discard(m_popover);
    auto* popover = new Popover(*this);
    m_popover = popover;
    // The list closes with a delete of its own; the caller hears of it once the close is over,
    // so that what it does then (rebuilding the page that holds this chooser) runs on its own.
    connect(popover, &QObject::destroyed, this, [this] {
        // If another list has been opened by the time this fires, `isOpen` is true and the end of
        // the earlier one goes unreported. With the chooser as its context, the timer is dropped
        // if the chooser dies first.
        QTimer::singleShot(0, this, [this] {
            if (m_closed && !isOpen()) m_closed();
        });
    });
    popover->move(placement(popover->size()));
    popover->show();
}

QPoint CountryChooser::placement(QSize size) const
{
    // Under the face and centred on it, or above it where the screen has no room below.
    return PopoverPlacement::place(*this, size, PopoverPlacement::Side::below);
}

bool CountryChooser::isOpen() const
{
    // The pointer turns null only when the popover is deleted, so one that is closed but not yet
    // deleted is told apart by its visibility.
    return m_popover != nullptr && m_popover->isVisible();
}

void CountryChooser::pick(const std::string& country)
{
    // `m_closed` waits for the zero timer, so closing first does not make it run ahead of
    // `m_choose`.
    if (m_popover) m_popover->close();
    if (m_choose) m_choose(country);
}

void CountryChooser::pickFirst()
{
    const auto listed = shown();
    if (!listed.empty()) pick(listed.front());
}

} // namespace tallisk

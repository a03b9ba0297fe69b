/*
 * Offers to find local words for the countries that need them, and keeps that offer current. A
 * read runs as a coroutine that can outlast the widget; its result lands in show(), which has
 * fill() write the texts anew when the reading differs. fill() also decides whether the panel is
 * visible. When the opened sheet calls back, open() starts another read and has the model prepare
 * the measure step again.
 */
#include "OnboardingWindow/LocalWordsOffer.h"

#include "AppsViews/AppsViews.h"
#include "Controls/OutlineButton.h"
#include "Glyphs/PhIcon.h"
#include "Motion/OnboardingStill.h"
#include "Pages/Onboarding/OnboardingModel.h"
#include "Strings/AIService.h"
#include "Strings/LocalWords.h"
#include "Strings/TextHelpers.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"

#include <QVBoxLayout>

namespace tallisk {

namespace {

// A plain function, so that the guard lives in the coroutine's own frame.
QCoro::Task<> readInto(QPointer<LocalWordsOffer> offer, StepPorts ports, std::int64_t read,
                       const std::int64_t* latest, std::function<void(LocalWordsOfferReading)> land)
{
    std::optional<LocalWordsOfferReading> reading;
    try {
        reading = co_await ports.readLocalWords();
    } catch (...) {
        // A failed read is no keyword needing local words.
        reading = LocalWordsOfferReading{};
    }
    // The offer is tested first because `latest` points into it: once the widget is gone, the
    // counter must not be read. If read 1 finishes after read 2 has begun, the counter holds 2 and
    // the older result is dropped.
    if (!offer || *latest != read || !reading) co_return;
    land(std::move(*reading));
}

} // namespace

LocalWordsOffer::LocalWordsOffer(OnboardingModel& model, StepPorts ports, QWidget* parent)
    : QWidget(parent), m_model(model), m_ports(std::move(ports))
{
    auto* column = AppsViews::column(this, 24);
    m_panel = new Panel(20, this);
    auto* content = new QWidget;
    auto* row = AppsViews::row(content, 16);
    auto* glyph = new PhIcon(Ph::translate, 20, PhWeight::regular, content);
    glyph->setTone(Palette::graphite);
    glyph->setFixedWidth(20);
    row->addWidget(glyph);
    m_texts = new QWidget(content);
    AppsViews::column(m_texts, 4);
    row->addWidget(m_texts, 1);
    row->addSpacing(16);
    m_find = new OutlineButton(toQString(Strings::LocalWords::find()), false, content);
    connect(m_find, &QAbstractButton::clicked, this, [this] { open(); });
    row->addWidget(m_find);
    m_panel->setContent(content);
    m_panel->hide();
    column->addWidget(m_panel);
    // Filling comes before reading, so that the note and cost lines exist as soon as the
    // constructor returns; with no countries yet, it leaves the panel hidden.
    fill();
    read();
}

void LocalWordsOffer::setBelow(QWidget* below)
{
    if (m_below) AppsViews::discard(m_below);
    m_below = below;
    if (below) static_cast<QVBoxLayout*>(layout())->addWidget(below);
}

std::string LocalWordsOffer::named(const std::vector<std::string>& countries)
{
    // The count takes the place of the last name: five countries give five names, six give four
    // names and a count of 2, so the count is never 1.
    const std::size_t shown = countries.size() <= kNamed ? countries.size() : kNamed - 1;
    std::vector<std::string> items;
    for (std::size_t i = 0; i < shown; ++i)
        items.push_back(Strings::countryName(countries[i]));
    if (shown < countries.size())
        items.push_back(Strings::LocalWords::moreCountries(std::int64_t(countries.size() - shown)));
    return Strings::list(items);
}

std::string LocalWordsOffer::costLine(const std::optional<AIQuota>& quota)
{
    if (quota) return Strings::AIService::left(*quota);
    return Strings::LocalWords::offerCost(kProposalsPerMonth);
}

void LocalWordsOffer::read()
{
    // Raising the counter outdates a read still under way. The callback below can hold a bare
    // `this`, because readInto calls it only after finding the offer alive.
    const std::int64_t run = ++m_reads;
    if (!m_ports.readLocalWords) return;
    static_cast<void>(
        readInto(QPointer<LocalWordsOffer>(this), m_ports, run, &m_reads,
                 [this](LocalWordsOfferReading reading) { show(std::move(reading)); }));
}

void LocalWordsOffer::show(LocalWordsOfferReading reading)
{
    // An unchanged reading keeps the labels in place. A failed read arrives as an empty reading,
    // so it hides a panel that was showing.
    if (reading == m_reading) return;
    m_reading = std::move(reading);
    fill();
}

void LocalWordsOffer::fill()
{
    auto* texts = m_texts;
    AppsViews::clear(*texts->layout());
    auto* title = new WrappedText(toQString(Strings::LocalWords::offerTitle()),
                                  Typeface::system(13.5, QFont::DemiBold), Palette::ink, 0, texts);
    m_note = new WrappedText(toQString(Strings::LocalWords::offerNote(named(m_reading.countries))),
                             Typeface::system(12.5), Palette::graphite, 2, texts);
    m_cost = new WrappedText(toQString(costLine(m_reading.quota)), Typeface::system(12),
                             Palette::graphite, 0, texts);
    for (auto* line : {title, m_note, m_cost})
        texts->layout()->addWidget(line);
    m_panel->setVisible(!m_reading.countries.empty());
}

void LocalWordsOffer::open()
{
    if (Motion::onboardingStill(*this) || m_model.pictureStep() || !m_ports.openLocalWords) return;
    // The sheet's callback holds the offer and the model weakly and tests them separately, so
    // either may be gone by the time it runs.
    const QPointer<LocalWordsOffer> guard(this);
    const QPointer<OnboardingModel> model(&m_model);
    m_ports.openLocalWords([guard, model] {
        // Whatever the sheet changed, the countries, the quota and the step's summary follow.
        if (guard) guard->read();
        if (model) static_cast<void>(model->prepareMeasure());
    });
}

} // namespace tallisk

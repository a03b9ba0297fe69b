#include "AppsViews/AppSearchResults.h"

#include "AppsViews/AppsViews.h"
#include "Controls/CountryChooser.h"
#include "Controls/OutlineButton.h"
#include "Countries/OnboardingCountries.h"
#include "Glyphs/PhIcon.h"
#include "Icons/AppIconView.h"
#include "Seals/MeasuringRing.h"
#include "Strings/Apps.h"
#include "Strings/Catalogue.h"
#include "Strings/Onboarding.h"
#include "Strings/TextHelpers.h"
#include "Strings/Work.h"
#include "PanelRows/EmptyNote.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/Working.h"

#include <QBoxLayout>

namespace tallisk {

using AppsViews::text;

AppSearchResults::AppSearchResults(Inputs inputs, std::function<void(const FoundApp&)> add,
                                   std::function<void(const std::string&)> changeCountry,
                                   QWidget* parent)
    : QWidget(parent), m_inputs(std::move(inputs)), m_add(std::move(add)),
      m_changeCountry(std::move(changeCountry))
{
    auto* layout = AppsViews::column(this, 12);
    layout->addWidget(countryLine());
    auto* columns = new QWidget(this);
    auto* line = AppsViews::row(columns, 16);
    for (const Store store : {Store::appStore, Store::googlePlay})
        line->addWidget(column(store), 1, Qt::AlignTop);
    layout->addWidget(columns);
}

std::string AppSearchResults::detail(const FoundApp& app)
{
    if (app.subtitle) return *app.subtitle;
    if (auto rating = Strings::rating(app.face)) return *rating;
    return app.storeID;
}

QWidget* AppSearchResults::countryLine()
{
    auto* line = new QWidget(this);
    auto* layout = AppsViews::row(line, 8);
    layout->addWidget(text(toQString(Strings::Catalogue::searchedIn()), Palette::graphite,
                           Typeface::system(12), line));
    // The face shows the country searched; a pick searches again and rebuilds these results.
    auto* face = new QWidget;
    auto* faceRow = AppsViews::row(face, 4);
    faceRow->addWidget(text(
        toQString(Strings::flag(m_inputs.country) + " " + Strings::countryName(m_inputs.country)),
        Palette::ink, Typeface::system(12, QFont::Medium), face));
    auto* caret = new PhIcon(Ph::caretDown, 11, PhWeight::regular, face);
    caret->setTone(Palette::graphite);
    faceRow->addWidget(caret, 0, Qt::AlignVCenter);
    auto* chooser = new CountryChooser(OnboardingCountries::all(), m_changeCountry, face, line);
    chooser->setAccessibleName(toQString(Strings::countryName(m_inputs.country)));
    layout->addWidget(chooser);
    layout->addStretch(1);
    return line;
}

QWidget* AppSearchResults::column(Store store)
{
    auto* column = new QWidget(this);
    auto* layout = AppsViews::column(column, 0);
    auto* header = AppsViews::storeLabel(store, 14, Typeface::system(12.5, QFont::DemiBold),
                                         Palette::ink, column);
    header->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(header, 0, Qt::AlignLeft);
    addAnswer(store, column);
    return column;
}

void AppSearchResults::addAnswer(Store store, QWidget* column)
{
    auto* layout = static_cast<QBoxLayout*>(column->layout());
    if (m_inputs.searching) {
        auto* waiting = new QWidget(column);
        auto* line = AppsViews::row(waiting, 10);
        auto* ring = new MeasuringRing(Palette::graphite, waiting);
        ring->setFixedSize(14, 14);
        line->addWidget(ring);
        line->addWidget(text(toQString(Strings::Onboarding::storesAnswering()), Palette::graphite,
                             Typeface::system(12), waiting));
        line->addStretch(1);
        layout->addWidget(waiting);
        return;
    }
    const auto answer = m_inputs.answers.find(store);
    if (answer == m_inputs.answers.end()) return;
    if (!answer->second.answered) {
        layout->addWidget(
            new EmptyNote(Ph::wifiX, toQString(Strings::Onboarding::noAnswer(store)), column));
        return;
    }
    // Every app the search gave is listed: the search decides how many there are.
    bool first = true;
    for (const auto& app : answer->second.apps) {
        layout->addWidget(row(app, first, column));
        first = false;
    }
    if (answer->second.apps.empty()) {
        layout->addWidget(new EmptyNote(
            Ph::magnifyingGlass,
            toQString(Strings::Onboarding::nothingFound(store, m_inputs.country)), column));
    }
    if (const auto& corrected = answer->second.correctedTo) {
        auto* note = text(toQString(Strings::Onboarding::corrected(store, *corrected)),
                          Palette::amberInk, Typeface::system(11.5), column, true);
        note->setContentsMargins(0, 8, 0, 0);
        layout->addWidget(note);
    }
}

QWidget* AppSearchResults::row(const FoundApp& app, bool first, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* stack = AppsViews::column(holder, 0);
    if (!first) stack->addWidget(AppsViews::divider(holder));
    auto* line = new QWidget(holder);
    auto* layout = AppsViews::row(line, 10);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->addWidget(new AppIconView(m_inputs.icons, app.store, app.storeID, toQString(app.name),
                                      30, std::nullopt, line));
    auto* names = new QWidget(line);
    auto* nameColumn = AppsViews::column(names, 1);
    nameColumn->addWidget(
        text(toQString(app.name), Palette::ink, Typeface::system(12.5, QFont::DemiBold), names));
    nameColumn->addWidget(
        text(toQString(detail(app)), Palette::graphite, Typeface::system(11.5), names));
    layout->addWidget(names, 1);
    layout->addSpacing(8);
    if (m_inputs.here.contains(app.id())) {
        layout->addWidget(text(toQString(Strings::Catalogue::tracked()), Palette::graphite,
                               Typeface::system(11.5, QFont::Medium), line));
    } else {
        const bool adding = m_inputs.adding == app.id();
        auto* button = new OutlineButton(
            toQString(adding ? Strings::Work::adding() : Strings::Apps::add()), true, line);
        setWorking(*button, adding);
        button->setEnabled(!m_inputs.adding);
        QObject::connect(button, &QAbstractButton::clicked, this, [this, app] {
            if (m_add) m_add(app);
        });
        layout->addWidget(button);
    }
    stack->addWidget(line);
    return holder;
}

} // namespace tallisk

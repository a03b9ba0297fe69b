/*
 * Fills the page area with paper and a centred message when there is no page to show.
 * PagePlaceholder holds either a line of text or a spinner between two stretches; follow() throws
 * the old one away and makes the new one, first from the constructor and later whenever the
 * model's problem text changes. NoAppView is built once and only sends the user on to the apps
 * page.
 */
#include "Pages/PagePlaceholder.h"

#include "AppModel/AppModel.h"
#include "Controls/OutlineButton.h"
#include "Theme/Discard.h"
#include "Working/WaitingSpinner.h"
#include "Theme/PageTitle.h"
#include "Strings/Sidebar.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tallisk {

namespace {

void paintPagePaper(QWidget& widget)
{
    QPainter painter(&widget);
    painter.fillRect(widget.rect(), resolve(Palette::paper, widget));
}

} // namespace

PagePlaceholder::PagePlaceholder(AppModel& model, QWidget* parent, Stand stand)
    : QWidget(parent), m_model(model), m_column(new QVBoxLayout(this)), m_stand(stand)
{
    m_column->setContentsMargins(24, 24, 24, 24);
    m_column->setSpacing(8);
    // Two stretches with nothing between them yet: follow() inserts its widget at index 1, which
    // keeps it in the middle.
    m_column->addStretch(1);
    m_column->addStretch(1);
    // Read before the first follow(), which decides by m_problem and not by the model.
    m_problem = m_model.problem();
    follow();
    connect(&m_model, &AppModel::changed, this, [this](AppModel::Prop) {
        auto problem = m_model.problem();
        // The model signals changes of many kinds. Without this test an unrelated one would
        // replace the spinner and start its invisible first moment again.
        if (problem == m_problem) return;
        m_problem = std::move(problem);
        follow();
    });
}

std::optional<QString> PagePlaceholder::problemText() const
{
    if (m_text == nullptr || !m_problem) return std::nullopt;
    return m_text->text();
}

std::optional<QString> PagePlaceholder::notBuiltText() const
{
    // The reverse of problemText(): both read the same label, and m_problem tells which of the two
    // it shows.
    if (m_text == nullptr || m_problem) return std::nullopt;
    return m_text->text();
}

void PagePlaceholder::follow()
{
    discard(m_text);
    // Cleared at once, because the accessors take a null pointer to mean that nothing of that kind
    // is shown.
    m_text = nullptr;
    discard(m_spinner);
    m_spinner = nullptr;
    // A problem comes before the stand, so it also replaces the not-available line. When it
    // clears, that line comes back, not a spinner.
    if (m_problem || m_stand == Stand::notBuilt) {
        // A problem reads in the loss colour; a page not built yet says so, still.
        m_text = m_problem ? new ToneLabel(toQString(*m_problem), Palette::loss, this)
                           : new ToneLabel(toQString(Strings::Sidebar::pageNotAvailable()),
                                           Palette::graphite, this);
        m_text->setWordWrap(true);
        m_text->setAlignment(Qt::AlignHCenter);
        m_column->insertWidget(1, m_text);
    } else {
        m_spinner = new WaitingSpinner(kSpinnerSize, this);
        setForegroundTone(*m_spinner, Palette::graphite);
        m_column->insertWidget(1, m_spinner, 0, Qt::AlignHCenter);
        // On the first call the placeholder isn't visible yet and the spinner appears along with
        // it. Later it joins a visible parent, and Qt doesn't show such a child by itself right
        // away.
        if (isVisible()) m_spinner->show();
    }
}

void PagePlaceholder::paintEvent(QPaintEvent*)
{
    paintPagePaper(*this);
}

NoAppView::NoAppView(AppModel& model, QWidget* parent)
    : QWidget(parent), m_add(new OutlineButton(toQString(Strings::Sidebar::addApp()), false))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(10);
    column->addStretch(1);
    auto* title = new ToneLabel(toQString(Strings::Sidebar::noApp()), Palette::ink);
    title->setFont(pageTitleFont(20));
    column->addWidget(title, 0, Qt::AlignHCenter);
    auto* hint = new ToneLabel(toQString(Strings::Sidebar::noAppHint()), Palette::graphite);
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignHCenter);
    // The full width, centring its own lines: aligned in the column, a wrapped label would be
    // squeezed to its narrowest.
    column->addWidget(hint);
    column->addWidget(m_add, 0, Qt::AlignHCenter);
    column->addStretch(1);
    // The lambda holds the model by reference, so the model has to outlive the view; the
    // connection ends with the view.
    connect(m_add, &QAbstractButton::clicked, this, [&model] { model.setPage(Page::apps()); });
}

void NoAppView::paintEvent(QPaintEvent*)
{
    paintPagePaper(*this);
}

} // namespace tallisk

/*
 * Shows the model's problem or a waiting spinner, switched by one refresh that runs at
 * construction and on the model's problem and page changes. The label is kept and hidden, while
 * the spinner is created and deleted.
 */
#include "Window/PagePlaceholder.h"

#include "AppModel/AppModel.h"
#include "Motion/AppSwitchFade.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tallisk {

PagePlaceholder::PagePlaceholder(AppModel& model, QWidget* parent)
    : QWidget(parent), m_model(model), m_problem(new ToneLabel(QString(), Palette::loss, this))
{
    m_problem->setWordWrap(true);
    m_problem->setAlignment(Qt::AlignCenter);
    m_problem->setContentsMargins(32, 0, 32, 0);
    m_problem->setFont(Typeface::system(13));
    auto* stack = new QVBoxLayout(this);
    stack->setSpacing(8);
    stack->addStretch(1);
    stack->addWidget(m_problem);
    stack->addStretch(1);
    connect(&m_model, &AppModel::changed, this, [this](AppModel::Prop prop) {
        if (prop == AppModel::Prop::problems || prop == AppModel::Prop::page) refresh();
    });
    refresh();
}

const ToneLabel* PagePlaceholder::problem() const
{
    // Asks relative to this widget, so the answer holds even while the placeholder itself is
    // hidden.
    return m_problem->isVisibleTo(this) ? m_problem : nullptr;
}

const WaitingSpinner* PagePlaceholder::spinner() const
{
    return m_spinner;
}

void PagePlaceholder::refresh()
{
    const auto problem = m_model.problem();
    m_problem->setText(problem ? toQString(*problem) : QString());
    m_problem->setVisible(problem.has_value());
    if (problem) {
        // Deleting the child also takes it out of the layout; the null lets the next wait build
        // another.
        delete m_spinner;
        m_spinner = nullptr;
        return;
    }
    // A refresh during a wait keeps the running spinner, so its empty start isn't repeated.
    if (m_spinner != nullptr) return;
    // Each wait shows a spinner of its own, which keeps its first 0.15 s empty.
    m_spinner = new WaitingSpinner(kSpinnerSize, this);
    setForegroundTone(*m_spinner, Palette::graphite);
    // Index 2 is the place between the label and the lower stretch.
    static_cast<QVBoxLayout*>(layout())->insertWidget(2, m_spinner, 0, Qt::AlignHCenter);
}

void PagePlaceholder::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), resolve(Palette::paper, *this));
}

} // namespace tallisk

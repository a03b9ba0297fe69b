#include "Motion/AppSwitchFade.h"

#include "Motion/Motion.h"
#include "Theme/Discard.h"
#include "Theme/Palette.h"

#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tallisk {

// The paper over the content while it fades in: `strength` 1 hides the content, 0 shows it. It
// lets every click through.
class AppSwitchFade::Veil final : public QWidget {
public:
    explicit Veil(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

    double strength() const { return isHidden() ? 0 : m_strength; }
    void setStrength(double strength)
    {
        m_strength = strength;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QColor paper = resolve(Palette::paper, *this);
        paper.setAlphaF(static_cast<float>(m_strength));
        QPainter(this).fillRect(rect(), paper);
    }

private:
    double m_strength = 0;
};

AppSwitchFade::AppSwitchFade(std::optional<std::string> app, std::optional<std::string> page,
                             Build build, QWidget* parent)
    : QWidget(parent), m_app(std::move(app)), m_page(std::move(page)), m_build(std::move(build))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_veil = new Veil(this);
    // The first appearance never fades.
    m_drawn = m_app;
    rebuild();
}

void AppSwitchFade::setApp(std::optional<std::string> app)
{
    if (app == m_app) return;
    const bool fromAnApp = m_app.has_value();
    m_app = std::move(app);
    // The first app to come (the first one added, on the apps page or at the end of the first
    // run) replaces no other: the content stands, with whatever the user is doing on it, and
    // follows the model by itself.
    if (!fromAnApp) {
        m_drawn = m_app;
        return;
    }
    m_quiet = fromAnApp ? m_page : std::nullopt;
    // Hidden at once, the new app's content built under a full veil: no fade-out.
    m_fading = true;
    rebuild();
    m_veil->setGeometry(rect());
    m_veil->setStrength(1);
    m_veil->show();
    m_veil->raise();
    if (m_animation != nullptr) m_animation->stop();
    const int length = Motion::reduceMotion() ? kReducedFadeMilliseconds : kFadeMilliseconds;
    m_animation = Motion::animate(*this, {m_veil}, 0, length, [this](double progress) {
        m_veil->setStrength(1 - progress);
        if (progress >= 1) {
            m_drawn = m_app;
            m_fading = false;
            m_veil->hide();
            m_animation = nullptr;
            refreshReveals();
        }
    });
}

void AppSwitchFade::setPage(std::optional<std::string> page)
{
    m_page = std::move(page);
    if (m_quiet && m_page != m_quiet) m_quiet.reset();
    refreshReveals();
}

double AppSwitchFade::opacity() const
{
    return 1 - m_veil->strength();
}

void AppSwitchFade::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_veil->setGeometry(rect());
}

bool AppSwitchFade::revealsAtOnce() const
{
    return m_fading || (m_quiet && m_quiet == m_page);
}

void AppSwitchFade::rebuild()
{
    discard(m_content);
    m_content = m_build ? m_build(this) : new QWidget(this);
    layout()->addWidget(m_content);
    m_content->show();
    m_veil->raise();
    refreshReveals();
}

void AppSwitchFade::refreshReveals()
{
    if (m_content != nullptr) Motion::setRevealsAtOnce(*m_content, revealsAtOnce());
}

} // namespace tallisk

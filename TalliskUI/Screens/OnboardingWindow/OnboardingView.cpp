#include "OnboardingWindow/OnboardingView.h"

#include "Controls/FocusMark.h"
#include "Motion/Motion.h"
#include "Motion/OnboardingStill.h"
#include "Pages/Onboarding/OnboardingModel.h"
#include "OnboardingWindow/OnboardingFooter.h"
#include "OnboardingWindow/OnboardingMotion.h"
#include "OnboardingWindow/StepScale.h"
#include "OnboardingWindow/StepViews.h"
#include "Theme/Discard.h"
#include "Theme/Palette.h"

#include <QApplication>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace tallisk {

namespace {

bool firstMeasurementRuns(const OnboardingModel& model)
{
    return model.measuring().measuringCase != OnboardingModel::Measuring::Case::ready;
}

} // namespace

// Lays one page out as the window wants it: 32 points on every side, at most 1080 wide with the
// padding, centred. Its height is the page's at that width, or the room it is given when taller.
//
// In the scroll view, the page is laid out in the view's whole width less the room its scroll bar
// takes, whether the bar shows or not, and centred in the whole width as far as the bar allows:
// a page that grows until it scrolls (a reading landing, a heading wrapping) keeps every row where
// it stood rather than moving sideways from under the pointer when the bar comes.
class OnboardingView::PageColumn final : public QWidget {
public:
    PageColumn(QWidget* page, QWidget* parent) : QWidget(parent), m_page(page)
    {
        page->setParent(this);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        return pageHeight(room(width).width) + 2 * kPagePadding;
    }
    QSize sizeHint() const override { return {kPageWidth, heightForWidth(kPageWidth)}; }
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    // A page whose content changes asks again for its height (search results, checks that widen
    // chips): the column takes the new height, so the scroll view around it scrolls further
    // rather than the page being pressed into the room it had.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest) {
            updateGeometry();
            place();
        }
        return QWidget::event(event);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        place();
    }

private:
    struct Room {
        int left;
        int width;
    };

    void place()
    {
        const Room at = room(width());
        const int height = std::max(this->height() - 2 * kPagePadding, pageHeight(at.width));
        m_page->setGeometry(at.left, kPagePadding, at.width, height);
    }

    // The page's left edge and width when the column is `width` wide.
    Room room(int width) const
    {
        int whole = width;
        int bar = 0;
        if (const QScrollArea* area = scrollArea()) {
            whole = area->contentsRect().width();
            bar = area->verticalScrollBar()->sizeHint().width();
        }
        const int content = std::max(0, std::min(whole - bar, kPageWidth) - 2 * kPagePadding);
        const int centred = std::max(0, (whole - kPageWidth) / 2) + kPagePadding;
        return {std::max(0, std::min(centred, whole - bar - kPagePadding - content)), content};
    }

    // The scroll view the column is the content of, none in a still window.
    const QScrollArea* scrollArea() const
    {
        const QWidget* viewport = parentWidget();
        const auto* area =
            viewport ? qobject_cast<const QScrollArea*>(viewport->parentWidget()) : nullptr;
        return area != nullptr && area->widget() == this ? area : nullptr;
    }

    int pageHeight(int width) const
    {
        if (m_page->hasHeightForWidth()) return m_page->heightForWidth(width);
        return m_page->sizeHint().height();
    }

    QWidget* m_page;
};

// The band between the scale and the footer: the page on screen and, while a step change moves,
// a picture of the page leaving laid over it. Whatever slides past its edges is clipped.
//
// The cross-fade is painted rather than done with opacity effects: a page's own entrances are
// effects, and Qt cannot draw an effect inside another one.
class OnboardingView::PageArea final : public QWidget {
public:
    using QWidget::QWidget;

    QWidget* current() const { return m_current; }
    QWidget* cover() const { return m_cover; }
    // How much of the leaving page still shows, 0 to 1; 0 when nothing is leaving.
    double leaving() const { return m_cover ? 1 - m_progress : 0; }

    // `direction` is +1 for a page coming from the right (forward), −1 from the left (back).
    void replace(QWidget* holder, int direction, bool animated)
    {
        if (m_move) m_move->stop();
        settle();
        QPixmap picture;
        if (m_current && animated) picture = m_current->grab();
        discard(m_current);
        m_current = holder;
        holder->setParent(this);
        holder->setGeometry(rect());
        holder->show();
        if (picture.isNull()) return;

        m_cover = new Cover(std::move(picture), this);
        m_cover->setGeometry(rect());
        m_cover->show();
        m_cover->raise();
        m_offset = direction * OnboardingMotion::kPageSlide;
        m_move = Motion::animate(
            *this, 0, OnboardingMotion::kPageMilliseconds,
            [this](double progress) {
                m_progress = progress;
                if (m_current) m_current->move(int(std::lround(m_offset * (1 - progress))), 0);
                if (m_cover) m_cover->setLevel(1 - progress);
            },
            OnboardingMotion::pageCurve());
        connect(m_move, &QAbstractAnimation::finished, this, [this] { settle(); });
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (m_current) {
            const int x = m_cover ? int(std::lround(m_offset * (1 - m_progress))) : 0;
            m_current->setGeometry(x, 0, width(), height());
        }
        if (m_cover) m_cover->setGeometry(rect());
    }

private:
    // The leaving page as it last looked, fading out: paper over the new page, then the picture,
    // both at the strength left.
    class Cover final : public QWidget {
    public:
        Cover(QPixmap picture, QWidget* parent) : QWidget(parent), m_picture(std::move(picture))
        {
            setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        void setLevel(double level)
        {
            m_level = level;
            update();
        }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            painter.setOpacity(m_level);
            painter.fillRect(rect(), resolve(Palette::paper, *this));
            painter.drawPixmap(0, 0, m_picture);
        }

    private:
        QPixmap m_picture;
        double m_level = 1;
    };

    // Ends a move: the picture goes and the new page stands in its place.
    void settle()
    {
        discard(m_cover);
        m_cover = nullptr;
        if (m_current) m_current->move(0, 0);
        m_progress = 1;
    }

    QPointer<QWidget> m_current;
    QPointer<Cover> m_cover;
    QPointer<QVariantAnimation> m_move;
    double m_offset = 0;
    double m_progress = 1;
};

OnboardingView::OnboardingView(OnboardingModel& model, bool still, StepPageFactory pages,
                               QWidget* parent)
    : QWidget(parent), m_model(model), m_still(still), m_pages(std::move(pages)),
      m_shown(model.step())
{
    Motion::setOnboardingStill(*this, still);
    m_scale = new StepScale(m_shown, this);
    m_area = new PageArea(this);
    m_area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    OnboardingFooter::Actions actions;
    actions.setUpLater = [this] { m_model.setUpLater(); };
    // Checked again on the press: one that races the start of the measurement does nothing.
    actions.back = [this] {
        if (!firstMeasurementRuns(m_model)) m_model.move(OnboardingModel::Direction::backward);
    };
    actions.primary = [this] { m_model.primary(); };
    m_footer = new OnboardingFooter(OnboardingFooter::State::of(model), std::move(actions), this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_scale);
    column->addWidget(m_area, 1);
    column->addWidget(m_footer);
    showStep(false);
    connect(&m_model, &OnboardingModel::changed, this, [this] { follow(); });
    // The steps' controls draw themselves, so the keyboard's focus is drawn for them.
    m_focusMark = &FocusMark::follow(*this);
}

OnboardingView::~OnboardingView() = default;

QScrollArea* OnboardingView::scrollArea() const
{
    return qobject_cast<QScrollArea*>(m_area->current());
}

QWidget* OnboardingView::leavingPage() const
{
    return m_area->cover();
}

double OnboardingView::leavingStrength() const
{
    return m_area->leaving();
}

void OnboardingView::follow()
{
    m_footer->setState(OnboardingFooter::State::of(m_model));
    const OnboardingStep step = m_model.step();
    if (step == m_shown) return;
    m_shown = step;
    m_scale->setCurrent(step);
    showStep(!Motion::reduceMotion());
}

void OnboardingView::showStep(bool animated)
{
    auto* column = new PageColumn(m_pages(m_shown, m_model, nullptr), nullptr);
    m_page = column->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    QWidget* holder = column;
    if (!m_still) {
        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroll->viewport()->setAutoFillBackground(false);
        // The Tab key goes from control to control; the page follows the focus as it scrolls.
        scroll->setFocusPolicy(Qt::NoFocus);
        column->setAutoFillBackground(false);
        scroll->setWidget(column);
        holder = scroll;
    }
    const int direction = m_model.direction() == OnboardingModel::Direction::backward ? -1 : 1;
    m_area->replace(holder, direction, animated);
}

bool OnboardingView::focusNextPrevChild(bool next)
{
    auto stops = StepViews::tabStops(*this);
    std::erase_if(stops, [](const QWidget* stop) { return !stop->isVisible(); });
    if (stops.empty()) return QWidget::focusNextPrevChild(next);
    QWidget* focused = QApplication::focusWidget();
    const auto at = std::find(stops.begin(), stops.end(), focused);
    QWidget* target = nullptr;
    if (at == stops.end()) {
        // From the page itself (the focus waits there while the page rebuilds its contents):
        // the first stop, or the last going back.
        target = next ? stops.front() : stops.back();
    } else if (next) {
        target = std::next(at) == stops.end() ? stops.front() : *std::next(at);
    } else {
        target = at == stops.begin() ? stops.back() : *std::prev(at);
    }
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    if (auto* area = scrollArea(); area != nullptr && area->widget()->isAncestorOf(target))
        area->ensureWidgetVisible(target);
    return true;
}

void OnboardingView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_appeared) return;
    m_appeared = true;
    static_cast<void>(m_model.appeared());
}

void OnboardingView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), resolve(Palette::paper, *this));
}

} // namespace tallisk

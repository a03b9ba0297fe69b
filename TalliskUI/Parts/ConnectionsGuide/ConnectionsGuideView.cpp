/*
 * Shows how to connect a service: a title with a Done button, a lead, one chip per service and
 * numbered steps for the chosen one. The constructor builds the fixed parts and an empty holder,
 * either a scroll area or a plain widget. Choosing a chip stores the service and rebuilds both the
 * chips and the steps in that holder. Closing is left to the callback given by the owner, and
 * openSheet supplies one that closes its dialog.
 */
#include "ConnectionsGuide/ConnectionsGuideView.h"

#include "Controls/ChoiceChip.h"
#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Strings/Guide.h"
#include "Theme/Discard.h"
#include "Theme/FocusInView.h"
#include "Theme/PageTitle.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/SelectableText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"

#include <QDesktopServices>
#include <QDialog>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>

namespace tallisk {

namespace {

// The step's number in a thin ink circle.
class StepNumber final : public QWidget {
public:
    StepNumber(int number, QWidget* parent) : QWidget(parent), m_number(number)
    {
        setFixedSize(22, 22);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor ink = resolve(Palette::ink, *this);
        painter.setPen(QPen(ink, 1.1));
        // The inset of 0.55 is half the pen's width of 1.1, so the whole stroke stays inside the
        // 22 by 22 square.
        painter.drawEllipse(QRectF(rect()).adjusted(0.55, 0.55, -0.55, -0.55));
        painter.setFont(Typeface::numeral(12));
        painter.drawText(rect(), Qt::AlignCenter, QString::number(m_number));
    }

private:
    int m_number;
};

} // namespace

ConnectionsGuideView::ConnectionsGuideView(ConnectionGuide::Service service,
                                           std::function<void()> close, bool scrolls, int height,
                                           QWidget* parent)
    : QWidget(parent), m_service(service), m_close(std::move(close)), m_scrolls(scrolls),
      m_done(new InkButton(toQString(Strings::Guide::done()), true, this))
{
    setFixedSize(kWidth, height);
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    auto* header = new QHBoxLayout;
    auto* title = new ToneLabel(toQString(Strings::Guide::title()), Palette::ink, this);
    title->setFont(pageTitleFont(24));
    header->addWidget(title);
    header->addStretch();
    header->addWidget(m_done);
    column->addLayout(header);
    connect(m_done, &QAbstractButton::clicked, this, [this] {
        // The callback may be empty, and the press then does nothing.
        if (m_close) m_close();
    });
    // Qt treats the main Return key and the keypad's Enter as two keys, so each gets a shortcut of
    // its own.
    for (auto key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, [this] {
            if (m_close) m_close();
        });
    column->addWidget(new WrappedText(toQString(Strings::Guide::lead()), Typeface::system(12.5),
                                      Palette::graphite, 0, this));
    m_chips = new QWidget(this);
    auto* chips = new QHBoxLayout(m_chips);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(8);
    column->addWidget(m_chips);
    if (m_scrolls) {
        auto* scroll = new QScrollArea(this);
        FocusInView::follow(*scroll);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        // rebuildSteps later tells the two kinds of holder apart by the type of this widget.
        m_holder = scroll;
        column->addWidget(scroll, 1);
    } else {
        m_holder = new QWidget(this);
        // The plain holder needs its layout now, since rebuildSteps only looks it up and fills it.
        new QVBoxLayout(m_holder);
        m_holder->layout()->setContentsMargins(0, 0, 0, 0);
        column->addWidget(m_holder, 1);
    }
    // Comes last because it needs both the chips' layout and the holder.
    rebuildSteps();
}

// Opens the guide in a dialog over the window of the given widget and returns without waiting. The
// dialog owns the view, so the pointer in the close callback lasts as long as the callback does.
// The dialog deletes itself when closed, so the caller must not use the returned pointer after
// that.
QWidget* ConnectionsGuideView::openSheet(ConnectionGuide::Service service, QWidget& over)
{
    auto* dialog = new QDialog(over.window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ConnectionsGuideView(
        service, [dialog] { dialog->close(); }, true, 600, dialog));
    dialog->open();
    return dialog;
}

// The chips hold no choice of their own: the stored service decides which one is marked when they
// are rebuilt.
void ConnectionsGuideView::choose(ConnectionGuide::Service service)
{
    m_service = service;
    rebuildSteps();
}

void ConnectionsGuideView::rebuildSteps()
{
    auto* chips = m_chips->layout();
    // The chip whose press led here is among those dropped, so they are discarded rather than
    // deleted on the spot.
    discardAll(*chips);
    for (const auto service : ConnectionGuide::allCases) {
        ChoiceChip::Values values;
        values.title = toQString(ConnectionGuide::title(service));
        values.chosen = service == m_service;
        auto* chip = new ChoiceChip(values, m_chips);
        connect(chip, &QAbstractButton::clicked, this, [this, service] { choose(service); });
        chips->addWidget(chip);
    }
    // The old stretch went with the chips, so a new one is added to keep them together at the
    // left. The cast holds because the constructor gave this widget a horizontal layout.
    static_cast<QHBoxLayout*>(chips)->addStretch();

    // Made without a parent: the holder adopts it at the end, once all steps are in place.
    m_steps = new QWidget;
    auto* column = new QVBoxLayout(m_steps);
    // Scrolling steps keep clear of the scroll bar beside them.
    column->setContentsMargins(0, 8, m_scrolls ? 14 : 0, 8);
    column->setSpacing(16);
    column->addWidget(new WrappedText(toQString(ConnectionGuide::unlocks(m_service)),
                                      Typeface::system(13), Palette::ink, 2, m_steps));
    // Both counts start again for the new service. The step count also gives each circle its
    // number, beginning at 1.
    m_stepCount = 0;
    m_buttonCount = 0;
    for (const auto& step : ConnectionGuide::steps(m_service)) {
        ++m_stepCount;
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(new StepNumber(m_stepCount, m_steps), 0, Qt::AlignTop);
        auto* body = new QVBoxLayout;
        body->setContentsMargins(0, 2, 0, 0);
        body->setSpacing(8);
        body->addWidget(
            new SelectableText(toQString(step.text), Typeface::system(13), Palette::ink, {}));
        // A button needs both an address and a title. A step with only one of them shows just its
        // text.
        if (step.link && step.linkTitle) {
            ++m_buttonCount;
            auto* open = new OutlineButton(toQString(*step.linkTitle), false, m_steps);
            open->setTrailingGlyph(Ph::arrowSquareOut, 15);
            open->setToolTip(plainToolTip(toQString(*step.link)));
            const QUrl url(toQString(*step.link));
            // The address is captured by value, because the step is gone from scope when the
            // button is pressed.
            connect(open, &QAbstractButton::clicked, this,
                    [url] { QDesktopServices::openUrl(url); });
            auto* buttonRow = new QHBoxLayout;
            buttonRow->addWidget(open);
            buttonRow->addStretch();
            body->addLayout(buttonRow);
        }
        row->addLayout(body, 1);
        column->addLayout(row);
    }
    // Takes the spare height, so that a few steps stay at the top instead of spreading out.
    column->addStretch();
    if (auto* scroll = dynamic_cast<QScrollArea*>(m_holder)) {
        // setWidget would delete the old steps at once. Taking them out first hands them back, so
        // they can be discarded like the other dropped views.
        discard(scroll->takeWidget());
        scroll->setWidget(m_steps);
    } else {
        auto* layout = m_holder->layout();
        discardAll(*layout);
        layout->addWidget(m_steps);
    }
}

} // namespace tallisk

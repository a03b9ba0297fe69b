/*
 * Builds the panel that picks a niche and starts a reading, and keeps it in step with the page
 * model. Picks and clicks go to the model; its changed signal then leads to refresh, which
 * rewrites the fields, the button and the last-reading line and ends in refreshStatus for the
 * progress or ending line. Row places the fields, the button and the last-reading line by hand,
 * since their arrangement depends on the width. The widgets hold no choice of their own that
 * refresh would not overwrite from the model.
 */
#include "NicheScreen/NicheControls.h"

#include "Controls/InkButton.h"
#include "Instruments/Eyebrow.h"
#include "Layouts/BareLayout.h"
#include "Motion/Motion.h"
#include "NicheScreen/NicheMotion.h"
#include "NicheScreen/NicheRunLines.h"
#include "NicheScreen/NicheSelectButtons.h"
#include "NicheScreen/NicheStoreSegments.h"
#include "Pages/Niche/NicheModel.h"
#include "Pages/Niche/NicheStatus.h"
#include "Records/Calendar.h"
#include "Strings/Niche.h"
#include "Strings/NicheScreen.h"
#include "Theme/Discard.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QShortcut>

#include <algorithm>

namespace tallisk {

namespace {

// Space kept free under the last-reading text, which lifts it off the bottom edge it shares with
// the fields and the button on one row.
constexpr int kLastReadingPadding = 6;

// A field of the controls: its eyebrow label 5 points above its control.
QWidget* controlField(std::string_view label, QWidget* control)
{
    auto* box = new QWidget;
    auto* column = BareLayout::column(box, 5);
    column->addWidget(makeEyebrow(label));
    column->addWidget(control, 0, Qt::AlignLeft);
    return box;
}

// Fades a status line in over the niche page's motion.
void fadeInStatus(QWidget& line)
{
    auto* effect = new QGraphicsOpacityEffect(&line);
    // Opacity goes to 0 before the effect is attached, so the line is not painted in full before
    // the fade begins. The line owns the effect from then on.
    effect->setOpacity(0);
    line.setGraphicsEffect(effect);
    const auto motion = NicheMotion::choose(NicheMotion::spring(), Motion::reduceMotion());
    Motion::animate(
        line, {effect}, 0, motion.milliseconds,
        [effect](double progress) { effect->setOpacity(progress); }, motion.curve);
}

} // namespace

// Lays the fields, the button and the last-reading line out in the first arrangement that fits.
class NicheControls::Row final : public QWidget {
public:
    Row(QWidget* fields, QWidget* button, QWidget* parent)
        : QWidget(parent), m_fields(fields), m_button(button)
    {
        m_fields->setParent(this);
        m_button->setParent(this);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }

    // Takes the new line, or null for none. Row does not delete the line it held before; the
    // caller discards that one. A widget given a new parent is hidden until shown, hence the show
    // call, and place runs directly because swapping the line need not change Row's size and so
    // may bring no resize event.
    void setLine(QWidget* line)
    {
        m_line = line;
        if (m_line != nullptr) {
            m_line->setParent(this);
            m_line->show();
        }
        updateGeometry();
        place();
    }

    Arrangement arrangement(int width) const
    {
        return arrangementFor(width, m_fields->sizeHint().width(), m_button->sizeHint().width());
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return int(frames(width).height); }
    // Wide enough for one row with the line at its minimum width, so at its ideal width the row
    // picks oneRow.
    QSize sizeHint() const override
    {
        const int width = m_fields->sizeHint().width() + kSpacing + m_button->sizeHint().width() +
                          kSpacing + kLastReadingMinimum;
        return {width, heightForWidth(width)};
    }
    // The height depends on the arrangement, so the minimum leaves it at 0 and heightForWidth
    // tells the real need.
    QSize minimumSizeHint() const override { return {m_fields->minimumSizeHint().width(), 0}; }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }

private:
    // Where the three widgets go at one width. The height is worked out apart from the rectangles
    // because it also counts the padding under the line.
    struct Frames {
        QRect fields;
        QRect button;
        QRect line;
        double height = 0;
    };

    int lineHeight(int width) const
    {
        // Without a line this is 0, and the line rectangles in frames come out with a negative
        // height; place skips them then.
        if (m_line == nullptr) return 0;
        return m_line->heightForWidth(width) + kLastReadingPadding;
    }

    Frames frames(int width) const
    {
        const QSize fields = m_fields->sizeHint();
        const QSize button = m_button->sizeHint();
        Frames placed;
        switch (arrangement(width)) {
        case Arrangement::oneRow: {
            // With fields 300 wide and 50 high, a button 90 by 30 and a width of 700, the line
            // starts at 414 and is 286 wide. Text 16 high makes 22 with its padding, so it sits
            // from 28 to 44 in a row 50 high.
            const int lineX = fields.width() + kSpacing + button.width() + kSpacing;
            const int lineWidth = width - lineX;
            const int line = lineHeight(lineWidth);
            const int height = std::max({fields.height(), button.height(), line});
            // Bottom edges line up.
            placed.fields = QRect(0, height - fields.height(), fields.width(), fields.height());
            placed.button = QRect(fields.width() + kSpacing, height - button.height(),
                                  button.width(), button.height());
            placed.line = QRect(lineX, height - line, lineWidth, line - kLastReadingPadding);
            placed.height = height;
            break;
        }
        case Arrangement::twoRows: {
            const int top = std::max(fields.height(), button.height());
            placed.fields = QRect(0, top - fields.height(), fields.width(), fields.height());
            placed.button = QRect(fields.width() + kSpacing, top - button.height(), button.width(),
                                  button.height());
            const int line = lineHeight(width);
            placed.line = QRect(0, top + kSpacing, width, line - kLastReadingPadding);
            // The gap counts only with a line: fields 50 high over text 16 high give 50 + 12 + 22
            // = 84, and 50 without the line.
            placed.height = top + (m_line != nullptr ? kSpacing + line : 0);
            break;
        }
        case Arrangement::threeRows: {
            // Here the fields may be wider than the row, so their height is asked for at the width
            // on offer when they can answer that, as wrapped fields would be taller.
            const int fieldsHeight =
                m_fields->hasHeightForWidth() ? m_fields->heightForWidth(width) : fields.height();
            placed.fields = QRect(0, 0, std::min(width, fields.width()), fieldsHeight);
            placed.button = QRect(0, fieldsHeight + kSpacing, button.width(), button.height());
            // QRect::bottom() is the last row inside the rectangle, one less than top plus height,
            // hence the 1.
            const int lineTop = placed.button.bottom() + 1 + kSpacing;
            const int line = lineHeight(width);
            placed.line = QRect(0, lineTop, width, line - kLastReadingPadding);
            // Takes back the gap already in lineTop when no line follows: fields 50 and a button
            // 30 high put lineTop at 104 and the height at 92.
            placed.height = lineTop - (m_line != nullptr ? 0 : kSpacing) + line;
            break;
        }
        }
        return placed;
    }

    void place()
    {
        const Frames placed = frames(width());
        m_fields->setGeometry(placed.fields);
        m_button->setGeometry(placed.button);
        if (m_line != nullptr) m_line->setGeometry(placed.line);
    }

    QWidget* m_fields;
    QWidget* m_button;
    QWidget* m_line = nullptr;
};

// Creates the controls from the model's state, lays them out, connects them, and fills in the rest
// through refresh. The results of choose are dropped because the fields are redrawn from the
// model's changed signal.
NicheControls::NicheControls(NicheModel& model, std::function<void()> findKeywords, QWidget* parent)
    : QWidget(parent), m_model(model), m_store(new NicheStoreSegments(std::move(findKeywords))),
      m_country(new NicheCountryButton(
          model.country(), !model.isRunning(),
          [this](const std::string& code) { static_cast<void>(m_model.choose(code)); })),
      m_category(
          new NicheCategoryButton(model.genre(), !model.isRunning(),
                                  [this](int genre) { static_cast<void>(m_model.choose(genre)); })),
      m_read(new InkButton(toQString(Strings::NicheScreen::read()), false))
{
    auto* fields = new QWidget;
    auto* fieldRow = BareLayout::row(fields, kSpacing);
    fieldRow->addWidget(controlField(Strings::NicheScreen::store(), m_store), 0, Qt::AlignBottom);
    fieldRow->addWidget(controlField(Strings::Niche::country(), m_country), 0, Qt::AlignBottom);
    fieldRow->addWidget(controlField(Strings::Niche::categoryLabel(), m_category), 0,
                        Qt::AlignBottom);

    auto* content = new QWidget;
    auto* column = BareLayout::column(content, kSpacing);
    m_row = new Row(fields, m_read, content);
    column->addWidget(m_row);
    m_status = new QWidget(content);
    BareLayout::column(m_status, 0);
    column->addWidget(m_status);

    auto* panel = new Panel(20);
    panel->setContent(content);
    BareLayout::column(this, 0)->addWidget(panel);
    setAccessibleName(toQString(Strings::NicheScreen::categoryToRead()));

    connect(m_read, &QAbstractButton::clicked, this, [this] { m_model.start(); });
    // Return reads, as the panel's default action.
    auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), this);
    // A shortcut works across its window by default, so Return is let through only while the
    // button is enabled and showing. Going through click gives the same path as the mouse.
    connect(enter, &QShortcut::activated, this, [this] {
        if (m_read->isEnabled() && m_read->isVisible()) m_read->click();
    });

    connect(&m_model, &NicheModel::changed, this, [this](NicheModel::Field changed) {
        using Field = NicheModel::Field;
        if (changed == Field::country || changed == Field::genre || changed == Field::running ||
            changed == Field::progress || changed == Field::ending || changed == Field::failure ||
            changed == Field::result)
            refresh();
    });
    // Set before the first refresh so that a panel opened during a reading shows its status at
    // once, with no fade.
    m_wasRunning = m_model.isRunning();
    refresh();
}

NicheControls::Arrangement NicheControls::arrangementFor(int width, int fields, int button)
{
    // With fields 300 and a button 90 wide, one row needs 300 + 12 + 90 + 12 + 220 = 634, two rows
    // need 402, and anything narrower gets three.
    if (fields + kSpacing + button + kSpacing + kLastReadingMinimum <= width)
        return Arrangement::oneRow;
    if (fields + kSpacing + button <= width) return Arrangement::twoRows;
    return Arrangement::threeRows;
}

NicheControls::Arrangement NicheControls::arrangement() const
{
    return m_row->arrangement(m_row->width());
}

// The first state that applies wins, so a reading under way hides the other reasons, and a missing
// category comes before what happened today. The blocked text counts the searches of the shown
// result, or 0 without one.
QString NicheControls::readHelp(const NicheModel& model)
{
    namespace Texts = Strings::NicheScreen;
    if (model.isRunning()) return toQString(Texts::whileRunning());
    if (!model.genre()) return toQString(Texts::pickFirst());
    if (model.isDoneToday()) return toQString(Texts::doneToday());
    if (model.isBlockedToday())
        return toQString(Strings::Niche::ending(NicheFinder::Run::End::blocked,
                                                model.result() ? model.result()->run.searched : 0)
                             .value_or(std::string()));
    return toQString(Texts::readHelp());
}

std::optional<QString> NicheControls::lastReading() const
{
    if (m_lastReading == nullptr) return std::nullopt;
    return m_lastReading->text();
}

// Runs on each relevant model change, progress steps included, so it must be cheap to repeat: the
// last-reading line is rebuilt only when its text differs, and the status line is updated or kept
// where possible.
void NicheControls::refresh()
{
    const bool running = m_model.isRunning();
    m_country->setCountry(m_model.country());
    m_country->setEnabled(!running);
    m_category->setGenre(m_model.genre());
    m_category->setEnabled(!running);

    const QString title =
        toQString(m_model.canContinue() ? Strings::Niche::goOn() : Strings::NicheScreen::read());
    m_read->setText(title);
    // The button draws its label, which does not follow the button's text by itself.
    if (auto* label = qobject_cast<QLabel*>(m_read->label())) label->setText(title);
    m_read->setEnabled(m_model.canRead());
    m_read->setToolTip(plainToolTip(readHelp(m_model)));
    m_read->updateGeometry();

    std::optional<NicheFinder::Run> run;
    if (m_model.result()) run = m_model.result()->run;
    // No last-reading line shows during a reading; it returns with the refresh that follows the
    // end.
    const auto line =
        running ? std::nullopt
                : NicheStatus::lastReading(run, m_model.services().today(), Calendar::current());
    if (!line || !m_lastReading || m_lastReading->text() != toQString(*line)) {
        // Row still points at the discarded widget until setLine below replaces it, so these steps
        // must stay together, with no layout in between.
        discard(m_lastReading);
        m_lastReading = nullptr;
        if (line)
            m_lastReading =
                new WrappedText(toQString(*line), Typeface::system(12.5), Palette::graphite);
        m_row->setLine(m_lastReading);
    }
    refreshStatus();
    // Has to follow refreshStatus, which settles the two pointers tested here.
    m_status->setVisible(m_progress != nullptr || m_ending != nullptr);
    updateGeometry();
}

// Leaves at most one of the progress and ending lines in place.
void NicheControls::refreshStatus()
{
    const bool running = m_model.isRunning();
    const bool changed = running != m_wasRunning;
    // Stored before the early returns below; otherwise a later refresh would take the same start
    // or stop for a new one and fade again.
    m_wasRunning = running;
    if (running && m_model.progress()) {
        const auto progress = NicheStatus::progress(*m_model.progress());
        discard(m_ending);
        m_ending = nullptr;
        // Progress steps update the existing line, so the stop button survives from one step to
        // the next.
        if (m_progress != nullptr) {
            m_progress->setProgress(progress);
            return;
        }
        m_progress = new NicheProgressLine(progress, [this] { m_model.stop(); });
        m_status->layout()->addWidget(m_progress);
        if (changed) fadeInStatus(*m_progress);
        return;
    }
    discard(m_progress);
    m_progress = nullptr;
    std::optional<NicheFinder::Run> run;
    if (m_model.result()) run = m_model.result()->run;
    const auto line = NicheStatus::ending(m_model.ending(), m_model.failure(), run, running,
                                          m_model.services().today());
    // An unchanged ending keeps its widget, which avoids a flicker when some other field of the
    // model changed.
    if (m_ending != nullptr && line && m_ending->line() == *line) return;
    discard(m_ending);
    m_ending = nullptr;
    if (!line) return;
    m_ending = new NicheEndingLine(*line);
    m_status->layout()->addWidget(m_ending);
    // Fades only in the refresh that saw the reading start or stop; a line that changes at another
    // time appears at once.
    if (changed) fadeInStatus(*m_ending);
}

} // namespace tallisk

/*
 * Draws the import card for a keyword-tool export and passes its button presses to the callbacks
 * it was given. The title and lead text are built once, while everything below them sits in a body
 * that is emptied and refilled whenever the preview, the outcome or the busy flag changes. The
 * body holds either a button to choose a file or, once there is a preview, a framed summary with
 * import and cancel buttons; the last outcome follows beneath either one. The card changes none of
 * this state on a click: the owner runs the action and hands the new state back through show().
 */
#include "AppsScreen/AstroCard.h"

#include "AppsViews/AppsViews.h"
#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Glyphs/PhIcon.h"
#include "Instruments/Eyebrow.h"
#include "Strings/Catalogue.h"
#include "Strings/Import.h"
#include "Strings/Reviews.h"
#include "Strings/Work.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/OutcomeLine.h"
#include "Working/WorkLabel.h"
#include "Working/Working.h"

#include <QBoxLayout>
#include <QPainter>

namespace tallisk {

namespace {

constexpr int kImportLeadWidth = 760;

// The preview's frame: paper inside a rounded rectangle with a rule border.
class ImportPreviewFrame final : public QWidget {
public:
    explicit ImportPreviewFrame(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The 1-wide pen is centred on the path, so the box is inset by half a pixel to keep the
        // border inside the widget. At a width of 100 the path runs from 0.5 to 99.5 and the
        // stroke covers 0 to 100.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(resolve(Palette::rule, *this), 1));
        painter.setBrush(resolve(Palette::paper, *this));
        painter.drawRoundedRect(box, 8, 8);
    }
};

// The switch has no default, so a compiler that checks enum switches can point out a newly added
// kind. File and plain lines leave the switch and take the ink tone.
Tone importLineTone(AstroCard::Line::Kind kind)
{
    switch (kind) {
    case AstroCard::Line::Kind::quiet:
        return Palette::graphite;
    case AstroCard::Line::Kind::warning:
        return Palette::amberInk;
    case AstroCard::Line::Kind::file:
    case AstroCard::Line::Kind::plain:
        break;
    }
    return Palette::ink;
}

} // namespace

AstroCard::AstroCard(Actions actions, QWidget* parent)
    : QWidget(parent), m_actions(std::move(actions))
{
    auto* column = AppsViews::column(this, 10);
    column->addWidget(makeEyebrow(Strings::Import::title(), this));
    auto* lead = AppsViews::text(toQString(Strings::Import::lead()), Palette::graphite,
                                 Typeface::system(12.5), this, true);
    lead->setMaximumWidth(kImportLeadWidth);
    column->addWidget(lead);
    // The body needs its layout before the first rebuild(), which fetches that layout back from
    // the widget instead of keeping a pointer to it.
    m_body = new QWidget(this);
    AppsViews::column(m_body, 10);
    column->addWidget(m_body);
    rebuild();
}

void AstroCard::show(const std::optional<AstroPreview>& preview,
                     const std::optional<ActionOutcome>& outcome, bool busy)
{
    // An unchanged state keeps the present buttons, so callers may pass the same values repeatedly
    // without the body being torn down.
    if (m_built && preview == m_preview && outcome == m_outcome && busy == m_busy) return;
    m_preview = preview;
    m_outcome = outcome;
    m_busy = busy;
    rebuild();
}

// A plan without searches can still be worth importing for its notes or tags: 0 searches, 2 notes
// and 1 tagged gives true, all zeros gives false.
bool AstroCard::importable(const AstroImport::Plan& plan)
{
    return plan.searches != 0 || plan.notes + plan.tagged > 0;
}

std::string AstroCard::importTitle(const AstroImport::Plan& plan)
{
    // The same test as notesOnly in summary(); change both together, or the button and the text
    // above it will disagree.
    if (plan.searches == 0 && plan.notes + plan.tagged > 0)
        return std::string(Strings::Import::importNotes());
    return Strings::Import::importButton(plan.searches);
}

std::vector<AstroCard::Line> AstroCard::summary(const AstroPreview& preview)
{
    using Kind = Line::Kind;
    const auto& plan = preview.plan;
    std::vector<Line> lines{{preview.file, Kind::file}};
    if (!plan.apps.empty()) lines.push_back({Strings::Import::apps(plan.apps), Kind::plain});
    const bool notesOnly = plan.searches == 0 && plan.notes + plan.tagged > 0;
    lines.push_back(
        {notesOnly ? std::string(Strings::Import::onlyNotes()) : Strings::Import::summary(plan),
         Kind::plain});
    std::string counts;
    // Each count is paired with the function that words it. The braced list needs one common pair
    // type, so a new entry must have the same count type and function signature. With 3 already
    // tracked, 0 popularities, 2 notes and 0 tagged, the line has two parts joined by one dot.
    for (const auto& [count, counted] :
         {std::pair{plan.alreadyTracked, &Strings::Import::alreadyTracked},
          std::pair{plan.popularities, &Strings::Import::popularities},
          std::pair{plan.notes, &Strings::Import::notes},
          std::pair{plan.tagged, &Strings::Import::tagged}}) {
        if (count < 1) continue;
        if (!counts.empty()) counts += " · ";
        counts += (*counted)(count);
    }
    if (!counts.empty()) lines.push_back({counts, Kind::quiet});
    if (!plan.outside.empty())
        lines.push_back({Strings::Import::outside(plan.outside), Kind::quiet});
    if (!plan.unreleased.empty())
        lines.push_back({Strings::Import::unreleased(plan.unreleased), Kind::quiet});
    if (!plan.otherStores.empty())
        lines.push_back({Strings::Import::otherStores(plan.otherStores), Kind::quiet});
    if (!plan.skipped.empty())
        lines.push_back({Strings::Import::skipped(plan.skipped), Kind::warning});
    return lines;
}

void AstroCard::rebuild()
{
    m_built = true;
    // The cast relies on AppsViews::column having given the body a box layout.
    auto* column = static_cast<QBoxLayout*>(m_body->layout());
    AppsViews::clear(*column);
    // Only one branch below creates its buttons, so all three pointers are reset first and those
    // of the other state stay null.
    m_chooseButton = nullptr;
    m_importButton = nullptr;
    m_cancelButton = nullptr;
    if (m_preview) {
        column->addWidget(previewPanel(*m_preview, m_body));
    } else {
        m_chooseButton = new OutlineButton(QString(), true, m_body);
        m_chooseButton->setText(m_busy ? toQString(Strings::Reviews::reading())
                                       : toQString(Strings::Import::choose()));
        setWorking(*m_chooseButton, m_busy);
        m_chooseButton->setEnabled(!m_busy);
        connect(m_chooseButton, &QAbstractButton::clicked, this, [this] {
            // An empty std::function throws when called, so a card given no such action ignores
            // the click.
            if (!m_busy && m_actions.choose) m_actions.choose();
        });
        column->addWidget(m_chooseButton, 0, Qt::AlignLeft);
    }
    if (m_outcome) {
        column->addWidget(
            new OutcomeLine(toQString(m_outcome->message), m_outcome->succeeded, m_body));
    }
}

QWidget* AstroCard::previewPanel(const AstroPreview& preview, QWidget* parent)
{
    auto* frame = new ImportPreviewFrame(parent);
    auto* column = AppsViews::column(frame, 12);
    column->setContentsMargins(12, 12, 12, 12);
    auto* lines = new QWidget(frame);
    auto* text = AppsViews::column(lines, 5);
    for (const auto& line : summary(preview)) {
        const bool file = line.kind == Line::Kind::file;
        auto* label = AppsViews::text(
            toQString(line.text), importLineTone(line.kind),
            Typeface::system(12.5, file ? QFont::DemiBold : QFont::Normal), lines, true);
        if (!file) {
            text->addWidget(label);
            continue;
        }
        auto* holder = new QWidget(lines);
        auto* row = AppsViews::row(holder, 6);
        auto* icon = new PhIcon(Ph::fileText, 15, PhWeight::regular, holder);
        icon->setTone(Palette::ink);
        row->addWidget(icon);
        // The label was created under the lines widget; the file line moves it into a holder
        // beside its icon.
        label->setParent(holder);
        row->addWidget(label, 1);
        text->addWidget(holder);
    }
    column->addWidget(lines);

    auto* buttons = new QWidget(frame);
    auto* row = AppsViews::row(buttons, 8);
    m_importButton = new InkButton(QString(), true, buttons);
    m_importButton->setLabel(new WorkLabel(toQString(importTitle(preview.plan)), std::nullopt,
                                           m_busy, toQString(Strings::Work::adding())));
    setWorking(*m_importButton, m_busy);
    // With nothing to import the button stays disabled, while cancel remains available as the way
    // out of the preview.
    m_importButton->setEnabled(importable(preview.plan) && !m_busy);
    connect(m_importButton, &QAbstractButton::clicked, this, [this] {
        if (!m_busy && m_actions.import) m_actions.import();
    });
    m_cancelButton = new OutlineButton(toQString(Strings::Catalogue::cancel()), true, buttons);
    m_cancelButton->setEnabled(!m_busy);
    connect(m_cancelButton, &QAbstractButton::clicked, this, [this] {
        if (m_actions.cancel) m_actions.cancel();
    });
    row->addWidget(m_importButton);
    row->addWidget(m_cancelButton);
    row->addStretch(1);
    column->addWidget(buttons);
    return frame;
}

} // namespace tallisk

/*
 * Builds the map card and keeps it in step with the page model. A click on the canvas goes to the
 * model as a selection, and the model's change signal leads back to refresh, which rebuilds the
 * note and hands the canvas its phrases, running state, selection and empty sentence. The panel
 * keeps no copy of the reading itself.
 */
#include "NicheScreen/NicheMapPanel.h"

#include "NicheScreen/NicheHeader.h"
#include "NicheScreen/NicheMapCanvas.h"
#include "Pages/Niche/NicheModel.h"
#include "Pages/Niche/NicheStatus.h"
#include "Strings/NicheScreen.h"
#include "Theme/Discard.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tallisk {

namespace {

// The paper box of the open-ground note.
class NoteBox final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(resolve(Palette::paper, *this));
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
};

} // namespace

// The model is held by reference and must outlive the panel. The child widgets start without a
// parent and get one when the layouts take them in.
NicheMapPanel::NicheMapPanel(NicheModel& model, QWidget* parent)
    : QWidget(parent), m_model(model), m_header(new NicheHeader(Strings::NicheScreen::map())),
      m_canvas(new NicheMapCanvas([this](std::optional<int> id) { m_model.select(id); })),
      m_noteBox(new NoteBox)
{
    m_header->setNote(toQString(Strings::NicheScreen::mapNote()));
    new QVBoxLayout(m_noteBox);
    m_noteBox->layout()->setContentsMargins(12, 12, 12, 12);
    m_noteBox->hide();

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(m_header);
    column->addWidget(m_canvas);
    column->addWidget(m_noteBox);
    column->addStretch(1);

    auto* card = new Panel(20);
    card->setContent(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);

    // Passing `this` as context ends the connection when the panel is destroyed.
    connect(&m_model, &NicheModel::changed, this, [this](NicheModel::Field field) {
        if (field == NicheModel::Field::result || field == NicheModel::Field::running ||
            field == NicheModel::Field::selected)
            refresh();
    });
    // The signal only reports later changes, so the present state is fetched once here.
    refresh();
}

std::optional<std::string> NicheMapPanel::emptySentence(const NicheModel& model)
{
    // Running is tested first, so a reading in progress gets this sentence even when a result
    // already exists.
    if (model.isRunning()) return std::string(Strings::NicheScreen::dotsComing());
    if (!model.result()) return std::string(Strings::NicheScreen::emptyMap());
    return std::nullopt;
}

std::optional<QString> NicheMapPanel::openGroundNote() const
{
    // isHidden tells whether the box itself was hidden, so the answer also holds before the window
    // is shown.
    if (m_noteBox->isHidden() || !m_note) return std::nullopt;
    return m_note->text();
}

void NicheMapPanel::refresh()
{
    const auto& result = m_model.result();
    std::vector<NicheFinder::Phrase> phrases;
    if (result) phrases = result->phrases;
    const bool running = m_model.isRunning();

    // Only a finished, idle reading may speak of its openings.
    const bool unsettled = running || !result || !result->run.finished();
    const auto note = NicheStatus::openGroundNote(phrases, unsettled);
    // The note widget is replaced on each refresh, and the pointer is cleared because
    // openGroundNote reads it.
    discard(m_note);
    m_note = nullptr;
    if (note) {
        m_note = new WrappedText(toQString(*note), Typeface::system(12.5), Palette::ink);
        m_noteBox->layout()->addWidget(m_note);
    }
    m_noteBox->setVisible(note.has_value());

    // The phrases are a copy of the model's, so moving them leaves the result intact; it comes
    // last because the note needed them first.
    m_canvas->show(std::move(phrases), running, m_model.selected(), emptySentence(m_model));
}

} // namespace tallisk

/*
 * Shows a sentence about a keyword's local words and fetches it without blocking the window.
 * setNote stores the note and starts its load on a worker; when the result lands, show() replaces
 * the line on display or hides the slot. A generation number ties each read to the request that
 * started it, so a late result for an earlier key changes nothing.
 */
#include "KeywordScreen/LocalWordNoteLine.h"

#include "Controls/TextLinkButton.h"
#include "Glyphs/PhIcon.h"
#include "Layouts/BareLayout.h"
#include "Strings/LocalWords.h"
#include "Strings/Onboarding.h"
#include "Strings/Quoted.h"
#include "Strings/TextHelpers.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Work/Worker.h"

#include <qcoro/qcorotask.h>

namespace tallisk {

namespace {

namespace Texts = Strings::LocalWords;

} // namespace

std::string LocalWordNoteLine::names(const std::vector<std::string>& languages)
{
    std::vector<std::string> named;
    for (const auto& code : languages)
        named.push_back(Strings::Onboarding::languageName(code));
    return Strings::list(named);
}

LocalWordNoteLine::LocalWordNoteLine(LocalWordNote::Line line, std::function<void()> open,
                                     QWidget* parent)
    : QWidget(parent), m_line(std::move(line))
{
    using Case = LocalWordNote::Line::Case;
    auto* row = BareLayout::row(this, 8);
    // Both the case and its data are needed. A line marked as replaced but without the data takes
    // the copied wording and gets the find button.
    const bool replaced = m_line.lineCase == Case::replaced && m_line.replaced;
    if (replaced) {
        m_text = toQString(Texts::wasUntil(Strings::quoted(m_line.replaced->was),
                                           Strings::shortDay(m_line.replaced->until)));
    } else {
        const auto languages = names(m_line.languages);
        m_text = toQString(m_line.lineCase == Case::foreign ? Texts::pageForeign(languages)
                                                            : Texts::pageCopied(languages));
    }
    const double size = replaced ? 12 : 12.5;
    auto* label = new QWidget(this);
    auto* items = BareLayout::row(label, 6);
    auto* icon = new PhIcon(Ph::translate, 14, PhWeight::regular, label);
    icon->setTone(Palette::graphite);
    items->addWidget(icon, 0, Qt::AlignVCenter);
    auto* words = new ToneLabel(m_text, Palette::graphite, label);
    words->setFont(Typeface::system(size));
    items->addWidget(words, 0, Qt::AlignVCenter);
    row->addWidget(label, 0, Qt::AlignVCenter);
    if (!replaced) {
        auto* find = new TextLinkButton(toQString(Texts::findOne()), this);
        find->setFont(Typeface::system(12.5));
        connect(find, &QAbstractButton::clicked, this, [open = std::move(open)] {
            if (open) open();
        });
        m_find = find;
        row->addWidget(find, 0, Qt::AlignVCenter);
    }
    row->addStretch(1);
}

LocalWordNoteSlot::LocalWordNoteSlot(QWidget* parent) : QWidget(parent)
{
    // show() adds lines through layout(), so the layout has to exist from the start.
    BareLayout::column(this, 0);
    setVisible(false);
}

void LocalWordNoteSlot::setNote(std::optional<LocalWordNote> note)
{
    // With the same key the new note is stored, but nothing is read again: the line on show stays,
    // and a read under way still counts.
    const bool sameKey = note && m_note && note->key == m_note->key;
    m_note = std::move(note);
    if (sameKey) return;
    // Raised before the check for a missing note or load, so clearing the note also drops a read
    // still under way.
    const auto generation = ++m_generation;
    if (!m_note || !m_note->load) {
        show(std::nullopt);
        return;
    }
    // Named, not a temporary of the co_await expression: GCC 12 destroys those twice.
    auto read = [](LocalWordNoteSlot* slot, std::uint64_t asked,
                   std::function<std::optional<LocalWordNote::Line>()> load) -> QCoro::Task<> {
        auto work = [load = std::move(load)] { return load(); };
        // The outer optional is empty when the worker gives no result, the inner one when the note
        // has no line.
        std::optional<std::optional<LocalWordNote::Line>> line;
        try {
            line = co_await onWorker(slot, std::move(work));
        } catch (const std::exception&) {
            // A load that throws counts as a read without a line, so the slot hides.
            line = std::optional<LocalWordNote::Line>();
        }
        // The result is tested first, so the slot isn't touched when there is none.
        if (!line || slot->m_generation != asked) co_return;
        slot->m_reads += 1;
        slot->show(*line);
    };
    // The task starts at once and runs on after its handle is dropped. The slot, number and load
    // are passed as parameters because those live in the coroutine, beyond this call.
    static_cast<void>(read(this, generation, m_note->load));
}

void LocalWordNoteSlot::show(std::optional<LocalWordNote::Line> line)
{
    if (m_shown) {
        m_shown->hide();
        // Deleted later, not at once, in case a signal from the old line's button is still being
        // handled.
        m_shown->deleteLater();
        m_shown = nullptr;
    }
    if (!line || !m_note) {
        setVisible(false);
        return;
    }
    m_shown = new LocalWordNoteLine(*line, m_note->open, this);
    layout()->addWidget(m_shown);
    setVisible(true);
}

} // namespace tallisk

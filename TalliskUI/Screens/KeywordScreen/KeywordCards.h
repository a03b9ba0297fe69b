#pragma once

#include "KeywordCells/DrawnCell.h"
#include "ReadModels/KeywordDetail.h"
#include "Theme/Palette.h"

#include <QString>
#include <QWidget>

#include <cstddef>
#include <vector>

namespace tallisk {

class IconSource;

// The readouts and cards of a keyword's page, each built from its read model alone. Store text
// (names, subtitles, terms, listing values) is always shown as plain text.
namespace KeywordCards {

// The difficulty dial's content: the figure out of 100, the level's word and the median review
// count, figure and word in the level's colour; without a figure, why not (Google Play has none).
DrawnCell competition(const KeywordDetailModel& model);
// The difficulty dial's content from the widest form to the narrowest: the whole line, then
// without the review count, then the figure and the word alone. One form without a figure.
std::vector<DrawnCell> competitionForms(const KeywordDetailModel& model);
// The correction dial's content: the term the store searched instead, quoted, or "none".
DrawnCell correction(const KeywordDetailModel& model);
// The popularity dial's content and help: Apple's figure, the estimate (a widget of its own, so
// none here) or "Not estimated yet".
std::optional<DrawnCell> popularity(const KeywordDetailModel& model);
QString popularityHelp(const KeywordDetailModel& model);
// The difficulty dial's help.
QString competitionHelp(const KeywordDetailModel& model);

// The store's top results: the title line, the note when the list does not show the app at its
// day's rank, the text before the first measurement, and one row per result.
std::vector<QWidget*> topTen(const KeywordDetailModel& model, const IconSource* icons,
                             QWidget* parent);
// A result's move against seven days earlier; none for an unchanged or unknown one.
QWidget* movement(const Movement& movement, QWidget* parent);
// Whether the top results carry the note that the app's day rank differs from its place there.
bool showsRankNote(const KeywordDetailModel& model);

// The experiment card's content: the change under watch with three tiles, or that nothing changed.
std::vector<QWidget*> experimentCard(const KeywordDetailModel& model, QWidget* parent);
QWidget* tile(const QString& value, const QString& label, Tone tint, QWidget* parent);
// The provenance card's content: its title and the lines of the reading's origin.
std::vector<QWidget*> provenanceCard(const KeywordDetailModel& model, QWidget* parent);
// The provenance title as text, the rank's suffix run into it ("Where This 14th Comes From").
QString provenanceTitle(const KeywordDetailModel& model);

} // namespace KeywordCards

// A drawn cell given in several forms, widest first: it shows the first whose natural width fits
// its own width, the last when none does, so a narrow dial takes a shorter text rather than a cut
// one. Its tooltip is the first form's help.
class FittingCell final : public QWidget {
public:
    explicit FittingCell(std::vector<DrawnCell> forms, QWidget* parent = nullptr);

    const DrawnCell& shown() const { return m_forms[m_shown]; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<DrawnCell> m_forms;
    std::size_t m_shown = 0;
};

} // namespace tallisk

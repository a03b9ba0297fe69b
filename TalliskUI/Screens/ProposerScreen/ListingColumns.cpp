/*
 * Builds the three columns that set a live listing beside a proposed one and explain the proposal.
 * Each constructor reads its facts pack or proposal once, turns it into titles, field boxes, chips
 * and text lines, and keeps only pointers to the widgets it made, so new values need a new column.
 * The decisions about wording, order and notes sit in static functions that the constructors call,
 * which lets them be used without a widget. WhyColumn asks ProposalColumn whether the proposal
 * came from a step, so both columns choose their wording by the same test.
 */
#include "ProposerScreen/ListingColumns.h"

#include "Glyphs/PhIcon.h"
#include "Instruments/Eyebrow.h"
#include "Keywords/Demand.h"
#include "Layouts/BareLayout.h"
#include "Layouts/FlowLayout.h"
#include "NextSteps/PreparedProposal.h"
#include "ProposerScreen/WordChip.h"
#include "Proposals/ProposalDiff.h"
#include "Proposals/ProposalReport.h"
#include "Records/Day.h"
#include "Strings/Estimate.h"
#include "Strings/Proposer.h"
#include "Strings/Steps.h"
#include "Strings/TextHelpers.h"
#include "PanelRows/PanelTitle.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <map>

namespace tallisk {

namespace {

// The view is copied into a std::string first, so it need not end in a null character.
QString q(std::string_view text)
{
    return toQString(std::string(text));
}

WrappedText* wrapped(const std::string& text, double size, Tone tone, QWidget* parent)
{
    return new WrappedText(toQString(text), Typeface::system(size), tone, 0, parent);
}

// The eyebrow heading over a row of chips, and the row.
QWidget* chipRows(std::string_view heading, QWidget*& flowHolder, QWidget* parent)
{
    // flowHolder is an output: the caller passes a null pointer and gets back the widget to parent
    // its chips to. The block is returned apart from it so that more lines can go under the chips.
    auto* block = new QWidget(parent);
    auto* column = BareLayout::column(block, 8);
    column->addWidget(makeEyebrow(heading, block));
    flowHolder = new QWidget(block);
    // Given flowHolder as its parent, the layout installs itself there, which is why callers can
    // reach it through flow->layout() without being handed it.
    new FlowLayout(6, std::nullopt, flowHolder);
    column->addWidget(flowHolder);
    return block;
}

// The first word of each id, as the pack lists them.
std::map<std::int64_t, FactWord> factsByID(const FactsPack& pack)
{
    std::map<std::int64_t, FactWord> facts;
    // try_emplace leaves an existing entry alone, so with ids 4, 9, 4 the first word with id 4 is
    // kept and the later one ignored.
    for (const FactWord& word : pack.words)
        facts.try_emplace(word.id, word);
    return facts;
}

// Returns a copy, or none when the pack has no word with that id; a chip is then built without a
// fact.
std::optional<FactWord> factOf(const std::map<std::int64_t, FactWord>& facts, std::int64_t id)
{
    const auto found = facts.find(id);
    if (found == facts.end()) return std::nullopt;
    return found->second;
}

// The reading is tested before the estimate inside it, so callers may dereference both once this
// is true.
bool hasEstimate(const FactWord& fact)
{
    return fact.reading && fact.reading->estimate;
}

// The keyword field gets the private-field note whatever the caller passes; the caller's wording
// counts only for the other fields.
std::string unknownNote(ListingSlot slot, std::string_view otherwise)
{
    return std::string(slot == ListingSlot::keywords ? Strings::Proposer::privateField()
                                                     : otherwise);
}

// The kept-keywords sentence on its amber wash.
class KeepBox final : public QWidget {
public:
    KeepBox(const std::string& text, QWidget* parent) : QWidget(parent)
    {
        auto* column = BareLayout::column(this, 0);
        column->setContentsMargins(12, 12, 12, 12);
        column->addWidget(wrapped(text, 12, Palette::ink, this));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A pen of width 1 is centred on its path. Moving the path in by half a unit keeps the
        // whole stroke inside: in a box 100 wide the path runs from 0.5 to 99.5 and the stroke
        // covers 0 to 100. Without it the outer half would be clipped.
        const QRectF inside = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setBrush(resolve(Palette::amberWash, *this));
        QColor stroke = resolve(Palette::amber, *this);
        stroke.setAlphaF(0.45);
        painter.setPen(QPen(stroke, 1));
        painter.drawRoundedRect(inside, 8, 8);
    }
};

} // namespace

// -- LiveColumn

LiveColumn::LiveColumn(const FactsPack& pack, Frozen frozen, QWidget* parent) : QWidget(parent)
{
    auto* column = BareLayout::column(this, kSpacing);
    const auto detailText = detail(pack);
    m_title =
        new PanelTitle(q(Strings::Proposer::liveToday()),
                       detailText ? std::optional<QString>(toQString(*detailText)) : std::nullopt,
                       true, std::nullopt, std::nullopt, this);
    column->addWidget(m_title);
    // The store decides which fields there are and in what order, and m_boxes follows that order.
    for (const ListingSlot slot : slots(pack.store)) {
        FieldBox::Content content;
        content.slot = slot;
        // A slot missing from the map leaves the text absent, so its box shows the note. A slot
        // that is present counts as read, even with an empty text.
        if (const auto live = pack.live.values.find(slot); live != pack.live.values.end())
            content.text = live->second;
        content.unknownNote = unknownNote(slot, Strings::Proposer::neverReadHere());
        // An empty function means the page offers no freezing; content.frozen then stays none and
        // the box has no toggle. The test also matters because calling an empty std::function
        // throws.
        if (frozen) content.frozen = frozen(slot);
        auto* box = new FieldBox(std::move(content), this);
        column->addWidget(box);
        m_boxes.push_back(box);
    }
    if (pack.draftKeywords) {
        auto* line =
            wrapped(Strings::Proposer::draft(*pack.draftKeywords), 11.5, Palette::graphite, this);
        line->setToolTip(plainToolTip(q(Strings::Proposer::draftHelp())));
        column->addWidget(line);
        m_draft = line;
    }
    // chipRows sets this pointer through its reference parameter, so the call has to come before
    // the loop that uses it.
    QWidget* flow = nullptr;
    column->addWidget(chipRows(Strings::Proposer::yourRanks(), flow, this));
    for (const FactWord& fact : pack.words)
        flow->layout()->addWidget(new WordChip({fact.text, fact, std::nullopt, false}, flow));
}

std::optional<std::string> LiveColumn::detail(const FactsPack& pack)
{
    // A missing day and one that does not parse end the same way, with no detail in the title.
    if (!pack.liveDay) return std::nullopt;
    const auto day = Day::parse(*pack.liveDay);
    if (!day) return std::nullopt;
    return Strings::Proposer::readOn(Strings::shortDay(*day));
}

// -- ProposalColumn

ProposalColumn::ProposalColumn(const FactsPack& pack, const Proposal& proposal, QWidget* parent)
    : QWidget(parent)
{
    const bool fromSteps = isFromSteps(proposal);
    auto* column = BareLayout::column(this, kSpacing);
    m_title = new PanelTitle(
        q(fromSteps ? Strings::Steps::preparedTitle() : Strings::Proposer::aiProposal()),
        toQString(detail(proposal)), true, std::nullopt, std::nullopt, this);
    column->addWidget(m_title);

    for (const ListingSlot slot : slots(proposal.store)) {
        // Stays none when the live listing has no value for the slot, so the diff is told that the
        // live text is unknown rather than empty.
        std::optional<std::string> live;
        if (const auto found = proposal.facts.live.values.find(slot);
            found != proposal.facts.live.values.end())
            live = found->second;
        const std::string proposed(proposal.text[slot]);
        const ProposalDiff diff(live, proposed);
        FieldBox::Content content;
        content.slot = slot;
        // A proposal written from steps may cover only some fields, and the ones it leaves out
        // show the note instead of a text. An agent's proposal is shown for every field, even
        // where it has no entry.
        if (!fromSteps || proposal.text.values.contains(slot)) content.text = proposed;
        content.highlight = diff.added;
        content.removed = diff.removed;
        // The whole proposed text is passed, not just this field, because a word taken from one
        // field may turn up in another: "timer" dropped from the keywords but used in the name is
        // listed as moved there.
        content.movedTo = ProposalDiff::destinations(diff.removed, slot, proposal.text);
        content.unknownNote = unknownNote(slot, Strings::Proposer::neverRead());
        auto* box = new FieldBox(std::move(content), this);
        column->addWidget(box);
        m_boxes.push_back(box);
    }

    QWidget* flow = nullptr;
    auto* block = chipRows(Strings::Proposer::targetsAndRank(), flow, this);
    const auto facts = factsByID(pack);
    // The three loops fill one row and one list, so their order is the order on screen and in
    // chips(). Only targets get a detail line; dropped and removed words get none and have the
    // last flag set.
    for (const ProposalTarget& target : proposal.targets) {
        auto* chip = new WordChip(
            {target.word, factOf(facts, target.factID), detail(pack, target), false}, flow);
        flow->layout()->addWidget(chip);
        m_chips.push_back(chip);
    }
    for (const ProposalTarget& dropped : proposal.dropped) {
        auto* chip =
            new WordChip({dropped.word, factOf(facts, dropped.factID), std::nullopt, true}, flow);
        flow->layout()->addWidget(chip);
        m_chips.push_back(chip);
    }
    for (const ProposalTarget& removed : proposal.removed) {
        auto* chip =
            new WordChip({removed.word, factOf(facts, removed.factID), std::nullopt, true}, flow);
        // Only removed words carry a reason in their tooltip.
        chip->setToolTip(plainToolTip(toQString(Strings::Proposer::removedFromLive(removed.why))));
        flow->layout()->addWidget(chip);
        m_chips.push_back(chip);
    }
    const Note which = note(pack, proposal);
    if (which != Note::none) {
        m_note = wrapped(std::string(which == Note::popularityUnknown
                                         ? Strings::Proposer::popularityUnknown()
                                         : Strings::Estimate::chipNote()),
                         11.5, Palette::graphite, block);
        // Added to the block's own layout, so the note sits directly under the chips with the
        // block's spacing, not the column's.
        block->layout()->addWidget(m_note);
    }
    column->addWidget(block);
}

bool ProposalColumn::isFromSteps(const Proposal& proposal)
{
    // The model name doubles as the mark of origin: step proposals carry a fixed source value in
    // it.
    return proposal.model == Proposer::nextStepsSource;
}

std::string ProposalColumn::detail(const Proposal& proposal)
{
    // A failed repair is looked for first and outranks the repaired flag, so a proposal that has
    // both is reported as impossible to repair.
    const bool failed = std::any_of(
        proposal.findings.begin(), proposal.findings.end(), [](const RuleFinding& finding) {
            return finding.kind.which == FindingKind::Case::repairFailed;
        });
    if (failed) return std::string(Strings::Proposer::repairImpossible());
    if (proposal.repaired) return std::string(Strings::Proposer::repairedOnce());
    return std::string(Strings::Proposer::checked());
}

std::optional<std::string> ProposalColumn::detail(const FactsPack& pack,
                                                  const ProposalTarget& target)
{
    const auto fact = factOf(factsByID(pack), target.factID);
    std::vector<std::string> parts;
    // A known popularity comes before an estimate, and the two never appear together: with a
    // popularity of 61 and an estimate of 35, only the 61 is shown.
    if (fact && fact->popularity)
        parts.push_back(Strings::Proposer::popularityShort(*fact->popularity));
    else if (fact && hasEstimate(*fact))
        parts.push_back(Strings::Estimate::chip(fact->reading->estimate->value));
    // Either source is enough. An unset suggested flag counts as no, which leaves the answer to
    // the pack's suggestions; these are checked even when the target has no fact.
    if ((fact && fact->suggested.value_or(false)) ||
        Demand::isSuggested(target.word, pack.suggestions))
        parts.emplace_back(Strings::Proposer::suggested());
    // Tests whether the value is known, not what it is; the value itself goes to the wording.
    if (fact && fact->inDescription)
        parts.push_back(Strings::Proposer::inDescription(*fact->inDescription));
    // None rather than an empty string, so the chip has no detail at all. It also makes front()
    // below valid.
    if (parts.empty()) return std::nullopt;
    std::string joined = parts.front();
    // Starts at 1 because the first part is already in place, so the separator falls only between
    // parts.
    for (std::size_t index = 1; index < parts.size(); ++index)
        joined += " · " + parts[index];
    return joined;
}

ProposalColumn::Note ProposalColumn::note(const FactsPack& pack, const Proposal& proposal)
{
    // Only targets are weighed, not dropped or removed words. One target with a popularity and one
    // with just an estimate give estimates; popularities alone give none. If no target has either
    // figure, or there are no targets, the result is popularityUnknown.
    const auto facts = factsByID(pack);
    bool known = false;
    bool estimates = false;
    for (const ProposalTarget& target : proposal.targets) {
        const auto fact = factOf(facts, target.factID);
        if (!fact) continue;
        if (fact->popularity || hasEstimate(*fact)) known = true;
        // An estimate counts only when there is no popularity, matching detail(), so the note
        // appears when a chip really shows an estimate.
        if (!fact->popularity && hasEstimate(*fact)) estimates = true;
    }
    if (!known) return Note::popularityUnknown;
    return estimates ? Note::estimates : Note::none;
}

// -- WhyColumn

WhyColumn::WhyColumn(const Proposal& proposal, const std::optional<std::string>& keepNote,
                     QWidget* parent)
    : QWidget(parent)
{
    const bool fromSteps = ProposalColumn::isFromSteps(proposal);
    auto* column = BareLayout::column(this, kSpacing);
    m_title = new PanelTitle(
        q(Strings::Proposer::why()),
        q(fromSteps ? Strings::Steps::preparedNote() : Strings::Proposer::aiOpinion()), true,
        std::nullopt, std::nullopt, this);
    column->addWidget(m_title);

    auto* reasons = new QWidget(this);
    auto* reasonRows = BareLayout::column(reasons, 8);
    for (const std::string& why : proposal.why) {
        auto* line = new QWidget(reasons);
        auto* row = BareLayout::row(line, 8);
        auto* bullet = wrapped("•", 12.5, Palette::graphite, line);
        // The bullet keeps its own width, and the reason beside it, with stretch 1, takes the rest
        // and wraps there. Top alignment holds the bullet at the first line.
        bullet->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        row->addWidget(bullet, 0, Qt::AlignTop);
        row->addWidget(wrapped(why, 12.5, Palette::ink, line), 1, Qt::AlignTop);
        reasonRows->addWidget(line);
    }
    column->addWidget(reasons);

    auto* found = new QWidget(this);
    auto* foundRows = BareLayout::column(found, 6);
    const auto sorted = findings(proposal.findings);
    // With no findings one line says so, and it goes in m_findingRows too, so that list is never
    // empty.
    if (sorted.empty()) {
        auto* label = new PhLabel(q(Strings::Proposer::nothingToObject()), Ph::checkCircle, 15,
                                  PhWeight::regular, found);
        setForegroundTone(*label, Palette::gain);
        label->title().setFont(Typeface::system(12.5));
        foundRows->addWidget(label);
        m_findingRows.push_back(label);
    }
    for (const RuleFinding& finding : sorted) {
        const auto [glyph, tone] = [&finding]() -> std::pair<Ph, Tone> {
            switch (finding.severity) {
            case Severity::blocking:
                return {Ph::xCircle, Palette::loss};
            case Severity::warning:
                return {Ph::warning, Palette::amber};
            case Severity::advice:
                // Advice leaves the switch for the return below, which also gives the lambda a
                // result for any value outside the cases.
                break;
            }
            return {Ph::info, Palette::graphite};
        }();
        auto* label =
            new PhLabel(toQString(finding.message()), glyph, 15, PhWeight::regular, found);
        setForegroundTone(*label, tone);
        label->title().setFont(Typeface::system(12));
        label->title().setWordWrap(true);
        foundRows->addWidget(label);
        m_findingRows.push_back(label);
    }
    column->addWidget(found);

    // No box is made when there is no sentence, and m_keep stays null.
    if (const auto keep = keepLine(proposal, keepNote)) {
        m_keep = new KeepBox(*keep, this);
        column->addWidget(m_keep);
    }
    column->addWidget(wrapped(std::string(fromSteps ? Strings::Steps::preparedFootnote()
                                                    : Strings::Proposer::everyRankMeasured()),
                              11.5, Palette::graphite, this));
}

std::vector<RuleFinding> WhyColumn::findings(const std::vector<RuleFinding>& findings)
{
    auto rank = [](Severity severity) {
        switch (severity) {
        case Severity::blocking:
            return 0;
        case Severity::warning:
            return 1;
        case Severity::advice:
            break;
        }
        return 2;
    };
    // Sorts a copy, so the proposal keeps its own order. For advice A, blocking B, warning C,
    // blocking D the result is B, D, C, A; the stable sort is what keeps B before D.
    std::vector<RuleFinding> sorted = findings;
    std::stable_sort(sorted.begin(), sorted.end(), [&rank](const auto& a, const auto& b) {
        return rank(a.severity) < rank(b.severity);
    });
    return sorted;
}

std::optional<std::string> WhyColumn::keepLine(const Proposal& proposal,
                                               const std::optional<std::string>& keepNote)
{
    // The store is tested first, so a keepNote has no effect on Google Play. Elsewhere it is used
    // only when the facts hold no kept keywords; otherwise the sentence is made from those facts.
    if (proposal.store == Store::googlePlay) return std::nullopt;
    if (!proposal.facts.keep && keepNote) return keepNote;
    return ProposalText::customPages(proposal.facts.keep);
}

} // namespace tallisk

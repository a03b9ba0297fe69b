/*
 * Builds the modal sheet that asks before a proposal is written into a store console. A static
 * builder turns a console's plan into a Content of plain texts and listing changes; the
 * constructor keeps that Content and lays it out as titles, a table, a closing note and two
 * buttons. The sheet writes nothing itself: two callbacks carry the answer back to its owner.
 * Prepare runs the confirm callback and then accepts, while a dismissal goes through reject(),
 * which runs the cancel callback first. An owner that wants the sheet gone without either callback
 * calls accept().
 */
#include "ProposerScreen/PrepareSheet.h"

#include "AppsViews/AppsViews.h"
#include "Controls/InkButton.h"
#include "Strings/Catalogue.h"
#include "Strings/Connect.h"
#include "Strings/LanguageNames.h"
#include "Strings/Listing.h"
#include "Strings/Proposer.h"
#include "Theme/PageTitle.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/SelectableText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"
#include "Working/PointingHand.h"

#include <QGridLayout>
#include <QPainter>
#include <QShortcut>

namespace tallisk {

namespace {

constexpr double kSheetTextSize = 12.5;

// Empty parts are skipped before the separator is added, so a missing piece leaves no stray dot:
// "Fit Life", "" and "English" give "Fit Life · English".
std::string joinedDetail(const std::vector<std::string>& parts)
{
    std::string joined;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (!joined.empty()) joined += " \u00B7 ";
        joined += part;
    }
    return joined;
}

// The fixed width keeps both text columns equal however long the texts are. Two cells of 228 and
// two gaps of 16 take 488 of the 592 pixels between the sheet's margins, which leaves 104 for the
// field names; a larger kTextWidth comes out of those.
QWidget* sheetCell(const QString& text, Tone tone, bool italic, QWidget* parent)
{
    QFont font = Typeface::system(kSheetTextSize);
    font.setItalic(italic);
    auto* cell = new SelectableText(text, font, tone, {}, parent);
    cell->setFixedWidth(PrepareSheet::kTextWidth);
    return cell;
}

QLabel* columnHeading(std::string_view text, QWidget* parent)
{
    QFont font = Typeface::engraved(10);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    auto* label = AppsViews::text(toQString(text).toUpper(), Palette::graphite, font, parent);
    label->setFixedWidth(PrepareSheet::kTextWidth);
    return label;
}

} // namespace

PrepareSheet::Content PrepareSheet::Content::appStore(std::string_view version,
                                                      std::string_view versionState,
                                                      std::string_view locale,
                                                      std::vector<ListingChange> changes,
                                                      const std::string& app)
{
    // The members are filled by position, and four of the five are strings, so a swapped pair
    // would still compile: keep the order of Content's declaration.
    return {Strings::Proposer::prepareQuestion(version),
            joinedDetail(
                {app, Strings::Connect::versionState(versionState), Strings::languageName(locale)}),
            std::string(Strings::Proposer::nowInAppStoreConnect()), std::move(changes),
            std::string(Strings::Proposer::prepareNothingSubmitted())};
}

PrepareSheet::Content PrepareSheet::Content::googlePlay(std::string_view language,
                                                        std::vector<ListingChange> changes,
                                                        const std::string& app)
{
    return {std::string(Strings::Proposer::preparePlayQuestion()),
            joinedDetail({app, Strings::languageName(language)}),
            std::string(Strings::Proposer::nowInPlayConsole()), std::move(changes),
            std::string(Strings::Proposer::preparePlayNothingPublished())};
}

// Adds a zero-width space after each comma, a place to break where no blank follows:
// "habit,tracker" looks the same but may wrap before "tracker". The result is for display and no
// longer equals the listing's text, so it must not be written back or measured. Going byte by byte
// is sound in UTF-8, where a comma's byte never occurs inside a longer character.
std::string PrepareSheet::shown(ListingSlot slot, const std::string& text)
{
    if (slot != ListingSlot::keywords) return text;
    std::string out;
    for (const char c : text) {
        out += c;
        if (c == ',') out += "\u200B";
    }
    return out;
}

PrepareSheet::PrepareSheet(Content content, std::function<void()> confirm,
                           std::function<void()> cancel, QWidget* parent)
    : QDialog(parent), m_content(std::move(content)), m_confirm(std::move(confirm)),
      m_cancel(std::move(cancel))
{
    setModal(true);
    setFixedWidth(kWidth);
    auto* column = AppsViews::column(this, 16);
    column->setContentsMargins(24, 24, 24, 24);

    auto* titles = new QWidget(this);
    auto* titleColumn = AppsViews::column(titles, 4);
    // From here on the texts come from m_content, as the content parameter has been moved from.
    titleColumn->addWidget(AppsViews::text(toQString(m_content.question), Palette::ink,
                                           pageTitleFont(20), titles, true));
    titleColumn->addWidget(AppsViews::text(toQString(m_content.detail), Palette::graphite,
                                           Typeface::system(kSheetTextSize), titles, true));
    column->addWidget(titles);

    auto* table = new QWidget(this);
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(8);
    grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    grid->addWidget(columnHeading(m_content.nowColumn, table), 0, 1);
    grid->addWidget(columnHeading(Strings::Proposer::proposed(), table), 0, 2);
    // Row 0 holds the headings. A change takes two rows, a divider across the three columns and
    // then its texts: the first change uses rows 1 and 2, the second rows 3 and 4.
    int row = 1;
    for (const ListingChange& change : m_content.changes) {
        grid->addWidget(AppsViews::divider(table), row++, 0, 1, 3);
        grid->addWidget(AppsViews::text(toQString(Strings::Listing::label(change.slot)),
                                        Palette::ink,
                                        Typeface::system(kSheetTextSize, QFont::DemiBold), table),
                        row, 0, Qt::AlignTop | Qt::AlignLeft);
        // A field without text in the console shows a word in italics instead of a blank cell.
        // That word is no listing text, so it does not go through shown().
        const bool empty = change.before.empty();
        auto* before = sheetCell(toQString(empty ? std::string(Strings::Proposer::empty())
                                                 : shown(change.slot, change.before)),
                                 Palette::graphite, empty, table);
        auto* after =
            sheetCell(toQString(shown(change.slot, change.after)), Palette::ink, false, table);
        grid->addWidget(before, row, 1, Qt::AlignTop);
        grid->addWidget(after, row, 2, Qt::AlignTop);
        m_cells.emplace_back(before, after);
        ++row;
    }
    column->addWidget(table);
    column->addWidget(new WrappedText(toQString(m_content.note), Typeface::system(12),
                                      Palette::graphite, 0, this));

    auto* buttons = new QWidget(this);
    auto* buttonRow = AppsViews::row(buttons, 8);
    buttonRow->addStretch(1);
    auto* cancelButton = new HandButton(toQString(Strings::Catalogue::cancel()), buttons);
    cancelButton->setAutoDefault(false);
    connect(cancelButton, &QAbstractButton::clicked, this, [this] { reject(); });
    m_cancelButton = cancelButton;
    buttonRow->addWidget(cancelButton);
    auto* prepare = new InkButton(toQString(Strings::Proposer::prepare()), false, buttons);
    // The callback runs before accept(), so an owner that closes the sheet from inside it must
    // defer the deletion: this object is still used afterwards. accept() does not pass through
    // reject(), so confirming never runs m_cancel.
    connect(prepare, &QAbstractButton::clicked, this, [this] {
        if (m_confirm) m_confirm();
        accept();
    });
    m_prepare = prepare;
    buttonRow->addWidget(prepare);
    // Return prepares, as the sheet's default action.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        // Qt tells the main Return key from the keypad's Enter, hence two shortcuts. Both go
        // through click(), which takes the same path as the mouse and does nothing while the
        // button is disabled.
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, prepare, &QAbstractButton::click);
    }
    column->addWidget(buttons);
}

// QDialog sends Escape and the closing of its window here, and the Cancel button calls it too, so
// one override covers them.
void PrepareSheet::reject()
{
    // Any way out but Prepare drops the plan and the key held for it.
    if (m_cancel) m_cancel();
    QDialog::reject();
}

void PrepareSheet::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), resolve(Palette::paper, *this));
}

} // namespace tallisk

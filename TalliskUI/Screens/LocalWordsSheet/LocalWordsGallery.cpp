/*
 * Builds a picture of the local-words sheet from fixed sample data. galleryRow() makes a bare row,
 * withWords() turns it into a proposed one with candidates, and localWordsGalleryPage() gathers
 * the rows, the open questions and the progress into one Preview. LocalWordsModel::preview() makes
 * a model of it, which is handed to the real sheet, so the picture goes through the same widgets
 * as the dialog.
 */
#include "LocalWordsSheet/LocalWordsGallery.h"

#include "GalleryKit.h"
#include "LocalWordsSheet/LocalWordsSheet.h"
#include "Theme/Panel.h"

#include <QScrollArea>

#include <string>
#include <vector>

namespace tallisk {

namespace {

using Row = LocalWordsModel::Row;
using Case = Row::State::Case;

// A fixed day keeps the dates in the picture the same whenever it is made.
const Day kShotDay{2026, 12, 14};

Row galleryRow(const std::string& concept_, const std::string& word, const std::string& country,
               const std::string& language, std::int64_t id, bool play)
{
    Row row;
    // Three parts joined by bars, such as "sleep sounds|sleep sounds|de". The sheet finds row
    // views by this id, so it has to differ from row to row.
    row.id = concept_ + "|" + word + "|" + country;
    row.word = word;
    row.concept_ = concept_;
    row.country = country;
    row.languages = {language};
    row.from = {"en"};
    row.phrases.emplace(Store::appStore,
                        Phrase{id, 1, Market::on(Store::appStore, country, language), word});
    // The offset keeps the two phrases of a row apart: rows 1 and 5 get the Google Play ids 101
    // and 105, clear of the ids 1 to 5.
    if (play)
        row.phrases.emplace(
            Store::googlePlay,
            Phrase{id + 100, 1, Market::on(Store::googlePlay, country, language), word});
    return row;
}

Row withWords(Row row, std::vector<LocalWordsModel::Candidate> words)
{
    row.state = Row::State{Case::proposed, {}, {}};
    row.candidates = std::move(words);
    // The candidates stand in the order reordered() returns, which need not be the order of the
    // list passed in.
    return LocalWordsModel::reordered(std::move(row));
}

} // namespace

QWidget* localWordsGalleryPage(QWidget* parent)
{
    const StoreCheck yes{true, kShotDay};
    const StoreCheck no{false, kShotDay};
    using Source = LocalCandidate::Source;
    LocalWordsModel::Preview shown;
    // Shows three marks: one suggestion among two answers gives the check, two refusals give the
    // minus, and the user's own word has no answer yet and so no mark, just its tag.
    shown.rows.push_back(withWords(
        galleryRow("sleep sounds", "sleep sounds", "de", "de", 1, true),
        {{"Schlafgeräusche", Source::agent, {{Store::appStore, yes}, {Store::googlePlay, no}}},
         {"Einschlafmusik", Source::agent, {{Store::appStore, no}, {Store::googlePlay, no}}},
         {"Schlafklänge", Source::you, {}}}));
    shown.rows.push_back(withWords(
        galleryRow("sleep sounds", "sleep sounds", "fr", "fr", 2, false),
        {{"bruit pour dormir", Source::agent, {}}, {"sons pour dormir", Source::agent, {}}}));
    auto kept = galleryRow("sleep sounds", "sleep sounds", "it", "it", 3, false);
    kept.state = Row::State::kept("people there search in English");
    shown.rows.push_back(kept);
    auto used = galleryRow("sleep sounds", "sleep sounds", "es", "es", 4, false);
    used.state = Row::State::used("sonidos para dormir", kShotDay);
    shown.rows.push_back(used);
    // This row gets no candidates, so its content is a note in place of chips.
    auto foreign = galleryRow("white noise", "white noise", "jp", "ja", 5, true);
    foreign.foreign = true;
    foreign.from = {};
    shown.rows.push_back(foreign);
    // at() throws when the store is missing; galleryRow() puts an App Store phrase into each row
    // it makes.
    shown.needs.push_back(
        {foreign.phrases.at(Store::appStore), "white noise", std::nullopt, {}, true, {1}, {1}});
    shown.checking = LocalWordsModel::Progress{3, 8};
    // Puts the spinner on the first chip of the French row. It has to follow withWords(), since
    // the index counts in the reordered list, and the key has the form
    // LocalWordRowView::checkingWord() looks up.
    shown.checkingWords = {shown.rows[1].id + "|" + shown.rows[1].candidates[0].id()};

    // The sheet framed in a card on the gallery's paper, cut where the picture ends.
    auto* page = new GalleryKit::Page(parent, QMargins(32, 28, 32, 0), 0);
    auto* scroll = GalleryKit::cutOffScroll(*page);
    auto* card = new Panel(20);
    // The sheet shares ownership of the model, so the model lives on after this function returns.
    auto* sheet = new LocalWordsSheet(std::shared_ptr<LocalWordsModel>(LocalWordsModel::preview(
                                          std::move(shown), std::string("Restful: Sleep Diary"))),
                                      nullptr);
    // Laid in the page like any view rather than as a window of its own.
    sheet->setWindowFlags(Qt::Widget);
    card->setContent(sheet);
    scroll->setWidget(card);
    return page;
}

} // namespace tallisk

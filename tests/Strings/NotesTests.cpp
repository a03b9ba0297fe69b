/*
 * Checks the English and French texts about keyword notes and tags, together with the import lines
 * that count them. Cases run through the shared table check, and one plain test keeps the saving
 * word of two catalogues the same.
 */
#include "Strings/Import.h"
#include "Strings/Notes.h"
#include "Strings/Webhook.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::TextCase;
namespace S = Strings;

using testing::en;
using testing::fr;

// Groups the cases of both the Notes and the Import texts under one suite name.
class NotesTexts : public testing::TextTable {};

// Runs the case's lambda under the case's language, which the lambda relies on but does not set.
TEST_P(NotesTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// Inserted text is not altered: a tag that already has quotes gets a second pair around it, and an
// empty note leaves the label with its trailing space. For the counts, 1 is singular, while 0
// takes the plural in both languages.
INSTANTIATE_TEST_SUITE_P(
    Cases, NotesTexts,
    ::testing::Values(
        TextCase{"everyCountry", en, [] { return S::Notes::everyCountry("budget"); },
                 "Shared by “budget” in every country"},
        TextCase{"everyCountryFr", fr, [] { return S::Notes::everyCountry("budget"); },
                 "Commune à « budget » dans tous ses pays"},
        TextCase{"everyCountryKeepsQuotes", en, [] { return S::Notes::everyCountry("“a”"); },
                 "Shared by ““a”” in every country"},
        TextCase{"failed", en, [] { return S::Notes::failed("the disk is full"); },
                 "The note couldn’t be saved: the disk is full"},
        TextCase{"failedFr", fr, [] { return S::Notes::failed("le disque est plein"); },
                 "La note n'a pas pu être enregistrée : le disque est plein"},
        TextCase{"addThis", en, [] { return S::Notes::addThis("launch"); }, "Add the tag “launch”"},
        TextCase{"addThisFr", fr, [] { return S::Notes::addThis("launch"); },
                 "Ajouter le tag « launch »"},
        TextCase{"removeFr", fr, [] { return S::Notes::remove("launch"); },
                 "Retirer le tag « launch »"},
        TextCase{"hasNoteEmpty", en, [] { return S::Notes::hasNote(""); }, "Note: "},
        TextCase{"hasNoteEmptyFr", fr, [] { return S::Notes::hasNote(""); }, "Note : "},
        TextCase{"notesOne", en, [] { return S::Import::notes(1); }, "the note of 1 keyword"},
        TextCase{"notesOneFr", fr, [] { return S::Import::notes(1); }, "la note de 1 mot-clé"},
        TextCase{"notesZero", en, [] { return S::Import::notes(0); }, "the notes of 0 keywords"},
        TextCase{"notesZeroFr", fr, [] { return S::Import::notes(0); }, "les notes de 0 mots-clés"},
        TextCase{"tagged", en, [] { return S::Import::tagged(12); }, "tags on 12 keywords"},
        TextCase{"taggedFr", fr, [] { return S::Import::tagged(12); },
                 "des tags sur 12 mots-clés"}),
    testing::textCaseName);

// English and French are compared one by one, so changing the word in one catalogue, or in one
// language only, fails here.
TEST(NotesTexts, webhookSavesWithTheNotesWord)
{
    EXPECT_EQ(S::Webhook::saving.en, S::Notes::saving.en);
    EXPECT_EQ(S::Webhook::saving.fr, S::Notes::saving.fr);
}

} // namespace
} // namespace tallisk

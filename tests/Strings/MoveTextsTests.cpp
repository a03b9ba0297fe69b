/*
 * Pins the text that offers to install the app, in English and French, with and without a known
 * folder, by running each case through the shared expectComposedCase helper.
 */
#include "Strings/Move.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::en;
using testing::fr;
using testing::TextCase;

class MoveOfferTexts : public testing::TextTable {};

TEST_P(MoveOfferTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// The folder name is inserted unchanged, and the quotation marks around it follow the language:
// “Downloads” in English, « Téléchargements » in French. With nullopt the quoted name gives way to
// "une copie non installée", and the rest of the French text stays the same word for word.
INSTANTIATE_TEST_SUITE_P(
    Detail, MoveOfferTexts,
    ::testing::Values(
        TextCase{"fromAFolder", en, [] { return Strings::Move::detail("Downloads"); },
                 "Ranquill is running from “Downloads”. It measures every day in the background "
                 "only once installed. Installed, it opens again by itself; your data stays where "
                 "it is."},
        TextCase{"fromAFolderFr", fr, [] { return Strings::Move::detail("Téléchargements"); },
                 "Ranquill tourne depuis « Téléchargements ». Il ne mesure chaque jour, même "
                 "fenêtre fermée, qu'une fois installé. Une fois installé, il se rouvre tout "
                 "seul ; tes données restent où elles sont."},
        TextCase{"fromSomewhereUnknownFr", fr, [] { return Strings::Move::detail(std::nullopt); },
                 "Ranquill tourne depuis une copie non installée. Il ne mesure chaque jour, même "
                 "fenêtre fermée, qu'une fois installé. Une fois installé, il se rouvre tout "
                 "seul ; tes données restent où elles sont."}),
    testing::textCaseName);

} // namespace
} // namespace tallisk

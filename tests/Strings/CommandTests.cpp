#include "Strings/Command.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::TextCase;

using testing::en;
using testing::fr;

class CommandTexts : public testing::TextTable {};

TEST_P(CommandTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandTexts,
    ::testing::Values(TextCase{"reparsed", en, [] { return Strings::Command::reparsed(12, 3, 0); },
                               "Read again: 12 · missing archives: 3 · rejected: 0"},
                      TextCase{"reparsedFr", fr,
                               [] { return Strings::Command::reparsed(12, 3, 0); },
                               "Relu : 12 · archives manquantes : 3 · rejetées : 0"}),
    testing::textCaseName);

} // namespace
} // namespace tallisk

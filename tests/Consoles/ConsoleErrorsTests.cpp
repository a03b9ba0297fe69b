#include "Consoles/ASCError.h"
#include "Consoles/AppStoreConnectClient.h"
#include "Consoles/PlayError.h"
#include "Strings/Connect.h"
#include "Strings/Errors.h"
#include "Support/TextCase.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::en;
using testing::fr;
using testing::TextCase;

class ConsoleErrorMessage : public testing::TextTable {};

TEST_P(ConsoleErrorMessage, readsAsOneSentenceInTheLanguage)
{
    checkRow();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleErrorMessage,
    ::testing::Values(
        TextCase{"customPagesUseEn", en,
                 [] {
                     return ASCError::customPagesUse({"a", "b"}).message();
                 },
                 "Your custom product pages use “a”, “b”: the proposal would remove them from "
                 "the keyword field. Nothing is sent."},
        TextCase{"customPagesUseFr", fr,
                 [] {
                     return ASCError::customPagesUse({"a", "b"}).message();
                 },
                 "Tes pages produit personnalisées utilisent « a », « b » : la proposition les "
                 "retirerait du champ des mots-clés. Rien n'est envoyé."},
        TextCase{"partlyWrittenFr", fr,
                 [] {
                     return ASCError::partlyWritten({ListingSlot::name, ListingSlot::keywords},
                                                    "Trop long.")
                         .message();
                 },
                 "Écrit en partie dans App Store Connect : Nom, Mots-clés. Le reste a été "
                 "refusé : Trop long. Rien n'est soumis."},
        TextCase{"serverEn", en, [] { return ASCError::server(503).message(); },
                 "App Store Connect answered with error 503: try again later."},
        TextCase{"preparedFr", fr,
                 [] {
                     return PrepareReport{
                         "2.1", "fr-FR", {ListingSlot::subtitle, ListingSlot::keywords}}
                         .detail();
                 },
                 "Préparé dans la version 2.1 (fr-FR) : Sous-titre, Mots-clés. Rien n'est "
                 "soumis."},
        TextCase{
            "listExpectedFr", fr,
            [] {
                return ASCError::unreadable(Strings::Connect::listExpected("/v1/apps")).message();
            },
            "La réponse d'App Store Connect est illisible : liste attendue pour /v1/apps"},
        TextCase{"playRefusedEn", en,
                 [] { return PlayError::refusedByTallisk("POST /commit").message(); },
                 "Ranquill refuses to send “POST /commit”: it only prepares a listing, never "
                 "publishes."},
        TextCase{"versionStateNamedFr", fr,
                 [] { return Strings::Connect::versionState("PREPARE_FOR_SUBMISSION"); },
                 "Préparation pour la soumission"},
        TextCase{"versionStateRejectedEn", en,
                 [] { return Strings::Connect::versionState("DEVELOPER_REJECTED"); },
                 "Developer Rejected"},
        TextCase{"versionStateUnknownUnchanged", fr,
                 [] { return Strings::Connect::versionState("READY_FOR_DISTRIBUTION"); },
                 "READY_FOR_DISTRIBUTION"},
        TextCase{"versionStateLowerCaseUnchanged", en,
                 [] { return Strings::Connect::versionState("prepare_for_submission"); },
                 "prepare_for_submission"},
        TextCase{"playNotPreparableIsTheConnectSentence", fr,
                 [] { return Strings::Errors::plain(PlayError::notPreparable()); },
                 "Cette proposition a un problème bloquant : rien n'est envoyé."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ASCError, comparesCaseAndPayloadAndGivesTheWrittenFields)
{
    EXPECT_NE(ASCError::server(500), ASCError::server(503));
    EXPECT_NE(ASCError::conflict("x"), ASCError::invalid("x"));
    EXPECT_EQ(ASCError::partlyWritten({ListingSlot::name, ListingSlot::subtitle}, "why").written(),
              (std::vector<ListingSlot>{ListingSlot::name, ListingSlot::subtitle}));
    EXPECT_TRUE(ASCError::forbidden("x").written().empty());
    // Logs read English whatever the interface language.
    const Strings::ScopedLanguage french(UILanguage::fr);
    EXPECT_STREQ(ASCError::offline().what(),
                 "No connection: nothing was sent to App Store Connect.");
}

} // namespace
} // namespace tallisk

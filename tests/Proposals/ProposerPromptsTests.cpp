/*
 * Pins the texts sent to the AI: the JSON schema of its answer, the system prompt, and the user
 * prompt with the facts. On a second attempt the user prompt also carries the refused listing and
 * the reasons. For an app that is not out, the system prompt is the released one with the text
 * pairs of notOutChanges() swapped in, so wording edits must keep those pairs matching. Most
 * checks look for fragments, often chosen across the seam between two blocks, rather than
 * comparing whole prompts.
 */
#include "Proposals/ProposerPrompts.h"

#include "Proposals/ProposerAnswer.h"
#include "Proposals/ProposalKit.h"
#include "Records/JSONCoding.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace tallisk {
namespace {

using testing::acmePack;

// Moves on by one byte after each hit, so overlapping matches count separately. An empty part
// matches at every position and gives the text's size plus one, so an empty replacement would not
// pass for a single match.
std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(ProposerSchema, listsTheStoresSlotsThenTheListsWithSortedKeys)
{
    const std::string appStore = Proposer::schema(Store::appStore, false);
    // The required array keeps a chosen order, slots first and then the lists, unlike the property
    // keys, which come out sorted.
    EXPECT_NE(appStore.find(R"("required":["name","subtitle","keywords","targets","dropped",)"
                            R"("removed","why"])"),
              std::string::npos);
    // Holds for the whole schema, so neither the separators nor any text inside it may contain a
    // blank.
    EXPECT_EQ(appStore.find(' '), std::string::npos);
    // rfind with position 0 tries index 0 alone, which makes it a prefix test. The other tests
    // here use it the same way.
    EXPECT_EQ(appStore.rfind(R"({"additionalProperties":false,"properties":{"dropped":)", 0), 0U);
    // The item schema shows both orders at once: properties sorted as factId, why, word, but
    // required as word, factId, why.
    EXPECT_NE(appStore.find(R"({"additionalProperties":false,"properties":{"factId":)"
                            R"({"type":"integer"},"why":{"type":"string"},"word":)"
                            R"({"type":"string"}},"required":["word","factId","why"],)"
                            R"("type":"object"})"),
              std::string::npos);
    // Rules out a description slot as well as a schema annotation of that name, since either would
    // contain this text.
    EXPECT_EQ(appStore.find("description"), std::string::npos);

    const std::string play = Proposer::schema(Store::googlePlay, true);
    EXPECT_NE(play.find(R"("required":["title","shortDescription","description","targets",)"
                        R"("dropped","removed","why"])"),
              std::string::npos);
    // The quotes are part of the search so that only a complete key or value called name matches,
    // not a longer one containing it.
    EXPECT_EQ(play.find("\"name\""), std::string::npos);
    EXPECT_NO_THROW((void)parseJSON(play));
}

TEST(ProposerPrompts, userPromptNamesTheListingAndCarriesTheFactsAsJSON)
{
    FactsPack pack = acmePack();
    pack.live.values[ListingSlot::subtitle] = "Photo/Video";
    const std::string user = Proposer::user(pack, std::nullopt, {});
    // Stops in the middle of a word; the rest of that heading is checked in
    // theProductNameIsNeverElided.
    const std::string head = "Fiche à proposer : App Store · pays US · langue en-US.\n\nMesures d";
    EXPECT_EQ(user.rfind(head, 0), 0U);
    // The marker "(JSON) :\n" is 9 bytes long, so the substring starts at the opening brace. With
    // no previous proposal the facts run to the end of the prompt, which lets the remainder be
    // parsed as one JSON value.
    const std::string facts = user.substr(user.find("(JSON) :\n") + 9);
    // Searching the raw text also shows that no blank follows the colons, which the parsed values
    // below cannot tell.
    for (const char* part : {R"("app":"Acme Photo")", R"("explanations":"en")", R"("cap":250)"})
        EXPECT_NE(facts.find(part), std::string::npos) << part;
    const auto json = parseJSON(facts);
    EXPECT_EQ(json["app"], "Acme Photo");
    EXPECT_EQ(json["explanations"], "en");
    EXPECT_EQ(json["words"][0]["cap"], 250);
    // A key written as null would still be contained, so this requires the key to be left out
    // altogether.
    EXPECT_FALSE(json["words"][0].contains("reading"));
    // Slashes reach the AI as they are written.
    EXPECT_NE(facts.find("Photo/Video"), std::string::npos);

    const struct {
        Store store;
        const char* label;
    } labels[] = {{Store::iPad, "App Store · iPad"},
                  {Store::mac, "Mac App Store"},
                  {Store::googlePlay, "Google Play"}};
    // Only the store changes between rounds. The country after the label is part of the expected
    // text, so a plain "App Store" could not pass for the iPad label.
    for (const auto& c : labels) {
        pack.store = c.store;
        EXPECT_EQ(Proposer::user(pack, std::nullopt, {})
                      .rfind(std::string("Fiche à proposer : ") + c.label + " · pays US", 0),
                  0U);
    }
}

TEST(ProposerPrompts, repairPromptCarriesThePreviousListingAndTheFindingsAboveAdvice)
{
    const FactsPack pack = acmePack();
    Proposer::Answer previous;
    // The subtitle is left out on purpose: the prompt must still show it, as an empty string, so
    // the AI sees each slot of the store.
    previous.text = ListingText{
        Store::appStore, {{ListingSlot::name, "Acme Photo"}, {ListingSlot::keywords, "a/b"}}};
    previous.why = {"never repeated"};
    const std::vector<RuleFinding> findings{
        RuleFinding(ListingSlot::subtitle, FindingKind::underFilled(10, 30)),
        RuleFinding(ListingSlot::name, FindingKind::targetMissing("collage maker")),
        RuleFinding(ListingSlot::keywords, FindingKind::tooLong(120, 100))};
    const std::string user = Proposer::user(pack, previous, findings);

    // substr throws when the heading is not found, so a missing repair section fails the test
    // here. Cutting the facts away also keeps them out of the count of "\n- " below.
    const std::string tail = user.substr(user.find("\n\nTa proposition précédente : "));
    EXPECT_EQ(tail.rfind("\n\nTa proposition précédente : "
                         R"({"keywords":"a/b","name":"Acme Photo","subtitle":""})"
                         "\nLe code l'a refusée pour ces raisons :\n- ",
                         0),
              0U);
    // Three findings go in and two come out: underFilled is advice and is not given as a reason
    // for the refusal.
    EXPECT_EQ(occurrences(tail, "\n- "), 2U);
    EXPECT_EQ(tail.find("never repeated"), std::string::npos);
    const std::string end = "\nCorrige ces points sans rien inventer.";
    // Compares the last bytes, so nothing, not even a line feed, may follow the closing sentence.
    EXPECT_EQ(user.substr(user.size() - end.size()), end);
    {
        // The findings are French even for an English interface.
        const Strings::ScopedLanguage english{UILanguage::en};
        // The scoped language ends with this block, so the prompt built after it uses the previous
        // interface language again.
        const std::string again = Proposer::user(pack, previous, findings);
        EXPECT_EQ(again, user);
    }

    // Nothing to correct: the reasons are empty, the two line feeds meet.
    const std::string bare = Proposer::user(pack, previous, {findings[0]});
    EXPECT_NE(bare.find("raisons :\n\nCorrige ces points"), std::string::npos);
}

TEST(ProposerPrompts, systemPromptFollowsTheStoreAndTheExplanationLanguage)
{
    // The prompt itself stays French. The language argument only changes what it says about the
    // explanations, including the name to use for the demand figure.
    const std::string english = Proposer::system(Store::appStore, UILanguage::en, false);
    EXPECT_EQ(english.rfind("Tu es l'assistant de Ranquill, un outil", 0), 0U);
    EXPECT_NE(english.find("appelle-la « demand estimate », jamais"), std::string::npos);
    EXPECT_NE(english.find("Toutes les explications sont en anglais, quelle"), std::string::npos);
    // Runs from the limits into the next rule, so it also proves that the two blocks are joined by
    // exactly one line feed.
    EXPECT_NE(english.find("dépassement. App Store : nom 30, sous-titre 30, champ mots-clés 100 "
                           "caractères.\n- Champ mots-clés (invisible"),
              std::string::npos);
    EXPECT_EQ(english.back(), '.');

    // The Mac store gets the same field limits as the App Store.
    const std::string french = Proposer::system(Store::mac, UILanguage::fr, false);
    EXPECT_NE(french.find("« estimation de demande »"), std::string::npos);
    EXPECT_NE(french.find("sont en français,"), std::string::npos);
    EXPECT_NE(french.find("App Store : nom 30"), std::string::npos);

    const std::string play = Proposer::system(Store::googlePlay, UILanguage::fr, false);
    EXPECT_NE(play.find("Google Play : titre 30, description courte 80 caractères.\n- Titre : "),
              std::string::npos);
    // Without a keywords field its rule is left out, and the why rule must follow directly with no
    // blank line in between.
    EXPECT_NE(play.find("naturelles.\n- why : trois à cinq"), std::string::npos);
    EXPECT_EQ(play.find("Champ mots-clés"), std::string::npos);
}

TEST(ProposerPrompts, everyNotOutChangeHappensInEveryVariant)
{
    for (Store store : {Store::appStore, Store::googlePlay}) {
        for (UILanguage language : {UILanguage::en, UILanguage::fr}) {
            const std::string released = Proposer::system(store, language, false);
            const std::string notOut = Proposer::system(store, language, true);
            // Each pair holds the released wording and its substitute. The first must occur
            // exactly once in the released prompt: with no match the change would be lost, with
            // two it would be ambiguous. Afterwards the old wording must be gone, so a substitute
            // may not contain the text it replaces. Store and language both alter the prompt,
            // hence the four combinations.
            for (const auto& [found, replacement] : Proposer::notOutChanges()) {
                EXPECT_EQ(occurrences(released, found), 1U) << found;
                EXPECT_EQ(occurrences(notOut, found), 0U) << found;
                EXPECT_EQ(occurrences(notOut, replacement), 1U) << replacement;
            }
        }
    }
    const std::string notOut = Proposer::system(Store::appStore, UILanguage::fr, true);
    // Reads across the edges of the replaced passages, to show that the sentences still join up.
    EXPECT_NE(notOut.find("dans sa langue, 4000 caractères au plus. Elle dit"), std::string::npos);
    EXPECT_NE(notOut.find("que Ranquill te donne en JSON."), std::string::npos);
}

// French shortens "de" and "que" before a vowel, but the product name starts with a consonant. The
// check covers the user prompt, four system prompts and both sides of each replacement pair.
TEST(ProposerPrompts, theProductNameIsNeverElided)
{
    FactsPack pack = acmePack();
    std::vector<std::string> texts{Proposer::user(pack, std::nullopt, {})};
    for (Store store : {Store::appStore, Store::googlePlay})
        for (bool notOut : {false, true})
            texts.push_back(Proposer::system(store, UILanguage::fr, notOut));
    for (const auto& [found, replacement] : Proposer::notOutChanges()) {
        texts.push_back(found);
        texts.push_back(replacement);
    }
    for (const std::string& text : texts) {
        EXPECT_EQ(text.find("d'Ranquill"), std::string::npos) << text;
        EXPECT_EQ(text.find("qu'Ranquill"), std::string::npos) << text;
    }
    // The user prompt was put in first, so front() is the text with the heading above the facts.
    EXPECT_NE(texts.front().find("\n\nMesures de Ranquill (JSON) :\n"), std::string::npos);
}

} // namespace
} // namespace tallisk

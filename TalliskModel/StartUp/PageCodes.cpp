#include "StartUp/PageCodes.h"

#include "AppModel/AppModel.h"

#include <algorithm>
#include <optional>

namespace tallisk {

namespace PageCodes {

namespace {

// The codes that only change the page.
std::optional<Page> pageOf(std::string_view code)
{
    if (code == "proposer") return Page::proposer();
    if (code == "idees") return Page::ideas();
    if (code == "apps") return Page::apps();
    if (code == "reglages") return Page::settings();
    if (code == "historique") return Page::storeHistory();
    if (code == "concurrents" || code == "leursmots") return Page::competitors();
    if (code == "avis" || code == "avis:reponse") return Page::reviews();
    if (code == "afaire" || code == "preparer") return Page::nextSteps();
    if (code == "niche") return Page::niche();
    if (code == "motscles" || code == "motscles:grille") return Page::keywordTable();
    return std::nullopt;
}

std::optional<Store> storeOf(std::string_view code)
{
    if (code == "play") return Store::googlePlay;
    if (code == "ipad") return Store::iPad;
    if (code == "mac") return Store::mac;
    return std::nullopt;
}

// An own product not out yet becomes the one on screen; false when there is none.
bool showProductNotOut(AppModel& model)
{
    const auto& products = model.products();
    const auto found = std::find_if(products.begin(), products.end(),
                                    [&model](const Product& each) { return model.isNotOut(each); });
    if (found == products.end()) return false;
    model.selectProduct(found->id);
    return true;
}

std::optional<std::string_view> after(std::string_view code, std::string_view prefix)
{
    if (!code.starts_with(prefix)) return std::nullopt;
    return code.substr(prefix.size());
}

} // namespace

std::vector<std::string> pieces(std::string_view text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto bar = text.find('|', start);
        const auto end = bar == std::string_view::npos ? text.size() : bar;
        if (end > start) out.emplace_back(text.substr(start, end - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return out;
}

// TODO: the codes' second steps (the competitor pick, the review reply, the preparation, the
// ideas search, the two layout settings) and the sheets of "planifier" and "motslocaux" come with
// the performance harness's snapshot runs; until then those codes only change the page.
QCoro::Task<> apply(AppModel& model, std::string code)
{
    if (code == "avis:play") {
        model.setStore(Store::googlePlay);
        model.setPage(Page::reviews());
        co_return;
    }
    if (const auto page = pageOf(code)) {
        model.setPage(*page);
        co_return;
    }
    if (const auto store = storeOf(code)) {
        model.setStore(*store);
        co_return;
    }
    if (code == "lancement" || code == "lancement:fiche") {
        if (showProductNotOut(model) && code == "lancement:fiche") model.setPage(Page::proposer());
        co_return;
    }
    if (const auto country = after(code, "pays:")) {
        model.openCountry(std::string(*country));
        co_return;
    }
    if (const auto seed = after(code, "idees:")) {
        if (pieces(*seed).size() == 2) model.setPage(Page::ideas());
        co_return;
    }
    if (const auto keyword = after(code, "mot:")) {
        auto parts = pieces(*keyword);
        if (parts.size() == 2) co_await model.openKeyword(std::move(parts[0]), std::move(parts[1]));
    }
}

} // namespace PageCodes

} // namespace tallisk

#pragma once

#include "ReadModels/Market.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;

namespace tallisk {

class IconSource;
class FichePanel;
class PanelTitle;
class ToneLabel;

// The market page: one tracked app in one country of its store. Its header counts the keywords in
// the top ten there, a strip shows the rank bands, the listing panel shows the user's listing with
// the tracked words marked, and the table lists the country's keywords, each opening its keyword
// page. A pure view of the read model: it reads nothing and keeps no state.
class MarketScreen final : public QWidget {
public:
    struct Inputs {
        std::shared_ptr<const MarketModel> model;
        // The page scrolls; otherwise it takes its natural height from the top (pictures).
        bool scrolls = true;
        std::function<void(std::int64_t phraseID)> openKeyword;
        const IconSource* icons = nullptr; // where the top apps' icons come from
    };

    explicit MarketScreen(Inputs inputs, QWidget* parent = nullptr);

    const MarketModel& model() const { return *m_inputs.model; }
    // The page's identity: the app's id (0 without one), "|" and the country. A model of another
    // identity is a new page, whose entrances play again.
    static QString identity(const MarketModel& model);
    // Where a keyword's words sit in the listing, as the line under the keyword says it.
    static std::string placeWords(const FichePlace& place, Store store);

    // The three texts of the top-ten figure: the count, "/" and the total, the caption.
    const std::vector<ToneLabel*>& figure() const { return m_figure; }
    PanelTitle& tableTitle() const { return *m_tableTitle; }
    FichePanel* fiche() const { return m_fiche; }
    const std::vector<QAbstractButton*>& lines() const { return m_lines; }

private:
    QWidget* page();
    QWidget* header(QWidget* parent);
    QWidget* table(QWidget* parent);
    QWidget* line(const MarketRow& row, QWidget* parent);

    Inputs m_inputs;
    std::vector<ToneLabel*> m_figure;
    PanelTitle* m_tableTitle = nullptr;
    FichePanel* m_fiche = nullptr;
    std::vector<QAbstractButton*> m_lines;
};

} // namespace tallisk

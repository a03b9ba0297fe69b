#pragma once

#include "Keeping/IconCache.h"
#include "Pages/Niche/NicheList.h"

#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace tallisk {

class NicheColumns;
class NicheControls;
class NicheIdeasPanel;
class NicheMapPanel;
class NicheModel;
class NicheOpeningsPanel;

// The find-a-niche page: its title and lead, the controls, the map beside the best openings (one
// above the other under 860 points) and, once there is a reading or kept ideas, the AI's app
// ideas. It keeps no state of its own: all of it follows the page model, whose first load it asks
// for when first shown. Planning an app and finding keywords leave the page through the caller.
class NicheScreen final : public QWidget {
public:
    using Plan = std::function<void(const NichePlanRequest& request)>;

    static constexpr double kColumnSpacing = 16;
    static constexpr double kColumnRatio = 1.35;
    static constexpr double kBreakpoint = 860;

    NicheScreen(NicheModel& model, Plan plan, std::function<void()> findKeywords, bool scrolls,
                std::optional<IconCache> icons = std::nullopt, QWidget* parent = nullptr);

    NicheControls& controls() const { return *m_controls; }
    NicheMapPanel& mapPanel() const { return *m_map; }
    NicheOpeningsPanel& openingsPanel() const { return *m_openings; }
    NicheColumns& columns() const { return *m_columns; }
    // None while the model has neither a reading nor kept ideas.
    NicheIdeasPanel* ideasPanel() const { return m_ideas; }
    // Asks the model for a plan of the ticked phrases and hands it on; nothing without one.
    void planChosen();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* page();
    void refreshIdeas();

    NicheModel& m_model;
    Plan m_plan;
    std::function<void()> m_findKeywords;
    std::optional<IconCache> m_icons;
    NicheControls* m_controls = nullptr;
    NicheMapPanel* m_map = nullptr;
    NicheOpeningsPanel* m_openings = nullptr;
    NicheColumns* m_columns = nullptr;
    NicheIdeasPanel* m_ideas = nullptr;
    QVBoxLayout* m_column = nullptr;
};

} // namespace tallisk

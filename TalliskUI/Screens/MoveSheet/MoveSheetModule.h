#pragma once

#include "MoveSheet/MoveSheet.h"
#include "Screen/ScreenModule.h"

namespace tallisk {

// The offer to move into Applications: the sheet stands while the model offers the move, and
// however it closes, the offer ends with it.
struct MoveSheetModule : ScreenModule {
    static std::vector<SheetRule> sheets()
    {
        return {SheetRule{
            "move", [](AppModel::Prop prop) { return prop == AppModel::Prop::offersMove; },
            [](const AppModel& model) {
                return model.offersMove() ? std::optional<std::string>("offered") : std::nullopt;
            },
            [](const ScreenContext& context, QWidget* window) -> QDialog* {
                return new MoveSheet(context.model, window);
            },
            [](AppModel& model, QDialog&) { model.setOffersMove(false); },
            SheetRule::LetGo::closedAndTold}};
    }
};

} // namespace tallisk

/*
 * Describes when the sheet of a competitor's keywords opens and how it is built, and lists its
 * gallery pages. The rule in sheets() works from one piece of state, the target held in the
 * AppModel: one function reads its id, another builds the dialog from it, and a third empties it.
 * Both methods are static and keep no state of their own.
 */
#pragma once

#include "AppModel/AppModel.h"
#include "AppModel/TheirKeywordsModels.h"
#include "Screen/ScreenModule.h"
#include "TheirKeywordsSheet/TheirKeywordsGallery.h"
#include "TheirKeywordsSheet/TheirKeywordsSheet.h"

namespace tallisk {

// The sheet of a competitor's keywords, open while the model holds a target (its pictures too).
// Another target, or none, closes it without touching the model's new target; closing it
// empties the target.
struct TheirKeywordsModule : ScreenModule {
    static std::vector<SheetRule> sheets()
    {
        return {SheetRule{"theirKeywords",
                          [](AppModel::Prop prop) {
                              using P = AppModel::Prop;
                              return prop == P::store || prop == P::products || prop == P::page ||
                                     prop == P::lastProductID || prop == P::unreleased ||
                                     prop == P::theirKeywords;
                          },
                          [](const AppModel& model) -> std::optional<std::string> {
                              const auto& held = model.theirKeywords();
                              if (!held) return std::nullopt;
                              return held->id();
                          },
                          [](const ScreenContext& context, QWidget* window) -> QDialog* {
                              const auto& held = context.model.theirKeywords();
                              // The dialog takes the models by reference, so a null pointer has to
                              // stop here, and the target is checked again before it is
                              // dereferenced.
                              if (!held || context.theirKeywords == nullptr) return nullptr;
                              // The sheet takes a copy of the target, so emptying the model's does
                              // not pull it from under an open sheet.
                              return new TheirKeywordsSheet(context.model, *context.theirKeywords,
                                                            *held, context.icons, window);
                          },
                          [](AppModel& model, QDialog&) { model.setTheirKeywords(std::nullopt); },
                          SheetRule::LetGo::quietly}};
    }
    static std::vector<GalleryEntry> gallery()
    {
        return {{"theirKeywords", theirKeywordsGalleryPage},
                {"theirKeywordsSearching", theirKeywordsSearchingGalleryPage}};
    }
};

} // namespace tallisk

#pragma once

#include "LocalWordsSheet/LocalWordsGallery.h"
#include "LocalWordsSheet/LocalWordsSheet.h"
#include "Screen/ScreenModule.h"

#include <cstdint>

namespace tallisk {

// The local-words sheet, standing while `localWords` holds its model, and its picture. However
// it goes (Done, Escape, or the model let go of it), the model is let go and told what the sheet
// showed.
struct LocalWordsModule : ScreenModule {
    static std::vector<SheetRule> sheets()
    {
        return {SheetRule{"localWords",
                          [](AppModel::Prop prop) { return prop == AppModel::Prop::localWords; },
                          [](const AppModel& model) -> std::optional<std::string> {
                              const auto& held = model.localWords();
                              if (!held) return std::nullopt;
                              return std::to_string(reinterpret_cast<std::uintptr_t>(held.get()));
                          },
                          [](const ScreenContext& context, QWidget* window) -> QDialog* {
                              const auto held = context.model.localWords();
                              if (!held) return nullptr;
                              return new LocalWordsSheet(held, window);
                          },
                          [](AppModel& model, QDialog& sheet) {
                              auto* shown = dynamic_cast<LocalWordsSheet*>(&sheet);
                              const auto closed = shown != nullptr ? shown->shared() : nullptr;
                              if (closed && model.localWords() == closed)
                                  model.setLocalWords(nullptr);
                              static_cast<void>(model.localWordsClosed(closed));
                          },
                          SheetRule::LetGo::rejectedAndTold}};
    }
    static std::vector<GalleryEntry> gallery() { return {{"localWords", localWordsGalleryPage}}; }
};

} // namespace tallisk

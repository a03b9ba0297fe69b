/*
 * Ties the plan-an-app dialog to the form the model holds. The rule's functions all start from
 * that one pointer: it decides whether the sheet is wanted, gives it an identity, fills it, and is
 * compared once more before it is let go.
 */
#pragma once

#include "Pages/PlanApp/PlanAppForm.h"
#include "PlanAppSheet/PlanAppSheet.h"
#include "PlanAppSheet/PlanAppSheetGallery.h"
#include "Screen/ScreenModule.h"

#include <QPointer>

#include <cstdint>

namespace tallisk {

// The sheet that plans an app, open while the model holds its form (its pictures too). A create
// that succeeds (the model lets go of the form) or another form closes it as accepted.
struct PlanAppSheetModule : ScreenModule {
    static std::vector<SheetRule> sheets()
    {
        return {SheetRule{"planApp",
                          [](AppModel::Prop prop) { return prop == AppModel::Prop::planSheet; },
                          [](const AppModel& model) -> std::optional<std::string> {
                              const auto& form = model.planSheet();
                              if (!form) return std::nullopt;
                              // The form's address is the sheet's identity, so a second form gives
                              // another text even if its contents match the first.
                              return std::to_string(reinterpret_cast<std::uintptr_t>(form.get()));
                          },
                          [](const ScreenContext& context, QWidget* window) -> QDialog* {
                              const auto form = context.model.planSheet();
                              if (!form) return nullptr;
                              // The dialog's callbacks can run after the model is gone. The
                              // pointer is null by then, and a create ends with a default outcome.
                              const QPointer<AppModel> model(&context.model);
                              return new PlanAppSheet(
                                  form,
                                  [model, form]() -> QCoro::Task<ActionOutcome> {
                                      if (!model) co_return ActionOutcome{};
                                      co_return co_await model->createPlan(form);
                                  },
                                  [model, form] {
                                      // A sheet that closes after another form took its place must
                                      // leave that newer form alone.
                                      if (model && model->planSheet() == form)
                                          model->setPlanSheet(nullptr);
                                  },
                                  window);
                          },
                          nullptr, SheetRule::LetGo::acceptedQuietly}};
    }
    static std::vector<GalleryEntry> gallery()
    {
        return {{"planSheet", planSheetGalleryPage},
                {"planSheetFooter", planSheetFooterGalleryPage}};
    }
};

} // namespace tallisk

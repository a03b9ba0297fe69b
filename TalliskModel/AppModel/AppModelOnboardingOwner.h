#pragma once

#include "Pages/Onboarding/OnboardingOwner.h"

#include <QPointer>

#include <memory>

namespace tallisk {

class AppModel;
class OnboardingModel;

// The window model as the first-run model's owner. Once the window model is gone it answers as
// an owner without data would, and does nothing.
class AppModelOnboardingOwner final : public OnboardingOwner {
public:
    explicit AppModelOnboardingOwner(AppModel& model);

    std::shared_ptr<PageContext> runtime() const override;
    std::shared_ptr<ModelClock> clock() const override;
    BuildKind buildKind() const override;
    bool offersMove() const override;
    const std::vector<Product>& products() const override;
    void setPage(Page page) override;
    QCoro::Task<> refresh() override;
    bool measureNow() override;
    void askNotificationPermission() override;
    void fillFaces() override;
    void noteIcons() override;
    std::string storeCountry() const override;
    void fail(std::string text) override;

private:
    QPointer<AppModel> m_model;
    std::shared_ptr<ModelClock> m_clock;
};

// The first-run model of a window model, over the computer's region.
std::unique_ptr<OnboardingModel> makeOnboardingModel(AppModel& owner);

} // namespace tallisk

/*
 * Answers the first-run model's questions and passes its requests on to the window model. The
 * window model sits behind a pointer that can turn null, so each call that needs it tests the
 * pointer first and has a fallback for null.
 */
#include "AppModel/AppModelOnboardingOwner.h"

#include "AppModel/AppModel.h"
#include "Pages/Onboarding/OnboardingModel.h"
#include "Work/ModelClock.h"

#include <utility>

namespace tallisk {

// The clock is taken here and held by its own shared pointer, so clock() still answers once the
// window model is gone.
AppModelOnboardingOwner::AppModelOnboardingOwner(AppModel& model)
    : m_model(&model), m_clock(model.clock())
{
}

std::shared_ptr<PageContext> AppModelOnboardingOwner::runtime() const
{
    return m_model ? m_model->sharedRuntime() : nullptr;
}

std::shared_ptr<ModelClock> AppModelOnboardingOwner::clock() const
{
    return m_clock;
}

BuildKind AppModelOnboardingOwner::buildKind() const
{
    return m_model ? m_model->buildKind() : buildKind::current;
}

bool AppModelOnboardingOwner::offersMove() const
{
    return m_model && m_model->offersMove();
}

const std::vector<Product>& AppModelOnboardingOwner::products() const
{
    // The method returns a reference, so the empty list must outlive the call; a local one would
    // dangle.
    static const std::vector<Product> none;
    return m_model ? m_model->products() : none;
}

void AppModelOnboardingOwner::setPage(Page page)
{
    if (m_model) m_model->setPage(std::move(page));
}

QCoro::Task<> AppModelOnboardingOwner::refresh()
{
    if (m_model) co_await m_model->refresh();
}

bool AppModelOnboardingOwner::measureNow()
{
    // False means nothing was asked for: either the window model or its runtime is missing.
    if (!m_model || !m_model->runtime()) return false;
    // A measurement already under way is the one the first run watches.
    m_model->measureNow();
    return true;
}

void AppModelOnboardingOwner::askNotificationPermission()
{
    // The desktop's notification service posts without asking first: there is nothing to ask.
}

void AppModelOnboardingOwner::fillFaces()
{
    if (m_model) m_model->fillFaces();
}

void AppModelOnboardingOwner::noteIcons()
{
    if (m_model) m_model->noteIcons();
}

std::string AppModelOnboardingOwner::storeCountry() const
{
    return m_model ? m_model->storeCountry() : std::string("us");
}

void AppModelOnboardingOwner::fail(std::string text)
{
    if (m_model) m_model->fail(std::move(text));
}

std::unique_ptr<OnboardingModel> makeOnboardingModel(AppModel& owner)
{
    auto adapter = std::make_shared<AppModelOnboardingOwner>(owner);
    // The adapter is handed over twice, so only the second hand-over, to holdOwner, may move it.
    auto model = std::make_unique<OnboardingModel>(adapter, OnboardingModel::localRegion());
    model->holdOwner(std::move(adapter));
    return model;
}

} // namespace tallisk

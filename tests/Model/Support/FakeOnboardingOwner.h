/*
 * Stands in for the owner that a first-run model talks to: questions are answered from public
 * fields, and requests are counted or appended to lists for the test to check. Nothing here locks,
 * so the model's calls and the test's checks belong on one thread.
 */
#pragma once

#include "Work/PageContext.h"
#include "Pages/Onboarding/OnboardingOwner.h"
#include "Work/ModelClock.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tallisk::testing {

// A first-run model's owner answered from fields the test sets, recording what the model asks.
struct FakeOnboardingOwner final : OnboardingOwner {
    // Both pointers are null until a test sets them, and are handed out as they are.
    std::shared_ptr<PageContext> data;
    std::shared_ptr<ModelClock> waits;
    BuildKind build = BuildKind::release;
    bool moveOffered = false;
    std::vector<Product> shown;
    std::string country = "us";
    bool measureStarts = true;

    std::vector<Page> pages;
    std::vector<std::string> failures;
    int refreshes = 0;
    int measures = 0;
    int permissionsAsked = 0;
    int facesFilled = 0;
    int iconsNoted = 0;

    std::shared_ptr<PageContext> runtime() const override { return data; }
    std::shared_ptr<ModelClock> clock() const override { return waits; }
    BuildKind buildKind() const override { return build; }
    bool offersMove() const override { return moveOffered; }
    // Returns a reference to the field itself, so a later change to `shown` is visible through it.
    const std::vector<Product>& products() const override { return shown; }
    void setPage(Page page) override { pages.push_back(std::move(page)); }
    QCoro::Task<> refresh() override
    {
        // QCoro tasks start at once, so the count is up and the task has finished when the call
        // returns.
        ++refreshes;
        co_return;
    }
    bool measureNow() override
    {
        // Counted even when `measureStarts` is false and the answer is a refusal.
        ++measures;
        return measureStarts;
    }
    void askNotificationPermission() override { ++permissionsAsked; }
    void fillFaces() override { ++facesFilled; }
    void noteIcons() override { ++iconsNoted; }
    std::string storeCountry() const override { return country; }
    void fail(std::string text) override { failures.push_back(std::move(text)); }
};

} // namespace tallisk::testing

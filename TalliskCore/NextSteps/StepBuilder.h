#pragma once

#include "NextSteps/NextStep.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tallisk {

// The collector through which a rule merges what it finds in several countries under one step
// id: the first finding of an id makes the step, every finding (the first included) updates it.
// One rule owns a builder while it runs.
class StepBuilder {
public:
    void add(const std::string& id, const std::function<NextStep()>& make,
             const std::function<void(NextStep&)>& update);

    // The steps in first-insertion order, each with its countries distinct and in the shared
    // country order, and its markets, drafts and track targets following them.
    std::vector<NextStep> all() const;

private:
    std::map<std::string, NextStep> m_steps;
    std::vector<std::string> m_order;
};

} // namespace tallisk

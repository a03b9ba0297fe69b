/*
 * Prints values for GoogleTest, which finds PrintTo by argument-dependent lookup, so these
 * overloads must stay in the namespace of the types they print.
 */
#pragma once

#include "Records/FailureReason.h"
#include "StoreAccess/Fetching/RetryPolicy.h"
#include "StoreAccess/Transport/URLError.h"

#include <ostream>

namespace tallisk {

// Readable values in test failure messages.
inline void PrintTo(URLError::Case errorCase, std::ostream* os)
{
    *os << caseName(errorCase);
}

// The delay is printed as a bare count, without its unit. There is no default branch, so a case
// added to the enum prints nothing until it is handled here.
inline void PrintTo(const RetryDecision& decision, std::ostream* os)
{
    switch (decision.decision) {
    case RetryDecision::Case::retry:
        *os << "retry(after: " << decision.after.count() << ")";
        break;
    case RetryDecision::Case::fail:
        *os << "fail(" << rawValue(decision.reason) << ")";
        break;
    case RetryDecision::Case::accept:
        *os << "accept";
        break;
    case RetryDecision::Case::openCircuit:
        *os << "openCircuit";
        break;
    case RetryDecision::Case::offline:
        *os << "offline";
        break;
    }
}

} // namespace tallisk

// The condition language of the author's additional prerequisites. A conditions text is a sequence
// of conditions, each written as type + "|" + object + "|" + value + "|;"; only the number before
// the type's first "." counts ("1. File exists" .. "18. Registry Value less or equal"). Object and
// value are expanded before use; versions compare as version numbers.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/actions/SystemQueries.h"

namespace checks {

struct ConditionContext {
    actions::SystemQueries& queries;
    std::function<std::string(const std::string&)> fileVersion;  // empty without a version resource
    std::function<std::string(std::string_view)> expand;
    // The registry view of an object without a "64" or "32" prefix.
    bool view64 = false;
};

// Whether the prerequisite is present. With allRequired the evaluation stops at the first false
// condition, otherwise at the first true one; the last evaluated condition decides. An empty text,
// and a registry object with an unknown root (which ends the evaluation), mean missing.
bool ConditionsMet(std::string_view conditions, bool allRequired, const ConditionContext& c);

}  // namespace checks

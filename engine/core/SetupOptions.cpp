/*
 * Keeps the parameters uppercased once, so each query uppercases only the option before the
 * substring search.
 */
#include "engine/core/SetupOptions.h"

#include "shared/text/Text.h"

namespace engine {

SetupOptions::SetupOptions(std::string_view parameters) : upper_(text::UpperCase(parameters)) {}

bool SetupOptions::Has(std::string_view option) const {
    return !option.empty() && upper_.find(text::UpperCase(option)) != std::string::npos;
}

}  // namespace engine

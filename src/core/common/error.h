#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace brisowell {

// The one way the core reports a fault: an exception whose what() is the fault's
// description, shown by the windows inside the error box and by the tool on stderr.
class CoreError : public std::runtime_error {
public:
    explicit CoreError(const std::string& description) : std::runtime_error(description) {}
};

// A fault that does not end the operation: what could be done was done, and the description
// says what is missing (a coastline read up to its damage, a map drawn without part of it).
// Operations that may succeed in part return std::optional<Fault>, empty when nothing failed.
struct Fault {
    std::string description;
};

// Source named in the error box for the program's own faults.
inline constexpr const char* kErrorSource = "Brisowell";

} // namespace brisowell

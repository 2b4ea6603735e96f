#pragma once

#include <string>

namespace brisowell {

// Program facts chosen when building, handed to the core as arguments.
struct BuildSettings {
    std::string version;    // "2.0.25"
    std::string copyright;  // copyright notice of the version information
    std::string adviserDe;  // technical adviser, title and name, German line
    std::string adviserEn;  // technical adviser, title and name, English line
    std::string remoteUrl{};  // default bulletin archive, "http://" and the host, no trailing slash
    std::string authorUrl{};  // author's web page (about box)
    std::string adviserUrl{}; // adviser's web page (about box)
};

} // namespace brisowell

#pragma once
// Tells the language of a tool's messages by words that only one language's messages hold.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace brisowell::testing {

// Compared without regard to case; the English ones carry a blank where a German word could
// begin with them.
inline const std::vector<std::string> kGermanWords = {"kein", "nicht", "datei", "ordner", "erwartet",
                                                      "meldung", "ziffern", "zeile"};
inline const std::vector<std::string> kEnglishWords = {"no ", "not ", "file", "folder", "expected",
                                                       "report", "digits", "line "};

// Empty when the text holds a word of the language ("de" or "en") and none of the other's,
// else what is wrong.
inline std::string LanguageFault(const std::string& text, const std::string& language)
{
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto& own = language == "de" ? kGermanWords : kEnglishWords;
    const auto& other = language == "de" ? kEnglishWords : kGermanWords;
    std::string fault;
    if (std::none_of(own.begin(), own.end(), [&](const std::string& w) { return lower.find(w) != std::string::npos; }))
        fault += "no word of " + language + "; ";
    for (const std::string& w : other)
        if (lower.find(w) != std::string::npos)
            fault += "\"" + w + "\" of the other language; ";
    return fault;
}

} // namespace brisowell::testing

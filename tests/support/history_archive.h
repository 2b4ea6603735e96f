#pragma once

// A small archive of bulletin files for the station history tests, written by the test and
// removed again: one day of Berlin-Tempelhof (10384) with a gap at 06 UTC, two reports at
// 12 UTC (the later one counts) and wind in knots at 18 UTC.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace brisowell::testing {

class HistoryFolder {
public:
    HistoryFolder() : m_root(std::filesystem::temp_directory_path() / ("brisowell_history_" + std::to_string(getpid()) + "_" +
                                                   std::to_string(++s_count)))
    {
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root);
    }
    ~HistoryFolder() { std::filesystem::remove_all(m_root); }
    // One DL bulletin of the hour (SM or SI by the hour) with the reports given.
    void add(const std::string& yymmddhh, const std::string& aaxx, const std::vector<std::string>& reports) const
    {
        const int hour = std::stoi(yymmddhh.substr(6, 2));
        std::string text = "\x01\r\r\n001\r\r\n";
        text += std::string(hour % 6 == 0 ? "SM" : "SI") + "DL01 EDZW " + yymmddhh.substr(4, 4) + "00\r\r\nAAXX " + aaxx + "\r\r\n";
        for (const std::string& r : reports)
            text += r + "\r\r\n";
        text += "\x03";
        std::ofstream(m_root / (yymmddhh + "_syn.wmo"), std::ios::binary) << text;
    }
    std::string path() const { return m_root.string(); }

private:
    static inline int s_count = 0;
    std::filesystem::path m_root;
};

inline void writeHistoryDay(const HistoryFolder& f)
{
    f.add("24011500", "15001", {"10384 11458 72806 10023 21012 39876 40123 52015 60051 70222=",
                                "10385 11458 72806 10013 21012 39876 40123 52015 70222="});
    f.add("24011506", "15061", {"10385 11458 72806 10013 21012 39876 40123 52015 70222="});
    f.add("24011512", "15121", {"10384 11458 72806 10001 21012 39876 40123 52015 70222=",
                                "10384 11458 72806 10050 21012 39876 40123 52015 70222="});
    f.add("24011518", "15184", {"10384 11458 82710 10031 21012 39876 40150 52015 60102 70222=",
                                "10385 11458 72806 10013 21012 39876 40123 52015 70222="});
}


} // namespace brisowell::testing

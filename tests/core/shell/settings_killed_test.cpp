#include "core/shell/settings.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace brisowell {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

struct Values {
    Settings settings;
    std::string currentFile;
    ColumnWidths widths;
};

Values valuesNamed(char letter, std::int32_t width)
{
    Values v;
    v.settings.LocalPath = "/daten/" + std::string(200, letter);
    v.settings.RemoteURL = std::string("http://") + letter + ".test";
    v.settings.RemotePath = kDefaultRemotePath;
    v.settings.Language = letter == 'a' ? "de" : "en";
    v.settings.UseProxy = true;
    v.settings.ProxyServer = std::string(3, letter) + ".proxy";
    v.settings.ProxyPort = width;
    v.settings.FileToOpenFlag = true;
    v.currentFile = "/daten/" + std::string(1, letter) + "/24011512_syn.wmo";
    v.widths.fill(width);
    return v;
}

void write(const std::string& path, const Values& v) { SettingsWrite(path, v.settings, v.currentFile, v.widths); }

// The program killed at any moment while it saves its settings: afterwards the file holds
// the earlier or the later values, byte for byte complete, never a part of either.
TEST(SettingsWriteKilled, FileHoldsTheOldOrTheNewValuesNeverAPart)
{
    TempFolder folder;
    const std::string path = folder / "brisowell.ini";
    // Lines of other programs' sections that every save must carry over make each save long
    // enough for the kills to land inside one.
    std::string others = "[Notes]\r\n";
    for (int i = 0; i < 10000; ++i)
        others += "Note" + std::to_string(i) + "=a line the program keeps as it is\r\n";
    WriteBytes(path, others);

    const Values a = valuesNamed('a', 1111);
    const Values b = valuesNamed('b', 2222);
    const auto start = std::chrono::steady_clock::now();
    write(path, a);
    const auto oneSave = std::chrono::steady_clock::now() - start;
    const std::string bytesA = ReadBytes(path);
    write(path, b);
    const std::string bytesB = ReadBytes(path);
    ASSERT_NE(bytesA, bytesB);

    // Half the kills come at a random moment within the first few saves of a writer, the
    // other half shortly after a save has created its temporary file.
    std::mt19937 gen(20240115);
    const auto saveMicroseconds = std::chrono::duration_cast<std::chrono::microseconds>(oneSave).count();
    std::uniform_int_distribution<std::int64_t> anyMoment(0, 3 * saveMicroseconds);
    std::uniform_int_distribution<std::int64_t> intoTheSave(0, 2000);
    auto temporaryFiles = [&folder] {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            if (entry.path().filename() != "brisowell.ini")
                found.push_back(entry.path());
        return found;
    };
    int killedInsideASave = 0;
    for (int round = 0; round < 30; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) {
                try {
                    write(path, i % 2 ? a : b);
                } catch (...) {
                    ::_exit(2);
                }
            }
        }
        if (round % 2 == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(anyMoment(gen)));
        } else {
            const auto giveUp = std::chrono::steady_clock::now() + 50 * oneSave;
            while (temporaryFiles().empty() && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            std::this_thread::sleep_for(std::chrono::microseconds(intoTheSave(gen)));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped on its own";

        const std::string bytes = ReadBytes(path);
        ASSERT_TRUE(bytes == bytesA || bytes == bytesB) << "round " << round << ": " << bytes.size() << " bytes";
        const SettingsFromFile read = SettingsRead(path, "/opt/brisowell", "http://default.test");
        const Values& expected = bytes == bytesA ? a : b;
        EXPECT_EQ(read.settings.LocalPath, expected.settings.LocalPath);
        EXPECT_EQ(read.FileToOpen, expected.currentFile);
        EXPECT_EQ(read.TableColSize, expected.widths);

        // A killed save leaves its temporary file behind, the sign that the kill came mid-write.
        for (const auto& left : temporaryFiles()) {
            ++killedInsideASave;
            std::filesystem::remove(left);
        }
    }
    EXPECT_GT(killedInsideASave, 0) << "no kill came while a save was writing its temporary file";
}

} // namespace
} // namespace brisowell

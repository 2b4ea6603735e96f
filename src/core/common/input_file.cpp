#include "core/common/input_file.h"

#include "core/common/error.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brisowell {
namespace {

// What a file that is not a regular file is, for the message.
const char* typeName(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a pipe (FIFO)";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    return "not a regular file";
}

std::string sizeText(std::uint64_t bytes)
{
    if (bytes >= (std::uint64_t{1} << 30) && bytes % (std::uint64_t{1} << 30) == 0)
        return std::to_string(bytes >> 30) + " GB";
    return std::to_string(bytes >> 20) + " MB";
}

[[noreturn]] void tooLarge(const std::string& path, InputKind kind)
{
    throw CoreError("Cannot read file " + path + ": a " + std::string(InputKindName(kind)) + " may hold at most "
                    + sizeText(MaxInputBytes(kind)));
}

void checkRegular(const std::string& path, const struct stat& st, InputKind kind)
{
    if (!S_ISREG(st.st_mode))
        throw CoreError("Cannot read file " + path + ": it is " + typeName(st.st_mode) + ", not a regular file");
    if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > MaxInputBytes(kind))
        tooLarge(path, kind);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

std::uint64_t MaxInputBytes(InputKind kind)
{
    return kind == InputKind::Bulletin ? kMaxBulletinBytes : kMaxReferenceBytes;
}

std::string_view InputKindName(InputKind kind)
{
    switch (kind) {
    case InputKind::Bulletin:
        return "bulletin file";
    case InputKind::StationList:
        return "station list";
    case InputKind::CountryList:
        return "country list";
    case InputKind::Coastline:
        return "coastline file";
    case InputKind::Settings:
        return "settings file";
    case InputKind::Certificates:
        return "certificate file";
    }
    return "file";
}

std::string readWholeFile(const std::string& path, InputKind kind)
{
    // A look before opening: opening some devices already acts on them.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        throw CoreError("Cannot open file " + path + ": " + std::strerror(errno));
    checkRegular(path, st, kind);

    // O_NONBLOCK: should the path have become a FIFO meanwhile, the open does not wait.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        throw CoreError("Cannot open file " + path + ": " + std::strerror(errno));
    if (::fstat(fd.get(), &st) != 0)
        throw CoreError("Cannot read file " + path + ": " + std::strerror(errno));
    checkRegular(path, st, kind);

    const std::uint64_t cap = MaxInputBytes(kind);
    auto readSome = [&](char* into, std::size_t size) {
        while (true) {
            const ssize_t n = ::read(fd.get(), into, size);
            if (n >= 0)
                return static_cast<std::size_t>(n);
            if (errno != EINTR)
                throw CoreError("Cannot read file " + path + ": " + std::strerror(errno));
        }
    };
    // The size fstat gave, read in place; then whatever the file grew by meanwhile, up to the cap.
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t n = readSome(bytes.data() + done, bytes.size() - done);
        if (n == 0) {
            bytes.resize(done);
            return bytes;
        }
        done += n;
    }
    char more[1 << 16];
    while (const std::size_t n = readSome(more, sizeof more)) {
        if (bytes.size() + n > cap)
            tooLarge(path, kind);
        bytes.append(more, n);
    }
    return bytes;
}

} // namespace brisowell

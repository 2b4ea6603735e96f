/*
 * Reads a whole file into one block of memory, refusing what is not a regular file or exceeds the
 * limit of its input kind. The path is checked before opening and the opened file again after it;
 * then the announced size is read in place and anything the file gained meanwhile is appended.
 * Failures leave as CoreError with the path and, for system calls, the errno, or as std::bad_alloc
 * when memory runs out.
 */
#include "core/common/input_file.h"

#include "core/common/error.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brisowell {
namespace {

// What a file that is not a regular file is, for the message.
FaultKind notRegularKind(mode_t mode)
{
    if (S_ISDIR(mode))
        return FaultKind::FileIsFolder;
    if (S_ISFIFO(mode))
        return FaultKind::FileIsPipe;
    if (S_ISSOCK(mode))
        return FaultKind::FileIsSocket;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return FaultKind::FileIsDevice;
    return FaultKind::FileNotRegular;
}

// Whole gigabytes are given in GB, all else in MB rounded down: 1.5 GB reads "1536 MB".
std::string sizeText(std::uint64_t bytes)
{
    if (bytes >= (std::uint64_t{1} << 30) && bytes % (std::uint64_t{1} << 30) == 0)
        return std::to_string(bytes >> 30) + " GB";
    return std::to_string(bytes >> 20) + " MB";
}

// The size faults follow one another in the order of the kinds.
static_assert(static_cast<int>(FaultKind::CertificatesTooLarge) - static_cast<int>(FaultKind::BulletinTooLarge)
              == static_cast<int>(InputKind::Certificates));

// Finds the fault by adding the input kind's number to the first size fault, so both enums must
// keep the same order; the assertion above checks only the distance to the last one.
[[noreturn]] void tooLarge(const std::string& path, InputKind kind)
{
    const auto fault = static_cast<FaultKind>(static_cast<int>(FaultKind::BulletinTooLarge) + static_cast<int>(kind));
    throw CoreError(FaultDetail{fault, {path, sizeText(MaxInputBytes(kind))}, 0, {}});
}

// The errno comes in as an argument, read before the fault is built, because the allocations made
// here could change it.
[[noreturn]] void systemFault(FaultKind kind, const std::string& path, int error)
{
    throw CoreError(FaultDetail{kind, {path}, error, {}});
}

void checkRegular(const std::string& path, const struct stat& st, InputKind kind)
{
    if (!S_ISREG(st.st_mode))
        throw CoreError(FaultDetail{notRegularKind(st.st_mode), {path}, 0, {}});
    // The test for a negative size comes first, so the cast cannot turn one into a huge number. A
    // file of exactly the limit is accepted.
    if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > MaxInputBytes(kind))
        tooLarge(path, kind);
}

// Owns the descriptor and closes it on every way out, exceptions included. It cannot be copied, as
// two owners would close the same number twice.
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

void FileBytes::Free::operator()(char* p) const
{
    // Blocks from both malloc and aligned_alloc are released by free, so one deleter serves both
    // branches of reserve.
    std::free(p);
}

// Grows the block and keeps its first m_size bytes; pointers into the old block are invalid
// afterwards. When memory runs out it throws before touching the old block, so the contents
// survive.
void FileBytes::reserve(std::size_t capacity)
{
    // Without a block even a capacity of 0 goes on and allocates one byte, so m_data is not null
    // after a call that succeeds.
    if (capacity <= m_capacity && m_data)
        return;
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    char* p = nullptr;
    // From 1 MB on, the size is rounded up to whole 2 MB pages, and the surplus counts as
    // capacity: a request for 3 MB gives 4 MB.
    if (capacity >= kHugePage / 2) {
        const std::size_t rounded = (capacity + kHugePage - 1) / kHugePage * kHugePage;
        p = static_cast<char*>(std::aligned_alloc(kHugePage, rounded));
        if (p) {
            ::madvise(p, rounded, MADV_HUGEPAGE); // a hint: without huge pages it still works
            capacity = rounded;
        }
    } else {
        p = static_cast<char*>(std::malloc(std::max<std::size_t>(capacity, 1)));
    }
    if (!p)
        throw std::bad_alloc();
    if (m_size)
        std::memcpy(p, m_data.get(), m_size);
    m_data.reset(p);
    m_capacity = capacity;
}

FileBytes readFileBytes(const std::string& path, InputKind kind)
{
    // A look before opening: opening some devices already acts on them.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        systemFault(FaultKind::FileNotOpened, path, errno);
    checkRegular(path, st, kind);

    // O_NONBLOCK: should the path have become a FIFO meanwhile, the open does not wait.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        systemFault(FaultKind::FileNotOpened, path, errno);
    // The path may name another file by now, so type and size are taken again from the descriptor,
    // and these values count from here on.
    if (::fstat(fd.get(), &st) != 0)
        systemFault(FaultKind::FileNotRead, path, errno);
    checkRegular(path, st, kind);

    const std::uint64_t cap = MaxInputBytes(kind);
    // Returns the bytes read, possibly fewer than asked for, and 0 at the end of the file; a read
    // interrupted by a signal is repeated.
    auto readSome = [&](char* into, std::size_t size) {
        while (true) {
            const ssize_t n = ::read(fd.get(), into, size);
            if (n >= 0)
                return static_cast<std::size_t>(n);
            if (errno != EINTR)
                systemFault(FaultKind::FileNotRead, path, errno);
        }
    };
    // The size fstat gave, read in place; then whatever the file grew by meanwhile, up to the cap.
    FileBytes bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    const std::size_t expected = static_cast<std::size_t>(st.st_size);
    std::size_t done = 0;
    while (done < expected) {
        const std::size_t n = readSome(bytes.data() + done, expected - done);
        // The file became shorter after fstat: what was there is returned, without a fault.
        if (n == 0) {
            bytes.setSize(done);
            return bytes;
        }
        done += n;
    }
    // The size must be set before the loop below, since reserve carries over only the bytes
    // counted in it.
    bytes.setSize(done);
    char more[1 << 16];
    // A file that did not grow ends this loop at its first read, which returns 0.
    while (const std::size_t n = readSome(more, sizeof more)) {
        if (bytes.size() + n > cap)
            tooLarge(path, kind);
        // At least doubling the capacity keeps the copying small when a file grows by many short
        // pieces.
        if (bytes.size() + n > bytes.capacity())
            bytes.reserve(std::max(bytes.capacity() * 2, bytes.size() + n));
        std::memcpy(bytes.data() + bytes.size(), more, n);
        bytes.setSize(bytes.size() + n);
    }
    return bytes;
}

std::string readWholeFile(const std::string& path, InputKind kind)
{
    // The string is a copy, made before the temporary FileBytes is freed, so for a moment the
    // contents are held twice.
    return std::string(readFileBytes(path, kind).view());
}

} // namespace brisowell

#include "transfer/staged_file.h"

#include "core/common/error.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brisowell::transfer {
namespace {

// The permissions a new file gets from the process's umask. Read once, on first use, from
// the thread that starts a download (umask can only be read by setting it).
mode_t newFileMode()
{
    static const mode_t mode = [] {
        const mode_t mask = ::umask(022);
        ::umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}


} // namespace

StagedFile::StagedFile(std::string target) : m_target(std::move(target))
{
    // A link at the final name is followed, as for every file the user keeps elsewhere and
    // links into the data folder: the linked file is replaced as a whole.
    struct stat link {};
    if (::lstat(m_target.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (char* real = ::realpath(m_target.c_str(), nullptr)) {
            m_target = real;
            std::free(real);
        }
    }
    const std::size_t slash = m_target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : m_target.substr(0, slash);
    const std::string name = slash == std::string::npos ? m_target : m_target.substr(slash + 1);
    std::string pattern = folder + "/." + name + ".XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const mode_t mode = newFileMode();
    m_fd = ::mkostemp(buffer.data(), O_CLOEXEC);
    if (m_fd < 0)
        throw CoreError(FaultDetail{FaultKind::FileNotWritten, {m_target}, errno, {}});
    m_staging.assign(buffer.data());
    // A file that is replaced keeps its permissions; a new one gets the umask's.
    struct stat existing {};
    const mode_t wanted = ::stat(m_target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)
                              ? static_cast<mode_t>(existing.st_mode & 07777)
                              : mode;
    ::fchmod(m_fd, wanted);
}

StagedFile::~StagedFile() { discard(); }

void StagedFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_staging.empty()) {
        ::unlink(m_staging.c_str());
        m_staging.clear();
    }
}

bool StagedFile::write(const char* data, std::size_t size, int& error)
{
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool StagedFile::commitAs(const std::string& path, int& error)
{
    if (m_fd < 0) { // committed or kept already
        error = EBADF;
        return false;
    }
    if (::fsync(m_fd) != 0 || ::close(m_fd) != 0) {
        error = errno;
        m_fd = -1;
        discard();
        return false;
    }
    m_fd = -1;
    if (::rename(m_staging.c_str(), path.c_str()) != 0) {
        error = errno;
        discard();
        return false;
    }
    m_staging.clear();
    return true;
}

} // namespace brisowell::transfer

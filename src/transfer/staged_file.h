#pragma once

#include <memory>
#include <string>

namespace brisowell::transfer {

// The new content of a file, written beside it under a name of its own and put in its
// place in one rename only when it is complete, so a reader never sees half a file and an
// earlier file stays as it was until then. The staging file is made with O_EXCL under a
// random name, so nothing placed in the folder beforehand (a link to another file) is
// followed; whatever is not committed or kept is removed.
class StagedFile {
public:
    // The staging file for target; throws CoreError (FileNotWritten) naming the target and
    // the system's error when the folder cannot take it.
    explicit StagedFile(std::string target);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // False with the system's error (an errno, e.g. ENOSPC) in error.
    bool write(const char* data, std::size_t size, int& error);
    // Flushes the content to the disk and renames it to the target (or to another name
    // beside it, for content kept but not trusted). False with the system's error.
    bool commit(int& error) { return commitAs(m_target, error); }
    bool commitAs(const std::string& path, int& error);

    const std::string& target() const { return m_target; }

private:
    void discard();

    std::string m_target;
    std::string m_staging;
    int m_fd = -1;
};

} // namespace brisowell::transfer

#pragma once
// Runs a check as a user that file permissions apply to. Tests usually run as
// an ordinary user; CI runs as root, for whom a mode-000 file is readable, so
// there the check runs in a forked child that has become "nobody".

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

namespace base::testing {

enum class Unprivileged { Passed, Failed, Impossible };

inline Unprivileged RunUnprivileged(const std::function<bool()>& check) {
    if (::geteuid() != 0) return check() ? Unprivileged::Passed : Unprivileged::Failed;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return Unprivileged::Impossible;
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status)) return Unprivileged::Failed;
    if (WEXITSTATUS(status) == 3) return Unprivileged::Impossible;
    return WEXITSTATUS(status) == 0 ? Unprivileged::Passed : Unprivileged::Failed;
}

// Opens a test's folder to the unprivileged user, so only the file's own
// mode keeps it out.
inline void OpenFolderToAll(const std::filesystem::path& folder) {
    std::filesystem::permissions(folder, std::filesystem::perms::all);
}

}  // namespace base::testing

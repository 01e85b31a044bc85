#include "host/desktop/browser_pages.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "base/log.h"
#include "host/desktop_host.h"

namespace host {

namespace {

constexpr std::string_view kHttps = "https://";

// "host[:port]" and the path of an https address; false for anything else.
bool SplitHttps(std::string_view address, std::string_view& authority, std::string_view& path) {
    if (address.substr(0, kHttps.size()) != kHttps) return false;
    const std::string_view rest = address.substr(kHttps.size());
    const size_t slash = rest.find_first_of("/?#");
    authority = rest.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view("/") : rest.substr(slash);
    // No user info, which could make "site@elsewhere" read as the site.
    return !authority.empty() && authority.find('@') == std::string_view::npos;
}

bool PlainVisible(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) > 0x20 && c != 0x7f; });
}

}  // namespace

bool IsPageOnSite(std::string_view address, std::string_view siteBase) {
    if (!PlainVisible(address)) return false;
    std::string_view pageAuthority, pagePath, siteAuthority, sitePath;
    if (!SplitHttps(address, pageAuthority, pagePath) || !SplitHttps(siteBase, siteAuthority, sitePath))
        return false;
    if (pageAuthority != siteAuthority) return false;
    // "/game/" holds "/game/page", "/game" holds "/game" and "/game/page" but not "/gamez".
    if (pagePath.substr(0, sitePath.size()) != sitePath) return false;
    return sitePath.back() == '/' || pagePath.size() == sitePath.size() ||
           std::string_view("/?#").find(pagePath[sitePath.size()]) != std::string_view::npos;
}

bool OpenInSystemBrowser(const std::string& address) {
    // A child that starts the browser in a grandchild and leaves at once, so
    // nothing waits on the browser and no zombie is left behind.
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        if (fork() == 0) {
            char program[] = "xdg-open";
            std::string argument = address;
            char* argv[] = {program, argument.data(), nullptr};
            execvp(program, argv);
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void InstallBrowserPages(DesktopHost& desktop, std::function<std::string()> siteBase) {
    desktop.SetPageOpener([siteBase = std::move(siteBase)](const std::string& address, const std::string& title) {
        const std::string site = siteBase ? siteBase() : std::string();
        if (!IsPageOnSite(address, site)) {
            base::DebugLog("desktop host: refused to open " + address + " (" + title +
                           "): only https pages of the game's site " + site + " are opened");
            return;
        }
        base::DebugLog("desktop host: opening " + address + " (" + title + ") in the browser");
        if (!OpenInSystemBrowser(address)) base::DebugLog("desktop host: the browser could not be started");
    });
}

}  // namespace host

#pragma once
// The desktop's web view: the system browser, for pages of the game's own
// web site only. The address must be https on the configured site (same
// host and port, under the site's path); anything else is logged and
// refused. The browser is started without a shell, the address being one
// argument of its own.

#include <functional>
#include <string>
#include <string_view>

namespace host {

class DesktopHost;

// True when `address` is an https address on `siteBase` (itself https).
bool IsPageOnSite(std::string_view address, std::string_view siteBase);

// Runs `xdg-open address` detached (fork and exec, no shell); false when it
// could not be started.
bool OpenInSystemBrowser(const std::string& address);

// Pages the desktop host is asked to show go to the browser when they lie on
// the site that siteBase() names at that moment.
void InstallBrowserPages(DesktopHost& desktop, std::function<std::string()> siteBase);

}  // namespace host

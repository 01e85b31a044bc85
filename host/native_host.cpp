/*
 * Keeps the installed host in a function-local static, created on first use.
 */
#include "host/native_host.h"

#include <utility>

namespace host {

namespace {
std::unique_ptr<NativeHost>& Installed() {
    static std::unique_ptr<NativeHost> installed;
    return installed;
}
}  // namespace

NativeHost* CurrentActivity() { return Installed().get(); }

std::unique_ptr<NativeHost> InstallHost(std::unique_ptr<NativeHost> nativeHost) {
    // The old host is moved out and not destroyed, so it lives as long as the caller keeps the
    // result.
    std::unique_ptr<NativeHost> previous = std::move(Installed());
    Installed() = std::move(nativeHost);
    return previous;
}

}  // namespace host

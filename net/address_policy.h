#pragma once
// Which addresses the game may talk to: any https:// address (certificates and
// host names are verified), and plain http:// only to this machine, so local
// development needs no certificate while nothing leaves the device unencrypted.

#include <string>
#include <string_view>

namespace net {

// True for "localhost", any 127.0.0.0/8 address and "[::1]" / "::1".
bool IsLoopbackHost(std::string_view host);

// True for https:// addresses and http:// addresses on a loopback host.
bool IsPermittedAddress(std::string_view url);

// The address of an endpoint below a base address: exactly one "/" between
// them, whether or not the base ends with one ("http://host:1/api/v1" and
// "appuser" give "http://host:1/api/v1/appuser").
std::string JoinUrl(std::string_view base, std::string_view endpoint);

}  // namespace net

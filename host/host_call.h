#pragma once
// One call the game made into the host, as the desktop host records it for
// the script driver ("hostCalls") and tests.

#include <string>

namespace host {

struct HostCall {
    std::string method;  // one of the eight host methods
    std::string arg;     // its argument as text; empty when it takes none
    friend bool operator==(const HostCall&, const HostCall&) = default;
};

}  // namespace host

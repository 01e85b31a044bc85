#pragma once
// A bare TCP connection to a loopback server, from a chosen loopback source
// address, for clients the transport would never be: ones that send a byte
// now and then, nothing at all, or headers that lie about the body.

#include <chrono>
#include <string>

namespace servertest {

class RawConnection {
public:
    // Connects to 127.0.0.1:`port` from `source` (any 127.x.y.z address).
    RawConnection(int port, const std::string& source = "127.0.0.1");
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return fd_ >= 0; }
    // False once the server has closed its side.
    bool Send(const std::string& bytes);
    // What arrives within `wait` (until the server closes or sends a pause).
    std::string Read(std::chrono::milliseconds wait);
    // True when the server closes the connection within `wait`.
    bool ClosedWithin(std::chrono::milliseconds wait);

private:
    int fd_ = -1;
};

}  // namespace servertest

#pragma once
// A throw-away certificate for "localhost" and 127.0.0.1, so HTTPS can be
// tested on loopback with verification left on (the test trusts this one
// certificate as its authority).

#include <filesystem>

namespace net::testing {

// Writes a PEM certificate and its private key; false on any failure.
bool WriteSelfSignedCertificate(const std::filesystem::path& certFile, const std::filesystem::path& keyFile);

}  // namespace net::testing

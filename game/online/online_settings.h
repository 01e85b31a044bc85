#pragma once
// The server and web-site settings the online pieces share: the API base, the
// signing keys, the web site and its two policy pages (net/net_settings.h),
// and the transfer bounds of the server client.
//
// By default they are read from the current persistent-data folder
// ("server.ini") and the environment on first use, and read again when the
// app points the game at another folder. The app or a test may install its
// own instead; Reset returns to the default reading. The transfer bounds are
// those of the settings ("timeout_ms", "connect_timeout_ms") unless a test
// installs its own.

#include <optional>

#include "net/http_transport.h"
#include "net/net_settings.h"

namespace online {

const net::NetSettings& CurrentNetSettings();
void SetNetSettings(std::optional<net::NetSettings> settings);

const net::TransportOptions& CurrentTransportOptions();
void SetTransportOptions(std::optional<net::TransportOptions> options);

}  // namespace online

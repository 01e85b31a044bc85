/*
 * Serves the network settings and transfer bounds from one shared cache. Installed settings win
 * over loaded ones, and installed transfer bounds win over those inside the settings.
 */
#include "game/online/online_settings.h"

#include <filesystem>
#include <utility>

#include "logic/game_environment.h"

namespace online {

namespace {

struct SettingsCache {
    std::optional<net::NetSettings> installed;
    std::optional<net::NetSettings> loaded;
    std::filesystem::path loadedFrom;
    std::optional<net::TransportOptions> transport;
};

SettingsCache& Cache() {
    static SettingsCache cache;
    return cache;
}

}  // namespace

const net::NetSettings& CurrentNetSettings() {
    SettingsCache& cache = Cache();
    if (cache.installed) return *cache.installed;
    const std::filesystem::path& folder = PZMGame::CurrentDataFolders().persistentData;
    // The folder is compared on each call, so a new folder forces a reload while an unchanged one
    // reuses the first reading.
    if (!cache.loaded || cache.loadedFrom != folder) {
        cache.loaded = net::LoadNetSettings(folder);
        cache.loadedFrom = folder;
    }
    return *cache.loaded;
}

void SetNetSettings(std::optional<net::NetSettings> settings) {
    Cache().installed = std::move(settings);
    // Dropping the loaded copy makes a later default reading start afresh, even for the same
    // folder.
    Cache().loaded.reset();
}

const net::TransportOptions& CurrentTransportOptions() {
    const auto& transport = Cache().transport;
    return transport ? *transport : CurrentNetSettings().transport;
}

void SetTransportOptions(std::optional<net::TransportOptions> options) {
    Cache().transport = std::move(options);
}

}  // namespace online

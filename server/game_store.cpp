#include "server/game_store.h"

#include <algorithm>

#include "base/format.h"
#include "server/postgres_store.h"
#include "server/sqlite_store.h"

namespace server {

std::string NicknameFor(std::int64_t userId) {
    return base::Format("PZM{0}", 100000 + userId);
}

bool IsPostgresLocation(std::string_view location) {
    return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

std::string DisplayLocation(std::string_view location) {
    if (!IsPostgresLocation(location)) return std::string(location);
    // scheme://user:password@host/...: the password ends at the last "@" before the path.
    const std::size_t start = location.find("://") + 3;
    const std::size_t end = std::min(location.find('/', start), location.size());
    const std::size_t at = location.substr(0, end).rfind('@');
    if (at == std::string_view::npos || at < start) return std::string(location);
    const std::size_t colon = location.substr(start, at - start).find(':');
    if (colon == std::string_view::npos) return std::string(location);
    return std::string(location.substr(0, start + colon)) + ":***" + std::string(location.substr(at));
}

std::unique_ptr<GameStore> GameStore::Open(const std::string& location, std::string& error) {
    if (IsPostgresLocation(location)) return OpenPostgresStore(location, error);
    return OpenSqliteStore(location, error);
}

}  // namespace server

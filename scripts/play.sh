#!/usr/bin/env bash
# Installs what is missing, builds the game, starts the reference game server
# on loopback beside it (registration and ads work out of the box), runs the
# game, and stops the server when the game exits. Extra arguments go to pzm.
# With PZM_API_BASE set the game talks to that server and none is started.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"

data="${XDG_DATA_HOME:-$HOME/.local/share}/pzm"
mkdir -p "$data"
server_pid=""
stop_server() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
}
trap stop_server EXIT

if [ -z "${PZM_API_BASE:-}" ]; then
    out="$data/server.out"
    : > "$out"
    build/release/server/pzm_server --host 127.0.0.1 --port 8765 --db "$data/server.db" \
        > "$out" 2>> "$data/server.log" &
    server_pid=$!
    # Up to five seconds for it to listen; if the port is taken (a server is
    # already running) the game simply uses that one.
    for _ in $(seq 50); do
        grep -q "listening on" "$out" 2>/dev/null && break
        kill -0 "$server_pid" 2>/dev/null || { server_pid=""; break; }
        sleep 0.1
    done
fi

status=0
build/release/app/pzm "$@" || status=$?
exit "$status"

#!/usr/bin/env bash
# The game server's throughput record: builds the release preset and runs
# pzm_server_bench (pzm_server on SQLite and on PostgreSQL, one and two
# instances, each against the matched hello-world in the same run), then
# writes docs/server-performance.md. Extra arguments go to the benchmark,
# e.g. --seconds 20.
#
#   scripts/server-bench.sh [pzm_server_bench flags]   (PZM_BENCH_BUILD_DIR picks another build folder)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${PZM_BENCH_BUILD_DIR:-build/release}
cmake --preset release -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target pzm_server_bench pzm_server pzm_hello_server
"$build/tools/loadtest/pzm_server_bench" --record docs/server-performance.md "$@"
echo >>docs/server-performance.md
echo "load average $(cut -d' ' -f1-3 /proc/loadavg) at the end ($(nproc) cores)" >>docs/server-performance.md
echo "wrote docs/server-performance.md"

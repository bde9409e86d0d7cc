#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (offscreen: no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen

# The data tests run against PostgreSQL too when a server can be started: a throwaway cluster in
# a temporary folder, on a free port of the loopback address only, stopped when the run ends
# however it ends. The server refuses to run as root, so under root it runs as postgres.
pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
if [ -n "$pg_bin" ] && [ -x "$pg_bin/initdb" ] && [ -x "$pg_bin/pg_ctl" ]; then
  pg_dir=$(mktemp -d /tmp/kvr-pg.XXXXXX)
  as_pg=()
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres: "$pg_dir"
    as_pg=(runuser -u postgres --)
  fi
  pg_port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  pg_stop() {
    "${as_pg[@]}" "$pg_bin/pg_ctl" -D "$pg_dir/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$pg_dir"
  }
  trap pg_stop EXIT
  "${as_pg[@]}" "$pg_bin/initdb" -D "$pg_dir/data" -U kvr --auth=trust -E UTF8 --locale=C >"$pg_dir/initdb.log" 2>&1
  "${as_pg[@]}" "$pg_bin/pg_ctl" -D "$pg_dir/data" -l "$pg_dir/server.log" -w \
    -o "-c listen_addresses=127.0.0.1 -c port=$pg_port -c unix_socket_directories=$pg_dir -c fsync=off" start >/dev/null
  export PGHOST=127.0.0.1 PGPORT=$pg_port PGUSER=kvr PGDATABASE=postgres KVR_PG_REQUIRED=1
  echo "PostgreSQL for the data tests: 127.0.0.1:$pg_port (throwaway cluster in $pg_dir)"
else
  echo "PostgreSQL server not installed: the data tests run against SQLite only (the PostgreSQL runs skip)"
fi

ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300

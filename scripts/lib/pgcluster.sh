# Throwaway PostgreSQL cluster for the test run: a temporary folder, a free port on
# loopback, trust authentication for one superuser. PostgreSQL refuses to run as
# root, so as root the cluster belongs to the postgres user.

pg_cluster_start() {
    local bindir
    bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
    [ -n "$bindir" ] && [ -x "$bindir/initdb" ] || return 1

    PG_CLUSTER_DIR=$(mktemp -d /tmp/ovra-pg.XXXXXX)
    local port
    port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
    local as=()
    if [ "$(id -u)" -eq 0 ]; then
        chown postgres:postgres "$PG_CLUSTER_DIR"
        as=(runuser -u postgres --)
    fi
    "${as[@]}" "$bindir/initdb" -D "$PG_CLUSTER_DIR/data" -U ovra -A trust --no-sync >"$PG_CLUSTER_DIR/initdb.log" 2>&1 || return 1
    "${as[@]}" "$bindir/pg_ctl" -D "$PG_CLUSTER_DIR/data" -l "$PG_CLUSTER_DIR/server.log" -w \
        -o "-p $port -k $PG_CLUSTER_DIR -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200" start >/dev/null || return 1
    PG_CLUSTER_BIN=$bindir
    PG_CLUSTER_AS=("${as[@]}")
    export OVRA_TEST_PG_URL="postgres://ovra@127.0.0.1:$port/postgres"
    echo "test: PostgreSQL cluster on port $port"
}

pg_cluster_stop() {
    [ -n "${PG_CLUSTER_DIR:-}" ] || return 0
    if [ -n "${PG_CLUSTER_BIN:-}" ]; then
        "${PG_CLUSTER_AS[@]}" "$PG_CLUSTER_BIN/pg_ctl" -D "$PG_CLUSTER_DIR/data" -m immediate stop >/dev/null 2>&1 || true
    fi
    rm -rf "$PG_CLUSTER_DIR"
    PG_CLUSTER_DIR=
}

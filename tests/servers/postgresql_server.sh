#!/usr/bin/env bash
# Starts and stops the PostgreSQL server that the tests read schemas from.
#
#   postgresql_server.sh start STATE_FILE SQL_FILE...
#   postgresql_server.sh stop  STATE_FILE
#
# start makes a new cluster in a fresh folder under the temporary directory,
# starts it on a free loopback port with its Unix socket inside that folder,
# creates the database "wendro_sample" and loads each SQL file into it, and
# writes STATE_FILE: shell assignments that tell the tests where the server
# is. stop stops the server that STATE_FILE names and removes its folder; it
# is safe to run when nothing is running.
#
# The socket accepts the cluster's superuser without a password (the folder
# is private to the user that runs the server, and to root); the loopback
# port asks for a password (SCRAM), and the role "wendro_login" gets a fresh
# random one each start, kept in the folder for the tests that log in. The
# folder also holds an odbcinst.ini with the two ODBC drivers the tests use
# and an odbc.ini with the data source "wendro_sample" (for ODBCSYSINI).
# initdb and postgres refuse to run as root, so as root the server runs as
# "nobody".
set -euo pipefail

die() { echo "postgresql_server.sh: $*" >&2; exit 1; }

bindir() {
  local dir
  dir=$(pg_config --bindir 2>/dev/null || true)
  if [ ! -x "$dir/initdb" ]; then
    dir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  fi
  [ -x "$dir/initdb" ] || die "initdb not found; run scripts/setup to install the postgresql package"
  echo "$dir"
}

# Runs a command as the server's user.
as_server_user() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
  else
    "$@"
  fi
}

# Writes an odbcinst.ini naming the drivers by absolute path, so the tests
# never depend on (or touch) the system's driver list.
write_odbcinst() {
  local out=$1 lib psql sqlite
  for lib in /usr/lib/*/odbc /usr/lib/odbc /usr/lib64; do
    [ -z "${psql:-}" ] && [ -e "$lib/psqlodbcw.so" ] && psql="$lib/psqlodbcw.so"
    [ -z "${sqlite:-}" ] && [ -e "$lib/libsqlite3odbc.so" ] && sqlite="$lib/libsqlite3odbc.so"
  done
  [ -n "${psql:-}" ] || die "the PostgreSQL ODBC driver is missing; run scripts/setup (odbc-postgresql)"
  [ -n "${sqlite:-}" ] || die "the SQLite ODBC driver is missing; run scripts/setup (libsqliteodbc)"
  cat >"$out" <<INI
[PostgreSQL Unicode]
Description=PostgreSQL ODBC driver for the tests
Driver=$psql

[SQLite3]
Description=SQLite ODBC driver for the tests
Driver=$sqlite
INI
}

stop() {
  local state=$1
  [ -f "$state" ] || return 0
  # shellcheck disable=SC1090
  . "$state"
  if [ -n "${WENDRO_PG_DIR:-}" ] && [ -d "$WENDRO_PG_DIR/data" ]; then
    as_server_user "$(bindir)/pg_ctl" -D "$WENDRO_PG_DIR/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  case "${WENDRO_PG_DIR:-}" in
    "${TMPDIR:-/tmp}"/wendro-pg.*) rm -rf "$WENDRO_PG_DIR" ;;
  esac
  rm -f "$state"
}

start() {
  local state=$1; shift
  local bin dir port password attempt psql
  stop "$state"
  bin=$(bindir)
  dir=$(mktemp -d "${TMPDIR:-/tmp}/wendro-pg.XXXXXX")
  mkdir "$dir/data" "$dir/socket"
  if [ "$(id -u)" -eq 0 ]; then
    chown nobody:nogroup "$dir/data" "$dir/socket"
    chmod 0711 "$dir"
  fi
  chmod 0700 "$dir/data" "$dir/socket"

  as_server_user "$bin/initdb" -D "$dir/data" -U wendro -E UTF8 --locale=C --no-sync \
    --auth-local=trust --auth-host=scram-sha-256 >"$dir/initdb.log" 2>&1 ||
    { cat "$dir/initdb.log" >&2; die "initdb failed"; }

  for attempt in $(seq 1 20); do
    port=$((20000 + RANDOM % 40000))
    if as_server_user "$bin/pg_ctl" -D "$dir/data" -l "$dir/socket/server.log" -w -t 30 \
         -o "-p $port -k $dir/socket -c listen_addresses=127.0.0.1 -c fsync=off -c full_page_writes=off" \
         start >/dev/null 2>&1; then
      break
    fi
    port=
  done
  [ -n "$port" ] || { cat "$dir/socket/server.log" >&2 || true; rm -rf "$dir"; die "the server did not start"; }

  password=$(head -c 18 /dev/urandom | base64 | tr '+/' '-_')
  printf '%s' "$password" >"$dir/password"
  chmod 0600 "$dir/password"
  write_odbcinst "$dir/odbcinst.ini"
  # A data source name for the sample database, as a user would define one.
  printf '[wendro_sample]\nDriver=PostgreSQL Unicode\nServername=%s\nPort=%s\nUsername=wendro\nDatabase=wendro_sample\n' \
    "$dir/socket" "$port" >"$dir/odbc.ini"

  cat >"$state" <<STATE
WENDRO_PG_DIR=$dir
WENDRO_PG_HOST=$dir/socket
WENDRO_PG_PORT=$port
WENDRO_PG_USER=wendro
WENDRO_PG_DATABASE=wendro_sample
WENDRO_PG_LOGIN_USER=wendro_login
WENDRO_PG_PASSWORD_FILE=$dir/password
WENDRO_ODBCSYSINI=$dir
STATE

  psql=("$bin/psql" -X -q -v ON_ERROR_STOP=1 -h "$dir/socket" -p "$port" -U wendro)
  "${psql[@]}" -d postgres -c "CREATE DATABASE wendro_sample" \
    -c "CREATE ROLE wendro_login LOGIN PASSWORD '$password'" >/dev/null
  local sql
  for sql in "$@"; do
    "${psql[@]}" -d wendro_sample -f "$sql" >/dev/null || { stop "$state"; die "loading $sql failed"; }
  done
  "${psql[@]}" -d wendro_sample -c "GRANT USAGE ON SCHEMA public TO wendro_login" >/dev/null
}

case "${1:-}" in
  start) [ $# -ge 2 ] || die "usage: $0 start STATE_FILE SQL_FILE..."; shift; start "$@" ;;
  stop) [ $# -eq 2 ] || die "usage: $0 stop STATE_FILE"; stop "$2" ;;
  *) die "usage: $0 start|stop STATE_FILE [SQL_FILE...]" ;;
esac

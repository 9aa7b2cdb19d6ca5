#!/usr/bin/env bash
# Starts and stops the MariaDB server that the tests read schemas from.
#
#   mariadb_server.sh start STATE_FILE SQL_FILE...
#   mariadb_server.sh stop  STATE_FILE
#
# start makes a new data folder under the temporary directory with
# mariadb-install-db, starts mariadbd on it with its Unix socket inside that
# folder and its TCP port on a free loopback port, creates the database
# "wendro_sample" and loads each SQL file into it, and writes STATE_FILE:
# shell assignments that tell the tests where the server is. stop stops the
# server that STATE_FILE names and removes its folder; it is safe to run when
# nothing is running. A start that fails stops what it started and removes
# its folder before it exits.
#
# Nothing outside the folder is read or written: every program runs with
# --no-defaults, so no option file under /etc or the home folder applies.
# The socket accepts the server's root account without a password (the
# folder is private to the user that runs the server, and to root); over TCP
# only the account "wendro_login" logs in, with a fresh random password each
# start, kept in the folder for the tests. The folder also holds an
# odbcinst.ini naming the MariaDB ODBC driver (for ODBCSYSINI). The server
# refuses to run as root, so as root it runs as "nobody".
set -euo pipefail

die() { echo "mariadb_server.sh: $*" >&2; exit 1; }

# Runs a command as the server's user.
as_server_user() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
  else
    "$@"
  fi
}

require_programs() {
  local program
  for program in mariadbd mariadb-install-db mariadb mariadb-admin; do
    command -v "$program" >/dev/null 2>&1 || [ -x "/usr/sbin/$program" ] ||
      die "$program not found; run scripts/setup to install the mariadb-server package"
  done
}

mariadbd_path() { command -v mariadbd 2>/dev/null || echo /usr/sbin/mariadbd; }

# Writes an odbcinst.ini naming the driver by absolute path, so the tests
# never depend on (or touch) the system's driver list.
write_odbcinst() {
  local out=$1 lib driver
  for lib in /usr/lib/*/odbc /usr/lib/odbc /usr/lib64; do
    [ -z "${driver:-}" ] && [ -e "$lib/libmaodbc.so" ] && driver="$lib/libmaodbc.so"
  done
  [ -n "${driver:-}" ] || die "the MariaDB ODBC driver is missing; run scripts/setup (odbc-mariadb)"
  cat >"$out" <<INI
[MariaDB]
Description=MariaDB ODBC driver for the tests
Driver=$driver
INI
}

# The root account over the socket: the fixture's own connection.
client() {
  mariadb --no-defaults --protocol=socket -S "$WENDRO_MARIADB_SOCKET" -u root "$@"
}

stop() {
  local state=$1 pid attempt
  [ -f "$state" ] || return 0
  # shellcheck disable=SC1090
  . "$state"
  if [ -n "${WENDRO_MARIADB_DIR:-}" ] && [ -f "$WENDRO_MARIADB_DIR/mariadbd.pid" ]; then
    pid=$(cat "$WENDRO_MARIADB_DIR/mariadbd.pid")
    kill -TERM "$pid" 2>/dev/null || true
    for attempt in $(seq 1 100); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
  fi
  case "${WENDRO_MARIADB_DIR:-}" in
    "${TMPDIR:-/tmp}"/wendro-mariadb.*) rm -rf "$WENDRO_MARIADB_DIR" ;;
  esac
  rm -f "$state"
}

# Starts mariadbd on a random loopback port; tries another port when the
# server exits because its port is taken. A server that is still starting
# is waited for (a loaded machine may take many seconds). Sets `port`.
start_server() {
  local dir=$1 attempt pid tenth
  for attempt in $(seq 1 20); do
    port=$((20000 + RANDOM % 40000))
    rm -f "$dir/mariadbd.pid"
    : >"$dir/socket/server.log"
    as_server_user "$(mariadbd_path)" --no-defaults --datadir="$dir/data" --tmpdir="$dir/tmp" \
      --socket="$WENDRO_MARIADB_SOCKET" --port="$port" --bind-address=127.0.0.1 --skip-name-resolve \
      --pid-file="$dir/mariadbd.pid" --log-error="$dir/socket/server.log" \
      --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci \
      --skip-log-bin --innodb-buffer-pool-size=64M --innodb-flush-log-at-trx-commit=0 \
      --innodb-doublewrite=0 --innodb-use-native-aio=0 --max-connections=50 \
      </dev/null >/dev/null 2>&1 &
    pid=$!
    for tenth in $(seq 1 900); do
      if client -e "SELECT 1" >/dev/null 2>&1; then
        return 0
      fi
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
      kill -KILL "$pid" 2>/dev/null || true
      return 1
    fi
    wait "$pid" 2>/dev/null || true
    grep -qi "address already in use\|bind on tcp/ip port" "$dir/socket/server.log" || return 1
  done
  port=
  return 1
}

start() {
  local state=$1; shift
  local dir port password sql
  require_programs
  stop "$state"
  dir=$(mktemp -d "${TMPDIR:-/tmp}/wendro-mariadb.XXXXXX")
  mkdir "$dir/data" "$dir/socket" "$dir/tmp"
  WENDRO_MARIADB_SOCKET=$dir/socket/mariadb.sock
  # From here on a failure stops the server and removes the folder.
  printf 'WENDRO_MARIADB_DIR=%s\n' "$dir" >"$state"
  trap 'stop "$state"' EXIT
  if [ "$(id -u)" -eq 0 ]; then
    chown nobody:nogroup "$dir" "$dir/data" "$dir/socket" "$dir/tmp"
  fi
  chmod 0700 "$dir/data" "$dir/socket" "$dir/tmp"

  # Its own temporary folder too: bootstraps that run side by side in one
  # /tmp clash over their temporary tables.
  as_server_user mariadb-install-db --no-defaults --datadir="$dir/data" --tmpdir="$dir/tmp" \
    --auth-root-authentication-method=normal --skip-test-db --skip-name-resolve >"$dir/install.log" 2>&1 ||
    { cat "$dir/install.log" >&2; die "mariadb-install-db failed"; }
  start_server "$dir" || { cat "$dir/socket/server.log" >&2 || true; die "the server did not start"; }

  password=$(head -c 18 /dev/urandom | base64 | tr '+/' '-_')
  printf '%s' "$password" >"$dir/password"
  chmod 0600 "$dir/password"
  write_odbcinst "$dir/odbcinst.ini"

  # Only root over the socket, and the login account: the accounts that
  # mariadb-install-db may add for other hosts are dropped.
  client -e "
    DELETE FROM mysql.global_priv WHERE NOT (User = 'root' AND Host = 'localhost') AND User <> 'mariadb.sys';
    FLUSH PRIVILEGES;
    CREATE DATABASE wendro_sample;
    CREATE USER wendro_login@'%' IDENTIFIED BY '$password';
    GRANT SELECT, SHOW VIEW, EXECUTE ON *.* TO wendro_login@'%';"
  for sql in "$@"; do
    client wendro_sample <"$sql" || die "loading $sql failed"
  done

  cat >"$state" <<STATE
WENDRO_MARIADB_DIR=$dir
WENDRO_MARIADB_SOCKET=$WENDRO_MARIADB_SOCKET
WENDRO_MARIADB_PORT=$port
WENDRO_MARIADB_USER=root
WENDRO_MARIADB_DATABASE=wendro_sample
WENDRO_MARIADB_LOGIN_USER=wendro_login
WENDRO_MARIADB_PASSWORD_FILE=$dir/password
WENDRO_MARIADB_ODBCSYSINI=$dir
STATE
  trap - EXIT
}

case "${1:-}" in
  start) [ $# -ge 2 ] || die "usage: $0 start STATE_FILE SQL_FILE..."; shift; start "$@" ;;
  stop) [ $# -eq 2 ] || die "usage: $0 stop STATE_FILE"; stop "$2" ;;
  *) die "usage: $0 start|stop STATE_FILE [SQL_FILE...]" ;;
esac

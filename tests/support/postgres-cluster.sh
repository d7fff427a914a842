#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A throw-away PostgreSQL cluster for the tests of a school's answer log.
#
# Usage: postgres-cluster.sh start|stop|pause|resume DIR
#   start   makes a new cluster in DIR/data and starts it; a cluster left in
#           DIR by a run that crashed is stopped and thrown away first
#   stop    stops the server (fast) and removes DIR
#   pause   stops the server and keeps its data
#   resume  starts the paused server again on the same data
#
# The server listens on the Unix socket DIR/socket/.s.PGSQL.5432 only, never
# on TCP, lets its superuser `postgres` in without a password (trust), runs
# without fsync, and writes its log to DIR/server.log. DIR is made with mode
# 0700 for the user the server runs as, so no other account on the machine
# reaches the socket that trusts everyone it lets through.
#
# PostgreSQL refuses to run as root. Run as root (CI is), the script runs the
# server as `nobody`, which owns DIR; nobody must then be able to reach DIR
# through its parents, which a build folder under /root does not allow. The
# build therefore puts DIR under /tmp (see tests/CMakeLists.txt), which also
# keeps the socket's path under the 107 bytes a Unix socket's name may have.
set -euo pipefail

usage() {
    echo "Usage: $0 start|stop|pause|resume DIR" >&2
    exit 2
}

[ $# -eq 2 ] || usage
action=$1
dir=$2
case $dir in
    /*) ;;
    *) dir=$PWD/$dir ;;
esac
data=$dir/data
socket=$dir/socket
log=$dir/server.log

fail() {
    echo "postgres-cluster.sh $action $dir: $*" >&2
    if [ -f "$log" ]; then
        echo "--- last lines of $log:" >&2
        tail -n 20 "$log" >&2
    fi
    exit 1
}

# The newest PostgreSQL whose server is installed.
bin=$(find /usr/lib/postgresql -mindepth 2 -maxdepth 2 -name bin -type d 2>/dev/null |
    sort -V | tail -n 1)
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ] || [ ! -x "$bin/pg_ctl" ]; then
    fail "no PostgreSQL server under /usr/lib/postgresql (apt-get install postgresql)"
fi

if [ "$(id -u)" -eq 0 ]; then
    server_user=nobody
    as_server_user() { (cd / && runuser -u "$server_user" -- "$@"); }
else
    server_user=$(id -un)
    as_server_user() { (cd / && "$@"); }
fi

# Whether the postmaster that locked the data folder still runs. pg_ctl
# status would count one that was killed and never reaped (a container
# without an init leaves it a zombie) and then wait in vain for it to stop;
# a number reused by another program since a crash is not a server either.
server_running() {
    local pid
    pid=$(head -n 1 "$data/postmaster.pid" 2>/dev/null) || return 1
    [[ $pid =~ ^[0-9]+$ ]] || return 1
    [ "$(ps -o comm= -p "$pid")" = postgres ] && [[ $(ps -o stat= -p "$pid") != Z* ]]
}

# A leftover DIR is only ever one this script made: a folder of the server's
# user, never a link or another account's folder that a fixed name under
# /tmp could have been given.
check_ours() {
    [ ! -L "$dir" ] || fail "is a symbolic link, not a cluster this script made"
    [ "$(stat -c %U "$dir")" = "$server_user" ] ||
        fail "belongs to $(stat -c %U "$dir"), not to $server_user who runs the server"
}

start_server() {
    as_server_user "$bin/pg_ctl" -D "$data" -l "$log" -w -t 60 start >/dev/null ||
        fail "the server did not start"
}

start() {
    if [ -e "$dir" ] || [ -L "$dir" ]; then
        check_ours
        if server_running; then
            as_server_user "$bin/pg_ctl" -D "$data" -m immediate -w stop >/dev/null ||
                fail "the server left by an earlier run does not stop"
        fi
        rm -rf "$dir"
    fi
    mkdir -p "$(dirname "$dir")"
    # Without -p: a folder that appeared since the removal is not taken over.
    mkdir -m 0700 "$dir" || fail "cannot be made"
    chown "$server_user" "$dir"
    as_server_user test -w "$dir" ||
        fail "is out of reach of $server_user, who runs the server; choose a folder under /tmp"
    as_server_user mkdir -m 0700 "$socket"

    as_server_user "$bin/initdb" -D "$data" --username=postgres --auth=trust \
        --encoding=UTF8 --no-locale >"$dir/initdb.log" 2>&1 || {
        tail -n 20 "$dir/initdb.log" >&2
        fail "initdb failed"
    }
    # Quotes in the folder's name are doubled, as the configuration file wants.
    local quoted_socket=${socket//\'/\'\'}
    cat >>"$data/postgresql.conf" <<EOF

# Set by postgres-cluster.sh for tests: a Unix socket only, nothing on TCP,
# and speed over safety, for this cluster is thrown away.
listen_addresses = ''
unix_socket_directories = '$quoted_socket'
port = 5432
fsync = off
synchronous_commit = off
full_page_writes = off
EOF
    start_server
}

case $action in
    start)
        start
        ;;
    stop)
        [ -e "$dir" ] || [ -L "$dir" ] || exit 0
        check_ours
        if server_running; then
            as_server_user "$bin/pg_ctl" -D "$data" -m fast -w stop >/dev/null ||
                fail "the server does not stop"
        fi
        rm -rf "$dir"
        ;;
    pause)
        [ -d "$data" ] || fail "holds no cluster"
        as_server_user "$bin/pg_ctl" -D "$data" -m fast -w stop >/dev/null ||
            fail "the server does not stop"
        ;;
    resume)
        [ -d "$data" ] || fail "holds no cluster"
        start_server
        ;;
    *)
        usage
        ;;
esac

#!/usr/bin/env bash
# Runs a command inside a private network namespace with its own system bus and avahi-daemon on a
# veth pair, so DNS-SD announce and browse are tested for real without touching the machine's
# network: nothing leaves the namespace. Needs root (CI runs as root); exits 77 (skipped) otherwise.
#   lan-namespace.sh COMMAND [ARGS...]      the command sees OVRA_LAN_ADDRESS=10.77.0.1
set -euo pipefail
if [ "$(id -u)" -ne 0 ] || ! command -v unshare >/dev/null || ! command -v avahi-daemon >/dev/null \
    || ! command -v dbus-daemon >/dev/null || ! command -v ip >/dev/null; then
    echo "lan-namespace: needs root, unshare, ip, dbus-daemon and avahi-daemon; skipped" >&2
    exit 77
fi
unshare -n -m bash -c '
  set -e
  mount -t tmpfs tmpfs /run
  ip link set lo up
  ip link add v0 type veth peer name v1
  ip addr add 10.77.0.1/24 dev v0
  ip link set v0 up; ip link set v1 up; ip link set v0 multicast on
  mkdir -p /run/dbus
  # Both daemons end with the command, so the namespace goes with them.
  dbus-daemon --system --fork --print-pid > /run/dbus.pid
  trap "avahi-daemon -k 2>/dev/null; kill \$(cat /run/dbus.pid) 2>/dev/null" EXIT
  conf=$(mktemp)
  printf "[server]\nuse-ipv4=yes\nuse-ipv6=no\nallow-interfaces=v0\nenable-dbus=yes\n[publish]\npublish-addresses=yes\n" > "$conf"
  avahi-daemon -f "$conf" --no-drop-root --no-chroot -D
  for _ in $(seq 1 50); do avahi-daemon --check 2>/dev/null && break; sleep 0.1; done
  export OVRA_LAN_ADDRESS=10.77.0.1
  "$@"
' lan-namespace "$@"

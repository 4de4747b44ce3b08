#!/bin/sh
# The desktop's accessibility bus for one test's X server: a session bus of its own with the
# accessibility bus launcher on it, as a desktop session starts them. Prints the session bus's
# address, then the accessibility bus's, a line each, once both answer. Everything it started
# (the two buses, the launcher, the registry the accessibility bus starts) is one process group,
# ended when this script's standard input closes, which it does when the test ends or dies.
#
# accessibility_bus.sh DISPLAY FOLDER
set -u
display=$1
folder=$2
mkdir -p "$folder/runtime"
chmod 700 "$folder/runtime"
trap 'trap - TERM; kill -TERM 0 2>/dev/null; exit 0' TERM INT HUP

# No service folders: nothing on this bus starts on demand, the launcher below included.
cat >"$folder/session.conf" <<CONF
<busconfig><type>session</type><listen>unix:dir=$folder</listen><auth>EXTERNAL</auth>
<policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/>
<allow own="*"/></policy></busconfig>
CONF
dbus-daemon --config-file="$folder/session.conf" --nofork --print-address=1 >"$folder/session-address" 2>/dev/null &
tries=0
until [ -s "$folder/session-address" ]; do
  tries=$((tries + 1))
  [ $tries -gt 300 ] && { echo "the session bus did not start" >&2; kill -TERM 0; exit 1; }
  sleep 0.1
done
session=$(head -n 1 "$folder/session-address")

# Accessibility on, its bus at once; the bus's socket under the folder (XDG_RUNTIME_DIR).
DISPLAY=$display DBUS_SESSION_BUS_ADDRESS=$session XDG_RUNTIME_DIR=$folder/runtime \
  /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >/dev/null 2>"$folder/launcher.log" &
tries=0
until accessibility=$(dbus-send --bus="$session" --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
  org.a11y.Bus.GetAddress 2>/dev/null) && [ -n "$accessibility" ]; do
  tries=$((tries + 1))
  [ $tries -gt 300 ] && { echo "the accessibility bus did not start" >&2; kill -TERM 0; exit 1; }
  sleep 0.1
done
accessibility=$(echo "$accessibility" | tr -d ' ')
# The registry, which the accessibility bus starts on demand, answers before anyone is told: an
# application that asks it to take its tree while it starts is left out of the desktop.
tries=0
until dbus-send --bus="$accessibility" --print-reply --dest=org.a11y.atspi.Registry /org/a11y/atspi/registry \
  org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1; do
  tries=$((tries + 1))
  [ $tries -gt 300 ] && { echo "the accessibility registry did not start" >&2; kill -TERM 0; exit 1; }
  sleep 0.1
done
echo "$session"
echo "$accessibility"

# Until the test's end closes the pipe.
cat >/dev/null
kill -TERM 0 2>/dev/null
exit 0

#!/usr/bin/env python3
"""Starts the reference server for playing on this machine: the one way scripts/run and the
tests start it.

  launch.py --ready-file FILE [--log FILE] [--data-dir DIR] [--physics LIB] [--parent PID]

The guest salt comes from the environment (BAIZE_GUEST_SALT, as the client reads it), never from
the command line. The server listens on free loopback ports; once it does, FILE gets one line,
the web-login base for BAIZE_WEB_LOGIN_URL, written whole (a rename). Its event lines go to
the log (else stdout). It ends on SIGTERM or SIGINT, when its stdin closes (with --stdin), or
when the process --parent names is gone. A server that cannot start says why in one line on
stderr and exits with 2.
"""

import argparse
import os
import signal
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import accounts as accounts_store  # noqa: E402

SALT_VARIABLE = "BAIZE_GUEST_SALT"
# The user id of the seat the server plays.
PEER_USER_ID = 7


MOVE_CAP = 60


def play_scenario(salt, data_dir=None, physics=None, move_cap=MOVE_CAP):
    """The scenario of a local game: web login, the game-state session with its reply files,
    kept accounts, and rooms whose second seat the server plays with real shots."""
    scenario = {
        "http": {"salt": salt},
        "accounts": {"folder": data_dir or accounts_store.default_folder()},
        "default": {
            "fixtures": True,
            # A kept guest has chosen an aim before; the lobby opens at once.
            "fixture_patch": {"game_state_load": {"extras": {"choosed_aim": 0}}},
        },
        "peer_user": PEER_USER_ID,
        "peer_room": {"peer_player": "real", "peer_seat": 1, "move_cap": move_cap},
    }
    if physics:
        scenario["physics"] = physics
    return scenario


def default_physics():
    """The physics library of a build beside this tree (release first), or None."""
    root = os.path.dirname(os.path.dirname(HERE))
    for preset in ("release", "ci", "dev"):
        path = os.path.join(root, "build", preset, "lib", "libKestrum.so")
        if os.path.isfile(path):
            return path
    return None


def write_ready(path, line):
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(line + "\n")
    os.replace(tmp, path)


def watch_parent(pid, stop):
    while not stop.is_set():
        try:
            os.kill(pid, 0)
        except ProcessLookupError:
            stop.set()
            return
        except PermissionError:
            pass
        stop.wait(1.0)


def main(argv=None):
    p = argparse.ArgumentParser(description="the reference server, for play on this machine")
    p.add_argument("--ready-file", required=True)
    p.add_argument("--log")
    p.add_argument("--data-dir")
    p.add_argument("--physics")
    p.add_argument("--parent", type=int)
    p.add_argument("--stdin", action="store_true", help="end when stdin closes")
    # A short game for scripted runs; a game reaching it ends as the rules say.
    p.add_argument("--move-cap", type=int, default=MOVE_CAP)
    args = p.parse_args(argv)

    salt = os.environ.get(SALT_VARIABLE, "")
    if len(salt) != 20:
        sys.stderr.write("local server: %s must hold the 20-character guest salt\n" %
                         SALT_VARIABLE)
        return 2
    if args.log:
        log = open(args.log, "a", buffering=1, encoding="utf-8")
        sys.stdout = log
    import peer  # after the redirection: its lines go to the log

    physics = args.physics if args.physics is not None else default_physics()
    try:
        server = peer.Server(play_scenario(salt, args.data_dir, physics, args.move_cap))
        web = peer.Web(server, {"salt": salt})
    except accounts_store.AccountsError as e:
        sys.stderr.write("local server: %s\n" % e)
        return 2
    except OSError as e:
        sys.stderr.write("local server: cannot listen on the loopback (%s)\n" % e)
        return 2
    stop = threading.Event()
    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(sig, lambda *_: stop.set())
    peer.emit("PORTS " + " ".join(str(x) for x in server.ports()))
    peer.emit("HTTP %d" % web.port())
    web.serve()
    server.serve()
    if args.parent:
        threading.Thread(target=watch_parent, args=(args.parent, stop), daemon=True).start()
    if args.stdin:
        def read_stdin():
            for line in sys.stdin:
                if line.startswith("PUSH "):
                    server.push(line.strip())
            stop.set()
        threading.Thread(target=read_stdin, daemon=True).start()
    write_ready(args.ready_file, "http://127.0.0.1:%d/mobile" % web.port())
    while not stop.is_set():
        stop.wait(0.5)
    peer.emit("STOPPED")
    web.httpd.shutdown()
    web.httpd.server_close()
    for s in server.listeners:
        s.close()
    if server.accounts is not None:
        server.accounts.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())

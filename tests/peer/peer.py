#!/usr/bin/env python3
"""Reference game server for the client's integration tests.

Speaks the server's side of the framed protocol: accept, access with the ticket, session,
registration end, ping answers, reject, dialog, close, redirect, compressed frames and game-logic
messages. It is written from the protocol description alone and shares no code with the client.

Usage: peer.py --scenario-json '{...}'  (or --scenario FILE)
The first stdout line is "PORTS p1 p2 ..." (one listener each, bound to port 0 on 127.0.0.1);
every later line reports one event, for the tests to wait on.

Scenario keys:
  listeners      number of listening sockets (default 1)
  default        behaviour of a connection
  connections    list of behaviours by connection number (global, in accept order)
Behaviour keys:
  silent         accept the socket and never send a byte
  reject         reason text: answer the ticket with a rejection
  expect_sid     reject with "bad credentials" unless the ticket carries this session id
  session        fields of the session record (id, target_id, location, sid, access, rid)
  ping_answer    answer the client's pings (default true)
  after_ready    actions run right after the registration end
  on_logic       {name: actions}: actions run when that game message arrives
  echo           send every game message back unchanged
  fixtures       answer "load_config", "game_state_load", "get_current_games_info" and
                 "get_progressive_bonus" with their reply files, and "set_choose_aim" with the
                 game state (before any on_logic actions of the same name)
Actions: {"logic": [name, params], "compressed": bool}, {"close": text}, {"reject": text},
  {"disconnect": true}, {"drop": true}, {"dialog": [flags, text, data]},
  {"redirect": {"listener": i, "host": "a.b.c.d", "ports": "p,q", "group": g,
                "location": text, "gamestate": id}},
  {"bomb": inflated_size}, {"corrupt_compressed": true}, {"stop_pings": true},
  {"raw": hex}, {"delay": seconds},
  {"logic_file": [name, file], "patch": {...}, "unset": ["a.b", ...]}: a reply file sent as
      game message name, with the patch merged in (objects key by key, anything else replaced)
      and the dotted keys removed,
  {"batch": [actions]}: the game messages of the "logic" and "logic_file" actions in one write.
Reply files live in fixtures/ beside this script and are named without ".json"; a "$now" value
in them (or in a patch) becomes the current Unix time in seconds.
Every game message that arrives is printed as "LOGIC n name params", params as a JSON string so
that "", "{}" and "null" read apart.
"""

import argparse
import json
import os
import socket
import struct
import sys
import threading
import time
import zlib

IGM_CONNECT = 1
IGM_ACCEPT = 2
IGM_PING = 5
IGM_DISCONNECT = 6
IGM_ACCESS = 7
IGM_CONNECTION_CLOSE = 8
IGM_CONNECTION_REJECT = 9
IGM_MESSAGE_DIALOG = 11
IGM_SESSION = 12
IGM_REGISTRATION_END = 13
IGM_COMPRESSED_MESSAGE = 14
IGM_GAME_LOGIC_MESSAGE = 15
IGM_CONNECTION_RETRY = 18
IGM_SET_SOCKET_INACTIVITY_TIMEOUT = 19

_print_lock = threading.Lock()

FIXTURES_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")
# Game messages answered by the fixtures behaviour, with the reply file each gets.
FIXTURE_REPLIES = {
    "load_config": "load_config",
    "game_state_load": "game_state_load",
    "get_current_games_info": "get_current_games_info",
    "get_progressive_bonus": "get_progressive_bonus",
    "set_choose_aim": "game_state_load",
}


def emit(line):
    with _print_lock:
        sys.stdout.write(line + "\n")
        sys.stdout.flush()


# ---- encoding -------------------------------------------------------------------------------

def enc_int(v):
    return struct.pack("<i", v)


def enc_uint(v):
    return struct.pack("<I", v & 0xFFFFFFFF)


def enc_text(s):
    if not s:
        return enc_int(0)
    raw = s.encode("utf-8")
    return enc_int(len(raw) + 1) + raw + b"\x00"


def enc_blob(b):
    return enc_int(len(b)) + b


def frame(msg_id, body=b""):
    return struct.pack("<ii", 8 + len(body), msg_id) + body


# ---- decoding -------------------------------------------------------------------------------

class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def take(self, n):
        if n < 0 or self.pos + n > len(self.data):
            raise ValueError("read past end")
        out = self.data[self.pos:self.pos + n]
        self.pos += n
        return out

    def int(self):
        return struct.unpack("<i", self.take(4))[0]

    def uint(self):
        return struct.unpack("<I", self.take(4))[0]

    def ushort(self):
        return struct.unpack("<H", self.take(2))[0]

    def ulong(self):
        return struct.unpack("<Q", self.take(8))[0]

    def text(self):
        n = self.int()
        if n == 0:
            return ""
        s = self.take(n - 1).decode("utf-8", "replace")
        if self.pos < len(self.data):
            self.take(1)
        return s


def read_ticket(r):
    return {
        "id": r.int(), "target": r.int(), "location": r.text(), "sid": r.text(),
        "group": r.int(), "client_addr": r.uint(), "host": r.uint(), "port": r.ushort(),
    }


def ipv4_packed(text):
    a, b, c, d = (int(x) for x in text.split("."))
    return a | (b << 8) | (c << 16) | (d << 24)


def logic_frame(name, params):
    return frame(IGM_GAME_LOGIC_MESSAGE, enc_text(name) + enc_text(params))


def compressed(inner, corrupt=False):
    packed = zlib.compress(inner)
    if corrupt:
        packed = packed[:2] + bytes(x ^ 0x5A for x in packed[2:])
    return frame(IGM_COMPRESSED_MESSAGE, enc_int(0) + enc_int(len(packed)) + enc_blob(packed))


def bomb(size):
    # Streamed so the bomb never exists inflated in memory here either.
    z = zlib.compressobj(9)
    header = struct.pack("<ii", size, IGM_GAME_LOGIC_MESSAGE)
    parts = [z.compress(header)]
    block = bytes(1 << 20)
    left = size - len(header)
    while left > 0:
        n = min(left, len(block))
        parts.append(z.compress(block[:n]))
        left -= n
    parts.append(z.flush())
    packed = b"".join(parts)
    return frame(IGM_COMPRESSED_MESSAGE, enc_int(0) + enc_int(len(packed)) + enc_blob(packed))


# ---- reply files -----------------------------------------------------------------------------

def load_fixture(name):
    if name.endswith(".json"):
        name = name[:-5]
    if not name or "/" in name or "\\" in name or name.startswith("."):
        raise ValueError("bad fixture name: %r" % name)
    path = os.path.join(FIXTURES_DIR, name + ".json")
    if not os.path.isfile(path):
        raise ValueError("no reply file named %r" % name)
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def merge(base, patch):
    if isinstance(base, dict) and isinstance(patch, dict):
        out = dict(base)
        for key, value in patch.items():
            out[key] = merge(base[key], value) if key in base else value
        return out
    return patch


def unset(doc, path):
    parts = path.split(".")
    node = doc
    for part in parts[:-1]:
        if isinstance(node, dict):
            node = node.get(part)
        elif isinstance(node, list) and part.isdigit() and int(part) < len(node):
            node = node[int(part)]
        else:
            return
    last = parts[-1]
    if isinstance(node, dict):
        node.pop(last, None)
    elif isinstance(node, list) and last.isdigit() and int(last) < len(node):
        del node[int(last)]


def stamp_now(doc, now):
    if doc == "$now":
        return now
    if isinstance(doc, dict):
        return {k: stamp_now(v, now) for k, v in doc.items()}
    if isinstance(doc, list):
        return [stamp_now(v, now) for v in doc]
    return doc


def fixture_text(name, patch=None, removed=()):
    doc = load_fixture(name)
    if patch is not None:
        doc = merge(doc, patch)
    for path in removed:
        unset(doc, path)
    doc = stamp_now(doc, int(time.time()))
    return json.dumps(doc, separators=(",", ":"), ensure_ascii=False)


# ---- server ---------------------------------------------------------------------------------

class Server:
    def __init__(self, scenario):
        self.scenario = scenario
        self.listeners = []
        self.count = 0
        self.lock = threading.Lock()
        for _ in range(int(scenario.get("listeners", 1))):
            s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
            s.bind(("127.0.0.1", 0))
            s.listen(16)
            self.listeners.append(s)

    def ports(self):
        return [s.getsockname()[1] for s in self.listeners]

    def behaviour(self, n):
        conns = self.scenario.get("connections", [])
        if n < len(conns):
            return conns[n]
        return self.scenario.get("default", {})

    def serve(self):
        for index, s in enumerate(self.listeners):
            threading.Thread(target=self.accept_loop, args=(index, s), daemon=True).start()

    def accept_loop(self, index, s):
        while True:
            conn, _ = s.accept()
            # Small frames go out at once: the tests run on a scripted clock much faster than
            # the kernel's delayed acknowledgements.
            conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            with self.lock:
                n = self.count
                self.count += 1
            emit("CONN %d listener=%d" % (n, index))
            threading.Thread(target=Connection(self, n, conn, self.behaviour(n)).run,
                             daemon=True).start()


class Connection:
    def __init__(self, server, n, sock, behaviour):
        self.server = server
        self.n = n
        self.sock = sock
        self.b = behaviour
        self.ping_answer = behaviour.get("ping_answer", True)
        self.open = True
        self.ticket = None

    def send(self, data):
        if self.open:
            try:
                self.sock.sendall(data)
            except OSError:
                self.open = False

    def close_socket(self):
        if self.open:
            self.open = False
            try:
                self.sock.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            self.sock.close()

    def run(self):
        buf = b""
        try:
            while True:
                data = self.sock.recv(65536)
                if not data:
                    break
                buf += data
                while len(buf) >= 4:
                    length = struct.unpack("<i", buf[:4])[0]
                    if length < 8:
                        emit("MALFORMED %d length=%d" % (self.n, length))
                        return
                    if len(buf) < length:
                        break
                    f, buf = buf[:length], buf[length:]
                    self.handle(f)
                if not self.open:
                    break
        except OSError:
            pass
        except (ValueError, KeyError, TypeError) as e:  # a scenario or reply file that is wrong
            emit("ERROR %d %s" % (self.n, e))
        finally:
            emit("CLOSED %d" % self.n)
            self.close_socket()

    def handle(self, f):
        r = Reader(f)
        r.int()
        msg_id = r.int()
        emit("FRAME %d id=%d len=%d" % (self.n, msg_id, len(f)))
        if self.b.get("silent"):
            return
        if msg_id == IGM_CONNECT:
            r.int()
            version = r.int()
            emit("HELLO %d version=%d" % (self.n, version))
            self.send(frame(IGM_ACCEPT, enc_blob(bytes(32)) + enc_blob(bytes(64))))
        elif msg_id == IGM_ACCESS:
            t = read_ticket(r)
            self.ticket = t
            emit("ACCESS %d id=%d target=%d location=%s sid=%s group=%d host=%d port=%d" % (
                self.n, t["id"], t["target"], t["location"], t["sid"], t["group"], t["host"],
                t["port"]))
            reason = self.b.get("reject")
            expected = self.b.get("expect_sid")
            if reason is None and expected is not None and t["sid"] != expected:
                reason = "bad credentials"
            if reason is not None:
                self.send(frame(IGM_CONNECTION_REJECT, enc_text(reason)))
                return
            s = self.b.get("session", {})
            body = (enc_int(s.get("rid", 0)) + enc_int(s.get("id", t["id"])) +
                    enc_int(s.get("target_id", t["target"])) +
                    enc_text(s.get("location", t["location"])) +
                    enc_text(s.get("sid", t["sid"])) + enc_int(0) + enc_int(0) +
                    enc_int(s.get("access", 1)) + enc_uint(0x0100007F))
            self.send(frame(IGM_SESSION, body))
            self.send(frame(IGM_REGISTRATION_END))
            emit("READY %d" % self.n)
            self.run_actions(self.b.get("after_ready", []))
        elif msg_id == IGM_PING:
            emit("PING %d" % self.n)
            if self.ping_answer:
                self.send(frame(IGM_PING, enc_int(0) + enc_int(0)))
        elif msg_id == IGM_SET_SOCKET_INACTIVITY_TIMEOUT:
            emit("TIMEOUT %d ms=%d" % (self.n, r.ulong()))
        elif msg_id == IGM_GAME_LOGIC_MESSAGE:
            name = r.text()
            params = r.text()
            emit("LOGIC %d %s %s" % (self.n, name, json.dumps(params, ensure_ascii=False)))
            if self.b.get("echo"):
                self.send(frame(IGM_GAME_LOGIC_MESSAGE, enc_text(name) + enc_text(params)))
            if self.b.get("fixtures") and name in FIXTURE_REPLIES:
                self.send(logic_frame(name, fixture_text(FIXTURE_REPLIES[name])))
                emit("FIXTURE %d %s" % (self.n, name))
            self.run_actions(self.b.get("on_logic", {}).get(name, []))
        elif msg_id == IGM_MESSAGE_DIALOG:
            pass  # the filler frames of the hardcore handshake

    def message_bytes(self, a):
        """The frame of a game-message action ("logic" or "logic_file"), else None."""
        if "logic" in a:
            name, params = a["logic"]
        elif "logic_file" in a:
            name, file = a["logic_file"]
            params = fixture_text(file, a.get("patch"), a.get("unset", []))
        else:
            return None
        inner = logic_frame(name, params)
        return compressed(inner) if a.get("compressed") else inner

    def run_actions(self, actions):
        for a in actions:
            message = self.message_bytes(a)
            if message is not None:
                self.send(message)
            elif "batch" in a:
                parts = [self.message_bytes(b) for b in a["batch"]]
                if any(p is None for p in parts):
                    raise ValueError("a batch holds game messages only")
                self.send(b"".join(parts))
            elif "close" in a:
                self.send(frame(IGM_CONNECTION_CLOSE, enc_text(a["close"])))
            elif "reject" in a:
                self.send(frame(IGM_CONNECTION_REJECT, enc_text(a["reject"])))
            elif "disconnect" in a:
                self.send(frame(IGM_DISCONNECT))
            elif "drop" in a:
                self.close_socket()
            elif "dialog" in a:
                flags, text, data = a["dialog"]
                self.send(frame(IGM_MESSAGE_DIALOG, enc_int(flags) + enc_text(text) +
                                enc_int(data)))
            elif "redirect" in a:
                d = a["redirect"]
                ports = d.get("ports")
                if ports is None:
                    ports = str(self.server.ports()[d.get("listener", 0)])
                host = d.get("host", "127.0.0.1")
                body = (enc_int(d.get("gamestate", 0)) + enc_uint(ipv4_packed(host)) +
                        enc_text(ports) + enc_int(d.get("group", 1)) +
                        enc_text(d.get("location", "")))
                self.send(frame(IGM_CONNECTION_RETRY, body))
            elif "bomb" in a:
                self.send(bomb(int(a["bomb"])))
            elif "corrupt_compressed" in a:
                self.send(compressed(frame(IGM_GAME_LOGIC_MESSAGE, enc_text("x") + enc_text("{}")),
                                     corrupt=True))
            elif "stop_pings" in a:
                self.ping_answer = False
            elif "raw" in a:
                self.send(bytes.fromhex(a["raw"]))
            elif "delay" in a:
                time.sleep(float(a["delay"]))  # real seconds; tests on a scripted clock avoid it
            emit("ACTION %d %s" % (self.n, next(iter(a))))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--scenario")
    p.add_argument("--scenario-json")
    args = p.parse_args()
    if args.scenario_json:
        scenario = json.loads(args.scenario_json)
    elif args.scenario:
        with open(args.scenario) as f:
            scenario = json.load(f)
    else:
        scenario = {}
    server = Server(scenario)
    emit("PORTS " + " ".join(str(x) for x in server.ports()))
    server.serve()
    # Ends when the test closes our stdin or kills us.
    try:
        sys.stdin.read()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()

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
  on_logic       {name: actions}: actions run when that game message arrives; or
                 {name: {"sequence": [actions, actions, ...]}}: the n-th arrival of that name on
                 the connection runs the n-th list, the last one repeating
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

The web side: with a scenario key "http", an HTTP server on a free loopback port is printed as
"HTTP <port>" after PORTS. It serves the web login under /mobile and prints one line per request:
"REQUEST <method> <path> <json>" with the query pairs and the form fields in order
({"query": [[k, v], ...], "form": [[k, v], ...]}). Once it has issued a session id, every
handshake must carry the last one issued (unless the behaviour names its own expect_sid).
HTTP keys:
  salt           the guest salt: the guest's request_token must be lower-hex MD5(guest_id + salt)
  sid, user_id   the session issued by a login (default "S-1", "1234")
  login          {provider: variant or [variants]}: the reply of that endpoint ("guest",
                 "facebook", "google", "apple", "sid"); a list is used in order, its last entry
                 for every later request; a provider not named gets a normal reply
  friends        variant of the friends feed
  delete_account variant of "POST /mobile/delete-account/"
Variants: {} a normal reply; {"status": n} that status with an error body;
  {"maintenance": span} the maintenance notice ending span seconds after its start
  ("maintenance": null: without "data"); {"body": text} that text as the reply;
  {"patch": {...}} merged into the reply, {"unset": [dotted keys]} removed from it;
  {"delay": seconds} (real time) before answering; they combine.
The analytics collector, "POST /collect" (form-urlencoded, one field "data"), answers 204 and
prints "COLLECT <json>" instead of a REQUEST line: {"raw": the body as sent, "data": the decoded
text of "data"}, the text kept as it came so that member order and duplicates can be checked;
a body of another type or without exactly one "data" field gets 400.
"""

import argparse
import hashlib
import http.server
import json
import os
import socket
import struct
import sys
import threading
import time
import urllib.parse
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
        # The last session id the web login issued; the handshake must carry it.
        self.issued_sid = None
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
        self.arrivals = {}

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
            expected = self.b.get("expect_sid", self.server.issued_sid)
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
            self.run_actions(self.logic_actions(name))
        elif msg_id == IGM_MESSAGE_DIALOG:
            pass  # the filler frames of the hardcore handshake

    def logic_actions(self, name):
        """The actions for this arrival of game message name."""
        entry = self.b.get("on_logic", {}).get(name, [])
        if isinstance(entry, dict):
            lists = entry["sequence"]
            if not lists:
                raise ValueError("an empty sequence for %r" % name)
            n = self.arrivals.get(name, 0)
            self.arrivals[name] = n + 1
            return lists[min(n, len(lists) - 1)]
        return entry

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


# ---- web login ------------------------------------------------------------------------------

FRIENDS_FEED = ('[{"user_id":"55","display_name":"A\\u00f3","user_uid":"fb_55","country":"PL",'
                '"pic":"http:\\/\\/pics.example\\/55.png"}]')
AVATAR = "http://pics.example/1234.png"


def with_escaped_slashes(text):
    return text.replace("/", "\\/")


class Web:
    """The web side of the servers: web login, friends feed and account deletion."""

    PROVIDERS = {
        "/mobile/android-qdx-guest/": "guest",
        "/mobile/android-qdx-facebook/": "facebook",
        "/mobile/android-qdx-google/": "google",
        "/mobile/android-qdx-apple/": "apple",
        "/mobile/android-qdx-sid/": "sid",
    }
    # Method and required query pairs and form fields of each login endpoint.
    LOGIN_FORMAT = {
        "guest": ("POST", [], ["guest_id", "request_token"]),
        "facebook": ("GET", ["user_uid", "access_token", "new_api", "use_new_fb_app"], []),
        "google": ("POST", ["user_uid", "access_token", "new_api"], ["pic", "display_name"]),
        "apple": ("GET", ["user_uid", "access_token", "new_api"], []),
        "sid": ("GET", ["session_id", "user_id", "new_api", "use_new_fb_app"], []),
    }

    def __init__(self, server, config):
        self.server = server
        self.config = config
        self.used = {}
        self.lock = threading.Lock()
        # (method, path) -> handler(query, form) returning (status, body); extend here.
        self.routes = {("POST", "/mobile/delete-account/"): self.delete_account}
        for path, provider in self.PROVIDERS.items():
            for method in ("GET", "POST"):
                self.routes[(method, path)] = (
                    lambda q, f, m=method, p=provider: self.login(m, p, q, f))
        web = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_GET(self):
                web.handle(self, "GET")

            def do_POST(self):
                web.handle(self, "POST")

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.httpd.daemon_threads = True

    def port(self):
        return self.httpd.server_address[1]

    def serve(self):
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def variant(self, key):
        chosen = self.config.get("login", {}).get(key) if key in self.PROVIDERS.values() \
            else self.config.get(key)
        if isinstance(chosen, list):
            with self.lock:
                i = self.used.get(key, 0)
                self.used[key] = i + 1
            return chosen[min(i, len(chosen) - 1)] if chosen else {}
        return chosen or {}

    def handle(self, request, method):
        parts = urllib.parse.urlsplit(request.path)
        query = urllib.parse.parse_qsl(parts.query, keep_blank_values=True)
        form = []
        body = ""
        length = int(request.headers.get("Content-Length") or 0)
        if length:
            body = request.rfile.read(length).decode("utf-8", "replace")
            form = urllib.parse.parse_qsl(body, keep_blank_values=True)
        if (method, parts.path) == ("POST", "/collect"):
            self.collect(request, body, form)
            return
        emit("REQUEST %s %s %s" % (method, parts.path, json.dumps(
            {"query": query, "form": form}, ensure_ascii=False, separators=(",", ":"))))
        route = self.routes.get((method, parts.path))
        if route is None:
            status, text = 404, '{"error":"no such endpoint"}'
        else:
            try:
                status, text = route(query, form)
            except (ValueError, KeyError, TypeError) as e:  # a scenario that is wrong
                emit("ERROR http %s" % e)
                status, text = 500, '{"error":"scenario"}'
        data = text.encode("utf-8")
        try:
            request.send_response(status)
            request.send_header("Content-Type", "application/json")
            request.send_header("Content-Length", str(len(data)))
            request.end_headers()
            request.wfile.write(data)
        except OSError:
            pass  # the client gave up waiting

    def collect(self, request, body, form):
        kind = (request.headers.get("Content-Type") or "").split(";")[0].strip()
        data = [v for k, v in form if k == "data"]
        if kind != "application/x-www-form-urlencoded" or len(form) != 1 or len(data) != 1:
            emit("ERROR collect %s %s" % (kind or "-", json.dumps(body)))
            status = 400
        else:
            emit("COLLECT %s" % json.dumps({"raw": body, "data": data[0]}, ensure_ascii=False,
                                           separators=(",", ":")))
            status = 204
        try:
            request.send_response(status)
            request.send_header("Content-Length", "0")
            request.end_headers()
        except OSError:
            pass

    def answer(self, variant, reply):
        """The status and body of a variant applied to a normal reply (a dict or a text)."""
        if "delay" in variant:
            time.sleep(float(variant["delay"]))
        if "status" in variant:
            return int(variant["status"]), '{"error":"scripted"}'
        if "body" in variant:
            return 200, variant["body"]
        if isinstance(reply, str):
            return 200, reply
        if "maintenance" in variant:
            span = variant["maintenance"]
            reply = {"type": "gamesdown", "sid": "", "user_id": "0"}
            if span is not None:
                reply["data"] = {"current_time": "1000", "end_time": str(1000 + int(span))}
        reply = merge(reply, variant.get("patch", {}))
        for key in variant.get("unset", []):
            unset(reply, key)
        avatar = reply.pop("avatar_url", None)
        text = json.dumps(reply, separators=(",", ":"))
        if avatar is not None:
            text = text[:-1] + (',' if len(reply) else '') + '"avatar_url":' + \
                with_escaped_slashes(json.dumps(avatar)) + "}"
        return 200, text

    def login(self, method, provider, query, form):
        if provider == "facebook" and dict(query).get("r") == "datafeed/allfriends/":
            q = dict(query)
            if not q.get("sid") or not q.get("access_token"):
                return 400, '{"error":"missing sid or access_token"}'
            return self.answer(self.variant("friends"), FRIENDS_FEED)
        expected_method, query_keys, form_keys = self.LOGIN_FORMAT[provider]
        if method != expected_method or [k for k, _ in query] != query_keys or \
                [k for k, _ in form] != form_keys:
            return 400, '{"error":"unexpected request format"}'
        values = dict(query)
        values.update(dict(form))
        if provider == "guest":
            salt = self.config.get("salt", "")
            token = hashlib.md5((values["guest_id"] + salt).encode("utf-8")).hexdigest()
            if values["request_token"] != token:
                return 403, '{"error":"bad request token"}'
        variant = self.variant(provider)
        sid = self.config.get("sid", "S-1")
        reply = {"sid": sid, "user_id": self.config.get("user_id", "1234"),
                 "host": "127.0.0.1", "port": ",".join(str(p) for p in self.server.ports()),
                 "group_id": "1", "affiliate_id": "400315", "use_count": 3}
        if provider == "guest":
            reply.update({"user_uid": "Player1234", "country": "PL"})
        elif provider in ("facebook", "sid"):
            reply.update({"display_name": "Ann Example", "avatar_url": AVATAR})
        elif provider == "apple":
            reply["display_name"] = "Ann Example"
        status, text = self.answer(variant, reply)
        if status == 200:
            try:
                issued = json.loads(text).get("sid")
            except (ValueError, AttributeError):
                issued = None
            if issued:
                self.server.issued_sid = issued
        return status, text

    def delete_account(self, query, form):
        if [k for k, _ in form] != ["sid", "userId"]:
            return 400, '{"error":"unexpected request format"}'
        return self.answer(self.variant("delete_account"), '{"result":"deleted"}')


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
    web = Web(server, scenario["http"]) if "http" in scenario else None
    emit("PORTS " + " ".join(str(x) for x in server.ports()))
    if web is not None:
        emit("HTTP %d" % web.port())
        web.serve()
    server.serve()
    # Ends when the test closes our stdin or kills us.
    try:
        sys.stdin.read()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()

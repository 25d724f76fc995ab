"""A small client of the reference server's framed protocol, for the Python tests: the access
handshake with a ticket, then game messages in and out."""

import json
import socket
import struct

import peer


class WireClient:
    def __init__(self, port, user, sid, location=""):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=15)
        self.buf = b""
        self.sock.sendall(peer.frame(peer.IGM_CONNECT, peer.enc_int(0) + peer.enc_int(1)))
        self.read_frame()
        # The ticket: id, target, location, sid, group, client address, host, port.
        ticket = (peer.enc_int(user) + peer.enc_int(0) + peer.enc_text(location) +
                  peer.enc_text(sid) + peer.enc_int(1) + peer.enc_uint(0) + peer.enc_uint(0) +
                  struct.pack("<H", 0))
        self.sock.sendall(peer.frame(peer.IGM_ACCESS, ticket))
        while True:
            msg, body = self.read_frame()
            if msg == peer.IGM_REGISTRATION_END:
                break
            if msg == peer.IGM_CONNECTION_REJECT:
                raise ConnectionRefusedError(peer.Reader(body).text())

    def read_frame(self):
        while len(self.buf) < 4 or len(self.buf) < struct.unpack("<i", self.buf[:4])[0]:
            data = self.sock.recv(65536)
            if not data:
                raise EOFError("the server closed the connection")
            self.buf += data
        n = struct.unpack("<i", self.buf[:4])[0]
        f, self.buf = self.buf[:n], self.buf[n:]
        return struct.unpack("<i", f[4:8])[0], f[8:]

    def next_message(self):
        """The next game message as (name, parsed params)."""
        while True:
            msg, body = self.read_frame()
            if msg == peer.IGM_GAME_LOGIC_MESSAGE:
                r = peer.Reader(body)
                name, text = r.text(), r.text()
                return name, json.loads(text) if text else None

    def send(self, name, params):
        text = params if isinstance(params, str) else json.dumps(params, separators=(",", ":"))
        self.sock.sendall(peer.logic_frame(name, text))

    def ask(self, name, params=None):
        """Sends name and returns the params of the next reply of that name."""
        self.send(name, {} if params is None else params)
        while True:
            got, body = self.next_message()
            if got == name:
                return body

    def close(self):
        self.sock.close()

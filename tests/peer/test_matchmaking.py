"""The reference server's matchmaking: the shared pairing queue, leaving it, the one-client
scenario and the avatar pictures of the web side."""

import http.client
import os
import sys
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import peer  # noqa: E402
from wireclient import WireClient  # noqa: E402


def find(game="pool8", table=0, name="Ann"):
    return {"game_id": game, "table_id": table, "img_url": "", "user_name": name,
            "country": "PL", "keep_alive": True}


class Matchmaking(unittest.TestCase):
    def start(self, scenario=None):
        self.server = peer.Server(dict(scenario or {}, http={}))
        self.web = peer.Web(self.server, {})
        self.server.matchmaking.http_port = self.web.port()
        self.web.serve()
        self.server.serve()
        self.clients = []

    def tearDown(self):
        for c in getattr(self, "clients", []):
            c.close()
        if hasattr(self, "web"):
            self.web.httpd.shutdown()
            self.web.httpd.server_close()
        for s in getattr(getattr(self, "server", None), "listeners", []):
            s.close()

    def client(self, user):
        c = WireClient(self.server.ports()[0], user, "S-%d" % user)
        self.clients.append(c)
        return c

    def test_the_second_searcher_is_paired_with_the_first(self):
        self.start()
        ann, bo = self.client(1001), self.client(1002)
        self.assertEqual(ann.ask("find_game", find(name="Ann")), {"status": "searching"})
        reply = bo.ask("find_game", find(name="Bo"))
        self.assertEqual(reply["status"], "success")
        self.assertEqual(reply["opponent_id"], 1001)
        self.assertEqual(reply["opponent_name"], "Ann")
        self.assertEqual(reply["location_id"], "T1")
        self.assertTrue(reply["opponent_img_url"].endswith("/avatars/u1001.png"))
        self.assertEqual(set(reply), {"status", "opponent_id", "location_id", "opponent_name",
                                      "opponent_img_url", "opponent_xp", "opponent_country"})
        name, other = ann.next_message()
        self.assertEqual((name, other["opponent_id"], other["location_id"]),
                         ("find_game", 1002, "T1"))
        self.assertEqual(self.server.rooms["T1"].seats, [1001, 1002])
        self.assertEqual(self.server.rooms["T1"].cost, 10)

    def test_searchers_of_other_stakes_or_the_same_user_are_not_paired(self):
        self.start()
        ann, bo = self.client(1001), self.client(1002)
        self.assertEqual(ann.ask("find_game", find(table=0)), {"status": "searching"})
        self.assertEqual(bo.ask("find_game", find(table=1)), {"status": "searching"})
        # Asking again keeps one place in the queue, not a pair with oneself.
        self.assertEqual(ann.ask("find_game", find(table=0)), {"status": "searching"})
        self.assertEqual(self.server.rooms, {})

    def test_leaving_the_queue(self):
        self.start()
        ann, bo = self.client(1001), self.client(1002)
        ann.ask("find_game", find())
        ann.send("find_game_exit", "")
        # The exit is handled before the next message of that connection; wait on a request.
        self.assertEqual(ann.ask("find_game", find(game="pool9")), {"status": "searching"})
        self.assertEqual(bo.ask("find_game", find()), {"status": "searching"})

    def test_an_unknown_game_or_stake_fails(self):
        self.start()
        ann = self.client(1001)
        for request in (find(game="darts"), find(table=99), {"game_id": "pool8"}):
            self.assertEqual(ann.ask("find_game", request), {"status": "fail"})

    def test_one_client_searches_k_times_then_meets_the_rooms_own_seat(self):
        self.start({"matchmaking": {"outcome": "success", "searching": 2,
                                    "peer": {"user_id": 7, "name": "Bo"}}})
        ann = self.client(1001)
        for _ in range(2):
            self.assertEqual(ann.ask("find_game", find()), {"status": "searching"})
        reply = ann.ask("find_game", find())
        self.assertEqual((reply["opponent_id"], reply["opponent_name"], reply["location_id"]),
                         (7, "Bo", "T1"))
        room = self.server.rooms["T1"]
        self.assertEqual((room.seats, room.peer_seat), ([1001, 7], 1))

    def test_one_client_failure(self):
        self.start({"matchmaking": {"outcome": "fail", "searching": 1}})
        ann = self.client(1001)
        self.assertEqual(ann.ask("find_game", find()), {"status": "searching"})
        self.assertEqual(ann.ask("find_game", find()), {"status": "fail"})

    def test_avatar_pictures(self):
        self.start({"avatars": ["u55"]})
        ann = self.client(1001)
        ann.ask("find_game", find())  # a searcher's picture is known from then on
        for path, status in (("/avatars/u55.png", 200), ("/avatars/u1001.png", 200),
                             ("/avatars/u9.png", 404), ("/avatars/../peer.py", 404),
                             ("/avatars/u55.jpg", 404)):
            conn = http.client.HTTPConnection("127.0.0.1", self.web.port(), timeout=5)
            conn.request("GET", path)
            response = conn.getresponse()
            body = response.read()
            conn.close()
            self.assertEqual(response.status, status, path)
            if status == 200:
                self.assertEqual(response.getheader("Content-Type"), "image/png")
                self.assertEqual(body[:8], b"\x89PNG\r\n\x1a\n")
                # The picture's data decompresses to 16 rows of 16 RGB pixels and a filter byte.
                start = body.index(b"IDAT") + 4
                length = int.from_bytes(body[start - 8:start - 4], "big")
                self.assertEqual(len(zlib.decompress(body[start:start + length])), 16 * 49)


if __name__ == "__main__":
    unittest.main()

"""A whole local game at the protocol level, against the server as scripts/run starts it: guest
login, the game-state session, "find_game", the table against the server's own seat, moves by
both seats judged by the room, the result, the settled stake in the next game state, and the
same account on the next run."""

import os
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import player  # noqa: E402
from test_launch import Launcher, guest_login  # noqa: E402
from wireclient import WireClient  # noqa: E402

LIBRARY = os.environ.get("BAIZE_PHYSICS_LIBRARY", "")
# 8-ball, the first stake of the configuration reply file.
COST, PRIZE = 10, 18


class Seat:
    """Our side of the table: plays its own turns and reports every shot's outcome, as a
    client does."""

    def __init__(self, table, user, physics, me):
        self.table, self.user, self.physics, self.me = table, user, physics, me
        self.layout, self.group, self.move, self.turn = [], 0, 0, None
        self.shots, self.reports, self.results = 0, 0, None

    def report(self, layout, alpha, force, move):
        logic = self.physics.outcome("pool8", layout, alpha, force)
        logic["game_move_id"] = move
        self.layout = logic["balls"]
        self.table.send("ball_logic", logic)
        self.reports += 1

    def play(self, deadline):
        while self.results is None:
            if time.time() > deadline:
                raise AssertionError("no result in time after %d shots" % self.shots)
            name, body = self.table.next_message()
            if name == "ball_positions":
                self.layout = body["balls"]
            elif name == "ball_position":
                self.layout[body["ball_id"]] = {"x": body["x"], "y": body["y"], "on_table": 1}
            elif name == "status":
                self.turn = body["current_player"]
            elif name == "cue_position" and body.get("hit") == 1:
                self.report(body["balls"], body["alpha"], body["force"], body["game_move_id"])
            elif name == "logic_status":
                self.move, self.group = body["game_move_id"], body["player_balls_0"]
                if self.turn == self.user:
                    shot = self.me.choose("pool8", self.layout, self.group,
                                          first_shot=self.move == 0)
                    self.table.send("table_cue_hit", dict(
                        shot, ball_id=0, hit=1, game_id=1, game_move_id=self.move,
                        ball_count=len(self.layout), balls=self.layout))
                    self.shots += 1
                    self.report(self.layout, shot["alpha"], shot["force"], self.move)
            elif name == "results":
                self.results = body


class PlayTest(unittest.TestCase):
    def setUp(self):
        p, why = player.load(LIBRARY, spread=0.01, seed=5)
        if p.physics is None:
            self.skipTest(why)
        self.me = p
        self.tmp = tempfile.TemporaryDirectory()
        self.data = os.path.join(self.tmp.name, "data")

    def tearDown(self):
        self.tmp.cleanup()

    def test_a_game_against_the_server_is_settled_and_kept(self):
        server = Launcher(self.tmp.name, self.data, extra=["--physics", LIBRARY])
        try:
            login = guest_login(server.url(), "GuestPlayer01")
            user, sid, port = int(login["user_id"]), login["sid"], int(login["port"])
            gs = WireClient(port, user, sid)
            self.assertEqual(gs.ask("game_state_load")["player_info"]["coins"], 1500)
            self.assertEqual(gs.ask("find_game", {"game_id": "pool8", "table_id": 99}),
                             {"status": "fail"})
            self.assertEqual(gs.ask("find_game", {"game_id": "pool8", "table_id": 0}),
                             {"status": "searching"})
            name, found = gs.next_message()
            self.assertEqual((name, found["status"], found["opponent_id"]),
                             ("find_game", "success", 7))
            table = WireClient(port, user, sid, found["location_id"])
            seat = Seat(table, user, self.me.physics, self.me)
            seat.play(time.time() + 120)
            won = seat.results["winner_id"] == user
            self.assertIn(seat.results["winner_id"], (user, 7))
            # The game-state side hears of the end, and the next game state shows the stake
            # paid and the prize won.
            pushed = set()
            while not {"gs_game_results", "game_ended"} <= pushed:
                pushed.add(gs.next_message()[0])
            state = gs.ask("game_state_load")
            coins = 1500 - COST + (PRIZE if won else 0)
            self.assertEqual(state["player_info"]["coins"], coins)
            pool8 = [g for g in state["games"] if g["game_id"] == "pool8"][0]
            self.assertEqual((pool8["stats"]["games_played"], pool8["stats"]["games_won"],
                              pool8["xp"]), (1, int(won), 150 if won else 50))
            table.close()
            gs.close()
            lines = server.lines()
        finally:
            server.stop()
        self.assertGreater(seat.shots, 0)
        self.assertTrue(any(line.startswith("PEER_SHOT ") for line in lines))
        self.assertTrue(any(line.startswith("PEER_PLAN ") and line.endswith(" pot")
                            for line in lines), "the server's seat never planned a pot")
        self.assertIn("SETTLED %s %d %d" % (found["location_id"], user, coins), lines)

        # The next run on the same data finds the guest as settled.
        again = Launcher(self.tmp.name, self.data)
        try:
            login = guest_login(again.url(), "GuestPlayer01")
            self.assertEqual(int(login["user_id"]), user)
            gs = WireClient(int(login["port"]), user, login["sid"])
            self.assertEqual(gs.ask("game_state_load")["player_info"]["coins"], coins)
            gs.close()
        finally:
            again.stop()


if __name__ == "__main__":
    unittest.main()

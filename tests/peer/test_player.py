"""The server's own player: legal targets, pots found on the physics library, spread, and a
whole game under the room's rules that ends within the move cap."""

import math
import os
import statistics
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import peer  # noqa: E402
import player  # noqa: E402

R = player.BALL_RADIUS
LIBRARY = os.environ.get("BAIZE_PHYSICS_LIBRARY", "")


def layout_of(balls, count=16):
    """A layout with the given {id: (x, y)} on the table and every other ball potted."""
    return [{"x": balls[i][0], "y": balls[i][1], "on_table": 1} if i in balls else
            {"under_table": 1} for i in range(count)]


def physics_or_skip(test):
    p, why = player.load(LIBRARY, spread=0.0, seed=1)
    if p.physics is None:
        test.skipTest(why)
    return p


class RulesTest(unittest.TestCase):
    def test_legal_targets(self):
        full = layout_of({0: (0, 0), 1: (0.2, 0), 8: (0.4, 0), 9: (0.6, 0), 15: (0.8, 0)})
        black_only = layout_of({0: (0, 0), 8: (0.4, 0), 9: (0.6, 0)})
        nine = layout_of({0: (0, 0), 3: (0.2, 0), 5: (0.3, 0), 9: (0.4, 0)}, 10)
        for game, layout, group, legal in [
                ("pool8", full, player.GROUP_OPEN, [1, 9, 15]),
                ("pool8", full, player.GROUP_FULL, [1]),
                ("pool8", full, player.GROUP_HALF, [9, 15]),
                ("pool8", black_only, player.GROUP_FULL, [8]),
                ("pool8", layout_of({0: (0, 0), 8: (0.4, 0)}), player.GROUP_OPEN, [8]),
                ("pool9", nine, player.GROUP_OPEN, [3]),
                ("pool8uk", nine, player.GROUP_OPEN, [3, 5, 9])]:
            with self.subTest(game=game, group=group):
                self.assertEqual(player.legal_targets(game, layout, group), legal)

    def test_good_pots(self):
        for logic, legal, good in [
                ({"first_hit": 3, "potted": [{"ball_id": 3}]}, [3], True),
                ({"first_hit": 3, "potted": [{"ball_id": 4}]}, [3, 4], True),
                ({"first_hit": 3, "potted": []}, [3], False),
                ({"first_hit": 9, "potted": [{"ball_id": 3}]}, [3], False),
                ({"first_hit": -1, "potted": [{"ball_id": 3}]}, [3], False),
                ({"first_hit": 3, "potted": [{"ball_id": 3}], "cue_ball_potted": 1}, [3], False),
                ({"first_hit": 3, "potted": [{"ball_id": 3}, {"ball_id": 0}]}, [3], False),
                ({"first_hit": 3, "potted": [{"ball_id": 3}, {"ball_id": 8}]}, [3], False),
                ({"first_hit": 8, "potted": [{"ball_id": 8}]}, [8], True)]:
            with self.subTest(logic=logic, legal=legal):
                self.assertEqual(player.is_good_pot("pool8", logic, legal), good)


class GeometryTest(unittest.TestCase):
    def test_a_clear_straight_pot_is_aimed_at_the_pocket(self):
        # Ball 1 halfway between the cue ball and the (+x, +y) corner.
        layout = layout_of({0: (0.0, 0.0), 1: (0.635, 0.3175)})
        alpha, _, how = player.Player(None, 0.0).plan("pool8", layout, player.GROUP_OPEN)
        self.assertEqual(how, "geometry")
        self.assertAlmostEqual(alpha, math.atan2(0.635, 1.27), places=6)

    def test_a_blocked_pot_falls_back_to_a_full_hit(self):
        # Ball 9 sits on the line to ball 1; ball 1 is the only legal one.
        layout = layout_of({0: (0.0, 0.0), 9: (0.3, 0.15), 1: (0.635, 0.3175),
                            10: (0.95, 0.475)})
        p = player.Player(None, 0.0)
        alpha, _, how = p.plan("pool8", layout, player.GROUP_FULL)
        self.assertEqual(how, "safety")
        self.assertAlmostEqual(alpha, math.atan2(0.3175, 0.635), places=6)

    def test_the_break_aims_at_the_nearest_ball_at_full_strength(self):
        alpha, force, how = player.Player(None, 0.0).plan("pool8", peer.rack("pool8"),
                                                          player.GROUP_OPEN, first_shot=True)
        self.assertEqual((how, force), ("break", player.BREAK_FORCE))
        self.assertAlmostEqual(alpha, 0.0, places=9)

    def test_spread_moves_the_aim_by_about_its_size(self):
        layout = layout_of({0: (0.0, 0.0), 1: (0.635, 0.3175)})
        base = math.atan2(0.635, 1.27)
        p = player.Player(None, 0.01, seed=3)
        errors = [p.choose("pool8", layout, player.GROUP_OPEN)["alpha"] - base
                  for _ in range(400)]
        self.assertLess(abs(statistics.mean(errors)), 0.002)
        self.assertAlmostEqual(statistics.pstdev(errors), 0.01, delta=0.0015)
        same = player.Player(None, 0.01, seed=3)
        self.assertEqual(same.choose("pool8", layout, player.GROUP_OPEN)["alpha"] - base,
                         errors[0])


class PhysicsTest(unittest.TestCase):
    def test_a_found_pot_goes_in_on_the_library(self):
        p = physics_or_skip(self)
        cases = [
            ("straight to a corner", {0: (0.0, 0.0), 3: (0.9, 0.45)}, player.GROUP_FULL, [3]),
            ("cut to a middle pocket", {0: (-0.5, 0.0), 12: (-0.1, 0.5)}, player.GROUP_HALF,
             [12]),
            ("only the black left", {0: (0.2, -0.2), 8: (1.0, -0.4), 9: (0.0, 0.3)},
             player.GROUP_FULL, [8]),
            ("a clear ball among blocked ones",
             {0: (-0.8, 0.0), 1: (0.2, 0.0), 2: (0.3, 0.45), 9: (-0.4, 0.0)},
             player.GROUP_FULL, [1, 2]),
        ]
        for name, balls, group, legal in cases:
            with self.subTest(name):
                layout = layout_of(balls)
                alpha, force, how = p.plan("pool8", layout, group)
                self.assertEqual(how, "pot")
                logic = p.physics.outcome("pool8", layout, alpha, force)
                self.assertTrue(player.is_good_pot("pool8", logic, legal), logic)

    def test_a_whole_game_under_the_room_rules_ends_within_the_cap(self):
        p, why = player.load(LIBRARY, spread=0.01, seed=11)
        if p.physics is None:
            self.skipTest(why)

        class Room:
            layout = peer.rack("pool8")
            groups = [peer.GROUP_OPEN, peer.GROUP_OPEN]
            points = [0, 0]

        room = Room()
        shooter, winner, pots, fouls = 0, None, 0, 0
        cap = 80
        for move in range(cap):
            shot = p.choose("pool8", room.layout, room.groups[shooter], first_shot=move == 0)
            logic = p.physics.outcome("pool8", room.layout, shot["alpha"], shot["force"])
            self.assertIsNotNone(logic)
            event, keeps, in_hand, over, won = peer.judge_pool8(room, shooter, logic)
            pots += len([b for b in logic.get("potted", []) if b.get("ball_id") != 0])
            room.layout = logic["balls"]
            if in_hand:
                fouls += 1
                if not peer.on_table(room.layout[0]):
                    peer.respot(room.layout, 0, peer.HEAD_SPOT)
            if over:
                winner = won
                break
            if not keeps:
                shooter = 1 - shooter
        self.assertIn(winner, (0, 1), "no winner in %d moves (%d pots)" % (cap, pots))
        self.assertGreaterEqual(pots, 4)


if __name__ == "__main__":
    unittest.main()

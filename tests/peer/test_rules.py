"""Checks of the reference server's table rules that need no client: the pocket call and the
scripted verdicts (python3 -m unittest, from this folder)."""

import json
import unittest

import peer
import rules


class FakeConn:
    def __init__(self):
        self.frames = []

    def send(self, data):
        self.frames.append(data)


def room(**cfg):
    base = {"game": "pool8", "seats": [77, 88], "first": 0}
    base.update(cfg)
    r = peer.Room(None, "T1", base)
    r.conns = [FakeConn(), FakeConn()]
    return r


class PocketCallTest(unittest.TestCase):
    def clear_group(self, r, group_balls):
        for i in group_balls:
            r.layout[i] = dict(r.layout[i], on_table=0)

    def test_asked_once_the_shooters_group_is_cleared(self):
        r = room(pocket_call=True)
        r.groups = [1, 3]
        self.assertEqual(r.logic_status_body()["select_hole"], 0)
        self.clear_group(r, range(1, 8))
        self.assertEqual(r.logic_status_body()["select_hole"], 1)
        # Asked once per move.
        self.assertEqual(r.logic_status_body()["select_hole"], 0)

    def test_the_answer_names_the_called_pocket_and_the_black_is_judged_against_it(self):
        cases = [(3, 3, 21, 0), (3, 5, 18, 1)]
        for called, pocket, event, winner in cases:
            r = room(pocket_call=True)
            r.groups = [1, 3]
            self.clear_group(r, range(1, 8))
            r.logic_status_body()
            rules.answer(r, 0, json.dumps({"group": 0, "answer": called}))
            self.assertEqual(r.rules.called, called)
            logic = {"first_hit": 8, "potted": [{"ball_id": 8, "pocket": pocket}]}
            result = rules.judge_pocket(r, 0, logic, peer.judge_pool8(r, 0, logic))
            self.assertEqual(result[0], event, (called, pocket))
            self.assertTrue(result[3])
            self.assertEqual(result[4], winner, (called, pocket))

    def test_a_scripted_verdict_is_merged_once_and_outlasts_an_answers_follow_up(self):
        r = room(verdicts={"0": {"question": 1, "free_ball": 1}})
        body = r.logic_status_body()
        self.assertEqual((body["question"], body["free_ball"]), (1, 1))
        self.assertEqual(r.logic_status_body()["question"], 0)
        r.rules.verdicts["0"] = {"question": 1}
        rules.answer(r, 0, json.dumps({"group": 2, "answer": 1}))
        self.assertEqual(r.logic_status_body()["question"], 1)


if __name__ == "__main__":
    unittest.main()

"""Rules at the table for the reference server's table rooms: relays of chat and profile
updates, scripted verdicts with the players' answers, and the 8-ball pocket call.

Room keys (in a room of "rooms"):
  "verdicts": {move: patch} merged into the room's next "logic_status" of that move (after its
      "status" as usual): a snooker question ({"question": 1, "free_ball": 1,
      "repeat_shot_locked": 1, "event": 77}), a 9-ball push-out ({"can_push_out": 1}), a UK
      colour choice ({"select_ball": 1, "final_can_nominate_ball_map": [6]}) or a pocket call
      ({"select_hole": 1}). Each patch is used once.
  "answer_replies": {"group:answer": patch} merged into the "logic_status" that follows an
      "answer" (default: the move's plain verdict, "select_hole" 0 and, after a pocket call,
      "selected_hole_id" the called pocket).
  "pocket_call": true: "select_hole" 1 on the shooter's turn once the shooter's group is cleared;
      the black's pocket ("potted"[].pocket of the ball logic) is judged against the called one,
      event 18 for another pocket (the shooter loses).
  "chat_reply": a text key the peer-played seat answers every chat message with.
  "profile_updated_at_start": true: the peer-played seat sends "player_profile_updated" to the
      other seat when that seat starts.
  "faults": "chat_as_receiver" (with a chat reply, one more "chat_message" naming the receiver as
      its sender) and "chat_free_text" (one more whose "message_id" is free text).

"chat_message" {"sender_id", "message_id"} and "player_profile_updated" ({}) from either seat
go to the other seat at any time. "answer" {"game_id", "game_move_id", "group", "answer"} is
recorded and answered with "status" (the same player to move, move mode 1) and "logic_status".
Answers (group, answer): snooker Continue (2, 0), Pass (2, 1), Repeat (2, 2), Nominate (2, 3);
push-out Yes (3, 1), No (3, 0); after push-out Play (2, 0), Pass (2, 1); UK colour red (1, 1),
yellow (1, 3); pocket call (0, pocket id).

Lines: "CHAT room side message_id", "CHAT_SENT room side sender message_id",
"PROFILE_UPDATED room side", "ANSWER room move side group answer",
"POCKET_CALL room move side", "WRONG_POCKET room move called pocket".
"""

import json

SELECT_HOLE = 0
WRONG_POCKET_EVENT = 18
BLACK = 8


class RoomRules:
    def __init__(self, cfg):
        self.verdicts = {str(k): dict(v) for k, v in cfg.get("verdicts", {}).items()}
        self.answer_replies = {str(k): dict(v) for k, v in cfg.get("answer_replies", {}).items()}
        self.pocket_call = bool(cfg.get("pocket_call", False))
        self.chat_reply = cfg.get("chat_reply")
        self.profile_at_start = bool(cfg.get("profile_updated_at_start", False))
        self.called = None        # the called pocket of the current shooter
        self.asked_move = None    # the move a pocket call was asked for
        self.follow_up = None     # the patch of the logic status answering an answer


# The server's line printer; peer.py puts its own in place.
emit = print


def on_start(room, side):
    rules = room.rules
    if rules.profile_at_start and room.peer_seat is not None and side != room.peer_seat:
        room.send(side, "player_profile_updated", {})
        emit("PROFILE_UPDATED %s %d" % (room.name, room.peer_seat))


def on_message(room, side, name, params):
    """The rules' messages; True when handled."""
    if name == "chat_message":
        chat(room, side, params)
        return True
    if name == "player_profile_updated":
        emit("PROFILE_UPDATED %s %d" % (room.name, side))
        room.send(1 - side, "player_profile_updated", {})
        return True
    if name == "answer":
        answer(room, side, params)
        return True
    return False


def chat(room, side, params):
    try:
        body = json.loads(params)
        key = body.get("message_id")
    except (ValueError, AttributeError):
        return
    emit("CHAT %s %d %s" % (room.name, side, key))
    other = 1 - side
    room.send(other, "chat_message", params)
    if room.peer_seat is None or other != room.peer_seat or room.rules.chat_reply is None:
        return
    peer_id = room.seats[room.peer_seat]
    replies = [(peer_id, room.rules.chat_reply)]
    if "chat_as_receiver" in room.faults:
        replies.append((room.seats[side], "IDS_CHAT_MSG_HELLO"))
    if "chat_free_text" in room.faults:
        replies.append((peer_id, "Meet me outside the club"))
    for sender, message in replies:
        room.send(side, "chat_message", {"sender_id": sender, "message_id": message})
        emit("CHAT_SENT %s %d %d %s" % (room.name, side, sender, message))


def answer(room, side, params):
    try:
        body = json.loads(params)
        group = int(body.get("group"))
        value = int(body.get("answer"))
    except (ValueError, TypeError, AttributeError):
        emit("BAD_ANSWER %s %d" % (room.name, side))
        return
    emit("ANSWER %s %d %d %d %d" % (room.name, room.move, side, group, value))
    patch = {"select_hole": 0, "question": 0, "select_ball": 0, "can_push_out": 0}
    if group == SELECT_HOLE:
        room.rules.called = value
        patch["selected_hole_id"] = value
    patch.update(room.rules.answer_replies.get("%d:%d" % (group, value), {}))
    room.rules.follow_up = patch
    room.send_both("status", room.status_body(1))
    room.send_both("logic_status", room.logic_status_body())


def add_verdict(room, body):
    """Merges what the rules add to a "logic_status" body."""
    rules = room.rules
    if rules.called is not None:
        body["selected_hole_id"] = rules.called
    if rules.follow_up is not None:
        body.update(rules.follow_up)
        rules.follow_up = None
        return
    if rules.pocket_call and rules.called is None and rules.asked_move != room.move:
        group = room.groups[room.turn]
        left = [i for i, e in enumerate(room.layout)
                if i not in (0, BLACK) and group_for(i) == group and on_table(e)]
        if group in (1, 3) and not left:
            body["select_hole"] = 1
            rules.asked_move = room.move
            emit("POCKET_CALL %s %d %d" % (room.name, room.move, room.turn))
    patch = rules.verdicts.pop(str(room.move), None)
    if patch:
        body.update(patch)


def judge_pocket(room, shooter, logic, result):
    """The black's pocket against the called one: another pocket loses the game."""
    rules = room.rules
    if not rules.pocket_call or rules.called is None:
        return result
    for p in logic.get("potted", []):
        if p.get("ball_id") == BLACK and p.get("pocket") is not None:
            called = rules.called
            rules.called = None
            if int(p["pocket"]) != called:
                emit("WRONG_POCKET %s %d %d %d" % (room.name, room.move, called, p["pocket"]))
                return WRONG_POCKET_EVENT, False, False, True, 1 - shooter
            return result
    if not result[1]:
        # The turn passes: the call is the next shooter's to make.
        rules.called = None
    return result


def group_for(ball):
    if 1 <= ball <= 7:
        return 1
    if 9 <= ball <= 15:
        return 3
    return 0


def on_table(entry):
    return bool(entry.get("on_table", 1)) and not entry.get("under_table")

#!/usr/bin/env python3
"""Writes the starting inputs of each fuzz target into DIR/<target>/ (scripts/fuzz runs it).

Each target starts from well-formed inputs of its format and a few damaged ones, so the fuzzer
begins inside the format instead of having to discover its framing.
"""
import os
import struct
import sys
import zlib

# ---- frames --------------------------------------------------------------------------------

IGM_ACCEPT = 2
IGM_PING = 5
IGM_CONNECTION_CLOSE = 8
IGM_MESSAGE_DIALOG = 11
IGM_SESSION = 12
IGM_COMPRESSED_MESSAGE = 14
IGM_GAME_LOGIC_MESSAGE = 15
IGM_CONNECTION_RETRY = 18


def i32(v):
    return struct.pack("<i", v)


def text(s):
    if not s:
        return i32(0)
    raw = s.encode("utf-8")
    return i32(len(raw) + 1) + raw + b"\x00"


def blob(b):
    return i32(len(b)) + b


def frame(msg_id, body=b""):
    return struct.pack("<ii", 8 + len(body), msg_id) + body


def compressed(inner):
    packed = zlib.compress(inner)
    return frame(IGM_COMPRESSED_MESSAGE, i32(0) + i32(len(packed)) + blob(packed))


def bomb(size):
    # A compressed frame that inflates past the target's limit.
    inner = struct.pack("<ii", size, IGM_GAME_LOGIC_MESSAGE) + bytes(size - 8)
    packed = zlib.compress(inner, 9)
    return frame(IGM_COMPRESSED_MESSAGE, i32(0) + i32(len(packed)) + blob(packed))


XOR_KEY = (0x5A, 0x01, 0xC3, 0x7E)  # the target's key


def xor_frames(data):
    # Each frame's bytes after its length field, keyed by their offset in the frame.
    out = bytearray()
    while data:
        size = struct.unpack("<i", data[:4])[0]
        body = bytes(b ^ XOR_KEY[k % 4] for k, b in enumerate(data[:size]) if k >= 4)
        out += data[:4] + body
        data = data[size:]
    return bytes(out)


def frame_seeds():
    logic = frame(IGM_GAME_LOGIC_MESSAGE, text("find_game") + text('{"game_id":"pool8"}'))
    session = frame(IGM_SESSION, i32(1) + i32(42) + i32(42) + text("table.3") + text("sid-a") +
                    i32(0) + i32(0) + i32(3) + struct.pack("<I", 0x0100007F))
    frames = {
        "accept": frame(IGM_ACCEPT, blob(bytes(32)) + blob(bytes(64))),
        "ping": frame(IGM_PING, i32(7) + i32(3)),
        "close": frame(IGM_CONNECTION_CLOSE, text("bye")),
        "dialog": frame(IGM_MESSAGE_DIALOG, i32(0x81) + text("Server restart") + i32(-1)),
        "session": session,
        "logic": logic,
        "compressed": compressed(logic),
        "retry": frame(IGM_CONNECTION_RETRY, i32(9) + struct.pack("<I", 0x0100007F) +
                       text("7000,7001") + i32(2) + text("table.9")),
        "stream": session + logic + compressed(logic) + frame(IGM_PING, i32(1) + i32(1)),
        "truncated_zlib": frame(IGM_COMPRESSED_MESSAGE,
                                i32(0) + i32(12) + blob(zlib.compress(logic)[:12])),
    }
    out = {}
    # The first byte: cipher (none) and chunk size; whole frames, then small chunks.
    for name, data in frames.items():
        out[name] = bytes([0xFC]) + data
        out[name + "_chunked"] = bytes([0x0C]) + data
    out["stream_xor"] = bytes([0xFD]) + xor_frames(frames["stream"])
    out["bomb"] = bytes([0xFC]) + bomb(2 << 20)
    return out


# ---- texts ---------------------------------------------------------------------------------

JSON_SEEDS = {
    "turn": '{"game_id":5551234,"move_id":43,"turn":123457,"time_left":27,"foul":false,'
            '"ball_in_hand":true,"message":"IDS_FOUL_WRONG_BALL"}',
    "state": '{"player_info":{"coins":1500,"nick":"O\\u0027Neil \\"ace\\"","ratio":0.75,'
             '"cues":[{"id":1,"active":true},{"id":2,"active":false}]},"empty":{},"none":null,'
             '"list":[1,-2.5,3E+20,"INFINITY","NEGINFINITY","NaN"]}',
    "pretty": '{\n\t"a":[\n\t\t1,\n\t\t2\n\t],\n\t"b":"x"\n}',
    "lenient": '[TRUE,False,NULL,,1,{"a":1,:2,"b"},"x,"y]',
    "stray_quote": '["x,"y]',
    "truncated": '{"a":1,"b":[1,2',
    "escapes": '["\\\\","\\"","\\u00e9\\n",""]',
    "bom": '\ufeff {"k":"v"} ',
}

VERSION_SEEDS = {
    "list": '{"Android/cues":12,"Android/tables":3,"iOS/cues":7,"Android/v2/cloth.bundle":1}',
    "refused": '{"../Android":1,"Android/%2e%2e/x":2,"..?Android":3,"/Android/x":4,'
               '"Android//x":5,"Android/./x":6}',
    "numbers": '{"Android/a":-1,"Android/b":1e30,"Android/c":"7","Android/d":2.9}',
    "not_a_list": '["Android/cues",1]',
}

VOCABULARY_SEEDS = {
    "words": "IDS_PLAY=Play\nIDS_WON={0} won {1} coins\nIDS_LINES=one\\ntwo\nIDS_PAD=[{0,5}]"
             "[{1,-4}]\nIDS_BRACES={{0}}\n",
    "odd": "\ufeffNO_EQUALS\nA=B=C\n=empty key\nEMPTY=\nCR=text\r\nBAD={0\nMISSING={7}\n",
}

SCRIPT_SEEDS = {
    "steps": "# a click then quit\n0 press 100 200\n0.1 move 110 210\n0.2 release 110 210\n"
             "0.5 back\n0.75 key 27\n1 quit\n",
    "errors": "0 press 1\n",
    "blank": "\n\n   \n# only comments\n",
}

KESTRUM_SEEDS = {
    "layout": '{"ball_count":2,"balls":[{"x":-0.5,"y":0.1,"on_table":1},'
              '{"x":0.5,"y":0,"on_table":1}]}',
    "shot": '{"alpha":0.1,"ang":0.2,"ball_hit_x":0.3,"ball_hit_y":-0.1,"force":0.2,'
            '"spin_force":0.2,"ball_id":0,"hit":1,"game_id":5,"game_move_id":6,"ball_count":2,'
            '"balls":[{"x":-0.5,"y":0.1,"on_table":1},{"under_table":1}]}',
    "position": '{"ball_id":0,"x":-0.7,"y":0.1}',
}


def write(directory, target, seeds):
    folder = os.path.join(directory, target)
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds.items():
        if isinstance(data, str):
            data = data.encode("utf-8")
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_seeds.py DIR")
    directory = sys.argv[1]
    write(directory, "fuzz_frames", frame_seeds())
    write(directory, "fuzz_json", JSON_SEEDS)
    write(directory, "fuzz_version_list", VERSION_SEEDS)
    write(directory, "fuzz_vocabulary", VOCABULARY_SEEDS)
    write(directory, "fuzz_input_script", SCRIPT_SEEDS)
    write(directory, "fuzz_kestrum", KESTRUM_SEEDS)


if __name__ == "__main__":
    main()

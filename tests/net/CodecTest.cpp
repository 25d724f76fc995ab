/*
 * Pins down the byte layout and failure behaviour of the network codec. Writers fill the out
 * buffer of a QNetMsgBase, A() closes the frame, and an attached FrameSink collects the finished
 * bytes; in the other direction a Decoder queues incoming bytes and records the id and body of
 * each frame it releases. One table of frames drives the exact-byte test and, joined into a stream
 * by ManyFrames, the splitting, noise and fuzz tests. A frame starts with its total length, which
 * counts itself, and its id, four bytes each with the low byte first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "NetTestUtil.h"
#include "net/codec/QNetMsg.h"

namespace baize::net {
namespace {

using testing::Bytes;
using testing::Decoder;
using testing::FrameSink;
using testing::Hex;

// One table row. build must finish exactly one frame with A(), since the table test asserts a
// single collected frame; hex is that whole frame, length included.
struct FrameCase {
    const char* name;
    std::function<void(QNetMsgBase&)> build;
    const char* hex;
};

// Both the session row and the record round trip use these values, so a change here needs new hex
// in the row: ID 42, for example, is its 2A000000.
SPlayerInfo SampleSession() {
    SPlayerInfo p;
    p.RID = 1;
    p.ID = 42;
    p.target_ID = 42;
    p.target_location_ID = "t1";
    p.SID = "s";
    p.unused = 0;
    p.game_instance = 3;
    p.access = 5;
    p.SInfo_addr_detected_by_server = 0x0100007F;
    return p;
}

// A text is written as a length that counts its closing zero, then the bytes and the zero: "hi"
// becomes 03000000 6869 00. An empty text is the length 0 alone. The dialog row is therefore 4 + 4
// + 4 + (4 + 3) + 4 = 23 bytes, the leading 17000000.
const FrameCase kFrames[] = {
    {"connect",
     [](QNetMsgBase& m) {
         m.WI(QNetMsg::IGM_CONNECT).WI(0).WI(QNetMsg::GameVersionNumber).WI(0).A();
     },
     "14000000 01000000 00000000 01010001 00000000"},
    {"accept",
     [](QNetMsgBase& m) {
         // A blob has a four-byte length and no closing zero, so the frame takes 4 + 4 + (4 + 32)
         // + (4 + 64) = 112 bytes, 0x70.
         m.WI(QNetMsg::IGM_ACCEPT).WNPair(Bytes(32, 0xAA)).WNPair(Bytes(64, 0xBB)).A();
     },
     "70000000 02000000 20000000"
     "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
     "40000000"
     "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB"
     "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB"},
    {"ping", [](QNetMsgBase& m) { m.WI(QNetMsg::IGM_PING).WI(0).WI(0).A(); },
     "10000000 05000000 00000000 00000000"},
    {"disconnect", [](QNetMsgBase& m) { m.WI(QNetMsg::IGM_DISCONNECT).A(); }, "08000000 06000000"},
    {"access with empty texts",
     [](QNetMsgBase& m) {
         // Nine four-byte items, counting the length, the id and the two empty texts, plus a
         // two-byte port make 38 bytes, 0x26. Port 8001 is 0x1F41 and travels as 41 1F.
         STicketConnection t;
         t.SAccess_ID = 7;
         t.SAccess_target_ID = 7;
         t.SServerHost_server_addr_connected_by_client = 0x0302010A;
         t.SServerHost_server_port_connected_by_client = 8001;
         m.WI(QNetMsg::IGM_ACCESS).W(t).A();
     },
     "26000000 07000000 07000000 07000000 00000000 00000000 01000000 00000000 0A010203 411F"},
    {"connection close", [](QNetMsgBase& m) { m.WI(QNetMsg::IGM_CONNECTION_CLOSE).WT("bye").A(); },
     "10000000 08000000 04000000 627965 00"},
    {"connection reject", [](QNetMsgBase& m) { m.WI(QNetMsg::IGM_CONNECTION_REJECT).WT("").A(); },
     "0C000000 09000000 00000000"},
    {"dialog",
     [](QNetMsgBase& m) { m.WI(QNetMsg::IGM_MESSAGE_DIALOG).WI(129).WT("hi").WI(-1).A(); },
     "17000000 0B000000 81000000 03000000 6869 00 FFFFFFFF"},
    {"session", [](QNetMsgBase& m) { m.WI(QNetMsg::IGM_SESSION).W(SampleSession()).A(); },
     "31000000 0C000000 01000000 2A000000 2A000000 03000000 7431 00 02000000 73 00 "
     "00000000 03000000 05000000 7F000001"},
    {"registration end", [](QNetMsgBase& m) { m.WI(QNetMsg::IGM_REGISTRATION_END).A(); },
     "08000000 0D000000"},
    {"game logic find_game",
     [](QNetMsgBase& m) { m.WI(QNetMsg::IGM_GAME_LOGIC_MESSAGE).WT("find_game").WT("{}").A(); },
     "1D000000 0F000000 0A000000 66696E645F67616D65 00 03000000 7B7D 00"},
    {"connection retry",
     [](QNetMsgBase& m) {
         m.WI(QNetMsg::IGM_CONNECTION_RETRY).WI(9).WUI(0x0100007F).WT("81").WI(2).WT("").A();
     },
     "1F000000 12000000 09000000 7F000001 03000000 3831 00 02000000 00000000"},
    {"inactivity time-out",
     [](QNetMsgBase& m) { m.WI(QNetMsg::IGM_SET_SOCKET_INACTIVITY_TIMEOUT).WBUI(10000).A(); },
     "10000000 13000000 1027000000000000"},
    {"compressed wrapper",
     [](QNetMsgBase& m) {
         // The data size is sent twice, by WI(3) and again as the length WNPair adds, hence the
         // repeated 03000000.
         m.WI(QNetMsg::IGM_COMPRESSED_MESSAGE).WI(0).WI(3).WNPair(Bytes{1, 2, 3}).A();
     },
     "17000000 0E000000 00000000 03000000 03000000 010203"},
    {"all scalar encodings",
     [](QNetMsgBase& m) {
         // WS and WUS take two bytes, WU and WC one, WBI eight, WF and WUI four. Nothing pads
         // them, so the frame is 8 + 2 + 2 + 1 + 1 + 8 + 4 + 4 = 30 bytes.
         m.WI(99).WS(-2).WUS(0xBEEF).WU(7).WC(8).WBI(-1).WF(1.0f).WUI(0xDEADBEEF).A();
     },
     "1E000000 63000000 FEFF EFBE 07 08 FFFFFFFFFFFFFFFF 0000803F EFBEADDE"},
};

TEST(CodecTest, FramesAreByteExactAndDecodeBack) {
    for (const auto& c : kFrames) {
        SCOPED_TRACE(c.name);
        QNetMsgBase msg;
        FrameSink sink(msg);
        c.build(msg);
        ASSERT_EQ(sink.frames.size(), 1u);
        const Bytes expected = Hex(c.hex);
        EXPECT_EQ(sink.frames[0], expected);
        // A() must leave the out buffer empty, or the next message built on this object would
        // begin with old bytes.
        EXPECT_EQ(msg.OutChunk().Length(), 0u);

        Decoder d;
        ASSERT_TRUE(d.Feed(expected));
        ASSERT_EQ(d.frames.size(), 1u);
        EXPECT_EQ(d.frames[0].id, testing::ReadIntAtForTest(expected, 4));
        EXPECT_EQ(d.frames[0].body, Bytes(expected.begin() + 8, expected.end()));
        EXPECT_EQ(d.msg.InChunk().Length(), 0u);
    }
}

TEST(CodecTest, EmptyOutBufferSendsNothing) {
    QNetMsgBase msg;
    FrameSink sink(msg);
    msg.A();
    EXPECT_TRUE(sink.frames.empty());
}

TEST(CodecTest, RecordsReadBackWhatWasWritten) {
    QNetMsgBase msg;
    FrameSink sink(msg);
    STicketConnection t;
    t.SAccess_ID = -5;
    t.SAccess_target_location_ID = "table.9";
    t.SAccess_SID = "abcdef";
    t.SAccess_Group_ID = 3;
    t.SServerHost_server_port_connected_by_client = 65535;
    msg.WI(7).W(t).W(SampleSession()).A();

    QNetMsgBase in;
    in.InChunk().Write(sink.frames[0]);
    // Position 8 skips the length and the id. The records carry no tags, so they have to be read
    // in the order they were written.
    in.InChunk().SetPosition(8);
    STicketConnection t2;
    SPlayerInfo p;
    in.R(t2);
    in.R(p);
    EXPECT_EQ(t2.SAccess_ID, -5);
    EXPECT_EQ(t2.SAccess_target_location_ID, "table.9");
    EXPECT_EQ(t2.SAccess_SID, "abcdef");
    EXPECT_EQ(t2.SAccess_Group_ID, 3);
    EXPECT_EQ(t2.SServerHost_server_port_connected_by_client, 65535);
    EXPECT_EQ(p, SampleSession());
    EXPECT_EQ(in.InChunk().Remaining(), 0u);
}

TEST(CodecTest, MultiByteTextRoundTripsAndKeepsTheNextField) {
    QNetMsgBase msg;
    FrameSink sink(msg);
    // Seven characters take 14 bytes in UTF-8. If the length counted characters while the reader
    // moved by bytes, it would stop inside the text, which is why an integer follows to expose the
    // slip.
    const std::string text = "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB1";
    msg.WI(15).WT(text).WI(1234).A();
    QNetMsgBase in;
    in.InChunk().Write(sink.frames[0]);
    in.InChunk().SetPosition(8);
    EXPECT_EQ(in.RT(), text);
    EXPECT_EQ(in.RI(), 1234);
}

TEST(CodecTest, TextReaderEdgeCases) {
    QNetMsgBase in;
    // Invalid UTF-8 in a text that ends the buffer without its terminating zero.
    in.InChunk().Write(Hex("03000000 6162 00 02000000 FF"));
    in.InChunk().SetPosition(0);
    EXPECT_EQ(in.RT(), "ab");
    // The length 2 promises a byte and a closing zero, but only FF is left. The missing zero is
    // accepted, and the invalid byte becomes U+FFFD, encoded as EF BF BD.
    EXPECT_EQ(in.RT(), "\xEF\xBF\xBD");

    QNetMsgBase neg;
    neg.InChunk().Write(Hex("FEFFFFFF 00"));
    neg.InChunk().SetPosition(0);
    EXPECT_THROW(neg.RT(), FrameFormatError);

    QNetMsgBase past;
    // A length of 16 with two bytes left is refused, unlike the single missing zero above.
    past.InChunk().Write(Hex("10000000 6162"));
    past.InChunk().SetPosition(0);
    EXPECT_THROW(past.RT(), FrameFormatError);
}

TEST(CodecTest, BlobWithUnexpectedLengthReadsOnlyItsLength) {
    QNetMsgBase in;
    Bytes body = Hex("1F000000");
    body.resize(4 + 31, 0x11);
    in.InChunk().Write(body);
    in.InChunk().SetPosition(0);
    // A blob of the wrong size gives an empty optional, not an exception. Only its four length
    // bytes are consumed, so a caller that wants the next field has to skip the 31 data bytes
    // itself.
    EXPECT_FALSE(in.RNPair(32).has_value());
    EXPECT_EQ(in.InChunk().Position(), 4u);
}

TEST(CodecTest, EveryReaderStopsAtTheEnd) {
    const std::vector<std::function<void(QNetMsgBase&)>> readers = {
        [](QNetMsgBase& m) { m.RI(); },
        [](QNetMsgBase& m) { m.RUI(); },
        [](QNetMsgBase& m) { m.RS(); },
        [](QNetMsgBase& m) { m.RUS(); },
        [](QNetMsgBase& m) { m.RBI(); },
        [](QNetMsgBase& m) { m.RF(); },
        [](QNetMsgBase& m) { m.RT(); },
        [](QNetMsgBase& m) { m.RNPair(4); },
        [](QNetMsgBase& m) {
            // RU takes one byte and one is left at position 3, so the first call succeeds and the
            // second runs past the end.
            m.RU();
            m.RU();
        },
    };
    for (std::size_t i = 0; i < readers.size(); ++i) {
        SCOPED_TRACE(i);
        QNetMsgBase in;
        in.InChunk().Write(Hex("04000000"));
        in.InChunk().SetPosition(3);
        EXPECT_THROW(readers[i](in), FrameFormatError);
    }
}

TEST(CodecTest, ParseWaitsForTheWholeFrameAndEmptiesTheBuffer) {
    QNetMsgBase msg;
    int handed = 0;
    msg.AddInChunkReady(nullptr, [&](QNetMsgBase&) { ++handed; });
    const Bytes ping = Hex("10000000 05000000 00000000 00000000");
    msg.InChunk().Write(ping.data(), 0, 3);
    msg.InChunk().SetPosition(0);
    EXPECT_FALSE(msg.Parse());
    // The buffer has one position, so the test moves it behind the stored bytes before each
    // further write and back to 0 before each Parse. A write at 0 would land on bytes already
    // received.
    msg.InChunk().SetPosition(3);
    msg.InChunk().Write(ping.data(), 3, 10);
    msg.InChunk().SetPosition(0);
    EXPECT_FALSE(msg.Parse());
    EXPECT_EQ(msg.InChunk().Length(), 13u);
    msg.InChunk().SetPosition(13);
    msg.InChunk().Write(ping.data(), 13, 3);
    msg.InChunk().SetPosition(0);
    EXPECT_TRUE(msg.Parse());
    EXPECT_EQ(handed, 1);
    EXPECT_EQ(msg.InChunk().Length(), 0u);
    EXPECT_FALSE(msg.Parse());
}

// The rows share one QNetMsgBase, so this also relies on A() starting each frame afresh. Callers
// expect std::size(kFrames) + 1 frames because of the extra one.
Bytes ManyFrames() {
    QNetMsgBase msg;
    FrameSink sink(msg);
    for (const auto& c : kFrames) {
        c.build(msg);
    }
    msg.WI(20).WI(1).A();  // an id outside the table travels like any other
    Bytes all;
    for (auto& f : sink.frames) {
        all.insert(all.end(), f.begin(), f.end());
    }
    return all;
}

TEST(CodecTest, DecoderIndependentOfHowBytesAreSplit) {
    const Bytes stream = ManyFrames();
    Decoder whole;
    ASSERT_TRUE(whole.Feed(stream));
    ASSERT_EQ(whole.frames.size(), std::size(kFrames) + 1);
    EXPECT_EQ(whole.frames.back().id, 20);

    Decoder bytewise;
    for (std::uint8_t b : stream) {
        ASSERT_TRUE(bytewise.Feed(&b, 1));
    }
    ASSERT_EQ(bytewise.frames.size(), whole.frames.size());
    for (std::size_t i = 0; i < whole.frames.size(); ++i) {
        EXPECT_EQ(bytewise.frames[i].id, whole.frames[i].id);
        EXPECT_EQ(bytewise.frames[i].body, whole.frames[i].body);
    }
    // A 3000-byte frame in three chunks is released once, after the third.
    QNetMsgBase big;
    FrameSink sink(big);
    // The texts take 4 + 2983 + 1 and 4 bytes, which with 8 for length and id makes 3000. The body
    // is 2992 and the pieces are 1024 + 1024 + 952.
    big.WI(15).WT(std::string(2983, 'x')).WT("").A();
    ASSERT_EQ(sink.frames[0].size(), 3000u);
    Decoder chunks;
    const auto& f = sink.frames[0];
    chunks.Feed(f.data(), 1024);
    chunks.Feed(f.data() + 1024, 1024);
    EXPECT_TRUE(chunks.frames.empty());
    chunks.Feed(f.data() + 2048, 952);
    ASSERT_EQ(chunks.frames.size(), 1u);
    EXPECT_EQ(chunks.frames[0].body.size(), 2992u);
}

TEST(CodecTest, MalformedLeadingLengthsAreNeverReleased) {
    struct Case {
        const char* name;
        const char* hex;
    };
    // The smallest legal length is 8, a length and an id with no body. FFFFFFFF is -1 when signed,
    // and 01000001 read low byte first is 16777217.
    const Case cases[] = {
        {"zero", "00000000 05000000"},
        {"negative", "FFFFFFFF 05000000"},
        {"below header", "05000000 05000000"},
        {"4 GiB minus 2", "FEFFFFFF 05000000 00000000"},
        {"above the size limit", "01000001 05000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Decoder d;
        EXPECT_FALSE(d.Feed(Hex(c.hex)));
        EXPECT_TRUE(d.frames.empty());
        EXPECT_EQ(d.queue.Readiness(), FrameReadiness::Malformed);
        EXPECT_FALSE(d.queue.Dequeue().has_value());
    }
    MessageQueue q;
    // The split falls inside the length, so the queue can only answer NotYet. The next piece
    // completes both the length 8 and the id, which is a full frame.
    q.Enqueue(Hex("080000"));
    EXPECT_EQ(q.Readiness(), FrameReadiness::NotYet);
    q.Enqueue(Hex("00 0D000000"));
    EXPECT_EQ(q.Readiness(), FrameReadiness::Ready);
    EXPECT_EQ(q.Dequeue()->size(), 8u);
    q.Enqueue(Bytes{});
    EXPECT_EQ(q.BufferedBytes(), 0u);
}

TEST(CodecTest, GarbageFramedAsUnknownIdsDoesNotDisturbLaterFrames) {
    // Noise that happens to carry a legal length is handed up as an unknown id, and the valid
    // frames after it decode normally.
    Bytes stream = Hex("0C000000 EEEEEEEE 12345678");
    const Bytes valid = ManyFrames();
    stream.insert(stream.end(), valid.begin(), valid.end());
    Decoder d;
    ASSERT_TRUE(d.Feed(stream));
    // Two beyond the table: the noise frame and the id 20 frame that ManyFrames adds.
    ASSERT_EQ(d.frames.size(), std::size(kFrames) + 2);
    EXPECT_EQ(d.frames[0].id, static_cast<std::int32_t>(0xEEEEEEEE));
    EXPECT_EQ(d.frames[1].id, QNetMsg::IGM_CONNECT);
}

TEST(CodecTest, UncompressRestoresTheInnerFrameAndRefusesBombs) {
    QNetMsgBase msg;
    FrameSink sink(msg);
    msg.WI(15).WT("find_game").WT("{}").A();
    QNetChunk chunk;
    const Bytes packed = testing::Deflate(sink.frames[0]);
    // The second write lands behind the packed stream. Uncompress then replaces the content with
    // the inflated frame and leaves the position at 0, ready for reading.
    chunk.Write(packed);
    chunk.Write(Bytes{9, 9, 9});  // bytes after the stream are ignored
    chunk.Uncompress();
    EXPECT_EQ(chunk.Position(), 0u);
    EXPECT_EQ(Bytes(chunk.Data(), chunk.Data() + chunk.Length()), sink.frames[0]);

    QNetChunk bomb;
    // The limit applies to the inflated size, and one byte over it is enough to be refused.
    bomb.Write(testing::Deflate(Bytes(kMaxFrameSize + 1, 0), 9));
    EXPECT_THROW(bomb.Uncompress(), FrameTooLargeError);

    QNetChunk exact;
    exact.Write(testing::Deflate(Bytes(1000, 7)));
    // The limit is inclusive: 1000 bytes pass a limit of 1000.
    EXPECT_NO_THROW(exact.Uncompress(1000));

    QNetChunk truncated;
    truncated.Write(packed.data(), 0, packed.size() - 3);
    EXPECT_THROW(truncated.Uncompress(), FrameFormatError);

    QNetChunk garbage;
    garbage.Write(Hex("0102030405060708"));
    EXPECT_THROW(garbage.Uncompress(), FrameFormatError);

    QNetChunk empty;
    EXPECT_THROW(empty.Uncompress(), FrameFormatError);
}

TEST(CodecTest, CiphersRoundTripAndAesRefusesShortBodies) {
    // The length stays readable and the key starts at the id: 05 00 00 00 with the key 1, 2, 3, 4
    // becomes 04 02 03 04. The zero words after it come out as the key itself.
    QNetMsgXORCrypt xorCipher({1, 2, 3, 4});
    QNetChunk c;
    c.Write(Hex("10000000 05000000 00000000 00000000"));
    xorCipher.Encrypt(c, 16);
    EXPECT_EQ(Bytes(c.Data(), c.Data() + 16), Hex("10000000 04020304 01020304 01020304"));
    xorCipher.Decrypt(c, 0, 16);
    EXPECT_EQ(Bytes(c.Data(), c.Data() + 16), Hex("10000000 05000000 00000000 00000000"));

    std::array<std::uint8_t, 32> key{};
    key[0] = 1;
    QNetMsgAESCrypt sender(key);
    QNetMsgAESCrypt receiver(key);
    QNetChunk a;
    // Four length bytes, left unencrypted, are followed by exactly 16 more, the least that AES
    // decryption accepts.
    const Bytes frame = Hex("14000000 0F000000 00112233445566778899AABB");
    a.Write(frame);
    sender.Encrypt(a, 20);
    EXPECT_NE(Bytes(a.Data(), a.Data() + 20), frame);
    EXPECT_EQ(Bytes(a.Data(), a.Data() + 4), Hex("14000000"));
    receiver.Decrypt(a, 0, 20);
    EXPECT_EQ(Bytes(a.Data(), a.Data() + 20), frame);

    QNetChunk shortBody;
    shortBody.Write(Hex("0C000000 0F000000 00000000"));
    try {
        receiver.Decrypt(shortBody, 0, 12);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "AES Decrypt: tb.Length < 16");
    }

    QNetMsgBase codec;
    // SetCryptKey swaps the cipher, as the padding shows, but leaves the flags alone. Enciphering
    // is switched on separately through ENetCryptOut and ENetCryptIn.
    codec.SetCryptKey(ENetCryptType::ENetCryptNone);
    EXPECT_EQ(codec.Cipher().GetChunkPadding(), 0u);
    codec.SetCryptKey(ENetCryptType::ENetCryptAES);
    EXPECT_EQ(codec.Cipher().GetChunkPadding(), 16u);
    EXPECT_EQ(codec.Flags(), static_cast<std::uint32_t>(ENetLast));
}

TEST(CodecTest, EncipheredFramesPadAndTravelThroughParse) {
    QNetMsgBase out;
    out.SetCryptKey(ENetCryptType::ENetCryptXOR);
    out.SetFlagsForTest(ENetCryptOut);
    FrameSink sink(out);
    out.WI(15).WT("abc").WT("").A();
    QNetMsgBase in;
    in.SetFlagsForTest(ENetCryptIn);
    in.SetCryptKey(ENetCryptType::ENetCryptXOR);
    // Each codec holds its own key, so the receiver takes over the sender's. The casts are valid
    // only after SetCryptKey has chosen XOR on both sides.
    static_cast<QNetMsgXORCrypt&>(in.Cipher()).XORKey =
        static_cast<QNetMsgXORCrypt&>(out.Cipher()).XORKey;
    std::string text;
    in.AddInChunkReady(nullptr, [&](QNetMsgBase& m) {
        // Handlers start at position 0, so the first RI reads the length and the second the id.
        // The last text stays unread, and Parse still returns true.
        m.RI();
        EXPECT_EQ(m.RI(), 15);
        text = m.RT();
    });
    in.InChunk().Write(sink.frames[0]);
    in.InChunk().SetPosition(0);
    EXPECT_TRUE(in.Parse());
    EXPECT_EQ(text, "abc");
}

// Bounded fuzzing with a fixed seed: random and mutated streams must never crash the decoder or
// the inflater, and may only fail with the codec's own errors.
TEST(CodecTest, FuzzDecoderAndInflater) {
    std::mt19937 rng(20261226);
    const Bytes seed = ManyFrames();
    for (int round = 0; round < 400; ++round) {
        Bytes input = seed;
        // One to eight edits, each overwriting, removing or adding a byte. Eight removals cannot
        // empty a seed of several hundred bytes, so the modulo by input.size() never divides by
        // zero.
        const int mutations = 1 + static_cast<int>(rng() % 8);
        for (int k = 0; k < mutations; ++k) {
            const std::size_t at = rng() % input.size();
            switch (rng() % 3) {
            case 0:
                input[at] = static_cast<std::uint8_t>(rng());
                break;
            case 1:
                input.erase(input.begin() + static_cast<std::ptrdiff_t>(at));
                break;
            default:
                input.insert(input.begin() + static_cast<std::ptrdiff_t>(at),
                             static_cast<std::uint8_t>(rng()));
            }
        }
        Decoder d;
        d.msg.AddInChunkReady(&d, [](QNetMsgBase& m) {
            // Read fields the way the message layer would, whatever the id.
            m.RI();
            m.RI();
            // Each RT consumes at least a four-byte length or throws, so this loop ends on mutated
            // bytes too.
            while (m.InChunk().Remaining() > 0) {
                m.RT();
            }
        });
        std::size_t pos = 0;
        try {
            while (pos < input.size()) {
                const std::size_t n = std::min<std::size_t>(1 + rng() % 64, input.size() - pos);
                if (!d.Feed(input.data() + pos, n)) {
                    break;
                }
                pos += n;
            }
        } catch (const FrameFormatError&) {
        }

        Bytes packed = testing::Deflate(input);
        for (int k = 0; k < 3 && !packed.empty(); ++k) {
            packed[rng() % packed.size()] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
        }
        QNetChunk chunk;
        chunk.Write(packed);
        try {
            // Inflating may succeed despite the flipped bits, but then the result must respect the
            // limit passed in. Another exception type than FrameFormatError would escape and fail
            // the test.
            chunk.Uncompress(4096);
            EXPECT_LE(chunk.Length(), 4096u);
        } catch (const FrameFormatError&) {
        }
    }
}

}  // namespace
}  // namespace baize::net

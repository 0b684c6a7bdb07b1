// The game record buffer: bit layout, reads past the end, web strings.
#include <gtest/gtest.h>

#include "game/board/Buffer.h"

using namespace Vela;

TEST(Buffer, EmptyBufferWebStringIsOnlyTheCount) {
    Buffer b;
    EXPECT_EQ(b.ToWebString(), "00000000");
    EXPECT_TRUE(b.AtEnd());
}

// One 2-bit value then a byte fill bits 0 to 9, low bit first: byte 0 is 01 plus six ones (0xFD)
// and byte 1 holds the byte's top two ones (0x03). The web string is the 8-digit hex bit count
// 0000000A followed by ceil(10/6) = 2 characters, and making it leaves bitPos where it was.
TEST(Buffer, TwoBitsThenAByteStraddleTwoBytes) {
    Buffer b;
    b.WriteNumBits(1, 2);
    b.WriteByte(255);
    ASSERT_EQ(b.GetDataLen(), 2);
    EXPECT_EQ(b.data[0], 0xFD);
    EXPECT_EQ(b.data[1], 0x03);
    EXPECT_EQ(b.bitPos, 10);
    EXPECT_EQ(b.ToWebString(), "0000000AxD");
    EXPECT_EQ(b.bitPos, 10);
}

TEST(Buffer, ValuesReadBackAcrossAnUnalignedPosition) {
    Buffer b;
    b.WriteNumBits(3, 2);
    b.WriteByte(0xA5);
    b.WriteBoolean(true);
    b.WriteShort(-2);
    b.WriteLong(-123456789L);
    b.WriteString("Saltreach");
    // The nested buffer goes in as a short length then its bytes, which is why it reads back as
    // ReadShort() == 3 followed by ReadByte() == 1.
    b.WriteBuffer({1, 2, 3});
    b.SeekFront();
    EXPECT_EQ(b.ReadNumBits(2, false), 3);
    EXPECT_EQ(b.ReadByte(), 0xA5);
    EXPECT_TRUE(b.ReadBoolean());
    EXPECT_EQ(b.ReadShort(), -2);
    EXPECT_EQ(b.ReadLong(), -123456789L);
    EXPECT_EQ(b.ReadString(), "Saltreach");
    EXPECT_EQ(b.ReadShort(), 3);
    EXPECT_EQ(b.ReadByte(), 1);
}

TEST(Buffer, SignedReadExtendsTheLastBit) {
    Buffer b;
    b.WriteNumBits(0b101, 3);
    b.SeekFront();
    // 101 in three bits sign-extends to -4 + 1 = -3, and read unsigned it is 5.
    EXPECT_EQ(b.ReadNumBits(3, true), -3);
    b.SeekFront();
    EXPECT_EQ(b.ReadNumBits(3, false), 5);
}

TEST(Buffer, ReadsPastTheEndGiveZeroAndDoNotAdvance) {
    Buffer b;
    b.WriteNumBits(5, 4);  // one byte of data
    b.SeekFront();
    // From bit 1 only seven bits remain, so byte, long and short reads each fail, return 0 and
    // leave bitPos at 1.
    b.bitPos = 1;
    EXPECT_EQ(b.ReadByte(), 0);
    EXPECT_EQ(b.bitPos, 1);
    EXPECT_EQ(b.ReadLong(), 0);
    EXPECT_EQ(b.ReadShort(), 0);
    EXPECT_EQ(b.bitPos, 1);
    // Bits 1 to 7 of 0101 are 0,1,0,0,0,0,0, which gives 2 and ends exactly at bit 8.
    EXPECT_EQ(b.ReadNumBits(7, false), 2);
    EXPECT_TRUE(b.AtEnd());
}

TEST(Buffer, StringWithALengthBeyondTheDataReadsWhatIsThere) {
    Buffer b;
    b.WriteShort(1000);
    b.WriteByte('a');
    b.SeekFront();
    // The length 1000 is cut down to the one byte actually present.
    EXPECT_EQ(b.ReadString(), "a");
}

TEST(Buffer, WritingAfterSeekFrontOverwrites) {
    Buffer b;
    b.WriteByte(0xFF);
    b.WriteByte(0xFF);
    b.SeekFront();
    b.WriteByte(0x12);
    EXPECT_EQ(b.GetDataLen(), 2);
    EXPECT_EQ(b.data[0], 0x12);
    EXPECT_EQ(b.data[1], 0xFF);
}

TEST(Buffer, BitsRequired) {
    struct Case {
        int value;
        bool isSigned;
        int bits;
    };
    // Zero unsigned needs no bits at all, and -129 needs 9 signed bits because 8 bits reach only
    // -128.
    for (Case c : {Case{0, false, 0}, Case{1, false, 1}, Case{255, false, 8}, Case{256, false, 9},
                   Case{-1, true, 1}, Case{-129, true, 9}, Case{127, true, 8}})
        EXPECT_EQ(Buffer::GetBitsRequired(c.value, c.isSigned), c.bits) << c.value;
}

TEST(Buffer, WebStringRoundTripsAnyBitCount) {
    for (int bits = 0; bits < 40; ++bits) {
        Buffer b;
        for (int i = 0; i < bits; ++i) b.WriteNumBits((i * 7 + bits) % 3 == 0, 1);
        std::string web = b.ToWebString();
        // Each bit count gives 8 count digits plus one character per started 6 bits, for example
        // 13 bits give 8 + 3.
        EXPECT_EQ(web.size(), 8u + static_cast<size_t>((bits + 5) / 6));
        Buffer back;
        back.FromWebString(web);
        EXPECT_EQ(back.bitPos, 0);
        EXPECT_EQ(back.GetDataLen(), (bits + 7) / 8);
        for (int i = 0; i < bits; ++i)
            EXPECT_EQ(back.ReadNumBits(1, false), b.data[i / 8] >> (i % 8) & 1) << bits << ":" << i;
    }
}

TEST(Buffer, FromWebStringToleratesBadInput) {
    Buffer b;
    // A string shorter than its 8-digit count yields no data.
    b.FromWebString("abc");
    EXPECT_EQ(b.GetDataLen(), 0);
    b.FromWebString("0000000A");  // counts 10 bits but holds none
    EXPECT_EQ(b.GetDataLen(), 0);
    b.FromWebString("FFFFFFFFx");  // a huge count, one character
    EXPECT_EQ(b.GetDataLen(), 1);
    EXPECT_EQ(b.data[0], 61);
    // The count 0x0C asks for 12 bits, and each '!' supplies six ones, so bits 0 to 11 are all
    // set: 0xFF then 0x0F.
    b.FromWebString("zz00000C!!");  // non-hex digits count as 0, '!' as -1
    EXPECT_EQ(b.GetDataLen(), 2);
    EXPECT_EQ(b.data[0], 0xFF);
    EXPECT_EQ(b.data[1], 0x0F);
}

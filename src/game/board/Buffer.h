// Buffer: a growable byte array read and written at a bit position, used for the
// game record; with a text form of letters and digits for a score server.
#pragma once

#include <string>
#include <vector>

namespace Vela {

class Buffer {
public:
    Buffer() = default;
    virtual ~Buffer() = default;

    // Writing stores at bitPos (growing the data as needed) and advances it.
    void WriteByte(unsigned char b);
    void WriteNumBits(int value, int count);
    void WriteBoolean(bool b);
    void WriteShort(short s);
    void WriteLong(long v);  // four bytes, least significant first
    void WriteString(const std::string& s);
    void WriteBuffer(const std::vector<unsigned char>& v);
    void WriteBytes(const unsigned char* bytes, int len);

    // Reading advances bitPos only when the data holds every bit asked for;
    // otherwise the result is 0 (or empty) and bitPos stays.
    unsigned char ReadByte();
    int ReadNumBits(int count, bool isSigned);
    bool ReadBoolean();
    short ReadShort();
    long ReadLong();
    std::string ReadString();

    void SeekFront() { bitPos = 0; }
    void Clear();
    void SetData(const std::vector<unsigned char>& bytes) { data = bytes; }
    const unsigned char* GetDataPtr() const { return data.data(); }
    int GetDataLen() const { return static_cast<int>(data.size()); }
    bool AtEnd() const { return bitPos >= 8 * GetDataLen(); }

    static int GetBitsRequired(int value, bool isSigned);

    // "%08X" of the bit count, then one alphabet character per 6 bits.
    std::string ToWebString() const;
    void FromWebString(const std::string& s);

    std::vector<unsigned char> data;
    int bitPos = 0;

private:
    bool HasBits(int count) const;
    void PutBit(bool on);
    int GroupAt(int firstBit) const;
};

}  // namespace Vela

// SPDX-License-Identifier: MIT
// Private: bounds-checked little-endian reading and writing of byte vectors, shared by the
// image file codecs and the stored forms of bitmaps and image lists; the checks the codecs
// share.
#pragma once

#include "platform/graphics/ImageFiles.h"
#include "platform/rtl/Persistent.h"

#include <cstdint>
#include <cstring>
#include <span>

namespace vcl::imagefiles {

// Reads stop at the end: a read past it returns false and leaves the position alone.
class TByteReader {
public:
    explicit TByteReader(std::span<const std::uint8_t> data) : FData(data) {}

    std::size_t Position() const { return FPos; }
    std::size_t Remaining() const { return FData.size() - FPos; }
    bool Seek(std::size_t pos) {
        if (pos > FData.size()) return false;
        FPos = pos;
        return true;
    }
    bool Skip(std::size_t n) {
        if (n > Remaining()) return false;
        FPos += n;
        return true;
    }
    bool U8(std::uint8_t& v) {
        if (Remaining() < 1) return false;
        v = FData[FPos++];
        return true;
    }
    bool U16(std::uint16_t& v) {
        if (Remaining() < 2) return false;
        v = static_cast<std::uint16_t>(FData[FPos] | (FData[FPos + 1] << 8));
        FPos += 2;
        return true;
    }
    bool U32(std::uint32_t& v) {
        if (Remaining() < 4) return false;
        v = static_cast<std::uint32_t>(FData[FPos]) | (static_cast<std::uint32_t>(FData[FPos + 1]) << 8) |
            (static_cast<std::uint32_t>(FData[FPos + 2]) << 16) |
            (static_cast<std::uint32_t>(FData[FPos + 3]) << 24);
        FPos += 4;
        return true;
    }
    bool I32(std::int32_t& v) {
        std::uint32_t u = 0;
        if (!U32(u)) return false;
        v = static_cast<std::int32_t>(u);
        return true;
    }
    // The next n bytes, without copying.
    bool Bytes(std::size_t n, std::span<const std::uint8_t>& out) {
        if (n > Remaining()) return false;
        out = FData.subspan(FPos, n);
        FPos += n;
        return true;
    }

private:
    std::span<const std::uint8_t> FData;
    std::size_t FPos = 0;
};

inline void PutU8(TBytes& out, std::uint8_t v) {
    out.push_back(v);
}
inline void PutU16(TBytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void PutU32(TBytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void PutBytes(TBytes& out, std::span<const std::uint8_t> bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// The sizes a BITMAPINFOHEADER family header may have.
bool IsDibHeaderSize(std::uint32_t size);
// Raises EInvalidGraphic for an image no codec can write: empty, short of pixels or of a
// depth files do not have.
void CheckImage(const TImageData& image);

} // namespace vcl::imagefiles

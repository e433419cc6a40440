// Little-endian integers in byte buffers, the byte order of the record
// files the engine reads and writes whatever the machine's own order is.
// Readers take the buffer as unsigned char (in-place records) or char
// (std::string bodies); the caller makes sure the bytes are there.
#pragma once

#include <cstdint>
#include <string>

namespace vb::foundation {

inline std::uint16_t GetU16Le(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

inline std::int32_t GetI32Le(const unsigned char* p) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                     (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
}

inline std::uint16_t GetU16Le(const char* p) { return GetU16Le(reinterpret_cast<const unsigned char*>(p)); }
inline std::int32_t GetI32Le(const char* p) { return GetI32Le(reinterpret_cast<const unsigned char*>(p)); }

inline void PutU16Le(unsigned char* p, std::uint16_t value) {
    p[0] = static_cast<unsigned char>(value);
    p[1] = static_cast<unsigned char>(value >> 8);
}

inline void PutI32Le(unsigned char* p, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(bits >> (8 * i));
}

inline void AppendU16Le(std::string& out, std::uint16_t value) {
    unsigned char bytes[2];
    PutU16Le(bytes, value);
    out.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

inline void AppendI32Le(std::string& out, std::int32_t value) {
    unsigned char bytes[4];
    PutI32Le(bytes, value);
    out.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

}  // namespace vb::foundation

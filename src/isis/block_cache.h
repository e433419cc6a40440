// A bounded read cache over a File: fixed-size pages, least recently used
// page evicted first. The MasterFile reads records through it, so reading a
// whole database sequentially or at random touches the disk once per page
// and never holds more than `capacity` pages. Whoever writes to the file
// calls invalidate() for the written range.
#pragma once

#include "foundation/result.h"
#include "isis/file_system.h"

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

namespace vb::isis {

class BlockCache {
public:
    static constexpr std::size_t kPageSize = 8192;

    BlockCache(File& file, std::size_t capacity) : m_file(file), m_capacity(capacity) {}

    // Reads exactly `size` bytes at `offset`; `fileSize` bounds the pages read.
    Status read(std::uint64_t offset, std::size_t size, char* out, std::uint64_t fileSize);
    void invalidate(std::uint64_t offset, std::size_t size);

private:
    struct Page {
        std::uint64_t index;
        std::string bytes;
    };
    Result<const Page*> page(std::uint64_t index, std::uint64_t fileSize);

    File& m_file;
    std::size_t m_capacity;
    std::list<Page> m_pages;  // most recently used first
    std::unordered_map<std::uint64_t, std::list<Page>::iterator> m_index;
};

}  // namespace vb::isis

#include "isis/block_cache.h"

#include <algorithm>
#include <cstring>

namespace vb::isis {

Result<const BlockCache::Page*> BlockCache::page(std::uint64_t index, std::uint64_t fileSize) {
    if (auto found = m_index.find(index); found != m_index.end()) {
        m_pages.splice(m_pages.begin(), m_pages, found->second);
        return &*found->second;
    }
    const std::uint64_t start = index * kPageSize;
    const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(kPageSize, fileSize - start));
    std::string bytes(length, '\0');
    if (Status read = m_file.read(start, length, bytes.data()); !read) return read.error();
    if (m_pages.size() >= m_capacity) {
        m_index.erase(m_pages.back().index);
        m_pages.pop_back();
    }
    m_pages.push_front(Page{index, std::move(bytes)});
    m_index[index] = m_pages.begin();
    return &m_pages.front();
}

Status BlockCache::read(std::uint64_t offset, std::size_t size, char* out, std::uint64_t fileSize) {
    if (offset > fileSize || size > fileSize - offset) return Status::failure("Cannot read: unexpected end of file");
    while (size > 0) {
        auto found = page(offset / kPageSize, fileSize);
        if (!found) return found.status();
        const auto within = static_cast<std::size_t>(offset % kPageSize);
        const std::string& bytes = (*found)->bytes;
        if (within >= bytes.size()) return Status::failure("Cannot read: unexpected end of file");
        const std::size_t count = std::min(size, bytes.size() - within);
        std::memcpy(out, bytes.data() + within, count);
        out += count;
        offset += count;
        size -= count;
    }
    return {};
}

void BlockCache::invalidate(std::uint64_t offset, std::size_t size) {
    if (m_pages.empty() || size == 0) return;
    const std::uint64_t first = offset / kPageSize, last = (offset + size - 1) / kPageSize;
    if (last - first + 1 > m_index.size()) {
        std::erase_if(m_pages, [&](const Page& page) {
            bool inside = page.index >= first && page.index <= last;
            if (inside) m_index.erase(page.index);
            return inside;
        });
        return;
    }
    for (std::uint64_t index = first; index <= last; ++index) {
        if (auto found = m_index.find(index); found != m_index.end()) {
            m_pages.erase(found->second);
            m_index.erase(found);
        }
    }
}

}  // namespace vb::isis

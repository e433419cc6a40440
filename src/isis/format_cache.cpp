#include "isis/format_cache.h"

#include "isis/format_compiler.h"

namespace vb::isis::format {

Result<std::shared_ptr<const CompiledFormat>> FormatCache::compile(std::string_view text) {
    std::lock_guard lock(m_mutex);
    if (auto found = m_formats.find(std::string(text)); found != m_formats.end()) return found->second;
    ++m_compilations;
    auto compiled = compileFormat(text);
    if (compiled.ok()) m_formats.emplace(std::string(text), *compiled);
    return compiled;
}

std::size_t FormatCache::compilations() const {
    std::lock_guard lock(m_mutex);
    return m_compilations;
}

std::size_t FormatCache::size() const {
    std::lock_guard lock(m_mutex);
    return m_formats.size();
}

void FormatCache::clear() {
    std::lock_guard lock(m_mutex);
    m_formats.clear();
}

FormatCache& sharedFormatCache() {
    static FormatCache cache;
    return cache;
}

}  // namespace vb::isis::format

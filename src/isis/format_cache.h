// Compiled formats kept by their text, so that a design's format is parsed
// once per run however many records it formats. Failed compilations are not
// kept: the error comes back each time, with its position.
//
// One cache usually serves the whole program (sharedFormatCache()); it is
// safe to use from several threads.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "foundation/result.h"
#include "isis/format_ast.h"

namespace vb::isis::format {

class FormatCache {
public:
    Result<std::shared_ptr<const CompiledFormat>> compile(std::string_view text);

    // How many texts were compiled (not found in the cache).
    std::size_t compilations() const;
    std::size_t size() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::unordered_map<std::string, std::shared_ptr<const CompiledFormat>> m_formats;
    std::size_t m_compilations = 0;
};

FormatCache& sharedFormatCache();

}  // namespace vb::isis::format

// Where design files come from, by file name ("Cross basic_normal_cv.pft").
// The program reads the designs compiled into it; tests may give their own.
#pragma once

#include <optional>
#include <string_view>

namespace vb::compose {

class IDesignSource {
public:
    virtual ~IDesignSource() = default;
    // The design file's text, or nothing when there is no such file.
    virtual std::optional<std::string_view> Design(std::string_view fileName) const = 0;
};

// The designs compiled into the program (resources "compose/designs/...").
class BuiltinDesigns final : public IDesignSource {
public:
    std::optional<std::string_view> Design(std::string_view fileName) const override;
};

}  // namespace vb::compose

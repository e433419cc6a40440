#include "foundation/tool_entry.h"

#include <exception>
#include <iostream>

namespace vb::foundation {

int RunTool(const std::string& name, const std::function<int()>& body) {
    try {
        return body();
    } catch (const std::exception& error) {
        std::cerr << name << ": " << error.what() << "\n";
    } catch (...) {
        std::cerr << name << ": an unexpected error stopped the program\n";
    }
    return 1;
}

}  // namespace vb::foundation

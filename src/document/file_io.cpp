#include "document/file_io.h"

#include "foundation/file_read.h"

namespace vb::document {

Result<std::string> readTextFile(const std::filesystem::path& path) {
    return foundation::ReadWholeFile(path, kDesignFileLimit);
}

}  // namespace vb::document

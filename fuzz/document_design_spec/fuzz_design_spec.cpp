// libFuzzer target: arbitrary bytes as design-spec text, parsed with the
// checks composition uses (errors collected, never shown) and written as
// RTF. A second run loads the bytes as a style sheet first.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "document/rtf_driver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    {
        vb::document::CRtfDriver driver;
        driver.SetErroneousInput(true);
        driver.ParseFromMemmory(text);
        (void)driver.Contents();
    }
    {
        vb::document::CRtfDriver driver;
        (void)driver.LoadStyleSheetFromMemmory(text);
        driver.ParseFromMemmory("(doc\n(r\n(c\n(p\n(pt=Hello <em=world>)\np)\nc)\nr)\ndoc)\n");
        (void)driver.Contents();
    }
    return 0;
}

// libFuzzer target for the RTF reader's core: any bytes must parse without a
// crash, a hang or unbounded memory, and the events must stay consistent
// (rows hold at most the cell limit, fields and rows are balanced).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "editing/rtf/rtf_parser.h"

namespace {

using namespace vb::editing::rtf;

class CheckingSink : public RtfSink {
public:
    void text(std::u16string_view text, const RunFormat&) override { m_chars += text.size(); }
    void paragraphEnd(const ParagraphFormat&) override {}
    void picture(const Picture& picture, const RunFormat&) override { m_chars += picture.bytes.size(); }
    void fieldBegin(std::string_view) override { ++m_openFields; }
    void fieldEnd() override {
        if (m_openFields-- <= 0) std::abort();
    }
    void rowBegin(const RowFormat& row) override {
        if (m_inRow || row.cells.empty() || row.cells.size() > static_cast<std::size_t>(RtfLimits::kMaxCellsPerRow)) std::abort();
        m_inRow = true;
    }
    void cellEnd(const ParagraphFormat&) override {
        if (!m_inRow) std::abort();
    }
    void rowEnd() override {
        if (!m_inRow) std::abort();
        m_inRow = false;
    }
    void pageSetup(const PageSetup& setup) override {
        if (setup.widthTwips <= 0 || setup.heightTwips <= 0) std::abort();
    }

    void finish(std::size_t inputSize) const {
        // Nothing the parser emits can outgrow its input by more than the
        // fallback character per \u and a fixed overhead.
        if (m_inRow || m_chars > inputSize * 2 + 64) std::abort();
    }

private:
    std::size_t m_chars = 0;
    int m_openFields = 0;
    bool m_inRow = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckingSink sink;
    parseRtf(std::string_view(reinterpret_cast<const char*>(data), size), sink);
    sink.finish(size);
    return 0;
}

/*
 * Normalises addresses to '\r'-separated lines, provides one-address and sample-address sources,
 * and parses an address file into company entries. In the file, blocks are separated by lines of
 * only spaces or tabs. The first line of a block is the company name, and the rest form its
 * address.
 */
#include "printing/address_list.h"

#include <fstream>
#include <sstream>

namespace vb::printing {
namespace {

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not scanned again.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

bool blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

std::string AddressLines(std::string_view address) {
    std::string lines(address);
    // "\r\n" must go first, or the "\n" step would turn it into "\r\r". For example, "A\r\nB\nC"
    // becomes "A\rB\rC".
    replaceAll(lines, "\r\n", "\r");
    replaceAll(lines, "\\par ", "\r");
    replaceAll(lines, "\n", "\r");
    return lines;
}

bool CSingleAddressList::More() {
    // Only the first call returns true, so a loop over this list sees its one address once.
    const bool first = !m_asked;
    m_asked = true;
    return first;
}

CFakeAddressList::CFakeAddressList(const foundation::TextTable& texts)
    : m_name(texts.Text(kTextSampleCompany)), m_address(AddressLines(texts.Text(kTextSampleAddress))) {}

CAddressFileList CAddressFileList::Parse(std::string_view text) {
    // Skips a UTF-8 byte order mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    CAddressFileList list;
    Entry entry;
    bool inBlock = false;
    auto finish = [&] {
        // Only an open block is stored, so leading or repeated blank lines add no empty entries.
        if (inBlock) list.m_entries.push_back(std::move(entry));
        entry = {};
        inBlock = false;
    };
    std::size_t start = 0;
    // Using <= lets a final line without '\n' be read; the finish after the loop stores a last
    // block with no blank line after it.
    while (start <= text.size()) {
        auto end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (blank(line)) {
            finish();
        } else if (!inBlock) {
            entry.name = std::string(line);
            inBlock = true;
        } else {
            if (!entry.address.empty()) entry.address += '\r';
            entry.address += line;
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    finish();
    return list;
}

Result<CAddressFileList> CAddressFileList::Read(const std::string& path) {
    // Binary mode keeps '\r' so Parse handles "\r\n" line ends itself.
    std::ifstream file(path, std::ios::binary);
    if (!file) return Result<CAddressFileList>::failure(path + ": cannot be read");
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad()) return Result<CAddressFileList>::failure(path + ": cannot be read");
    return Parse(content.str());
}

std::string CAddressFileList::CompanyName() const {
    // A position past the last entry gives an empty string rather than an error.
    return m_position < m_entries.size() ? m_entries[m_position].name : std::string();
}

std::string CAddressFileList::CompanyAddress() const {
    return m_position < m_entries.size() ? m_entries[m_position].address : std::string();
}

}  // namespace vb::printing

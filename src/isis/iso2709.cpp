#include "isis/iso2709.h"

#include <charconv>

namespace vb::isis {
namespace {

constexpr std::size_t kLeaderSize = 24;
constexpr std::size_t kEntrySize = 12;
constexpr std::size_t kLineLength = 80;
constexpr char kTerminator = '#';

void appendDigits(std::string& out, std::size_t value, int width) {
    std::string digits = std::to_string(value);
    out.append(static_cast<std::size_t>(width) - std::min(digits.size(), static_cast<std::size_t>(width)), '0');
    out += digits;
}

bool readDigits(std::string_view text, std::size_t at, std::size_t width, std::size_t& value) {
    if (at + width > text.size()) return false;
    const char* first = text.data() + at;
    auto [end, error] = std::from_chars(first, first + width, value);
    return error == std::errc() && end == first + width;
}

}  // namespace

Result<std::string> encodeIsoRecord(const Record& record) {
    std::string directory, data;
    for (const Field& field : record.fields()) {
        if (field.tag < 0 || field.tag > 999)
            return Error{"record " + std::to_string(record.mfn()) + ": tag " + std::to_string(field.tag) +
                         " does not fit the three digits of an ISO-2709 tag"};
        if (field.value.find_first_of("\r\n") != std::string::npos)
            return Error{"record " + std::to_string(record.mfn()) + ": field " + std::to_string(field.tag) +
                         " holds a line break, which ISO-2709 lines cannot carry"};
        appendDigits(directory, static_cast<std::size_t>(field.tag), 3);
        appendDigits(directory, field.value.size() + 1, 4);
        appendDigits(directory, data.size(), 5);
        data += field.value;
        data += kTerminator;
    }
    const std::size_t base = kLeaderSize + directory.size() + 1;
    const std::size_t length = base + data.size() + 1;
    if (length > 99999)
        return Error{"record " + std::to_string(record.mfn()) + " is too long for ISO-2709 (" +
                     std::to_string(length) + " characters)"};
    std::string flat;
    flat.reserve(length);
    appendDigits(flat, length, 5);
    flat += "0000000";
    appendDigits(flat, base, 5);
    flat += "0004500";
    flat += directory;
    flat += kTerminator;
    flat += data;
    flat += kTerminator;
    std::string lines;
    lines.reserve(length + length / kLineLength + 1);
    for (std::size_t at = 0; at < flat.size(); at += kLineLength) {
        lines.append(flat, at, kLineLength);
        lines += '\n';
    }
    return lines;
}

IsoReader::IsoReader(std::istream& in) : m_lines(in) {}

Error IsoReader::failure(const std::string& what) const {
    Error error{"Line " + std::to_string(m_lines.lineNumber()) + " of the ISO-2709 file: " + what};
    error.line = m_lines.lineNumber();
    return error;
}

Result<std::optional<Record>> IsoReader::next() {
    std::string_view line;
    for (;;) {
        const std::string_view pending = std::string_view(m_pending).substr(m_used);
        std::size_t length = 0;
        if (pending.size() >= 5) {
            if (!readDigits(pending, 0, 5, length) || length < kLeaderSize + 2)
                return failure("a record does not start with its length");
            if (pending.size() >= length) {
                auto record = decode(pending.substr(0, length));
                if (!record) return record.error();
                m_used += length;
                return std::optional<Record>(std::move(*record));
            }
        }
        if (!m_lines.next(line)) break;
        m_pending.erase(0, m_used);
        m_used = 0;
        if (m_pending.empty() && line.find_first_not_of(" \x1a") == std::string_view::npos) continue;
        m_pending += line;
    }
    if (m_lines.failed()) return Error{"cannot read the ISO-2709 file"};
    if (m_pending.find_first_not_of(" \x1a", m_used) != std::string::npos)
        return failure("the last record is cut short");
    return std::optional<Record>();
}

Result<Record> IsoReader::decode(std::string_view bytes) {
    std::size_t base = 0;
    if (!readDigits(bytes, 12, 5, base) || base < kLeaderSize + 1 || base > bytes.size() ||
        (base - kLeaderSize - 1) % kEntrySize != 0 || bytes[base - 1] != kTerminator)
        return failure("the record's leader or directory is damaged");
    Record record(m_nextMfn);
    for (std::size_t entry = kLeaderSize; entry + kEntrySize < base; entry += kEntrySize) {
        std::size_t tag = 0, length = 0, start = 0;
        if (!readDigits(bytes, entry, 3, tag) || !readDigits(bytes, entry + 3, 4, length) ||
            !readDigits(bytes, entry + 7, 5, start) || length == 0 || base + start + length > bytes.size())
            return failure("a directory entry of the record is damaged");
        // The value ends before the field's terminator.
        record.add(static_cast<Tag>(tag), std::string(bytes.substr(base + start, length - 1)));
    }
    ++m_nextMfn;
    return record;
}

}  // namespace vb::isis

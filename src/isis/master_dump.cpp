#include "isis/master_dump.h"

#include "isis/master_file.h"

#include <charconv>
#include <sstream>

namespace vb::isis {

std::string escapeDumpValue(std::string_view bytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        auto c = static_cast<unsigned char>(bytes[i]);
        if (c == ' ' && (i == 0 || i + 1 == bytes.size())) out += "\\x20";
        else if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c >= 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else out += static_cast<char>(c);
    }
    return out;
}

static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Result<std::string> unescapeDumpValue(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return Error{"a value ends with a lone backslash"};
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'x': {
            int high = i + 2 < text.size() ? hexDigit(text[i + 1]) : -1;
            int low = i + 2 < text.size() ? hexDigit(text[i + 2]) : -1;
            if (high < 0 || low < 0) return Error{"a \\x escape needs two hexadecimal digits"};
            out += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default: return Error{std::string("unknown escape \\") + text[i]};
        }
    }
    return out;
}

Status writeMasterDump(MasterFile& file, std::ostream& out) {
    const ControlRecord& control = file.control();
    out << "# canonical dump of master file " << file.base().filename().string() << "\n";
    out << "control nxtmfn=" << control.nxtmfn << " nxtmfb=" << control.nxtmfb << " nxtmfp=" << control.nxtmfp
        << " mftype=" << control.mftype << " reccnt=" << control.reccnt << " mfcxx1=" << control.mfcxx1
        << " mfcxx2=" << control.mfcxx2 << " mfcxx3=" << control.mfcxx3 << "\n";
    std::string text;  // one record's lines, reused
    for (Mfn mfn = 1; mfn < control.nxtmfn; ++mfn) {
        auto stored = file.readStored(mfn);
        if (!stored) return stored.error();
        const Record& record = stored->record;
        const XrfEntry& xrf = stored->xrf;
        const char* status = record.status() == RecordStatus::Active            ? "active"
                             : record.status() == RecordStatus::LogicallyDeleted ? "deleted"
                                                                                 : "absent";
        text = "record " + std::to_string(mfn) + " " + status + "\n";
        text += "xrf raw=" + std::to_string(xrf.raw) + " block=" + std::to_string(xrf.block()) +
                " offset=" + std::to_string(xrf.offset()) + " new=" + (xrf.isNew() ? "1" : "0") +
                " modified=" + (xrf.isModified() ? "1" : "0") + "\n";
        if (record.status() != RecordStatus::Absent) {
            const Leader& leader = stored->leader;
            text += "leader mfrl=" + std::to_string(leader.mfrl) + " mfbwb=" + std::to_string(leader.mfbwb) +
                    " mfbwp=" + std::to_string(leader.mfbwp) + " base=" + std::to_string(leader.base) +
                    " nvf=" + std::to_string(leader.nvf) + " status=" + std::to_string(leader.status) + "\n";
            for (const Field& field : record.fields()) {
                text += "field " + std::to_string(field.tag) + " " + std::to_string(field.value.size());
                if (!field.value.empty()) text += " " + escapeDumpValue(field.value);
                text += "\n";
            }
        }
        text += "end\n";
        if (!out.write(text.data(), static_cast<std::streamsize>(text.size()))) break;
    }
    out << "eof\n";
    if (!out) return Error{"cannot write the listing"};
    return {};
}

Result<std::string> dumpMasterFile(MasterFile& file) {
    std::ostringstream out;
    if (Status written = writeMasterDump(file, out); !written) return written.error();
    return std::move(out).str();
}

namespace {

bool parseNumber(std::string_view text, int& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Splits off the first space-separated word of `rest`.
std::string_view nextWord(std::string_view& rest) {
    std::size_t space = rest.find(' ');
    std::string_view word = rest.substr(0, space);
    rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    return word;
}

}  // namespace

MasterDumpReader::MasterDumpReader(std::istream& in) : m_lines(in) {}

Error MasterDumpReader::failure(const std::string& what) const {
    Error error{"Line " + std::to_string(m_lines.lineNumber()) + " of the dump: " + what};
    error.line = m_lines.lineNumber();
    return error;
}

Result<std::optional<Record>> MasterDumpReader::next() {
    std::string_view line;
    while (m_lines.next(line)) {
        if (line.empty() || line.front() == '#') continue;
        if (m_ended) return failure("text after eof");
        std::string_view rest = line;
        std::string_view key = nextWord(rest);
        if (key == "control" || key == "xrf" || key == "leader") continue;  // recomputed when writing
        if (key == "eof") {
            if (m_current) return failure("eof inside a record");
            m_ended = true;
        } else if (key == "record") {
            if (m_current) return failure("record without end");
            int mfn = 0;
            if (!parseNumber(nextWord(rest), mfn) || mfn < 1) return failure("a record needs an MFN");
            if (mfn <= m_lastMfn) return failure("MFNs must ascend");
            m_lastMfn = mfn;
            m_current.emplace(mfn);
            if (rest == "active") m_current->setStatus(RecordStatus::Active);
            else if (rest == "deleted") m_current->setStatus(RecordStatus::LogicallyDeleted);
            else if (rest == "absent") m_current->setStatus(RecordStatus::Absent);
            else return failure("unknown record status \"" + std::string(rest) + "\"");
        } else if (key == "field") {
            if (!m_current || m_current->status() == RecordStatus::Absent) return failure("field outside a record");
            int tag = 0, length = 0;
            if (!parseNumber(nextWord(rest), tag) || tag < 1) return failure("a field needs a tag");
            if (!parseNumber(nextWord(rest), length) || length < 0) return failure("a field needs a length");
            auto value = unescapeDumpValue(rest);
            if (!value) return failure(value.message());
            if (value->size() != static_cast<std::size_t>(length))
                return failure("the field length does not match its value");
            m_current->add(tag, std::move(value.value()));
        } else if (key == "end") {
            if (!m_current) return failure("end outside a record");
            std::optional<Record> record = std::move(m_current);
            m_current.reset();
            return record;
        } else {
            return failure("unknown line \"" + std::string(key) + "\"");
        }
    }
    if (m_lines.failed()) return Error{"cannot read the listing"};
    if (m_current) return failure("the last record has no end");
    // A listing cut short at a record boundary would otherwise replace a
    // database with part of its records.
    if (!m_ended) return failure("the listing ends without its eof line; it may have been cut short");
    return std::optional<Record>();
}

Result<std::vector<Record>> parseMasterDump(std::string_view text) {
    std::istringstream in{std::string(text)};
    MasterDumpReader reader(in);
    std::vector<Record> records;
    for (;;) {
        auto record = reader.next();
        if (!record) return record.error();
        if (!*record) return records;
        records.push_back(std::move(**record));
    }
}

Status writeRecords(MasterFile& file, const std::vector<Record>& records) {
    for (const Record& record : records) {
        if (record.status() == RecordStatus::Absent) continue;
        if (Status written = file.write(record); !written) return written;
    }
    return {};
}

}  // namespace vb::isis

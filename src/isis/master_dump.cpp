#include "isis/master_dump.h"

#include "isis/record_text.h"

#include <charconv>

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

Result<std::string> dumpMasterFile(MasterFile& file) {
    const ControlRecord& control = file.control();
    std::string out = "# canonical dump of master file " + file.base().filename().string() + "\n";
    out += "control nxtmfn=" + std::to_string(control.nxtmfn) + " nxtmfb=" + std::to_string(control.nxtmfb) +
           " nxtmfp=" + std::to_string(control.nxtmfp) + " mftype=" + std::to_string(control.mftype) +
           " reccnt=" + std::to_string(control.reccnt) + " mfcxx1=" + std::to_string(control.mfcxx1) +
           " mfcxx2=" + std::to_string(control.mfcxx2) + " mfcxx3=" + std::to_string(control.mfcxx3) + "\n";
    for (Mfn mfn = 1; mfn < control.nxtmfn; ++mfn) {
        auto stored = file.readStored(mfn);
        if (!stored) return stored.error();
        const Record& record = stored->record;
        const XrfEntry& xrf = stored->xrf;
        const char* status = record.status() == RecordStatus::Active            ? "active"
                             : record.status() == RecordStatus::LogicallyDeleted ? "deleted"
                                                                                 : "absent";
        out += "record " + std::to_string(mfn) + " " + status + "\n";
        out += "xrf raw=" + std::to_string(xrf.raw) + " block=" + std::to_string(xrf.block()) +
               " offset=" + std::to_string(xrf.offset()) + " new=" + (xrf.isNew() ? "1" : "0") +
               " modified=" + (xrf.isModified() ? "1" : "0") + "\n";
        if (record.status() != RecordStatus::Absent) {
            const Leader& leader = stored->leader;
            out += "leader mfrl=" + std::to_string(leader.mfrl) + " mfbwb=" + std::to_string(leader.mfbwb) +
                   " mfbwp=" + std::to_string(leader.mfbwp) + " base=" + std::to_string(leader.base) +
                   " nvf=" + std::to_string(leader.nvf) + " status=" + std::to_string(leader.status) + "\n";
            for (const Field& field : record.fields()) {
                out += "field " + std::to_string(field.tag) + " " + std::to_string(field.value.size());
                if (!field.value.empty()) out += " " + escapeDumpValue(field.value);
                out += "\n";
            }
        }
        out += "end\n";
    }
    out += "eof\n";
    return out;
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

Result<std::vector<Record>> parseMasterDump(std::string_view text) {
    std::vector<Record> records;
    Record* current = nullptr;
    int lineNumber = 0;
    auto fail = [&](const std::string& what) {
        Error error{"Line " + std::to_string(lineNumber) + " of the dump: " + what};
        error.line = lineNumber;
        return error;
    };
    bool ended = false;
    while (!text.empty()) {
        std::string_view line = takeLine(text);
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        if (ended) return fail("text after eof");
        std::string_view rest = line;
        std::string_view key = nextWord(rest);
        if (key == "control" || key == "xrf" || key == "leader") continue;  // recomputed when writing
        if (key == "eof") {
            if (current) return fail("eof inside a record");
            ended = true;
        } else if (key == "record") {
            if (current) return fail("record without end");
            int mfn = 0;
            if (!parseNumber(nextWord(rest), mfn) || mfn < 1) return fail("a record needs an MFN");
            if (!records.empty() && mfn <= records.back().mfn()) return fail("MFNs must ascend");
            records.emplace_back(mfn);
            current = &records.back();
            if (rest == "active") current->setStatus(RecordStatus::Active);
            else if (rest == "deleted") current->setStatus(RecordStatus::LogicallyDeleted);
            else if (rest == "absent") current->setStatus(RecordStatus::Absent);
            else return fail("unknown record status \"" + std::string(rest) + "\"");
        } else if (key == "field") {
            if (!current || current->status() == RecordStatus::Absent) return fail("field outside a record");
            int tag = 0, length = 0;
            if (!parseNumber(nextWord(rest), tag) || tag < 1) return fail("a field needs a tag");
            if (!parseNumber(nextWord(rest), length) || length < 0) return fail("a field needs a length");
            auto value = unescapeDumpValue(rest);
            if (!value) return fail(value.message());
            if (value->size() != static_cast<std::size_t>(length)) return fail("the field length does not match its value");
            current->add(tag, std::move(value.value()));
        } else if (key == "end") {
            if (!current) return fail("end outside a record");
            current = nullptr;
        } else {
            return fail("unknown line \"" + std::string(key) + "\"");
        }
    }
    if (current) return fail("the last record has no end");
    return records;
}

Status writeRecords(MasterFile& file, const std::vector<Record>& records) {
    for (const Record& record : records) {
        if (record.status() == RecordStatus::Absent) continue;
        if (Status written = file.write(record); !written) return written;
    }
    return {};
}

}  // namespace vb::isis

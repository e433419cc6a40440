/*
 * Reads the company CSV in 64 KiB blocks through a small byte reader (refill, get, unget, take).
 * readRecord splits each record into raw fields, and next checks and cleans them and swaps them
 * into a CompanyRow. open must run first: it skips a UTF-8 byte-order mark and demands the exact
 * header, so later records start after it. One vector of field strings is traded back and forth
 * with the row's strings, so reading row after row into the same CompanyRow reuses storage. Every
 * problem comes back as an Error naming the line and, where known, the column.
 */
#include "company/company_csv.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "foundation/utf8.h"

namespace vb::company {

namespace {

Error at(int line, int column, const std::string& what) {
    std::string where = "line " + std::to_string(line);
    if (column > 0)
        where += ", column " + std::to_string(column) + " (" +
                 std::string(kCompanyCsvColumns[static_cast<std::size_t>(column - 1)]) + ")";
    return Error{where + ": " + what};
}

enum class FieldProblem { None, NotUtf8, Unstorable };

// Bytes a field may hold as they are, and bytes that end an unquoted field.
constexpr auto kPlainByte = [] {
    std::array<bool, 256> plain{};
    for (int c = 0; c < 0x80; ++c) plain[c] = c != '^' && c != '\r' && c != '\n' && c != '\t';
    return plain;
}();
// Eight bytes taken together, to find the few bytes that matter in long
// runs of plain text.
constexpr std::uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;

// memcpy reads eight bytes at any alignment, so the caller must leave eight readable bytes. The
// tests below only ask whether some byte matches, so the machine's byte order does not change
// their answer.
std::uint64_t wordAt(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Whether one of the bytes of `word` is `byte` (exact: a borrow sets a false
// high bit only above a true match).
bool holdsByte(std::uint64_t word, unsigned char byte) {
    // XOR turns each byte equal to `byte` into zero. Subtracting 0x01 from such a byte borrows to
    // 0xFF and sets its high bit, and ~x drops bytes whose own high bit was already set. Example
    // with '^' (0x5E): a 0x5E byte becomes 0x00, then 0xFF, and its 0x80 survives both masks.
    const std::uint64_t x = word ^ (kOnes * byte);
    return ((x - kOnes) & ~x & kHighs) != 0;
}

// Whether eight bytes are all plain ASCII: none at or above 0x80, none below
// 0x20 (which holds tab and line breaks) and no "^". A word that fails goes
// byte by byte.
bool plainWord(const char* bytes) {
    // The first test rules out bytes at or above 0x80. With those gone, subtracting 0x20 from each
    // byte sets a high bit just where a byte was below 0x20.
    const std::uint64_t word = wordAt(bytes);
    return (word & kHighs) == 0 && ((word - kOnes * 0x20) & ~word & kHighs) == 0 && !holdsByte(word, '^');
}

bool endsUnquotedWord(const char* bytes) {
    const std::uint64_t word = wordAt(bytes);
    return holdsByte(word, ',') || holdsByte(word, '\n') || holdsByte(word, '\r') || holdsByte(word, '"');
}
constexpr auto kEndsUnquoted = [] {
    std::array<bool, 256> ends{};
    for (char c : {',', '\n', '\r', '"'}) ends[static_cast<unsigned char>(c)] = true;
    return ends;
}();

// Checks a value in one pass — UTF-8, no "^" or "§" — and turns its line
// breaks and tabs into blanks (cards and lists show one line per value),
// then trims blanks at both ends.
FieldProblem cleanField(std::string& field) {
    char* data = field.data();
    const std::size_t size = field.size();
    bool unstorable = false;
    for (std::size_t i = 0; i < size;) {
        // The word test is stricter than kPlainByte, because it also refuses other control bytes.
        // A refused word simply falls through to the byte-by-byte path below.
        if (i + 8 <= size && plainWord(data + i)) {
            i += 8;
            continue;
        }
        const auto byte = static_cast<unsigned char>(data[i]);
        if (byte < 0x80) {
            if (kPlainByte[byte]) {
                ++i;
                continue;
            }
            // A "^" only marks the field and the scan goes on, so a later bad sequence still
            // reports NotUtf8. CR, LF and tab are turned into blanks in place.
            if (byte == '^') unstorable = true;
            else data[i] = ' ';
            ++i;
            continue;
        }
        // The lead byte gives the count of continuation bytes: F0-F7 three, E0-EF two, C2-DF one.
        // A stray 80-BF, C0, C1 or F8-FF gives zero and fails. Example: C3 A9 has extra 1 and
        // passes because A9 is 10xxxxxx.
        const std::size_t extra = byte >= 0xF0 && byte < 0xF8 ? 3 : byte >= 0xE0 && byte < 0xF0 ? 2 : byte >= 0xC2 && byte < 0xE0 ? 1 : 0;
        if (extra == 0 || i + extra >= size) return FieldProblem::NotUtf8;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(data[i + k]) & 0xC0) != 0x80) return FieldProblem::NotUtf8;
        if (byte == 0xC2 && static_cast<unsigned char>(data[i + 1]) == 0xA7) unstorable = true;
        i += extra + 1;
    }
    if (unstorable) return FieldProblem::Unstorable;
    // Trimming runs after line breaks became blanks, so "\tAcme\r\n" ends as "Acme". Only blanks
    // are trimmed, and the string is shortened in place.
    std::size_t end = size;
    while (end > 0 && data[end - 1] == ' ') --end;
    std::size_t start = 0;
    while (start < end && data[start] == ' ') ++start;
    field.resize(end);
    if (start > 0) field.erase(0, start);
    return FieldProblem::None;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Calls `visit` with each non-empty, trimmed item of a separated list.
template <class Visit>
void forEachItem(std::string_view text, char separator, Visit visit) {
    // start may reach size, so text ending in a separator still gets its last (empty, dropped)
    // item. Empty items are skipped everywhere, so "a;;b ; " visits "a" and "b" only, and empty
    // text visits nothing.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (const std::string_view item = trimmed(text.substr(start, end - start)); !item.empty()) visit(item);
        start = end + 1;
    }
}

// The items of a list into `items`, reusing its strings.
void splitList(std::string_view text, char separator, std::vector<std::string>& items) {
    std::size_t count = 0;
    forEachItem(text, separator, [&](std::string_view item) {
        if (count < items.size()) items[count].assign(item);
        else items.emplace_back(item);
        ++count;
    });
    items.resize(count);
}

// A whole number or empty; false when the text is something else.
bool readWhole(const std::string& text, std::optional<long>& value) {
    // Empty text leaves `value` as it was. Otherwise only digits are accepted, at most twelve, so
    // a sign, a blank or "1,000" returns false.
    if (text.empty()) return true;
    if (text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    value = std::stol(text);
    return true;
}

enum Column { kName = 1, kStreet, kPostal, kCity, kState, kSector, kContacts, kPhones, kFaxes, kWeb, kSales, kEmployees, kProfile };

}  // namespace

Result<CompanyCsvReader> CompanyCsvReader::open(const std::filesystem::path& path) {
    CompanyCsvReader reader;
    reader.m_name = path.string();
    reader.m_file.reset(std::fopen(path.string().c_str(), "rb"));
    if (!reader.m_file) return Error{"Cannot open " + reader.m_name + "."};
    // A byte-order mark is allowed before the header.
    const int first = reader.get();
    if (first == 0xEF) {
        if (reader.get() != 0xBB || reader.get() != 0xBF) return at(1, 0, "the file is not UTF-8 text");
    } else {
        // Any other first byte is put back for the header. unget ignores EOF, so an empty file
        // reaches readRecord, gets false and ends in the header error.
        reader.unget(first);
    }
    std::vector<std::string> header;
    int line = 0;
    auto read = reader.readRecord(header, line);
    if (!read) return read.error();
    std::string expected;
    for (std::string_view column : kCompanyCsvColumns) expected += (expected.empty() ? "" : ",") + std::string(column);
    std::string got;
    for (const std::string& column : header) got += (got.empty() ? "" : ",") + column;
    if (!*read || got != expected) return at(1, 0, "the header must be exactly \"" + expected + "\"");
    return reader;
}

bool CompanyCsvReader::refill() {
    m_bufferEnd = std::fread(m_buffer.data(), 1, m_buffer.size(), m_file.get());
    m_bufferPos = 0;
    return m_bufferEnd > 0;
}

int CompanyCsvReader::get() {
    if (m_bufferPos == m_bufferEnd && !refill()) return EOF;
    return static_cast<unsigned char>(m_buffer[m_bufferPos++]);
}

void CompanyCsvReader::unget(int c) {
    // The byte just read is still in the buffer (a refill keeps the byte it returned).
    if (c != EOF) --m_bufferPos;
}

// Works on the buffer in place and refills as needed, so a field may span blocks. At end of file
// it returns EOF with the bytes read so far already appended.
int CompanyCsvReader::take(std::string& field, bool quoted) {
    for (;;) {
        if (m_bufferPos == m_bufferEnd && !refill()) return EOF;
        const char* begin = m_buffer.data() + m_bufferPos;
        const char* end = m_buffer.data() + m_bufferEnd;
        const char* p = begin;
        if (quoted) {
            const void* quote = std::memchr(p, '"', static_cast<std::size_t>(end - p));
            p = quote ? static_cast<const char*>(quote) : end;
            // Line breaks inside quotes belong to the field, so m_line is advanced here. An
            // unquoted field stops at a break, which readRecord counts.
            for (const char* q = begin; (q = static_cast<const char*>(std::memchr(q, '\n', static_cast<std::size_t>(p - q)))); ++q)
                ++m_line;
        } else {
            while (end - p >= 8 && !endsUnquotedWord(p)) p += 8;
            while (p != end && !kEndsUnquoted[static_cast<unsigned char>(*p)]) ++p;
        }
        field.append(begin, p);
        m_bufferPos = static_cast<std::size_t>(p - m_buffer.data());
        if (p != end) {
            ++m_bufferPos;
            return static_cast<unsigned char>(*p);
        }
    }
}

Result<bool> CompanyCsvReader::readRecord(std::vector<std::string>& fields, int& startLine) {
    std::size_t count = 0;
    auto nextField = [&]() -> std::string& {
        if (count == fields.size()) fields.emplace_back();
        std::string& field = fields[count++];
        field.clear();
        return field;
    };
    int c = get();
    // Blank lines between records are skipped.
    while (c == '\r' || c == '\n') {
        if (c == '\n') ++m_line;
        c = get();
    }
    if (c == EOF) {
        fields.clear();
        return false;
    }
    // The error for an unclosed quote reports this start line. Other errors use m_line, which has
    // moved past any line breaks inside quotes.
    startLine = m_line;
    for (;;) {
        const int column = static_cast<int>(count) + 1;
        std::string& field = nextField();
        if (c == '"') {
            for (;;) {
                // take stops at a quote, and the byte after it decides: another quote is an
                // escaped one ("" becomes ") and the field goes on, while anything else closes the
                // field.
                c = take(field, true);
                if (c == EOF) return at(startLine, column <= 13 ? column : 0, "a quoted field is not closed");
                c = get();
                if (c != '"') break;
                field += '"';
            }
            if (c != ',' && c != '\n' && c != '\r' && c != EOF)
                return at(m_line, column <= 13 ? column : 0, "text follows a closing quote");
        } else if (c != ',' && c != '\n' && c != '\r' && c != EOF) {
            field += static_cast<char>(c);
            c = take(field, false);
            if (c == '"') return at(m_line, column <= 13 ? column : 0, "a quote inside an unquoted field");
        }
        if (c == ',') {
            c = get();
            continue;
        }
        fields.resize(count);
        // CRLF counts as one line break. A lone CR also ends the record, and the byte after it is
        // put back for the next record.
        if (c == '\r') {
            c = get();
            if (c != '\n') unget(c);
        }
        // EOF right after the last field still ends the record with true; the next call then meets
        // EOF and returns false.
        if (c == '\n') ++m_line;
        return true;
    }
}

Result<std::optional<CompanyRow>> CompanyCsvReader::next() {
    CompanyRow row;
    auto read = next(row);
    if (!read) return read.error();
    if (!*read) return std::optional<CompanyRow>();
    return std::optional<CompanyRow>(std::move(row));
}

Result<bool> CompanyCsvReader::next(CompanyRow& row) {
    std::vector<std::string>& fields = m_fields;
    int line = 0;
    auto read = readRecord(fields, line);
    if (!read) return read.error();
    if (!*read) return false;
    if (fields.size() != kCompanyCsvColumns.size())
        return at(line, 0, "the row has " + std::to_string(fields.size()) + " columns instead of " +
                               std::to_string(kCompanyCsvColumns.size()));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int column = static_cast<int>(i) + 1;
        switch (cleanField(fields[i])) {
            case FieldProblem::NotUtf8: return at(line, column, "the text is not UTF-8");
            case FieldProblem::Unstorable: return at(line, column, "\"^\" and \"\xC2\xA7\" cannot be stored");
            case FieldProblem::None: break;
        }
    }
    // Swapping hands the row's old strings back to the reader for the next record.
    row.line = line;
    row.name.swap(fields[kName - 1]);
    row.street.swap(fields[kStreet - 1]);
    row.postalCode.swap(fields[kPostal - 1]);
    row.city.swap(fields[kCity - 1]);
    row.state.swap(fields[kState - 1]);
    row.sector.swap(fields[kSector - 1]);
    std::size_t contacts = 0;
    std::string_view wrong;
    // Each ';'-separated contact needs exactly two '|'. Example: "Mr|Jane Doe|CEO" gives courtesy
    // "Mr", person "Jane Doe" and title "CEO", while "Ms|Ann" or "a|b|c|d" is wrong. Only the
    // first wrong contact is reported.
    forEachItem(fields[kContacts - 1], ';', [&](std::string_view contact) {
        const std::size_t first = contact.find('|');
        const std::size_t second = first == std::string_view::npos ? first : contact.find('|', first + 1);
        if (second == std::string_view::npos || contact.find('|', second + 1) != std::string_view::npos) {
            if (wrong.empty()) wrong = contact;
            return;
        }
        if (contacts == row.contacts.size()) row.contacts.emplace_back();
        CompanyContact& c = row.contacts[contacts++];
        c.courtesy.assign(trimmed(contact.substr(0, first)));
        c.person.assign(trimmed(contact.substr(first + 1, second - first - 1)));
        c.title.assign(trimmed(contact.substr(second + 1)));
    });
    if (!wrong.empty())
        return at(line, kContacts, "each contact is \"courtesy|person|title\", not \"" + std::string(wrong) + "\"");
    row.contacts.resize(contacts);
    splitList(fields[kPhones - 1], ';', row.phones);
    splitList(fields[kFaxes - 1], ';', row.faxes);
    splitList(fields[kWeb - 1], ';', row.web);
    // These are reset first because readWhole leaves the optional alone for an empty cell, and the
    // row may still hold the previous record's numbers.
    row.sales.reset();
    row.employees.reset();
    if (!readWhole(fields[kSales - 1], row.sales)) return at(line, kSales, "not a whole number");
    if (!readWhole(fields[kEmployees - 1], row.employees)) return at(line, kEmployees, "not a whole number");
    row.profile.swap(fields[kProfile - 1]);
    if (Status valid = ValidateCompanyRow(row); !valid) return valid.error();
    return true;
}

Status ValidateCompanyRow(const CompanyRow& row) {
    // The checks run in this order and the first failure is returned: name present, name length,
    // sector length, total bytes, then each contact's person.
    if (row.name.empty()) return at(row.line, kName, "a company needs a name");
    if (foundation::CodePointCount(row.name) > kMaxCompanyNameChars)
        return at(row.line, kName, "longer than " + std::to_string(kMaxCompanyNameChars) + " characters");
    if (foundation::CodePointCount(row.sector) > kMaxSectorNameChars)
        return at(row.line, kSector, "longer than " + std::to_string(kMaxSectorNameChars) + " characters");
    // Sums the byte sizes of name, street, postal code, city and profile plus 40, each contact's
    // courtesy and person plus 20, and each phone, fax and web value plus 10. State, sector and
    // titles are not counted. Example: 1,060 bytes of texts, one 12-byte contact and two 12-byte
    // phones give 1,100 + 32 + 44 = 1,176.
    std::size_t bytes = row.name.size() + row.street.size() + row.postalCode.size() + row.city.size() +
                        row.profile.size() + 40;
    for (const CompanyContact& contact : row.contacts)
        bytes += contact.courtesy.size() + contact.person.size() + 20;
    for (const auto* list : {&row.phones, &row.faxes, &row.web})
        for (const std::string& value : *list) bytes += value.size() + 10;
    if (bytes > kMaxCompanyTextBytes)
        return at(row.line, 0, "the company's texts are longer than a record holds (" +
                                   std::to_string(kMaxCompanyTextBytes) + " bytes)");
    for (const CompanyContact& contact : row.contacts)
        if (contact.person.empty()) return at(row.line, kContacts, "a contact needs a person's name");
    return {};
}

}  // namespace vb::company

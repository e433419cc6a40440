#include "company/company_csv.h"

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

bool validUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
            continue;
        }
        const std::size_t before = pos;
        const char32_t c = foundation::NextCodePoint(text, pos);
        if (pos == before + 1 && static_cast<unsigned char>(text[before]) >= 0x80) return false;
        (void)c;
    }
    return true;
}

std::vector<std::string> splitList(const std::string& text, char separator) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        std::string item = text.substr(start, end - start);
        while (!item.empty() && item.front() == ' ') item.erase(item.begin());
        while (!item.empty() && item.back() == ' ') item.pop_back();
        if (!item.empty()) items.push_back(std::move(item));
        start = end + 1;
    }
    return items;
}

// A whole number or empty; false when the text is something else.
bool readWhole(const std::string& text, std::optional<long>& value) {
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

int CompanyCsvReader::take(std::string& field, bool quoted) {
    for (;;) {
        if (m_bufferPos == m_bufferEnd && !refill()) return EOF;
        const char* begin = m_buffer.data() + m_bufferPos;
        const char* end = m_buffer.data() + m_bufferEnd;
        const char* p = begin;
        if (quoted) {
            for (; p != end && *p != '"'; ++p)
                if (*p == '\n') ++m_line;
        } else {
            while (p != end && *p != ',' && *p != '\n' && *p != '\r' && *p != '"') ++p;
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
    fields.clear();
    int c = get();
    // Blank lines between records are skipped.
    while (c == '\r' || c == '\n') {
        if (c == '\n') ++m_line;
        c = get();
    }
    if (c == EOF) return false;
    startLine = m_line;
    std::string field;
    for (;;) {
        const int column = static_cast<int>(fields.size()) + 1;
        if (c == '"') {
            for (;;) {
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
        fields.push_back(std::move(field));
        field.clear();
        if (c == ',') {
            c = get();
            continue;
        }
        if (c == '\r') {
            c = get();
            if (c != '\n') unget(c);
        }
        if (c == '\n') ++m_line;
        return true;
    }
}

Result<std::optional<CompanyRow>> CompanyCsvReader::next() {
    std::vector<std::string> fields;
    int line = 0;
    auto read = readRecord(fields, line);
    if (!read) return read.error();
    if (!*read) return std::optional<CompanyRow>();
    if (fields.size() != kCompanyCsvColumns.size())
        return at(line, 0, "the row has " + std::to_string(fields.size()) + " columns instead of " +
                               std::to_string(kCompanyCsvColumns.size()));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int column = static_cast<int>(i) + 1;
        std::string& f = fields[i];
        if (!validUtf8(f)) return at(line, column, "the text is not UTF-8");
        if (f.find('^') != std::string::npos || f.find("\xC2\xA7") != std::string::npos)
            return at(line, column, "\"^\" and \"\xC2\xA7\" cannot be stored");
        // Line breaks inside a value become blanks: cards and lists show one line per value.
        for (char& ch : f) ch = ch == '\r' || ch == '\n' || ch == '\t' ? ' ' : ch;
        while (!f.empty() && f.back() == ' ') f.pop_back();
        while (!f.empty() && f.front() == ' ') f.erase(f.begin());
    }
    CompanyRow row;
    row.line = line;
    row.name = std::move(fields[kName - 1]);
    row.street = std::move(fields[kStreet - 1]);
    row.postalCode = std::move(fields[kPostal - 1]);
    row.city = std::move(fields[kCity - 1]);
    row.state = std::move(fields[kState - 1]);
    row.sector = std::move(fields[kSector - 1]);
    for (const std::string& contact : splitList(fields[kContacts - 1], ';')) {
        std::vector<std::string> parts;
        std::size_t start = 0;
        for (;;) {
            const std::size_t bar = contact.find('|', start);
            parts.push_back(contact.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
        if (parts.size() != 3)
            return at(line, kContacts, "each contact is \"courtesy|person|title\", not \"" + contact + "\"");
        for (std::string& part : parts) {
            while (!part.empty() && part.front() == ' ') part.erase(part.begin());
            while (!part.empty() && part.back() == ' ') part.pop_back();
        }
        row.contacts.push_back({parts[0], parts[1], parts[2]});
    }
    row.phones = splitList(fields[kPhones - 1], ';');
    row.faxes = splitList(fields[kFaxes - 1], ';');
    row.web = splitList(fields[kWeb - 1], ';');
    if (!readWhole(fields[kSales - 1], row.sales)) return at(line, kSales, "not a whole number");
    if (!readWhole(fields[kEmployees - 1], row.employees)) return at(line, kEmployees, "not a whole number");
    row.profile = std::move(fields[kProfile - 1]);
    if (Status valid = ValidateCompanyRow(row); !valid) return valid.error();
    return std::optional<CompanyRow>(std::move(row));
}

Status ValidateCompanyRow(const CompanyRow& row) {
    if (row.name.empty()) return at(row.line, kName, "a company needs a name");
    if (foundation::CodePointCount(row.name) > kMaxCompanyNameChars)
        return at(row.line, kName, "longer than " + std::to_string(kMaxCompanyNameChars) + " characters");
    if (foundation::CodePointCount(row.sector) > kMaxSectorNameChars)
        return at(row.line, kSector, "longer than " + std::to_string(kMaxSectorNameChars) + " characters");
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

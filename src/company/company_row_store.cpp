#include "company/company_row_store.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace vb::company {

namespace {

constexpr std::size_t kBlockBytes = std::size_t{4} << 20;
constexpr long kAbsent = -1;  // sales and employees are never negative
using Count = std::uint32_t;

// The row's texts and lists in their packed order (const or not).
template <class Row>
auto texts(Row& row) {
    return std::array{&row.name, &row.street, &row.postalCode, &row.city, &row.state, &row.sector, &row.profile};
}

template <class Row>
auto lists(Row& row) {
    return std::array{&row.phones, &row.faxes, &row.web};
}

std::size_t packedSize(const CompanyRow& row) {
    std::size_t bytes = 3 * sizeof(long) + 4 * sizeof(Count);
    for (const std::string* text : texts(row)) bytes += sizeof(Count) + text->size();
    for (const auto* list : lists(row))
        for (const std::string& value : *list) bytes += sizeof(Count) + value.size();
    for (const CompanyContact& c : row.contacts)
        bytes += 3 * sizeof(Count) + c.courtesy.size() + c.person.size() + c.title.size();
    return bytes;
}

}  // namespace

template <class T>
void CompanyRowStore::put(T value) {
    m_blocks.back().append(reinterpret_cast<const char*>(&value), sizeof value);
}

void CompanyRowStore::putText(std::string_view text) {
    put(static_cast<Count>(text.size()));
    m_blocks.back().append(text);
}

template <class T>
T CompanyRowStore::get() {
    T value{};
    std::memcpy(&value, m_blocks[m_readBlock].data() + m_readPos, sizeof value);
    m_readPos += sizeof value;
    return value;
}

std::string_view CompanyRowStore::text() {
    const auto length = get<Count>();
    const std::string_view value(m_blocks[m_readBlock].data() + m_readPos, length);
    m_readPos += length;
    return value;
}

void CompanyRowStore::add(const CompanyRow& row) {
    const std::size_t bytes = packedSize(row);
    if (m_blocks.empty() || m_blocks.back().size() + bytes > m_blocks.back().capacity()) {
        m_blocks.emplace_back();
        m_blocks.back().reserve(std::max(kBlockBytes, bytes));
    }
    put<long>(row.line);
    put<long>(row.sales.value_or(kAbsent));
    put<long>(row.employees.value_or(kAbsent));
    for (const std::string* text : texts(row)) putText(*text);
    for (const auto* list : lists(row)) {
        put(static_cast<Count>(list->size()));
        for (const std::string& value : *list) putText(value);
    }
    put(static_cast<Count>(row.contacts.size()));
    for (const CompanyContact& c : row.contacts) {
        putText(c.courtesy);
        putText(c.person);
        putText(c.title);
    }
    ++m_rows;
}

bool CompanyRowStore::next(CompanyRow& row) {
    if (m_readBlock < m_blocks.size() && m_readPos == m_blocks[m_readBlock].size()) {
        ++m_readBlock;
        m_readPos = 0;
    }
    if (m_readBlock >= m_blocks.size()) return false;
    row.line = static_cast<int>(get<long>());
    const long sales = get<long>(), employees = get<long>();
    row.sales = sales == kAbsent ? std::nullopt : std::optional<long>(sales);
    row.employees = employees == kAbsent ? std::nullopt : std::optional<long>(employees);
    for (std::string* value : texts(row)) value->assign(text());
    for (std::vector<std::string>* values : lists(row)) {
        values->resize(get<Count>());
        for (std::string& value : *values) value.assign(text());
    }
    row.contacts.resize(get<Count>());
    for (CompanyContact& c : row.contacts) {
        c.courtesy.assign(text());
        c.person.assign(text());
        c.title.assign(text());
    }
    return true;
}

}  // namespace vb::company

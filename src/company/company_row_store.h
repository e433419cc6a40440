// The checked rows of a company CSV, kept in memory between the builder's
// two passes so that the file is read and checked once: each row packed as
// its texts (length and bytes) and numbers, in blocks of a few MiB, so that
// the store takes little more than the file's text and never copies itself
// whole while it grows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "company/company_csv.h"

namespace vb::company {

class CompanyRowStore {
public:
    void add(const CompanyRow& row);

    // Reads the rows back once, in the order they were added; false after
    // the last. `row` keeps its storage from one row to the next.
    bool next(CompanyRow& row);

    std::size_t size() const { return m_rows; }

private:
    template <class T>
    void put(T value);
    void putText(std::string_view text);
    template <class T>
    T get();
    std::string_view text();

    std::vector<std::string> m_blocks;
    std::size_t m_rows = 0;
    std::size_t m_readBlock = 0, m_readPos = 0;
};

}  // namespace vb::company

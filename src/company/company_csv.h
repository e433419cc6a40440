// Reading the company CSV the database builder takes: UTF-8, RFC 4180
// quoting (fields in double quotes may hold commas, doubled quotes and line
// breaks), a header row with exactly the columns of kCompanyCsvColumns.
// Rows are read one at a time, so a file of any size takes little memory.
// Every problem is reported with its line and column.
#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/result.h"

namespace vb::company {

inline constexpr std::array<std::string_view, 13> kCompanyCsvColumns = {
    "name", "street", "postal_code", "city", "state", "sector", "contacts",
    "phones", "faxes", "web", "sales", "employees", "profile"};

// Longest texts the program shows of a company name and of a sector name.
inline constexpr std::size_t kMaxCompanyNameChars = 100;
inline constexpr std::size_t kMaxSectorNameChars = 64;
// All texts of one company together: what a record holds (32,767 bytes)
// less room for its links and the fields a card adds.
inline constexpr std::size_t kMaxCompanyTextBytes = 30000;

struct CompanyContact {
    std::string courtesy, person, title;
};

struct CompanyRow {
    int line = 0;  // where the row starts
    std::string name, street, postalCode, city, state, sector;
    std::vector<CompanyContact> contacts;
    std::vector<std::string> phones, faxes, web;
    std::optional<long> sales, employees;
    std::string profile;
};

class CompanyCsvReader {
public:
    // Opens the file and checks its header.
    static Result<CompanyCsvReader> open(const std::filesystem::path& path);

    // The next row, nothing at the end of the file, or an error naming the
    // line and column.
    Result<std::optional<CompanyRow>> next();
    // The same into `row`, whose storage serves again: false at the end.
    Result<bool> next(CompanyRow& row);

private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    CompanyCsvReader() = default;
    // The raw fields of the next record, in the strings `fields` already
    // holds where it can; false at the end.
    Result<bool> readRecord(std::vector<std::string>& fields, int& startLine);
    bool refill();
    int get();
    void unget(int c);
    // Appends to `field` the bytes before the next quote (and, unquoted, comma
    // or line break) and returns that byte, read, or EOF; counts the line
    // breaks a quoted field holds.
    int take(std::string& field, bool quoted);

    std::unique_ptr<std::FILE, FileCloser> m_file;
    std::vector<char> m_buffer = std::vector<char>(1 << 16);
    std::size_t m_bufferPos = 0, m_bufferEnd = 0;
    std::vector<std::string> m_fields;
    std::string m_name;
    int m_line = 1;
};

// Checks a row's values; the error names the column.
Status ValidateCompanyRow(const CompanyRow& row);

}  // namespace vb::company

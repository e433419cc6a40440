// A small company database built from a CSV written for the tests: four
// companies whose orders, sectors, figures and texts are known.
//
//   MFN  name               state          sector       sales  employees
//   1    Zyxel Quorp Labs   Texas          Software     1500   12000
//   2    Brace {\} Москва   New York       Publishing          40
//   3    Acme Widgets       Illinois       Software     20
//   4    Old Mill           Massachusetts  Agriculture
#pragma once

#include <filesystem>
#include <string>

#include "company/company_db_builder.h"
#include "support/test_support.h"

namespace vb::test {

inline const char* kCompanyCsv =
    "name,street,postal_code,city,state,sector,contacts,phones,faxes,web,sales,employees,profile\r\n"
    "Zyxel Quorp Labs,1 Main Street,77002,Houston,Texas,Software,"
    "Mr.|John Smith|President;Ms.|Ann Lee|Chief Financial Officer;Ms.|Jane Roe|Human Resources Manager,"
    "(713) 555-0100,(713) 555-0101,www.zq.example,1500,12000,Builds compilers.\r\n"
    "Brace {\\} \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0,2 Oak Avenue,10001,New York,New York,Publishing,,,,,,40,"
    "\"Prints books, maps and \"\"atlases\"\".\"\r\n"
    "Acme Widgets,3 Elm Road,60601,Chicago,Illinois,Software,Dr.|Bob Stone|President,(312) 555-0199,,,20,,"
    "Widgets for zyxel quorp users.\r\n"
    "Old Mill,4 River Drive,02108,Boston,Massachusetts,Agriculture,,,,,,,\r\n";

struct CompanyFixture {
    TempDir dir;
    std::filesystem::path base = dir / "emp";

    CompanyFixture() {
        writeFile(dir / "companies.csv", kCompanyCsv);
        auto report = company::BuildCompanyDatabase(dir / "companies.csv", base);
        if (!report) throw std::runtime_error(report.message());
    }
};

}  // namespace vb::test

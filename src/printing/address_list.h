// IAddressList: where label addresses come from — a cursor over companies,
// each with a name and an address block whose lines are separated by a
// single CR. Presentation packages implement it over their target
// companies; this file has the lists that need no package:
//   CSingleAddressList  one company (want ads, a company typed by the user)
//   CFakeAddressList    the sample company the label chooser shows
//   CAddressFileList    addresses from a text file (vblabels, tests)
#pragma once

#include "foundation/result.h"
#include "foundation/text_table.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vb::printing {

class IAddressList {
public:
    virtual ~IAddressList() = default;
    // True while there is a current company.
    virtual bool More() = 0;
    virtual void NextOne() = 0;
    virtual std::string CompanyName() const = 0;
    virtual std::string CompanyAddress() const = 0;
};

// Line breaks of an address as the labels keep them: CR LF, LF and the
// RTF paragraph mark "\par " become CR.
std::string AddressLines(std::string_view address);

// One company. More() answers true once, then false.
class CSingleAddressList final : public IAddressList {
public:
    CSingleAddressList(std::string name, std::string_view address)
        : m_name(std::move(name)), m_address(AddressLines(address)) {}
    bool More() override;
    void NextOne() override {}
    std::string CompanyName() const override { return m_name; }
    std::string CompanyAddress() const override { return m_address; }

private:
    std::string m_name, m_address;
    bool m_asked = false;
};

inline constexpr int kTextSampleCompany = 8910, kTextSampleAddress = 8911;

// The sample company; More() is always false.
class CFakeAddressList final : public IAddressList {
public:
    explicit CFakeAddressList(const foundation::TextTable& texts);
    bool More() override { return false; }
    void NextOne() override {}
    std::string CompanyName() const override { return m_name; }
    std::string CompanyAddress() const override { return m_address; }

private:
    std::string m_name, m_address;
};

// Addresses of a UTF-8 text: one company a block of lines, blocks separated
// by an empty line (blanks only count as empty), the first line the name,
// the others the address.
class CAddressFileList final : public IAddressList {
public:
    struct Entry {
        std::string name, address;
    };
    static CAddressFileList Parse(std::string_view text);
    static Result<CAddressFileList> Read(const std::string& path);

    bool More() override { return m_position < m_entries.size(); }
    void NextOne() override { ++m_position; }
    std::string CompanyName() const override;
    std::string CompanyAddress() const override;
    std::size_t Count() const { return m_entries.size(); }
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
    std::size_t m_position = 0;
};

}  // namespace vb::printing

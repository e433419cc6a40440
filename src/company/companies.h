// The company lists shared by browsing, searching and packages: CCompany
// (name, MFN, relevance score), ICompanies (an ordered list with a wrapping
// cursor) and CCompanies, which keeps each MFN at most once. Positions are
// 1-based; a list that has never held a company has no cursor and ignores
// every move.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "isis/record.h"

namespace vb::company {

struct CCompany {
    std::string Name;
    isis::Mfn Mfn = 0;
    int Score = 0;  // relevance; 0 outside searches

    friend bool operator==(const CCompany&, const CCompany&) = default;
};

inline CCompany MakeCompany(std::string name, isis::Mfn mfn, int score = 0) { return {std::move(name), mfn, score}; }

class ICompanies {
public:
    virtual ~ICompanies() = default;

    // Appends; the MFN must not be in the list yet (see Exists).
    virtual void Add(const CCompany& company) = 0;
    virtual int Count() const = 0;
    // The current company; nothing without a cursor.
    virtual std::optional<CCompany> Current() const = 0;
    virtual bool Exists(isis::Mfn mfn) const = 0;
    // The company at a 1-based position, or under the key "mfn=" + MFN.
    virtual std::optional<CCompany> Item(int index) const = 0;
    virtual std::optional<CCompany> Item(std::string_view key) const = 0;
    virtual void MoveToFirst() = 0;
    virtual void MoveToLast() = 0;
    virtual void MoveToNext() = 0;
    virtual void MoveToPrevious() = 0;
    virtual void Remove(isis::Mfn mfn) = 0;
    virtual void RemoveAll() = 0;
    virtual void setCurrentByMfn(isis::Mfn mfn) = 0;
    // The companies in the order a list box shows them.
    virtual std::vector<CCompany> ListOrder() const = 0;
};

class CCompanies : public ICompanies {
public:
    void Add(const CCompany& company) override;
    // Inserts before the first company; the cursor stays where it is.
    void AddHead(const CCompany& company);
    int Count() const override { return static_cast<int>(m_items.size()); }
    std::optional<CCompany> Current() const override;
    bool Exists(isis::Mfn mfn) const override { return m_mfns.count(mfn) != 0; }
    std::optional<CCompany> Item(int index) const override;
    std::optional<CCompany> Item(std::string_view key) const override;
    void MoveToFirst() override;
    void MoveToLast() override;
    void MoveToNext() override;
    void MoveToPrevious() override;
    void Remove(isis::Mfn mfn) override;
    void RemoveAll() override;
    void setCurrentByMfn(isis::Mfn mfn) override;
    std::vector<CCompany> ListOrder() const override { return m_items; }

    // 1-based cursor; 0 when the list has none.
    int Cursor() const { return m_cursor; }
    // Enumeration in list order.
    const std::vector<CCompany>& Items() const { return m_items; }
    CCompanies DeepCopy() const { return *this; }

private:
    std::vector<CCompany> m_items;
    std::unordered_set<isis::Mfn> m_mfns;
    int m_cursor = 0;
};

// The ranked hit list of a keyword search: companies kept in ascending score
// order, the cursor running from the best down (wrapping at both ends).
class CHits : public ICompanies {
public:
    void Add(const CCompany& company) override;
    int Count() const override { return m_list.Count(); }
    std::optional<CCompany> Current() const override { return m_list.Current(); }
    bool Exists(isis::Mfn mfn) const override { return m_list.Exists(mfn); }
    // Position in ascending score order.
    std::optional<CCompany> Item(int index) const override { return m_list.Item(index); }
    std::optional<CCompany> Item(std::string_view key) const override { return m_list.Item(key); }
    void MoveToFirst() override { m_list.MoveToLast(); }
    void MoveToLast() override { m_list.MoveToFirst(); }
    void MoveToNext() override { m_list.MoveToPrevious(); }
    void MoveToPrevious() override { m_list.MoveToNext(); }
    void Remove(isis::Mfn mfn) override { m_list.Remove(mfn); }
    void RemoveAll() override;
    void setCurrentByMfn(isis::Mfn mfn) override { m_list.setCurrentByMfn(mfn); }
    // Best first.
    std::vector<CCompany> ListOrder() const override;

    int MaxScore() const { return m_maxScore; }
    // Ascending score order, as stored.
    const std::vector<CCompany>& Items() const { return m_list.Items(); }
    // A plain list of the same companies, best first.
    CCompanies makeCompaniesInstance() const;

private:
    CCompanies m_list;
    int m_maxScore = 0;
};

}  // namespace vb::company

// The program's string table as the windows read it: texts by number, as
// QStrings. The application reads the table once and hands it to each window
// through a UiTexts; the handle is small and copied freely, the table outlives
// every handle.
#pragma once

#include "foundation/text_table.h"

#include <QString>

namespace vb::help {

class UiTexts {
public:
    explicit UiTexts(const foundation::TextTable& table) : m_table(&table) {}

    // The text with that number; "" when the table has none.
    QString operator()(int number) const;
    // The text with "%1" replaced by arg.
    QString operator()(int number, const QString& arg) const;

    // The same table for code that reads texts as std::string.
    const foundation::TextTable& table() const { return *m_table; }

private:
    const foundation::TextTable* m_table;
};

}  // namespace vb::help

#include "document/ui/document_texts.h"

#include "foundation/text_table.h"

namespace vb::document {

namespace {

foundation::StringTable loadTable() {
    auto table = foundation::StringTable::FromResource();
    return table ? std::move(table).value() : foundation::StringTable();
}

}  // namespace

QString documentText(int number) {
    static const foundation::StringTable table = loadTable();
    const std::string text = table.Text(number);
    return text.empty() ? QStringLiteral("#") + QString::number(number) : QString::fromStdString(text);
}

}  // namespace vb::document

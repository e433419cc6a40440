#include "help/texts.h"

#include "foundation/text_table.h"

namespace vb::help {
namespace {

const foundation::TextTable& table() {
    // The compiled-in table is part of the program: a broken one is a build
    // fault that the foundation tests catch, so it reads as empty here.
    static const foundation::StringTable texts = [] {
        auto parsed = foundation::StringTable::FromResource();
        return parsed ? std::move(*parsed) : foundation::StringTable();
    }();
    return texts;
}

}  // namespace

QString uiText(int number) {
    return QString::fromStdString(table().Text(number));
}

QString uiText(int number, const QString& arg) {
    return uiText(number).replace(QStringLiteral("%1"), arg);
}

}  // namespace vb::help

#include "editing/editing_texts.h"

#include "foundation/text_table.h"

namespace vb::editing {

QString editingText(int number) {
    static const vb::Result<foundation::StringTable> table = foundation::StringTable::FromResource();
    const std::string text = table ? table->Text(number) : std::string();
    return text.empty() ? QStringLiteral("[%1]").arg(number) : QString::fromStdString(text);
}

}  // namespace vb::editing

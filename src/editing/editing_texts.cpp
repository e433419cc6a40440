#include "editing/editing_texts.h"

#include "foundation/text_table.h"

namespace vb::editing {

QString editingText(int number) {
    static const vb::Result<foundation::StringTable> table = foundation::StringTable::FromResource();
    return table ? QString::fromStdString(table->Text(number)) : QString();
}

}  // namespace vb::editing

#include "app/ui/page_document.h"

#include <QByteArray>
#include <QString>

#include "editing/ui/rich_text_editor.h"
#include "help/ui/resource_stream.h"

namespace vb::app::ui {

bool loadPage(int number, editing::RichTextEditor& editor) {
    const auto bytes = help::findNumberedResource(number, QStringLiteral("pages"));
    if (!bytes) return false;
    return editor.load(QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())), editing::TextFormat::Rtf);
}

}  // namespace vb::app::ui

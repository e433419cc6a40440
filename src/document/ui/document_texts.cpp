#include "document/ui/document_texts.h"

namespace vb::document {

QString documentText(const foundation::TextTable& texts, int number) {
    return QString::fromStdString(texts.Text(number));
}

}  // namespace vb::document

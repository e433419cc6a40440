#include "wizard/ui/page_title.h"

namespace vb::wizard {

QLabel* pageTitle(const QString& text, QWidget* parent) {
    auto* title = new QLabel(text, parent);
    QFont font = title->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 2);
    title->setFont(font);
    title->setWordWrap(true);
    return title;
}

}  // namespace vb::wizard

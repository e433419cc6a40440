#include "help/ui/texts.h"

namespace vb::help {

QString UiTexts::operator()(int number) const { return QString::fromStdString(m_table->Text(number)); }

QString UiTexts::operator()(int number, const QString& arg) const {
    return (*this)(number).replace(QStringLiteral("%1"), arg);
}

}  // namespace vb::help

#include "career/ui/career_texts.h"

#include "help/texts.h"

#include <QStringList>

namespace vb::career::ui::text {

QString ui(int number) { return help::uiText(number); }
QString ui(int number, const QString& arg) { return help::uiText(number, arg); }

QString AppTitle() {
    const QString title = ui(kTextAppTitle);
    return title.isEmpty() ? QStringLiteral("Vitabrook") : title;
}

QString Present() {
    const QString word = ui(kTextPresent);
    return word.isEmpty() ? QStringLiteral("Present") : word;
}

QStringList Items(int number) { return ui(number).split(QChar('#'), Qt::SkipEmptyParts); }

}  // namespace vb::career::ui::text

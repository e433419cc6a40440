#include "career/ui/career_texts.h"

#include <QStringList>

namespace vb::career::ui::text {

QString AppTitle(const help::UiTexts& uiText) {
    const QString title = uiText(kTextAppTitle);
    return title.isEmpty() ? QStringLiteral("Vitabrook") : title;
}

QString Present(const help::UiTexts& uiText) {
    const QString word = uiText(kTextPresent);
    return word.isEmpty() ? QStringLiteral("Present") : word;
}

QStringList Items(const help::UiTexts& uiText, int number) {
    return uiText(number).split(QChar('#'), Qt::SkipEmptyParts);
}

}  // namespace vb::career::ui::text

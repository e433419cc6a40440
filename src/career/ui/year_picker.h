// CVYearPicker: makes an editable combo box a year field. The list offers
// the word for an open end ("Present") and the years from the current year
// back sixty years, newest first. Leaving the box with text that is neither
// empty, nor that word, nor four digits warns the user; the text stays as
// typed so nothing the user wrote is lost. The picker is a child of its box.
#pragma once

#include "help/ui/texts.h"

#include <QObject>
#include <QStringList>

class QComboBox;

namespace vb::career::ui {

class CVYearPicker final : public QObject {
    Q_OBJECT
public:
    static constexpr int kYearsBack = 60;

    // Fills the list; currentYear is today's year unless given (tests).
    static CVYearPicker* Create(help::UiTexts uiText, QComboBox& box, int currentYear = 0);

    // "Present" and currentYear … currentYear - kYearsBack.
    static QStringList Choices(const help::UiTexts& uiText, int currentYear);
    // Empty, "Present" or four digits.
    static bool IsAcceptable(const help::UiTexts& uiText, const QString& text);

    // Shows the warning when the box's text is not acceptable; true when it is.
    bool Validate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CVYearPicker(help::UiTexts uiText, QComboBox& box);
    help::UiTexts m_uiText;
    QComboBox& m_box;
};

}  // namespace vb::career::ui

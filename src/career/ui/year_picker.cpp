/*
 * Turns an editable combo box into a year field. Create fills the list from Choices and watches
 * the box. When the box itself loses focus, other than to its own popup, Validate checks the text
 * with IsAcceptable and warns if it fails.
 */
#include "career/ui/year_picker.h"

#include "career/ui/career_texts.h"
#include "career/ui/focus_return.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMessageBox>

namespace vb::career::ui {

CVYearPicker::CVYearPicker(help::UiTexts uiText, QComboBox& box) : QObject(&box), m_uiText(uiText), m_box(box) {}

CVYearPicker* CVYearPicker::Create(help::UiTexts uiText, QComboBox& box, int currentYear) {
    auto* picker = new CVYearPicker(uiText, box);
    // Text already in the box is kept across clear() and put back as the edit text.
    const QString typed = box.currentText();
    box.clear();
    box.addItems(Choices(uiText, currentYear > 0 ? currentYear : QDate::currentDate().year()));
    box.setEditable(true);
    // NoInsert keeps typed years out of the list, so the list stays exactly as Choices built it.
    box.setInsertPolicy(QComboBox::NoInsert);
    box.setEditText(typed);
    box.installEventFilter(picker);
    if (box.lineEdit()) box.lineEdit()->installEventFilter(picker);
    return picker;
}

QStringList CVYearPicker::Choices(const help::UiTexts& uiText, int currentYear) {
    QStringList choices{text::Present(uiText)};
    // Counts down inclusively, so a current year Y gives Y … Y-60: 61 years after the word for an
    // open end.
    for (int year = currentYear; year >= currentYear - kYearsBack; --year) choices << QString::number(year);
    return choices;
}

bool CVYearPicker::IsAcceptable(const help::UiTexts& uiText, const QString& text) {
    if (text.isEmpty() || text == text::Present(uiText)) return true;
    // Only the length and the digits are checked: "0000" passes, while "98" and "12345" fail.
    if (text.size() != 4) return false;
    for (QChar c : text)
        if (c < QChar('0') || c > QChar('9')) return false;
    return true;
}

bool CVYearPicker::Validate() {
    if (IsAcceptable(m_uiText, m_box.currentText())) return true;
    FocusReturn back(&m_box);
    QMessageBox::warning(m_box.window(), text::AppTitle(m_uiText), m_uiText(kTextNotAYear));
    return false;
}

bool CVYearPicker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        auto* focus = static_cast<QFocusEvent*>(event);
        // The combo box holds the focus for its line edit (which never sees
        // the focus leave); opening its own popup is not leaving the box.
        if (focus->reason() != Qt::PopupFocusReason && watched == &m_box) Validate();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vb::career::ui

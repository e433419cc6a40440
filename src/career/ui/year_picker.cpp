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

CVYearPicker::CVYearPicker(QComboBox& box) : QObject(&box), m_box(box) {}

CVYearPicker* CVYearPicker::Create(QComboBox& box, int currentYear) {
    auto* picker = new CVYearPicker(box);
    const QString typed = box.currentText();
    box.clear();
    box.addItems(Choices(currentYear > 0 ? currentYear : QDate::currentDate().year()));
    box.setEditable(true);
    box.setInsertPolicy(QComboBox::NoInsert);
    box.setEditText(typed);
    box.installEventFilter(picker);
    if (box.lineEdit()) box.lineEdit()->installEventFilter(picker);
    return picker;
}

QStringList CVYearPicker::Choices(int currentYear) {
    QStringList choices{text::Present()};
    for (int year = currentYear; year >= currentYear - kYearsBack; --year) choices << QString::number(year);
    return choices;
}

bool CVYearPicker::IsAcceptable(const QString& text) {
    if (text.isEmpty() || text == text::Present()) return true;
    if (text.size() != 4) return false;
    for (QChar c : text)
        if (c < QChar('0') || c > QChar('9')) return false;
    return true;
}

bool CVYearPicker::Validate() {
    if (IsAcceptable(m_box.currentText())) return true;
    FocusReturn back(&m_box);
    QMessageBox::warning(m_box.window(), text::AppTitle(), text::ui(kTextNotAYear));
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

// CDatePicker: the modal "Insert date" dialog. A month calendar and the
// chosen date written in the locale's long forms followed by its short
// forms; the caller inserts the chosen text into its document.
#pragma once

#include "help/ui/texts.h"

#include <QDate>
#include <QDialog>
#include <QLocale>
#include <QStringList>

class QCalendarWidget;
class QListWidget;
class QPushButton;

namespace vb::career::ui {

class CDatePicker final : public QDialog {
    Q_OBJECT
public:
    explicit CDatePicker(const help::UiTexts& uiText, QWidget* parent = nullptr,
                         const QLocale& locale = QLocale::system());

    // The date in each long form, then each short form (no repeats).
    static QStringList Renderings(const QDate& date, const QLocale& locale);

    // 1 and the chosen text after "Insert" (or a double click); 2 otherwise.
    int getDate(QString& text);

    QCalendarWidget* Calendar() const { return m_calendar; }
    QListWidget* Formats() const { return m_formats; }

private:
    void refill();

    QLocale m_locale;
    QCalendarWidget* m_calendar;
    QListWidget* m_formats;
    QPushButton* m_insert;
};

}  // namespace vb::career::ui

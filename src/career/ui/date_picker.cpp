#include "career/ui/date_picker.h"

#include "career/ui/career_texts.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace vb::career::ui {

CDatePicker::CDatePicker(const help::UiTexts& uiText, QWidget* parent, const QLocale& locale)
    : QDialog(parent), m_locale(locale), m_calendar(new QCalendarWidget(this)), m_formats(new QListWidget(this)) {
    setWindowTitle(uiText(kTextInsertDateCaption));
    setObjectName(QStringLiteral("datePicker"));
    m_calendar->setSelectedDate(QDate::currentDate());
    m_calendar->setFirstDayOfWeek(m_locale.measurementSystem() == QLocale::MetricSystem ? Qt::Monday : Qt::Sunday);
    auto* buttons = new QDialogButtonBox(this);
    m_insert = buttons->addButton(uiText(kTextInsert), QDialogButtonBox::AcceptRole);
    m_insert->setDefault(true);
    buttons->addButton(uiText(kTextCancel), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, [this] {
        refill();
        m_insert->setFocus();
    });
    connect(m_formats, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(uiText(kTextDateLabel), this), 0, 0);
    layout->addWidget(new QLabel(uiText(kTextFormatsLabel), this), 0, 1);
    layout->addWidget(m_calendar, 1, 0);
    layout->addWidget(m_formats, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
    refill();
}

QStringList CDatePicker::Renderings(const QDate& date, const QLocale& locale) {
    // Qt offers one long and one short pattern per locale; the other
    // common forms follow each of them.
    const QStringList patterns = {locale.dateFormat(QLocale::LongFormat), QStringLiteral("MMMM d, yyyy"),
                                  QStringLiteral("d MMMM yyyy"), QStringLiteral("dddd, d MMMM yyyy"),
                                  locale.dateFormat(QLocale::ShortFormat), QStringLiteral("yyyy-MM-dd"),
                                  QStringLiteral("MM/dd/yyyy"), QStringLiteral("dd.MM.yyyy")};
    QStringList renderings;
    for (const QString& pattern : patterns) {
        const QString text = locale.toString(date, pattern).left(100);
        if (!text.isEmpty() && !renderings.contains(text)) renderings << text;
    }
    return renderings;
}

void CDatePicker::refill() {
    m_formats->clear();
    m_formats->addItems(Renderings(m_calendar->selectedDate(), m_locale));
    if (m_formats->count() > 0) m_formats->setCurrentRow(0);
}

int CDatePicker::getDate(QString& text) {
    if (exec() != QDialog::Accepted || !m_formats->currentItem()) return 2;
    text = m_formats->currentItem()->text();
    return 1;
}

}  // namespace vb::career::ui

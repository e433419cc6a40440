#include "career/ui/limited_boxes.h"

#include <QKeyEvent>
#include <QLocale>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace vb::career::ui {

CVNumericTextBox::CVNumericTextBox(QLineEdit& box, float maximum, float minimum)
    : QObject(&box), m_box(box), m_maximum(maximum), m_minimum(minimum) {}

CVNumericTextBox* CVNumericTextBox::Create(QLineEdit& box, float maximum, float minimum) {
    auto* numeric = new CVNumericTextBox(box, maximum, minimum);
    if (!isNumeric(box.text())) box.setText(QString::number(static_cast<double>(minimum)));
    numeric->m_accepted = box.text();
    box.setAlignment(Qt::AlignRight);
    box.installEventFilter(numeric);
    connect(&box, &QLineEdit::textChanged, numeric, &CVNumericTextBox::changed);
    return numeric;
}

bool CVNumericTextBox::isNumeric(const QString& text, float* value) {
    bool ok = false;
    const float number = QLocale::c().toFloat(QString(text).remove(QChar(',')), &ok);
    if (ok && value) *value = number;
    return ok;
}

float CVNumericTextBox::Value() const {
    float value = m_minimum;
    isNumeric(m_accepted, &value);
    return std::clamp(value, m_minimum, m_maximum);
}

void CVNumericTextBox::changed() {
    if (m_changing) return;
    float value = 0;
    if (isNumeric(m_box.text(), &value)) {
        if (value > m_maximum)
            m_accepted = QString::number(static_cast<double>(m_maximum));
        else if (value < m_minimum)
            m_accepted = QString::number(static_cast<double>(m_minimum));
        else
            m_accepted = m_box.text();
    }
    if (m_box.text() != m_accepted) {
        m_changing = true;
        m_box.setText(m_accepted);
        m_changing = false;
    }
}

QString CVNumericTextBox::formatted(const QString& mask) const {
    const int decimals = mask.contains(QChar('.')) ? static_cast<int>(mask.size() - mask.indexOf(QChar('.')) - 1) : 0;
    QLocale locale = QLocale::c();
    if (mask.contains(QChar(','))) locale.setNumberOptions(QLocale::DefaultNumberOptions);
    else locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(static_cast<double>(Value()), 'f', decimals);
}

void CVNumericTextBox::setFormatMask(const QString& mask) {
    if (isNumeric(formatted(mask))) m_mask = mask;
}

bool CVNumericTextBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const QString key = static_cast<QKeyEvent*>(event)->text();
        if (!key.isEmpty() && key[0] >= QChar(' ') && !key[0].isDigit() && key != QStringLiteral(",") &&
            key != QStringLiteral("-") && key != QStringLiteral("."))
            return true;
    } else if (event->type() == QEvent::FocusIn && m_autoSelect) {
        QTimer::singleShot(0, &m_box, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::FocusOut && m_format) {
        m_changing = true;
        m_box.setText(formatted(m_mask));
        m_changing = false;
        QPalette palette = m_box.palette();
        palette.setColor(QPalette::Text, Value() < 0 ? QColor(Qt::red) : m_box.style()->standardPalette().color(QPalette::Text));
        m_box.setPalette(palette);
    }
    return QObject::eventFilter(watched, event);
}

CVSizeLimitedTextBox::CVSizeLimitedTextBox(QLineEdit& box, int maxSize) : QObject(&box), m_box(box), m_maxSize(maxSize) {}

CVSizeLimitedTextBox* CVSizeLimitedTextBox::Create(QLineEdit& box, int maxSize) {
    auto* limited = new CVSizeLimitedTextBox(box, maxSize);
    limited->setMaxSize(maxSize);
    box.installEventFilter(limited);
    connect(&box, &QLineEdit::textChanged, limited, &CVSizeLimitedTextBox::changed);
    return limited;
}

void CVSizeLimitedTextBox::setMaxSize(int maxSize) {
    m_maxSize = std::max(0, maxSize);
    if (m_box.text().size() > m_maxSize) {
        m_changing = true;
        m_box.setText(m_box.text().left(m_maxSize));
        m_changing = false;
    }
}

bool CVSizeLimitedTextBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const QString key = static_cast<QKeyEvent*>(event)->text();
        const bool printable = !key.isEmpty() && key[0] >= QChar(' ');
        if (printable && m_box.text().size() >= m_maxSize && !m_box.hasSelectedText()) {
            emit OnSizeExceed(m_box.text(), &m_box);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void CVSizeLimitedTextBox::changed(const QString& text) {
    if (m_changing || text.size() <= m_maxSize) return;
    m_changing = true;
    m_box.setText(text.left(m_maxSize));
    m_changing = false;
    emit OnSizeExceed(text, &m_box);
}

}  // namespace vb::career::ui

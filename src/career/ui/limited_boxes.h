// Two more text-box wrappers for dialogs that need them: CVNumericTextBox
// keeps a number within limits, CVSizeLimitedTextBox cuts text at a
// maximum length. Each is a child object of its box.
#pragma once

#include <QLineEdit>
#include <QObject>

namespace vb::career::ui {

class CVNumericTextBox final : public QObject {
    Q_OBJECT
public:
    static CVNumericTextBox* Create(QLineEdit& box, float maximum, float minimum);

    // The accepted text as a number, within the limits.
    float Value() const;
    bool AutoSelect() const { return m_autoSelect; }
    void setAutoSelect(bool on) { m_autoSelect = on; }
    bool Format() const { return m_format; }
    void setFormat(bool on) { m_format = on; }
    // A Qt number pattern: "#,##0" groups thousands, "0.00" keeps two decimals.
    const QString& FormatMask() const { return m_mask; }
    // Taken only when the accepted value formatted with it is numeric.
    void setFormatMask(const QString& mask);
    bool Enabled() const { return m_box.isEnabled(); }
    void setEnabled(bool on) { m_box.setEnabled(on); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CVNumericTextBox(QLineEdit& box, float maximum, float minimum);
    void changed();
    QString formatted(const QString& mask) const;
    static bool isNumeric(const QString& text, float* value = nullptr);

    QLineEdit& m_box;
    float m_maximum, m_minimum;
    QString m_accepted;
    bool m_autoSelect = true;
    bool m_format = false;
    QString m_mask = QStringLiteral("#,##0");
    bool m_changing = false;
};

class CVSizeLimitedTextBox final : public QObject {
    Q_OBJECT
public:
    static CVSizeLimitedTextBox* Create(QLineEdit& box, int maxSize);
    int MaxSize() const { return m_maxSize; }
    // Lowering the limit cuts the text at once.
    void setMaxSize(int maxSize);

signals:
    // A key or a paste went past the limit; text is the text that was too long.
    void OnSizeExceed(const QString& text, QLineEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CVSizeLimitedTextBox(QLineEdit& box, int maxSize);
    void changed(const QString& text);

    QLineEdit& m_box;
    int m_maxSize;
    bool m_changing = false;
};

}  // namespace vb::career::ui

// Wrappers that give the career wizard's text and combo boxes the record
// store's input rules: "^" (the sub-field marker) and "§" (the field-update
// delimiter) never get in, whether typed or pasted; every other character
// passes. Each wrapper also carries the box's rule hook: a callable asked
// with the text as the user left it (before the reserved characters are
// removed), so that an advisor can watch the box. The wrapper is a child
// object of its box and lives as long as the box.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <string>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace vb::career::ui {

// Decides whether a typed key may reach the box.
class ITextRestriction {
public:
    virtual ~ITextRestriction() = default;
    virtual bool Exec(const QString& text, const QString& key, int caretPosition) const = 0;
};

// Refuses the two characters the record store reserves.
class CNoIsisForbiddenChars final : public ITextRestriction {
public:
    bool Exec(const QString& text, const QString& key, int caretPosition) const override;
    static bool IsForbidden(QChar c) { return c == QChar('^') || c == QChar(0x00A7); }
    // The text without any reserved character.
    static QString Strip(const QString& text);
};

// The per-box rule hook: called on every change with the text as typed.
using BoxRule = std::function<void(const QString& textAsTyped)>;

// Checks or repairs a stored field value; the wizard uses the do-nothing one.
class IFieldSanitizer {
public:
    virtual ~IFieldSanitizer() = default;
    virtual bool isBroken(const std::string& text) = 0;
    virtual std::string fixIt() = 0;
};

class CNullFieldSanitizer final : public IFieldSanitizer {
public:
    bool isBroken(const std::string& text) override {
        m_last = text;
        return false;
    }
    std::string fixIt() override { return m_last; }

private:
    std::string m_last;
};

// One wrapper class for the three kinds of box the wizard uses (one-line,
// multi-line and editable combo): keys are filtered, changes cleaned.
class CVRestrictedBox final : public QObject {
    Q_OBJECT
public:
    static CVRestrictedBox* Create(QLineEdit& box, BoxRule rule = {});
    static CVRestrictedBox* Create(QPlainTextEdit& box, BoxRule rule = {});
    static CVRestrictedBox* Create(QComboBox& box, BoxRule rule = {});
    // The wrapper of a box, or null.
    static CVRestrictedBox* Of(const QWidget& box);

    void setRule(BoxRule rule) { m_rule = std::move(rule); }
    QString Text() const;
    // Setting the text does not run the rule.
    void setText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CVRestrictedBox(QWidget& box, BoxRule rule);
    void changed();

    QWidget& m_box;
    BoxRule m_rule;
    CNoIsisForbiddenChars m_restriction;
    bool m_suppress = false;
};

// Text of any of the three kinds of box, and setting it (restrictions apply
// only to typing; setting here writes the text as given).
QString boxText(const QWidget& box);
void setBoxText(QWidget& box, const QString& text);

// Multi-line boxes hold LF; the record keeps every line break as CR LF, so
// what one box stores reads the same everywhere else. Either direction
// accepts CR, LF and CR LF.
QString storedLines(const QString& text);
QString boxLines(const QString& text);

}  // namespace vb::career::ui

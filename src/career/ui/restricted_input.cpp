/*
 * Implements the input guard for the wizard's boxes. A wrapper object, made a child of each box,
 * filters key presses through CNoIsisForbiddenChars. After any change, typed or pasted, it strips
 * the reserved characters and then hands the unstripped text to the box's rule hook. boxText and
 * setBoxText read and write all three box kinds in one way, and boxLines and storedLines convert
 * line breaks between box and record forms. The m_suppress flag keeps the wrapper's own writes
 * from running the cleanup and the rule a second time.
 */
#include "career/ui/restricted_input.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace vb::career::ui {

// Only the key's own characters are checked; the current text and the caret position are ignored.
bool CNoIsisForbiddenChars::Exec(const QString&, const QString& key, int) const {
    for (QChar c : key)
        if (IsForbidden(c)) return false;
    return true;
}

QString CNoIsisForbiddenChars::Strip(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    for (QChar c : text)
        if (!IsForbidden(c)) clean.append(c);
    return clean;
}

// QLineEdit, QPlainTextEdit and QComboBox are tried in turn; any other widget reads as empty text.
QString boxText(const QWidget& box) {
    if (auto* line = qobject_cast<const QLineEdit*>(&box)) return line->text();
    if (auto* multi = qobject_cast<const QPlainTextEdit*>(&box)) return multi->toPlainText();
    if (auto* combo = qobject_cast<const QComboBox*>(&box)) return combo->currentText();
    return {};
}

void setBoxText(QWidget& box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(&box)) {
        line->setText(text);
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(&box)) {
        multi->setPlainText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(&box)) {
        // A fixed list can only select: findText gives -1 for text not in it, which leaves the
        // combo with no current item.
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(combo->findText(text));
    }
}

QString boxLines(const QString& text) {
    QString lines = text;
    // CR LF must become LF before lone CRs are replaced, or "a\r\nb" would turn into "a\n\nb" with
    // an extra blank line.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QChar('\r'), QChar('\n'));
    return lines;
}

// Normalising first keeps existing CR LF from doubling: "a\r\nb" goes to "a\nb" and back to
// "a\r\nb", not "a\r\r\nb".
QString storedLines(const QString& text) { return boxLines(text).replace(QChar('\n'), QStringLiteral("\r\n")); }

// Parented to the box so Qt deletes it with the box; the object name is what Of looks for among
// the box's direct children.
CVRestrictedBox::CVRestrictedBox(QWidget& box, BoxRule rule) : QObject(&box), m_box(box), m_rule(std::move(rule)) {
    setObjectName(QStringLiteral("restrictedBox"));
}

CVRestrictedBox* CVRestrictedBox::Create(QLineEdit& box, BoxRule rule) {
    auto* wrapper = new CVRestrictedBox(box, std::move(rule));
    box.installEventFilter(wrapper);
    connect(&box, &QLineEdit::textChanged, wrapper, &CVRestrictedBox::changed);
    return wrapper;
}

CVRestrictedBox* CVRestrictedBox::Create(QPlainTextEdit& box, BoxRule rule) {
    auto* wrapper = new CVRestrictedBox(box, std::move(rule));
    box.installEventFilter(wrapper);
    connect(&box, &QPlainTextEdit::textChanged, wrapper, &CVRestrictedBox::changed);
    return wrapper;
}

CVRestrictedBox* CVRestrictedBox::Create(QComboBox& box, BoxRule rule) {
    auto* wrapper = new CVRestrictedBox(box, std::move(rule));
    // Only an editable combo has a line edit; a fixed list gets neither key filtering nor the
    // change hook.
    if (box.lineEdit()) {
        box.lineEdit()->installEventFilter(wrapper);
        connect(box.lineEdit(), &QLineEdit::textChanged, wrapper, &CVRestrictedBox::changed);
    }
    return wrapper;
}

CVRestrictedBox* CVRestrictedBox::Of(const QWidget& box) {
    return box.findChild<CVRestrictedBox*>(QStringLiteral("restrictedBox"), Qt::FindDirectChildrenOnly);
}

QString CVRestrictedBox::Text() const { return boxText(m_box); }

void CVRestrictedBox::setText(const QString& text) {
    // The box emits its change signal from inside setBoxText; the flag makes changed return at
    // once.
    m_suppress = true;
    setBoxText(m_box, CNoIsisForbiddenChars::Strip(text));
    m_suppress = false;
}

bool CVRestrictedBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Returning true swallows the key; presses with no text, such as arrows or modifiers, are
        // not checked. Pasted text is handled in changed instead.
        if (!key->text().isEmpty() && !m_restriction.Exec(Text(), key->text(), 0)) return true;
    }
    return QObject::eventFilter(watched, event);
}

void CVRestrictedBox::changed() {
    if (m_suppress) return;
    const QString typed = Text();
    const QString clean = CNoIsisForbiddenChars::Strip(typed);
    if (clean != typed) {
        // The rewrite below emits the change signal again; the flag stops that nested call from
        // cleaning and running the rule a second time.
        m_suppress = true;
        if (auto* multi = qobject_cast<QPlainTextEdit*>(&m_box)) {
            // The caret moves back by the reserved characters removed before it: for "ab^c" with
            // the caret at 3, one is removed and the caret lands at 2, just after "b".
            const int caret = multi->textCursor().position();
            const int removedBefore = static_cast<int>(
                typed.left(caret).size() - CNoIsisForbiddenChars::Strip(typed.left(caret)).size());
            multi->setPlainText(clean);
            QTextCursor cursor = multi->textCursor();
            cursor.setPosition(caret - removedBefore);
            multi->setTextCursor(cursor);
        } else {
            setBoxText(m_box, clean);
        }
        m_suppress = false;
    }
    // The rule receives the text as typed, reserved characters included, after the box itself has
    // been cleaned.
    if (m_rule) m_rule(typed);
}

}  // namespace vb::career::ui

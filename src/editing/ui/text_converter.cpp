#include "editing/ui/text_converter.h"

#include <QTextCursor>
#include <QTextDocument>

#include "editing/ui/document_export.h"
#include "editing/ui/editing_commands.h"
#include "editing/ui/rich_text_editor.h"

namespace vb::editing {

CTextConverter::CTextConverter(QWidget* parent) : QWidget(parent), m_worker(new RichTextEditor(this)) {
    setAttribute(Qt::WA_DontShowOnScreen);
    GTxText::InitPageLayout(*m_worker);
    clearAll();
}

void CTextConverter::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_worker->setGeometry(rect());
}

void CTextConverter::clearAll() {
    m_worker->clear();
    QTextDocument& document = *m_worker->document();
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("Arial")});
    format.setFontPointSize(12);
    format.setFontWeight(QFont::Normal);
    format.setFontItalic(false);
    format.setFontUnderline(false);
    format.setForeground(QColor(Qt::black));
    QTextCursor cursor(&document);
    cursor.setCharFormat(format);
    m_worker->view()->item()->setTextCursor(cursor);
}

QByteArray CTextConverter::AsAnsi() const { return m_worker->save(TextFormat::PlainText).trimmed(); }
QByteArray CTextConverter::AsTxText() const { return m_worker->save(TextFormat::Native); }
QByteArray CTextConverter::AsHTML() const { return htmlWithEmbeddedImages(*m_worker->document()).trimmed(); }
QByteArray CTextConverter::AsRTF() const { return m_worker->save(TextFormat::Rtf).trimmed(); }

void CTextConverter::setAsAnsi(const QByteArray& text) {
    clearAll();
    m_worker->load(text, TextFormat::PlainText, true);
}

void CTextConverter::setAsTxText(const QByteArray& text) {
    clearAll();
    m_worker->load(text, TextFormat::Native);
}

void CTextConverter::setAsHTML(const QByteArray& text) {
    clearAll();
    m_worker->load(text, TextFormat::Html);
}

void CTextConverter::setAsRTF(const QByteArray& text) {
    clearAll();
    m_worker->load(text, TextFormat::Rtf);
}

bool CTextConverter::addAs(const QByteArray& text, const QString& separator, TextFormat format) {
    if (!m_worker->plainText().isEmpty()) {
        m_worker->setSelection(0, 0);
        m_worker->setSelectedText(separator);
    }
    m_worker->setSelection(0, 0);
    return m_worker->load(text, format, true);
}

bool CTextConverter::addAsAnsi(const QByteArray& text, const QString& separator) {
    return addAs(text, separator, TextFormat::PlainText);
}
bool CTextConverter::addAsTxText(const QByteArray& text, const QString& separator) {
    return addAs(text, separator, TextFormat::Native);
}
bool CTextConverter::addAsRtf(const QByteArray& text, const QString& separator) {
    return addAs(text, separator, TextFormat::Rtf);
}

}  // namespace vb::editing

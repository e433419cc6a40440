#include "document/ui/document_texts.h"

#include <QHash>
#include <QStringList>

#include "foundation/resources.h"

namespace vb::document {

namespace {

QString unescape(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size()) {
            const QChar next = text[++i];
            out += next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

QHash<int, QString> loadTable() {
    QHash<int, QString> table;
    const auto content = vb::resources::find("strings/en-US.txt");
    if (!content) return table;
    const QString text = QString::fromUtf8(content->data(), static_cast<qsizetype>(content->size()));
    for (const QString& line : text.split(u'\n')) {
        if (line.startsWith(u'#')) continue;
        const qsizetype tab = line.indexOf(u'\t');
        bool ok = false;
        const int number = line.left(tab).toInt(&ok);
        if (tab > 0 && ok) table.insert(number, unescape(line.mid(tab + 1).chopped(line.endsWith(u'\r') ? 1 : 0)));
    }
    return table;
}

}  // namespace

QString documentText(int number) {
    static const QHash<int, QString> table = loadTable();
    return table.value(number, QStringLiteral("#") + QString::number(number));
}

}  // namespace vb::document

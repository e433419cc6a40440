#include "help/texts.h"

#include <QHash>

#include "foundation/resources.h"

namespace vb::help {
namespace {

// "\n", "\t" and "\\" in the table stand for a line break, a tab and a backslash.
QString unescape(const QString& raw) {
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == u'\\' && i + 1 < raw.size()) {
            const QChar next = raw[i + 1];
            if (next == u'n') { out += u'\n'; ++i; continue; }
            if (next == u't') { out += u'\t'; ++i; continue; }
            if (next == u'\\') { out += u'\\'; ++i; continue; }
        }
        out += raw[i];
    }
    return out;
}

QHash<int, QString> loadTable() {
    QHash<int, QString> table;
    const auto bytes = vb::resources::find("strings/en-US.txt");
    if (!bytes) return table;
    const QString text = QString::fromUtf8(bytes->data(), static_cast<qsizetype>(bytes->size()));
    for (const QString& line : text.split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const qsizetype tab = line.indexOf(u'\t');
        if (tab <= 0) continue;
        bool ok = false;
        const int number = line.left(tab).toInt(&ok);
        if (!ok) continue;
        QString value = line.mid(tab + 1);
        if (value.endsWith(u'\r')) value.chop(1);
        table.insert(number, unescape(value));
    }
    return table;
}

}  // namespace

QString uiText(int number) {
    static const QHash<int, QString> table = loadTable();
    return table.value(number);
}

QString uiText(int number, const QString& arg) {
    return uiText(number).replace(QStringLiteral("%1"), arg);
}

}  // namespace vb::help

#include "editing/editing_texts.h"

#include <QHash>
#include <QStringList>

#include "foundation/resources.h"

namespace vb::editing {
namespace {

QHash<int, QString> loadTable() {
    QHash<int, QString> table;
    const auto bytes = vb::resources::find("strings/en-US.txt");
    if (!bytes) return table;
    const QString all = QString::fromUtf8(bytes->data(), static_cast<qsizetype>(bytes->size()));
    for (const QString& line : all.split(QChar('\n'))) {
        if (line.isEmpty() || line.startsWith(QChar('#'))) continue;
        const qsizetype tab = line.indexOf(QChar('\t'));
        bool ok = false;
        const int number = line.left(tab).toInt(&ok);
        if (tab < 0 || !ok || number < 38000 || number > 38999) continue;
        QString text = line.mid(tab + 1);
        text.replace(QLatin1String("\\n"), QLatin1String("\n")).replace(QLatin1String("\\t"), QLatin1String("\t"));
        text.replace(QLatin1String("\\\\"), QLatin1String("\\"));
        table.insert(number, text);
    }
    return table;
}

}  // namespace

QString editingText(int number) {
    static const QHash<int, QString> table = loadTable();
    return table.value(number, QStringLiteral("[%1]").arg(number));
}

}  // namespace vb::editing

#include "help/ui/resource_stream.h"

#include <QFile>

#include "foundation/resources.h"

namespace vb::help {

std::optional<std::string_view> findNumberedResource(int id, const QString& type) {
    const std::string prefix = type.toLower().toStdString() + "/" + std::to_string(id) + ".";
    const auto names = vb::resources::list(prefix);
    if (names.empty()) return std::nullopt;
    return vb::resources::find(names.front());
}

void CResourceStream::Create(int id, const QString& type) {
    m_id = id;
    m_type = type;
    m_loaded = false;
    m_text.clear();
}

QString CResourceStream::AsString() {
    if (!m_loaded) {
        m_loaded = true;
        if (const auto bytes = findNumberedResource(m_id, m_type)) {
            m_text = QString::fromUtf8(bytes->data(), static_cast<qsizetype>(bytes->size()));
        }
    }
    return m_text;
}

void CResourceStream::setAsString(const QString& text) {
    m_text = text;
    m_loaded = true;
}

bool CResourceStream::dumpToFile(const QString& path, bool keepExisting) {
    const QString text = AsString();
    if (QFile::exists(path) && !keepExisting && !QFile::remove(path)) return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) == bytes.size() && file.flush()) return true;
    file.remove();  // a short page (full disk) would otherwise be kept as it is
    return false;
}

void CResourceHelpFile::Create(int id, const QString& type) {
    m_stream.Create(id, type);
    m_stream.setAsString(WithAppName(m_stream.AsString()));
}

QString WithAppName(QString text) { return text.replace(QStringLiteral("$<AppName>"), QStringLiteral("Vitabrook")); }

}  // namespace vb::help

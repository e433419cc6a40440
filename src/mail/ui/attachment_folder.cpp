#include "mail/ui/attachment_folder.h"

#include <QDir>
#include <QFile>

#include "editing/ui/document_export.h"

namespace vb::mail::ui {

AttachmentFolder::AttachmentFolder() : m_dir(QDir::tempPath() + QStringLiteral("/vitabrook-mail-XXXXXX")) {
    if (m_dir.isValid()) QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString AttachmentFolder::safeFileName(const QString& text) {
    QString name;
    for (const QChar c : text) {
        const bool forbidden = c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c);
        name += forbidden ? QChar(u'_') : c;
    }
    name = name.trimmed();
    while (name.startsWith(u'.')) name.remove(0, 1);
    return name;
}

QString AttachmentFolder::write(const QString& owner, const QString& title, const QByteArray& bytes, QString* error) {
    if (!isValid()) {
        *error = m_dir.errorString();
        return {};
    }
    QString base = safeFileName(owner.isEmpty() ? title : owner + QStringLiteral(" - ") + title);
    if (base.isEmpty()) base = QStringLiteral("document");
    const QString path = m_dir.filePath(base + QStringLiteral(".rtf"));
    const QString failure = editing::writeFileAtomically(path, bytes);
    if (!failure.isEmpty()) {
        *error = failure;
        return {};
    }
    return path;
}

}  // namespace vb::mail::ui

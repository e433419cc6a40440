// The attachments of one sending, written when the user presses Send into a
// private temporary folder (readable by the user alone) under names that
// tell the recipient what they are ("Jane Doe - Resume.rtf"); the folder
// and everything in it go when the object dies, once the message is sent.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace vb::mail::ui {

class AttachmentFolder {
public:
    AttachmentFolder();
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }

    // Writes the file "<owner> - <title>.rtf" (owner left out when empty).
    // The path written, or empty with the system's reason in error.
    QString write(const QString& owner, const QString& title, const QByteArray& bytes, QString* error);

    // A file name made of the text: characters that cannot be in file
    // names on the common systems become "_", blanks at either end go.
    static QString safeFileName(const QString& text);

private:
    QTemporaryDir m_dir;
};

}  // namespace vb::mail::ui

#include "app/ui/qt_settings.h"

#include <QFileInfo>

namespace vb::app {

namespace {

const QString kNumberPrefix = QStringLiteral("dword:");
const QString kTextPrefix = QStringLiteral("sz:");

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::string ToUtf8(const QString& text) {
    QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString Key(std::string_view section, std::string_view name) { return FromUtf8(section) + u'/' + FromUtf8(name); }

}  // namespace

QtSettings::QtSettings() : m_settings(QSettings::NativeFormat, QSettings::UserScope, "Quenmark", "Vitabrook") {}

QtSettings::QtSettings(const QString& iniFile) : m_settings(iniFile, QSettings::IniFormat) {}

bool QtSettings::Exists() const {
    return QFileInfo::exists(m_settings.fileName()) || !m_settings.allKeys().isEmpty();
}

bool QtSettings::CreateSection(std::string_view section) {
    if (!m_settings.isWritable()) return false;
    m_createdSections.insert(FromUtf8(section));
    return true;
}

// A settings file has no empty groups: once it exists, every section counts
// as created, so a run that ended before its first "Mru" value was saved
// cannot lock the recent packages out for good.
bool QtSettings::HasSection(const QString& section) const { return m_createdSections.contains(section) || Exists(); }

std::optional<foundation::SettingValue> QtSettings::Read(std::string_view section, std::string_view name) const {
    if (m_settings.status() == QSettings::FormatError) return std::nullopt;
    QVariant stored = m_settings.value(Key(section, name));
    if (!stored.isValid()) return std::nullopt;
    QString text = stored.toString();
    if (text.startsWith(kNumberPrefix)) {
        bool ok = false;
        int number = text.mid(kNumberPrefix.size()).toInt(&ok);
        return ok ? std::optional<foundation::SettingValue>(std::int32_t{number}) : std::nullopt;
    }
    if (text.startsWith(kTextPrefix)) text = text.mid(kTextPrefix.size());
    return foundation::SettingValue(ToUtf8(text));
}

int QtSettings::Write(std::string_view section, std::string_view name, const foundation::SettingValue& value) {
    if (!HasSection(FromUtf8(section))) return foundation::kSettingsSectionMissing;
    if (!m_settings.isWritable()) return foundation::kSettingsAccessDenied;
    const auto* number = std::get_if<std::int32_t>(&value);
    m_settings.setValue(Key(section, name), number ? kNumberPrefix + QString::number(*number)
                                                   : kTextPrefix + FromUtf8(std::get<std::string>(value)));
    return m_settings.status() == QSettings::AccessError ? foundation::kSettingsAccessDenied : foundation::kSettingsOk;
}

bool QtSettings::Sync() {
    m_settings.sync();
    return m_settings.status() == QSettings::NoError;
}

}  // namespace vb::app

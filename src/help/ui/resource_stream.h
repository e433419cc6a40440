// Texts compiled into the program, read on first use, optionally changed,
// and written to a file: the help script library, help pages, the pages of
// the main window. A resource is named by its number and type; the file is
// resources/<type in lower case>/<number>.<any extension>.
// CResourceHelpFile also puts the program's name in for "$<AppName>".
#pragma once

#include <QString>
#include <optional>
#include <string_view>

namespace vb::help {

class IResourceStream {
public:
    virtual ~IResourceStream() = default;
    virtual void Create(int id, const QString& type) = 0;
    virtual int Id() const = 0;
    virtual QString ResType() const = 0;
    virtual QString AsString() = 0;
    virtual void setAsString(const QString& text) = 0;
    // Writes the text as the file's whole content; false on any failure.
    virtual bool dumpToFile(const QString& path, bool keepExisting) = 0;
};

class CResourceStream : public IResourceStream {
public:
    void Create(int id, const QString& type) override;
    int Id() const override { return m_id; }
    QString ResType() const override { return m_type; }
    // The resource's text; empty when there is no such resource.
    QString AsString() override;
    void setAsString(const QString& text) override;
    bool dumpToFile(const QString& path, bool keepExisting) override;

private:
    int m_id = 0;
    QString m_type;
    QString m_text;
    bool m_loaded = false;
};

class CResourceHelpFile : public IResourceStream {
public:
    void Create(int id, const QString& type) override;
    int Id() const override { return m_stream.Id(); }
    QString ResType() const override { return m_stream.ResType(); }
    QString AsString() override { return m_stream.AsString(); }
    void setAsString(const QString& text) override { m_stream.setAsString(text); }
    bool dumpToFile(const QString& path, bool keepExisting) override { return m_stream.dumpToFile(path, keepExisting); }

private:
    CResourceStream m_stream;
};

// The text with every "$<AppName>" replaced by the program's name.
QString WithAppName(QString text);

// The bytes of resource <type>/<id>.*, or nothing.
std::optional<std::string_view> findNumberedResource(int id, const QString& type);

}  // namespace vb::help

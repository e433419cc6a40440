// Splits a person's name typed as one line ("Dr. Ann Bell Jr.",
// "Bell, Ann Marie") into title, forename, surname and suffix, and tells
// whether the result looks unusual enough for the user to check it in the
// name details dialog. The parser owns only its results.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vb::career {

class CNameParser {
public:
    void Parse(std::string_view text);

    const std::string& RawInput() const { return m_rawInput; }
    const std::string& Treatment() const { return m_treatment; }
    const std::string& Forename() const { return m_forename; }
    const std::string& Surname() const { return m_surname; }
    const std::string& Suffix() const { return m_suffix; }
    void setTreatment(std::string value) { m_treatment = std::move(value); }
    void setForename(std::string value) { m_forename = std::move(value); }
    void setSurname(std::string value) { m_surname = std::move(value); }
    void setSuffix(std::string value) { m_suffix = std::move(value); }
    bool IsWeird() const { return m_isWeird; }

    // The fixed lists offered by the name details dialog.
    static const std::vector<std::string>& Titles();
    static const std::vector<std::string>& Suffixes();

private:
    enum class Mode { Surname, Forename, Plain };
    void treatWords(std::vector<std::string> words, Mode mode);

    std::string m_rawInput;
    std::string m_treatment;
    std::string m_forename;
    std::string m_surname;
    std::string m_suffix;
    bool m_isWeird = false;
};

}  // namespace vb::career

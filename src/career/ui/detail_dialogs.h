// The two small dialogs in which the user checks how the wizard split a
// name (CNameDetails) or a postal address (CAddressDetails): one box per
// part, filled with the parser's guess. Both are modal and unloaded before
// their call returns.
#pragma once

#include "help/ui/texts.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace vb::career::ui {

class CDetailsDialog : public QDialog {
    Q_OBJECT
public:
    // The section icon shows `icon` until the first edit, then icon + 20.
    CDetailsDialog(help::UiTexts uiText, QWidget* parent, int icon);
    QLabel* Icon() const { return m_icon; }

protected:
    help::UiTexts m_uiText;

    // Lays the dialog out: the icon beside the labelled boxes, OK and Cancel
    // below; every box marks the dialog changed when edited.
    void arrange(const std::vector<std::pair<QString, QWidget*>>& rows);
    void watch(QWidget& box);
    void markChanged();

private:
    QLabel* m_icon;
    int m_iconNumber;
};

class CNameDetails final : public CDetailsDialog {
    Q_OBJECT
public:
    explicit CNameDetails(help::UiTexts uiText, QWidget* parent = nullptr);
    void Create(const QString& title, const QString& forename, const QString& surname, const QString& suffix,
                const QStringList& titles, const QStringList& suffixes);
    // Runs the dialog; 1 with parts = title, forename, surname, suffix
    // (trimmed) after OK, 2 otherwise.
    int getName(std::array<QString, 4>& parts);
    // Runs an already created dialog (tests and the screenshot tool drive it).
    std::array<QString, 4> Parts() const;

    QComboBox* m_title;
    QLineEdit* m_forename;
    QLineEdit* m_surname;
    QComboBox* m_suffix;
};

class CAddressDetails final : public CDetailsDialog {
    Q_OBJECT
public:
    explicit CAddressDetails(help::UiTexts uiText, QWidget* parent = nullptr);
    void Fill(const QString& street, const QString& zip, const QString& city, const QString& state,
              const QString& country);
    // Shows the dialog with the five values; unless cancelled, writes them
    // back (untrimmed) and returns 0; 2 after Cancel.
    int GetAddressDetails(QString& street, QString& zip, QString& city, QString& state, QString& country);

    QPlainTextEdit* m_street;
    QLineEdit* m_zip;
    QLineEdit* m_city;
    QComboBox* m_state;
    QComboBox* m_country;
};

// Picture of a section of the career wizard: n while untouched, n + 20 once
// something was typed (the number is kept as the label's "iconNumber").
void SetSectionIcon(QLabel& label, int number);

}  // namespace vb::career::ui

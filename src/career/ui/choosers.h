// Small choosers and list helpers of the career windows:
//  - GetMultiline: a modal list of phrases (HTML allowed) to pick one from;
//  - CSkillHeadingsPicker: headings, each with its example skills, from the
//    built-in "career_ui/skill-headings.txt";
//  - GCombo: filling combo boxes from texts and record fields.
#pragma once

#include "help/ui/texts.h"
#include "isis/record.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QListWidget;
class QTreeWidget;

namespace vb::career::ui {

// The phrase chooser as a dialog, for callers that drive it themselves.
class CMultilineChooser final : public QDialog {
    Q_OBJECT
public:
    CMultilineChooser(const QStringList& choices, const QString& title, const QString& prompt,
                      const QString& okCaption, const QString& cancelCaption, QWidget* parent = nullptr);
    QListWidget* List() const { return m_list; }

private:
    QListWidget* m_list;
};

// Runs the chooser; true with selected = the index of the chosen phrase.
bool GetMultiline(const QStringList& choices, const QString& title, const QString& prompt,
                  const QString& okCaption, const QString& cancelCaption, int& selected,
                  QWidget* parent = nullptr);

// The lines of a built-in phrase list (one phrase a line; "#" lines and
// blank lines dropped).
QStringList LoadPhrases(const char* resourceName);

struct SkillHeading {
    QString heading;
    QStringList skills;
};

// Parses the skill-headings text: "group|heading" lines, then "@", then
// "{group|skill\nskill…}" blocks; ";" lines are comments.
std::vector<SkillHeading> ParseSkillHeadings(const std::string& text);

class CSkillHeadingsPicker final : public QDialog {
    Q_OBJECT
public:
    explicit CSkillHeadingsPicker(const help::UiTexts& uiText, QWidget* parent = nullptr);
    // 1 and the chosen heading or skill (trimmed) after OK or a double
    // click on an item; 2 otherwise.
    int getSkillHeading(QString& chosen);
    QTreeWidget* Tree() const { return m_tree; }

private:
    QTreeWidget* m_tree;
};

namespace GCombo {
// Adds text unless an equal entry (exact case) exists.
void AddUnique(QComboBox& combo, const QString& text);
// Adds the "#"-separated entries of a string-table text.
void FillFromText(QComboBox& combo, const help::UiTexts& uiText, int textNumber);
// Adds sub-field `code` of every occurrence of tag (255 characters each).
void FillFromField(QComboBox& combo, const isis::Record& record, isis::Tag tag, char code);
}  // namespace GCombo

}  // namespace vb::career::ui

#include "career/ui/choosers.h"

#include "career/ui/career_texts.h"
#include "foundation/resources.h"
#include "foundation/text_util.h"
#include "isis/gisis.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace vb::career::ui {
namespace {

QDialogButtonBox* okCancel(QDialog& dialog, const QString& ok, const QString& cancel) {
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

QString plainOf(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

}  // namespace

CMultilineChooser::CMultilineChooser(const QStringList& choices, const QString& title, const QString& prompt,
                                     const QString& okCaption, const QString& cancelCaption, QWidget* parent)
    : QDialog(parent), m_list(new QListWidget(this)) {
    setWindowTitle(title);
    setObjectName(QStringLiteral("multilineChooser"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(prompt, this);
    label->setWordWrap(true);
    layout->addWidget(label);
    m_list->setWordWrap(true);
    m_list->setAlternatingRowColors(true);
    for (const QString& choice : choices) {
        // Placeholders and emphasis are shown as plain text in the list.
        auto* item = new QListWidgetItem(plainOf(choice), m_list);
        item->setToolTip(item->text());
    }
    if (m_list->count() > 0) m_list->setCurrentRow(0);
    layout->addWidget(m_list, 1);
    layout->addWidget(okCancel(*this, okCaption, cancelCaption));
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    resize(560, 420);
}

bool GetMultiline(const QStringList& choices, const QString& title, const QString& prompt,
                  const QString& okCaption, const QString& cancelCaption, int& selected, QWidget* parent) {
    CMultilineChooser chooser(choices, title, prompt, okCaption, cancelCaption, parent);
    if (chooser.exec() != QDialog::Accepted || chooser.List()->currentRow() < 0) return false;
    selected = chooser.List()->currentRow();
    return true;
}

QStringList LoadPhrases(const char* resourceName) {
    QStringList phrases;
    const auto text = resources::find(resourceName).value_or(std::string_view());
    for (const QString& line : QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).split(QChar('\n'))) {
        const QString phrase = line.trimmed();
        if (!phrase.isEmpty() && !phrase.startsWith(QChar('#'))) phrases << phrase;
    }
    return phrases;
}

std::vector<SkillHeading> ParseSkillHeadings(const std::string& raw) {
    std::string text;
    for (const std::string& line : foundation::Parse(foundation::ReplaceString(raw, "\r\n", "\n"), "\n"))
        if (line.empty() || line[0] != ';') text += line + "\n";
    const size_t at = text.find('@');
    const std::string headingsPart = text.substr(0, at);
    const std::string groupsPart = at == std::string::npos ? std::string() : text.substr(at + 1);

    std::map<std::string, QStringList> groups;
    std::string piece;
    auto takeGroup = [&groups](const std::string& block) {
        const size_t bar = block.find('|');
        if (bar == std::string::npos) return;
        QStringList skills;
        for (const std::string& line : foundation::Parse(block.substr(bar + 1), "\n")) {
            const std::string skill = foundation::TrimEx(line);
            if (!skill.empty()) skills << QString::fromStdString(skill);
        }
        groups[foundation::TrimEx(block.substr(0, bar))] = skills;
    };
    for (char c : groupsPart) {
        if (c == '{' || c == '}') {
            if (!foundation::RTrimEx(piece).empty()) takeGroup(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    std::vector<SkillHeading> headings;
    for (const std::string& line : foundation::Parse(headingsPart, "\n")) {
        const size_t bar = line.find('|');
        if (bar == std::string::npos) continue;
        const std::string heading = foundation::TrimEx(line.substr(bar + 1));
        if (heading.empty()) continue;
        headings.push_back({QString::fromStdString(heading), groups[foundation::TrimEx(line.substr(0, bar))]});
    }
    return headings;
}

CSkillHeadingsPicker::CSkillHeadingsPicker(const help::UiTexts& uiText, QWidget* parent)
    : QDialog(parent), m_tree(new QTreeWidget(this)) {
    setWindowTitle(uiText(kTextSkillHeadingCaption));
    setObjectName(QStringLiteral("skillHeadingsPicker"));
    auto* layout = new QVBoxLayout(this);
    auto* header = new QLabel(uiText(kTextSkillHeadingHelp), this);
    header->setWordWrap(true);
    layout->addWidget(header);
    m_tree->setHeaderLabel(uiText(kTextSkillHeadings));
    m_tree->setToolTip(uiText(kTextSkillHeadingTip));
    m_tree->setRootIsDecorated(true);
    QFont headingFont = m_tree->font();
    headingFont.setPointSize(12);
    const auto text = resources::find("career_ui/skill-headings.txt").value_or(std::string_view());
    for (const SkillHeading& entry : ParseSkillHeadings(std::string(text.data(), text.size()))) {
        auto* heading = new QTreeWidgetItem(m_tree, {entry.heading});
        heading->setFont(0, headingFont);
        for (int i = 0; i < entry.skills.size(); ++i) {
            auto* skill = new QTreeWidgetItem(heading, {QStringLiteral("  ") + entry.skills[i]});
            if (i % 2 == 1) skill->setBackground(0, QColor(224, 224, 224));
        }
    }
    layout->addWidget(m_tree, 1);
    layout->addWidget(okCancel(*this, uiText(kTextOk), uiText(kTextCancel)));
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    resize(440, 480);
}

int CSkillHeadingsPicker::getSkillHeading(QString& chosen) {
    if (exec() != QDialog::Accepted || !m_tree->currentItem()) return 2;
    chosen = m_tree->currentItem()->text(0).trimmed();
    return 1;
}

namespace GCombo {

void AddUnique(QComboBox& combo, const QString& text) {
    if (combo.findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0) combo.addItem(text);
}

void FillFromText(QComboBox& combo, const help::UiTexts& uiText, int textNumber) {
    for (const QString& item : text::Items(uiText, textNumber)) AddUnique(combo, item);
}

void FillFromField(QComboBox& combo, const isis::Record& record, isis::Tag tag, char code) {
    for (std::string_view stored : record.occurrences(tag)) {
        const std::string value = isis::GIsis::UnescapeDesignChars(isis::GIsis::UnescapeIsisChars(
            foundation::TrimEx(foundation::GetSubField(stored.substr(0, 255), code))));
        if (!value.empty()) AddUnique(combo, QString::fromStdString(value));
    }
}

}  // namespace GCombo

}  // namespace vb::career::ui

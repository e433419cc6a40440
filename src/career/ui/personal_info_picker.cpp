/*
 * Builds and drives a check-box tree over the occurrences in record 0 of the space: a bold root,
 * five category nodes, and under them single nodes (occurrence 1 of a tag) or group nodes with one
 * child per occurrence. Each node keeps its tag, occurrence and key in item data roles. Root,
 * category and group nodes carry tag 0 and occurrence 0, so only leaves point at real data.
 * Construction builds the tree, pre-checks nodes from the job-search flags, and only then connects
 * the tree's signals. Clicks and check changes go through setChecked and Show, which share the
 * m_updating guard. CommitToShelf later turns the check states into a new record for shelf 1.
 */
#include "career/ui/personal_info_picker.h"

#include "career/career_record.h"
#include "career/g_personal_info.h"
#include "career/ui/career_texts.h"
#include "foundation/text_util.h"
#include "isis/format_compiler.h"
#include "isis/format_evaluator.h"
#include "isis/gisis.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <map>

namespace vb::career::ui {
namespace {

// Caption format per tag; the detail format is 30 further on.
const std::map<int, int> kCaptionFormats = {{14, 9015}, {24, 9016}, {10, 9017}, {20, 9018}, {26, 9019},
                                            {41, 9020}, {42, 9021}, {43, 9022}, {40, 9023}, {52, 9024},
                                            {50, 9025}, {54, 9026}, {66, 9027}, {61, 9028}, {63, 9029},
                                            {67, 9030}, {68, 9031}, {60, 9032}, {62, 9033}};
// A group's caption per tag: the caption of its section in the wizard.
const std::map<int, int> kGroupTexts = {
    {20, kTextPhoneSection}, {40, kTextSecondaryEducationSection},
    {41, kTextHigherEducationSection}, {42, kTextCoursesSection},
    {43, kTextRelatedExperienceSection}, {52, kTextJobsSection},
    {60, kTextLanguagesSection}, {61, kTextComputerSkillsSection},
    {54, kTextReferencesSection}, {62, kTextPublicationsSection},
    {63, kTextMeetingsSection}, {67, kTextHonorsSection},
    {66, kTextActivitiesSection}, {68, kTextInternationalExposureSection}};
// Show adds this offset to a caption format number to get the matching detail format.
constexpr int kDetailOffset = 30;

}  // namespace

// The tree is built and pre-checked before itemChanged is connected. Every setData and
// setCheckState made while building would otherwise emit itemChanged and run setChecked on
// half-built nodes.
CVPersonalInfoPicker::CVPersonalInfoPicker(QTreeWidget& tree, QLineEdit& title, QPlainTextEdit& contents,
                                           isis::Space& space, const foundation::TextTable& texts, QObject* parent)
    : QObject(parent), m_tree(tree), m_title(title), m_contents(contents), m_space(space), m_texts(texts) {
    m_title.setReadOnly(true);
    m_contents.setReadOnly(true);
    build();
    selectBySituation();
    connect(&m_tree, &QTreeWidget::itemChanged, this, &CVPersonalInfoPicker::itemChanged);
    connect(&m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { Show(*item); });
}

// Every "·" in the format text becomes the occurrence number, so one format serves every
// occurrence. For example, occurrence 3 turns each "·" into "3". A format that fails to compile or
// evaluate yields an empty string, not an error.
QString CVPersonalInfoPicker::format(int textNumber, int occurrence) const {
    const std::string text =
        foundation::ReplaceString(m_texts.Text(textNumber), "\u00B7", std::to_string(occurrence));
    auto compiled = isis::format::compileFormat(text);
    if (!compiled.ok()) return {};
    isis::format::FormatEvaluator evaluator;
    auto result = evaluator.evaluate(**compiled, m_space.record(0));
    if (!result.ok()) return {};
    std::string value = *result;
    // The evaluated text is cut at its first NUL, then trimmed and unescaped for display.
    if (const size_t nul = value.find('\0'); nul != std::string::npos) value.resize(nul);
    return QString::fromStdString(
        isis::GIsis::UnescapeDesignChars(isis::GIsis::UnescapeIsisChars(foundation::TrimEx(value))));
}

// True only when the occurrence exists and IsEmptyOccurrence does not reject it. An occurrence
// number past the last one gives false.
bool CVPersonalInfoPicker::hasContent(int tag, int occurrence) const {
    const std::string* value = m_space.record(0).occurrence(tag, occurrence);
    return value && !IsEmptyOccurrence(*value);
}

QTreeWidgetItem* CVPersonalInfoPicker::add(QTreeWidgetItem* parent, const QString& key, const QString& caption,
                                           int tag, int occurrence) {
    // Without a parent the item becomes a top-level item of the tree. Every node starts checkable
    // and unchecked, and the caller decides what it checks later.
    auto* item = parent ? new QTreeWidgetItem(parent, {caption}) : new QTreeWidgetItem(&m_tree, {caption});
    item->setData(0, kTagRole, tag);
    item->setData(0, kOccurrenceRole, occurrence);
    item->setData(0, kKeyRole, key);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    return item;
}

void CVPersonalInfoPicker::addSingle(QTreeWidgetItem* parent, const QString& key, int tag) {
    // A single node always points at occurrence 1, whether or not the record holds it.
    // checkSubtree leaves it unchecked when that occurrence is absent or empty.
    add(parent, key, format(kCaptionFormats.at(tag), 1), tag, 1);
}

void CVPersonalInfoPicker::addGroup(QTreeWidgetItem* parent, const QString& key, int tag) {
    // Children share the group's key. Node searches in pre-order, so a key lookup always finds the
    // group and never one of its children.
    QTreeWidgetItem* group = add(parent, key, QString::fromStdString(m_texts.Text(kGroupTexts.at(tag))), 0, 0);
    // With zero occurrences the group has no children, so checkSubtree and Show treat it as a
    // leaf. It carries occurrence 0, so it can never be checked, and Show gives it the empty-group
    // text.
    const int count = m_space.record(0).occurrenceCount(tag);
    for (int occurrence = 1; occurrence <= count; ++occurrence)
        add(group, key, format(kCaptionFormats.at(tag), occurrence), tag, occurrence);
}

void CVPersonalInfoPicker::build() {
    m_tree.clear();
    m_tree.setHeaderHidden(true);
    QTreeWidgetItem* root = add(nullptr, QStringLiteral("root"), QString::fromStdString(m_texts.Text(kTextCareerInformation)), 0, 0);
    QFont bold = root->font(0);
    bold.setBold(true);
    root->setFont(0, bold);
    auto category = [&](const char* key, int text) {
        return add(root, QString::fromLatin1(key), QString::fromStdString(m_texts.Text(text)), 0, 0);
    };
    QTreeWidgetItem* personal = category("personal_data", kTextContactInformation);
    addSingle(personal, QStringLiteral("name"), tags::kName);
    addSingle(personal, QStringLiteral("address"), tags::kAddress);
    addSingle(personal, QStringLiteral("email"), tags::kEmail);
    addGroup(personal, QStringLiteral("phone"), tags::kPhone);
    addSingle(personal, QStringLiteral("url"), tags::kWebSite);
    QTreeWidgetItem* education = category("education", kTextEducation);
    addGroup(education, QStringLiteral("undergraduated"), tags::kSecondaryEducation);
    addGroup(education, QStringLiteral("college"), tags::kHigherEducation);
    addGroup(education, QStringLiteral("courses"), tags::kContinuingEducation);
    QTreeWidgetItem* skills = category("skills", kTextOtherSkills);
    addGroup(skills, QStringLiteral("computer_skills"), tags::kComputerSkill);
    addGroup(skills, QStringLiteral("languages"), tags::kLanguage);
    QTreeWidgetItem* work = category("work_history", kTextWorkExperience);
    addSingle(work, QStringLiteral("profile"), tags::kProfile);
    addGroup(work, QStringLiteral("employment_experience"), tags::kJob);
    addGroup(work, QStringLiteral("references"), tags::kReference);
    addGroup(work, QStringLiteral("professional_experience"), tags::kRelatedExperience);
    QTreeWidgetItem* additional = category("additional_info", kTextOtherInformation);
    addGroup(additional, QStringLiteral("events"), tags::kMeeting);
    addGroup(additional, QStringLiteral("honors"), tags::kHonor);
    addGroup(additional, QStringLiteral("international_exposure"), tags::kInternationalExposure);
    addGroup(additional, QStringLiteral("publications"), tags::kPublication);
    addGroup(additional, QStringLiteral("activities"), tags::kActivity);
    // Expanded at once so every occurrence is visible without opening groups.
    m_tree.expandAll();
}

QTreeWidgetItem* CVPersonalInfoPicker::Node(const QString& key) const {
    // The group (or single node) of a key is the first node carrying it.
    for (QTreeWidgetItemIterator it(&m_tree); *it; ++it)
        if ((*it)->data(0, kKeyRole).toString() == key) return *it;
    return nullptr;
}

void CVPersonalInfoPicker::checkSubtree(QTreeWidgetItem& node) {
    // Leaves are checked only when they point at a stored occurrence that has content. Empty ones
    // stay as they were, so checking never selects blank entries.
    if (node.childCount() == 0) {
        const int tag = node.data(0, kTagRole).toInt();
        const int occurrence = node.data(0, kOccurrenceRole).toInt();
        if (occurrence > 0 && hasContent(tag, occurrence)) node.setCheckState(0, Qt::Checked);
        return;
    }
    // A parent becomes checked only when every child ended up checked, but it is never unchecked
    // here. Example: a group with occurrences 1 and 2, where 2 is empty, gets 1 checked while the
    // group itself stays unchecked.
    bool all = true;
    for (int i = 0; i < node.childCount(); ++i) {
        checkSubtree(*node.child(i));
        all = all && node.child(i)->checkState(0) == Qt::Checked;
    }
    if (all) node.setCheckState(0, Qt::Checked);
}

void CVPersonalInfoPicker::uncheckSubtree(QTreeWidgetItem& node) {
    node.setCheckState(0, Qt::Unchecked);
    for (int i = 0; i < node.childCount(); ++i) uncheckSubtree(*node.child(i));
}

void CVPersonalInfoPicker::settleAncestors(QTreeWidgetItem& node) {
    // Walks upward one level at a time, so each ancestor is judged on children that were already
    // settled. A node becomes checked only when all of its children are checked, and unchecked
    // otherwise.
    for (QTreeWidgetItem* parent = node.parent(); parent; parent = parent->parent()) {
        bool all = true;
        for (int i = 0; i < parent->childCount(); ++i) all = all && parent->child(i)->checkState(0) == Qt::Checked;
        parent->setCheckState(0, all ? Qt::Checked : Qt::Unchecked);
    }
}

void CVPersonalInfoPicker::setChecked(QTreeWidgetItem& node, bool checked) {
    // Every setCheckState below emits itemChanged; the flag stops itemChanged from re-entering
    // setChecked for each of those changes.
    m_updating = true;
    if (checked) {
        checkSubtree(node);
        settleAncestors(node);
    } else {
        uncheckSubtree(node);
        // Unchecking any node makes every ancestor unchecked, because none of them can still have
        // all children checked.
        for (QTreeWidgetItem* parent = node.parent(); parent; parent = parent->parent())
            parent->setCheckState(0, Qt::Unchecked);
    }
    m_updating = false;
    // The node is made current and shown, as if it had been clicked.
    m_tree.setCurrentItem(&node);
    Show(node);
}

void CVPersonalInfoPicker::itemChanged(QTreeWidgetItem* item) {
    // Check changes made by this class are ignored through m_updating. Only a user toggle, or
    // another data change that reaches itemChanged, applies the checking rules.
    if (!m_updating && item) setChecked(*item, item->checkState(0) == Qt::Checked);
}

void CVPersonalInfoPicker::Show(QTreeWidgetItem& node) {
    const QString title = node.text(0);
    QFont font = m_title.font();
    // Titles up to 30 characters are shown at 12 points. Longer ones drop to 8 points so they fit
    // in the box.
    font.setPointSize(title.size() <= 30 ? 12 : 8);
    m_title.setFont(font);
    m_title.setText(title);
    QString contents;
    // Any node with children shows the whole-group text instead of data. This includes a group
    // with occurrences, a category and the root.
    if (node.childCount() > 0) {
        contents = QString::fromStdString(m_texts.Text(kTextWholeGroup));
    } else {
        const int tag = node.data(0, kTagRole).toInt();
        // Leaves whose tag has no caption format get no detail text. That covers a childless group
        // with tag 0. An empty detail text falls back to the empty-group text.
        const auto detail = kCaptionFormats.find(tag);
        if (detail != kCaptionFormats.end())
            contents = QString::fromStdString(GPersonalInfo::TidyPunctuation(
                format(detail->second + kDetailOffset, node.data(0, kOccurrenceRole).toInt()).toStdString()));
        if (contents.isEmpty()) contents = QString::fromStdString(m_texts.Text(kTextEmptyGroup));
    }
    m_contents.setPlainText(contents);
    // The text of both boxes is drawn in the tree's normal colour when the node is checked, and in
    // gray when it is not.
    const QColor colour = node.checkState(0) == Qt::Checked ? m_tree.palette().color(QPalette::WindowText)
                                                            : QColor(Qt::gray);
    for (QWidget* box : {static_cast<QWidget*>(&m_title), static_cast<QWidget*>(&m_contents)}) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Text, colour);
        box->setPalette(palette);
    }
}

void CVPersonalInfoPicker::selectBySituation() {
    // Mirrors setChecked's checking path but without selecting or showing the node. A key with no
    // node is skipped.
    auto check = [this](const char* key) {
        if (QTreeWidgetItem* node = Node(QString::fromLatin1(key))) {
            m_updating = true;
            checkSubtree(*node);
            settleAncestors(*node);
            m_updating = false;
        }
    };
    // These keys are pre-checked whatever the situation flags say.
    for (const char* key : {"personal_data", "college", "skills", "profile", "courses"}) check(key);
    int flag = 0;
    // The first tag in this order whose first occurrence is exactly "t" wins. Tag 104 is tried
    // last, so it is chosen only when none of the others is set. Any other value, such as "T" or
    // "true", counts as unset.
    for (int tag : {102, 103, 105, 106, 107, 104}) {
        const std::string* value = m_space.record(0).occurrence(tag, 1);
        if (value && *value == "t") {
            flag = tag;
            break;
        }
    }
    // noDegree is true when the first higher-education occurrence is missing or empty.
    const bool noDegree = !hasContent(tags::kHigherEducation, 1);
    // With flag 102 every group of the next branch except "events" is checked. The
    // secondary-education group is added only when noDegree holds.
    if (flag == 102) {
        if (noDegree) check("undergraduated");
        for (const char* key : {"professional_experience", "employment_experience", "activities", "honors",
                                "international_exposure"})
            check(key);
    } else if (flag == 103 || flag == 105 || flag == 106 || flag == 107) {
        if (noDegree) check("undergraduated");
        for (const char* key : {"professional_experience", "activities", "international_exposure", "events", "honors",
                                "employment_experience"})
            check(key);
    } else {
        // Without a recognised flag, or with 104, the related-experience group is left out and the
        // secondary-education group is never checked, degree or not.
        for (const char* key : {"employment_experience", "activities", "international_exposure", "events", "honors"})
            check(key);
    }
}

isis::Record CVPersonalInfoPicker::CommitToShelf(const foundation::Settings& settings, const foundation::Clock& clock) {
    const isis::Record& source = m_space.record(0);
    // The selection is a new record with the source's MFN, filled only from what is checked.
    isis::Record selection(source.mfn());
    for (QTreeWidgetItemIterator it(&m_tree); *it; ++it) {
        const int occurrence = (*it)->data(0, kOccurrenceRole).toInt();
        // Root, category and group nodes carry occurrence 0 and are skipped. A checked group
        // therefore contributes only through its checked children, in tree order.
        if (occurrence <= 0 || (*it)->checkState(0) != Qt::Checked) continue;
        const int tag = (*it)->data(0, kTagRole).toInt();
        if (const std::string* value = source.occurrence(tag, occurrence)) selection.add(tag, *value);
    }
    // Every tag from kTitleGlyph to kMismatch is copied whole, whether or not it was checked.
    for (int tag = tags::kTitleGlyph; tag <= tags::kMismatch; ++tag)
        for (std::string_view value : source.occurrences(tag)) selection.add(tag, std::string(value));
    GPersonalInfo::PrepareForComposition(selection, settings, clock, m_texts);
    // When put refuses the prepared record, dummy(1) is called instead. The prepared selection is
    // returned either way, so the caller can still compose from it.
    if (!m_space.put(1, selection)) (void)m_space.dummy(1);
    return selection;
}

}  // namespace vb::career::ui

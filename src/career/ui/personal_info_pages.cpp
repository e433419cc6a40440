#include "career/ui/personal_info_pages.h"

#include "career/address_parser.h"
#include "career/career_record.h"
#include "career/name_parser.h"
#include "career/ui/career_texts.h"
#include "career/ui/choosers.h"
#include "career/ui/detail_dialogs.h"
#include "career/ui/focus_return.h"
#include "career/ui/restricted_input.h"
#include "career/ui/year_picker.h"
#include "foundation/text_util.h"
#include "help/ui/wait_cursor.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace vb::career::ui {
namespace {

constexpr int kBodyWidth = 700;
constexpr int kBodyHeight = 400;

QPlainTextEdit* multiLineBox(QWidget* parent, int lines) {
    auto* box = new QPlainTextEdit(parent);
    box->setTabChangesFocus(true);
    box->setFixedHeight(box->fontMetrics().lineSpacing() * lines + 12);
    return box;
}

void makeBlue(QLineEdit& box) {
    QPalette palette = box.palette();
    palette.setColor(QPalette::Text, Qt::blue);
    box.setPalette(palette);
}

}  // namespace

// ---------------------------------------------------------------- name entry

bool NameEntry::settle(const help::UiTexts& uiText, QWidget* parent, bool forceDialog) {
    const QString typed = box->text().trimmed();
    if (!forceDialog && (typed.isEmpty() || !changed)) return false;
    // The dialog takes the focus from the box; that focus loss must not
    // parse the name a second time.
    changed = false;
    CNameParser parser;
    parser.Parse(typed.toStdString());
    std::array<QString, 4> parsed{QString::fromStdString(parser.Treatment()), QString::fromStdString(parser.Forename()),
                                  QString::fromStdString(parser.Surname()), QString::fromStdString(parser.Suffix())};
    if (typed.isEmpty()) parsed = parts;
    if (forceDialog || parser.IsWeird()) {
        QStringList titles, suffixes;
        for (const auto& title : CNameParser::Titles()) titles << QString::fromStdString(title);
        for (const auto& suffix : CNameParser::Suffixes()) suffixes << QString::fromStdString(suffix);
        FocusReturn back(box);
        CNameDetails dialog(uiText, parent);
        dialog.Create(parsed[0], parsed[1], parsed[2], parsed[3], titles, suffixes);
        std::array<QString, 4> confirmed;
        if (dialog.getName(confirmed) == 1) parsed = confirmed;
    }
    parts = parsed;
    box->blockSignals(true);
    box->setText(joined());
    box->blockSignals(false);
    changed = false;
    return true;
}

QString NameEntry::joined() const {
    QStringList words;
    for (const QString& part : parts)
        if (!part.trimmed().isEmpty()) words << part.trimmed();
    return words.join(QChar(' ')).trimmed();
}

// ---------------------------------------------------------------- page base

CPersonalInfoPageBase::CPersonalInfoPageBase(CPersonalInfoController& controller, int step, QString helpPage)
    : m_step(step), m_helpPage(std::move(helpPage)), m_controller(&controller), m_uiText(controller.uiText()) {
    setObjectName(QStringLiteral("personalInfoPage%1").arg(step - 1));
    // One width for every step, so the window does not jump between steps.
    setMinimumSize(kBodyWidth, kBodyHeight);
}

void CPersonalInfoPageBase::Create(wizard::IWizardController&) {
    build();
}

void CPersonalInfoPageBase::beforePageShow(wizard::CWizard&, int) {
    for (auto& section : m_sections)
        if (section->achievements) setAchievementsShown(*section);
    prepare();
}

void CPersonalInfoPageBase::afterPageShow(wizard::CWizard&) {
    m_controller->updateHelp(m_controller->helpUrl(m_helpPage, QStringLiteral("intro")).toStdString());
}

bool CPersonalInfoPageBase::beforePageHide(wizard::CWizard&, int) {
    saveToShelf();
    return true;
}

RepSection* CPersonalInfoPageBase::Section(const QString& anchor) const {
    for (const auto& section : m_sections)
        if (section->anchor == anchor) return section.get();
    return nullptr;
}

bool CPersonalInfoPageBase::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (auto it = m_anchors.find(watched); it != m_anchors.end())
            m_controller->updateHelp(m_controller->helpUrl(m_helpPage, it->second).toStdString());
    } else if (event->type() == QEvent::FocusOut) {
        if (auto it = m_onFocusOut.find(watched); it != m_onFocusOut.end()) it->second();
    }
    return QWidget::eventFilter(watched, event);
}

void CPersonalInfoPageBase::watchFocus(QWidget& widget, const QString& anchor) {
    m_anchors[&widget] = anchor;
    widget.installEventFilter(this);
}

QGridLayout* CPersonalInfoPageBase::addFrame(QVBoxLayout& into, const QString& caption, int iconNumber,
                                             const QString& anchor, QLabel** iconOut, QWidget** frameOut,
                                             QWidget* captionWidget, QGridLayout** outerOut) {
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* outer = new QGridLayout(frame);
    outer->setContentsMargins(6, 4, 6, 4);
    outer->setVerticalSpacing(3);
    auto* icon = new QLabel(frame);
    SetSectionIcon(*icon, iconNumber);
    outer->addWidget(icon, 0, 0, Qt::AlignTop);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(3);
    QWidget* title = captionWidget;
    if (!title) {
        auto* label = new QLabel(QStringLiteral("<b>%1</b>").arg(caption), frame);
        title = label;
    }
    auto* header = new QHBoxLayout;
    header->addWidget(title);
    header->addStretch(1);
    outer->addLayout(header, 0, 1);
    outer->addLayout(grid, 1, 1);
    outer->setColumnStretch(1, 1);
    into.addWidget(frame);
    if (iconOut) *iconOut = icon;
    if (frameOut) *frameOut = frame;
    if (outerOut) *outerOut = outer;
    watchFocus(*frame, anchor);
    return grid;
}

RepSection& CPersonalInfoPageBase::addRepSection(QVBoxLayout& into, int captionText, int iconNumber,
                                                 const QString& anchor, int singularText) {
    auto section = std::make_unique<RepSection>();
    section->anchor = anchor;
    section->iconNumber = iconNumber;
    QGridLayout* outer = nullptr;
    section->grid =
        addFrame(into, m_uiText(captionText), iconNumber, anchor, &section->icon, &section->frame, nullptr, &outer);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(2);
    for (size_t i = 0; i < 6; ++i) {
        auto* button = new QToolButton(section->frame);
        button->setAutoRaise(true);
        button->setIconSize(QSize(14, 14));
        button->setObjectName(QStringLiteral("nav%1").arg(i));
        section->buttons[i] = button;
        bar->addWidget(button);
        if (i == 3) {
            section->actual = new QLabel(section->frame);
            section->total = new QLabel(section->frame);
            section->actual->setObjectName(QStringLiteral("actual"));
            section->total->setObjectName(QStringLiteral("total"));
            bar->addSpacing(4);
            bar->addWidget(section->actual);
            bar->addWidget(section->total);
            bar->addSpacing(4);
        }
    }
    bar->addSpacing(12);
    section->link = new QLabel(section->frame);
    bar->addWidget(section->link);
    bar->addStretch(1);
    outer->addLayout(bar, 2, 1);
    controller().makeExplainRepFieldNav(m_uiText(singularText), m_uiText(singularText + 1), *section->link,
                                        m_step == 4 ? 8 : 9);
    m_sections.push_back(std::move(section));
    return *m_sections.back();
}

namespace {
void placeField(QGridLayout& grid, QWidget& parent, const QString& caption, QWidget& box, int row, int col, int span) {
    auto* label = new QLabel(caption, &parent);
    label->setBuddy(&box);
    grid.addWidget(label, row, col * 2);
    grid.addWidget(&box, row, col * 2 + 1, 1, span * 2 - 1);
    grid.setColumnStretch(col * 2 + 1, 1);
}
}  // namespace

void CPersonalInfoPageBase::touched(RepSection& section) {
    if (section.updating) return;
    section.updating = true;
    m_controller->processChange(section.navigator, *section.icon, section.iconNumber);
    section.updating = false;
}

QLineEdit* CPersonalInfoPageBase::addLine(RepSection& section, char code, int labelText, int row, int col, int span) {
    auto* box = new QLineEdit(section.frame);
    box->setObjectName(QStringLiteral("box_%1").arg(QChar(code)));
    placeField(*section.grid, *section.frame, m_uiText(labelText), *box, row, col, span);
    CVRestrictedBox::Create(*box);
    connect(box, &QLineEdit::textChanged, this, [this, &section] { touched(section); });
    section.boxes[code] = box;
    watchFocus(*box, section.anchor);
    return box;
}

QPlainTextEdit* CPersonalInfoPageBase::addMulti(RepSection& section, char code, int labelText, int row, int lines) {
    auto* box = multiLineBox(section.frame, lines);
    box->setObjectName(QStringLiteral("box_%1").arg(QChar(code)));
    placeField(*section.grid, *section.frame, m_uiText(labelText), *box, row, 0, 2);
    CVRestrictedBox::Create(*box);
    connect(box, &QPlainTextEdit::textChanged, this, [this, &section] { touched(section); });
    section.boxes[code] = box;
    watchFocus(*box, section.anchor);
    return box;
}

QComboBox* CPersonalInfoPageBase::addCombo(RepSection& section, char code, int labelText, int row, int col,
                                           int listText, bool year) {
    auto* combo = new QComboBox(section.frame);
    combo->setObjectName(QStringLiteral("box_%1").arg(QChar(code)));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    placeField(*section.grid, *section.frame, m_uiText(labelText), *combo, row, col, 1);
    if (year) {
        CVYearPicker::Create(m_uiText, *combo);
        combo->setMaximumWidth(110);
    } else {
        // Resource items first, then the values already used, sorted.
        GCombo::FillFromText(*combo, m_uiText, listText);
        combo->setProperty("listText", listText);
        combo->model()->sort(0);
        combo->setEditText({});
        m_onFocusOut[combo->lineEdit()] = [combo] {
            if (!combo->currentText().trimmed().isEmpty()) {
                GCombo::AddUnique(*combo, combo->currentText().trimmed());
                combo->model()->sort(0);
            }
        };
        combo->lineEdit()->installEventFilter(this);
    }
    CVRestrictedBox::Create(*combo);
    connect(combo, &QComboBox::editTextChanged, this, [this, &section] { touched(section); });
    connect(combo, &QComboBox::activated, this, [this, &section, combo] {
        if (!combo->currentText().isEmpty()) touched(section);
    });
    section.combos[code] = combo;
    watchFocus(*combo, section.anchor);
    if (combo->lineEdit()) watchFocus(*combo->lineEdit(), section.anchor);
    return combo;
}

QLineEdit* CPersonalInfoPageBase::addSkillHeading(RepSection& section, char code, int row) {
    QLineEdit* box = addLine(section, code, kTextSkillHeadings, row, 0, 2);
    auto* examples = new QPushButton(m_uiText(kTextExamples), section.frame);
    examples->setToolTip(m_uiText(kTextSkillExamplesTip));
    examples->setObjectName(QStringLiteral("skillExamples"));
    section.grid->addWidget(examples, row, 4);
    connect(examples, &QPushButton::clicked, this, [this, box] {
        FocusReturn back(box);
        QString chosen;
        int answer = 2;
        {
            const help::WaitCursor busy;
            CSkillHeadingsPicker picker(m_uiText, this);
            QApplication::restoreOverrideCursor();
            answer = picker.getSkillHeading(chosen);
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        if (answer == 1 && !chosen.isEmpty() && chosen != m_uiText(kTextSkillHeadingsTitle)) box->setText(chosen);
    });
    return box;
}

void CPersonalInfoPageBase::addAchievements(RepSection& section, int labelText, int row) {
    auto* box = multiLineBox(section.frame, 3);
    box->setObjectName(QStringLiteral("achievements"));
    placeField(*section.grid, *section.frame, m_uiText(labelText), *box, row, 0, 2);
    auto* examples = new QPushButton(m_uiText(kTextExamples), section.frame);
    examples->setToolTip(m_uiText(kTextAchievementExamplesTip));
    examples->setObjectName(QStringLiteral("achievementExamples"));
    section.grid->addWidget(examples, row, 4, Qt::AlignTop);
    CVRestrictedBox::Create(*box);
    section.achievements = box;
    for (int i = 0; i < kAchievementCount; ++i) {
        auto* hidden = new QLineEdit(section.frame);
        hidden->hide();
        const char code = static_cast<char>(kFirstAchievement + i);
        section.boxes[code] = hidden;
        section.achievementBoxes.push_back(hidden);
    }
    connect(box, &QPlainTextEdit::textChanged, this, [this, &section] { touched(section); });
    watchFocus(*box, section.anchor);
    m_onFocusOut[box] = [&section] {
        CPersonalInfoController::saveAchievements(storedLines(section.achievements->toPlainText()),
                                                  section.achievementBoxes);
    };
    connect(examples, &QPushButton::clicked, this, [this, box, &section] {
        insertExample(*box, "career_ui/achievements.txt", kTextSampleAchievementsCaption, QStringLiteral("\n"),
                      &section);
    });
}

void CPersonalInfoPageBase::saveSection(RepSection& section) {
    if (const Status saved = section.field.saveToShelf(); !saved)
        m_controller->reportProblem(QString::fromStdString(saved.message()));
}

void CPersonalInfoPageBase::setAchievementsShown(RepSection& section) {
    const bool was = section.updating;
    section.updating = true;
    CPersonalInfoController::showAchievements(*section.achievements, section.achievementBoxes);
    section.updating = was;
}

void CPersonalInfoPageBase::bind(RepSection& section, isis::Tag tag, const char* skeleton) {
    section.updating = true;
    if (section.achievements) {
        section.field.FieldsDisplayed = [this, &section] { setAchievementsShown(section); };
        section.field.BeforeMakeOcc = [&section] {
            CPersonalInfoController::saveAchievements(storedLines(section.achievements->toPlainText()),
                                                      section.achievementBoxes);
        };
    }
    for (auto& [code, combo] : section.combos) {
        if (combo->property("listText").isValid()) {
            GCombo::FillFromField(*combo, shelf().record(0), tag, code);
            combo->model()->sort(0);
        }
    }
    section.field.Create(section.boxes, section.combos, skeleton, shelf(), tag);
    section.notifier.Create(m_controller->helpUrl(m_helpPage, section.anchor).toStdString(), *m_controller);
    section.navigator.BeforeMove = [&section] { section.updating = true; };
    section.navigator.AfterMove = [&section] { section.updating = false; };
    section.navigator.Create(m_uiText, *section.Button(0), *section.Button(1), *section.Button(2), *section.Button(3),
                             *section.Button(4), *section.Button(5), *section.actual, *section.total, section.field,
                             m_uiText(kTextNavigatorOf), [&section] { section.notifier.Exec(); });
    if (section.achievements)
        section.navigator.NewClick = [&section] { section.achievements->clear(); };
    if (section.field.Count() > 0) CPersonalInfoController::ActivatePictureBox(*section.icon, section.iconNumber);
    section.updating = false;
}

void CPersonalInfoPageBase::insertExample(QPlainTextEdit& box, const char* resource, int title,
                                          const QString& joiner, RepSection* section) {
    FocusReturn back(&box);
    const QStringList phrases = LoadPhrases(resource);
    if (phrases.isEmpty()) return;
    int chosen = -1;
    if (!GetMultiline(phrases, m_uiText(title), m_uiText(kTextSamplePhrasesLead), m_uiText(kTextOk),
                      m_uiText(kTextCancel), chosen, this))
        return;
    const QString phrase = QString::fromStdString(foundation::RemoveHtmlMarkup(phrases[chosen].toStdString()));
    const QString current = box.toPlainText();
    box.setPlainText(current.isEmpty() ? phrase : current + joiner + phrase);
    box.moveCursor(QTextCursor::End);
    box.setFocus();
    if (section && section->achievements == &box)
        CPersonalInfoController::saveAchievements(storedLines(box.toPlainText()), section->achievementBoxes);
}

// ---------------------------------------------------------------- step 1

CPersonalInfoPage0::CPersonalInfoPage0(CPersonalInfoController& controller)
    : CPersonalInfoPageBase(controller, 1, QStringLiteral("personalInfo0.html")) {}

void CPersonalInfoPage0::build() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QTextBrowser(this);
    m_view->setOpenExternalLinks(false);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setSource(QUrl(controller().helpUrl(QStringLiteral("personalInfo0Banner.html"))));
    layout->addWidget(m_view);
}

// ---------------------------------------------------------------- step 2

CPersonalInfoPage1::CPersonalInfoPage1(CPersonalInfoController& controller)
    : CPersonalInfoPageBase(controller, 2, QStringLiteral("personalInfo1.html")) {}

namespace {
// A section whose caption is a button ("Name...", "Address...").
QPushButton* captionButton(QWidget* parent, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setMinimumWidth(90);
    return button;
}
constexpr isis::Tag kOptionFlags[7] = {tags::kFirstJob, tags::kShortExperience, tags::kNearFifty, 0,
                                       tags::kTimeGaps, tags::kMismatch,        tags::kErratic};
}  // namespace

void CPersonalInfoPage1::build() {
    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    // Name.
    m_name.button = captionButton(this, m_uiText(kTextNameButton));
    m_name.button->setObjectName(QStringLiteral("nameButton"));
    QGridLayout* grid = addFrame(*left, {}, 120, QStringLiteral("name"), &m_nameIcon, nullptr, m_name.button);
    m_name.box = new QLineEdit(this);
    m_name.box->setObjectName(QStringLiteral("nameBox"));
    grid->addWidget(m_name.box, 0, 0);
    CVRestrictedBox::Create(*m_name.box);
    watchFocus(*m_name.box, QStringLiteral("name"));
    const std::string storedName = controller().getNonRepField(tags::kName).toStdString();
    m_name.parts = {QString::fromStdString(foundation::GetSubField(storedName, 'd')),
                    QString::fromStdString(foundation::GetSubField(storedName, 'n')),
                    QString::fromStdString(foundation::GetSubField(storedName, 'a')),
                    QString::fromStdString(foundation::GetSubField(storedName, 's'))};
    m_name.box->setText(m_name.joined());
    if (!m_name.box->text().isEmpty()) CPersonalInfoController::ActivatePictureBox(*m_nameIcon, 120);
    connect(m_name.box, &QLineEdit::textEdited, this, [this] {
        m_name.changed = true;
        CPersonalInfoController::ActivatePictureBox(*m_nameIcon, 120);
    });
    m_onFocusOut[m_name.box] = [this] { settleName(false); };
    connect(m_name.button, &QPushButton::clicked, this, [this] { settleName(true); });

    // Address.
    m_addressButton = captionButton(this, m_uiText(kTextAddressButton));
    m_addressButton->setObjectName(QStringLiteral("addressButton"));
    grid = addFrame(*left, {}, 121, QStringLiteral("address"), &m_addressIcon, nullptr, m_addressButton);
    m_address = multiLineBox(this, 3);
    m_address->setObjectName(QStringLiteral("addressBox"));
    grid->addWidget(m_address, 0, 0);
    CVRestrictedBox::Create(*m_address);
    watchFocus(*m_address, QStringLiteral("address"));
    const std::string storedAddress = controller().getNonRepField(tags::kAddress).toStdString();
    const char codes[5] = {'s', 'z', 'v', 'p', 'c'};
    for (size_t i = 0; i < 5; ++i)
        m_addressParts[i] = QString::fromStdString(foundation::GetSubField(storedAddress, codes[i]));
    showAddress();
    if (!m_address->toPlainText().isEmpty()) CPersonalInfoController::ActivatePictureBox(*m_addressIcon, 121);
    connect(m_address, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_address->property("settling").toBool()) {
            m_addressChanged = true;
            CPersonalInfoController::ActivatePictureBox(*m_addressIcon, 121);
        }
    });
    m_onFocusOut[m_address] = [this] { settleAddress(false); };
    connect(m_addressButton, &QPushButton::clicked, this, [this] { settleAddress(true); });

    // Phones.
    RepSection& phones = addRepSection(*left, kTextPhoneSection, 122, QStringLiteral("phone"), kTextPhoneItem);
    addCombo(phones, 't', kTextPhoneType, 0, 0, kTextPhoneTypes);
    addLine(phones, 'z', kTextPhoneNumber, 0, 1);
    bind(phones, tags::kPhone, "^t^z");

    // E-mail and web site.
    QLabel* icon = nullptr;
    grid = addFrame(*left, m_uiText(kTextEmail), 123, QStringLiteral("email"), &icon);
    m_emailIcon = icon;
    m_email = new QLineEdit(controller().getNonRepField(tags::kEmail), this);
    m_email->setObjectName(QStringLiteral("emailBox"));
    grid->addWidget(m_email, 0, 0);
    grid = addFrame(*left, m_uiText(kTextWebsite), 124, QStringLiteral("webpage"), &icon);
    m_webIcon = icon;
    m_web = new QLineEdit(controller().getNonRepField(tags::kWebSite), this);
    m_web->setObjectName(QStringLiteral("webBox"));
    grid->addWidget(m_web, 0, 0);
    for (auto [box, boxIcon, number, anchor] :
         {std::tuple{m_email, m_emailIcon, 123, "email"}, std::tuple{m_web, m_webIcon, 124, "webpage"}}) {
        makeBlue(*box);
        CVRestrictedBox::Create(*box);
        watchFocus(*box, QString::fromLatin1(anchor));
        if (!box->text().isEmpty()) CPersonalInfoController::ActivatePictureBox(*boxIcon, number);
        connect(box, &QLineEdit::textEdited, this,
                [boxIcon, number] { CPersonalInfoController::ActivatePictureBox(*boxIcon, number); });
    }
    left->addStretch(1);

    // Job-search situation.
    auto* situation = new QGroupBox(m_uiText(kTextSituationCaption), this);
    situation->setToolTip(m_uiText(kTextSituationTip));
    auto* options = new QVBoxLayout(situation);
    auto* group = new QButtonGroup(situation);
    bool anyFlag = false;
    for (size_t i = 0; i < 7; ++i) {
        auto* option = new QRadioButton(situation);
        auto* label = new QLabel(m_uiText(kTextFirstSituation + static_cast<int>(i)), situation);
        label->setWordWrap(true);
        label->setBuddy(option);
        auto* row = new QHBoxLayout;
        row->addWidget(option, 0, Qt::AlignTop);
        row->addWidget(label, 1);
        options->addLayout(row);
        group->addButton(option);
        option->setObjectName(QStringLiteral("option%1").arg(i + 1));
        watchFocus(*option, QStringLiteral("jss"));
        m_options[i] = option;
        if (kOptionFlags[i] != 0 && controller().getNonRepField(kOptionFlags[i]) == QStringLiteral("t")) {
            option->setChecked(true);
            anyFlag = true;
        }
    }
    if (!anyFlag) m_options[3]->setChecked(true);
    options->addStretch(1);
    right->addWidget(situation);
}

void CPersonalInfoPage1::settleName(bool forceDialog) {
    if (!m_name.settle(m_uiText, this, forceDialog)) return;
    controller().SaveNonRepField(tags::kName, QStringLiteral("^d%1^n%2^a%3^s%4")
                                                  .arg(m_name.parts[0], m_name.parts[1], m_name.parts[2],
                                                       m_name.parts[3]));
}

void CPersonalInfoPage1::settleAddress(bool forceDialog) {
    const QString typed = m_address->toPlainText().trimmed();
    if (!forceDialog && (typed.isEmpty() || !m_addressChanged)) return;
    m_addressChanged = false;  // as for the name: the dialog's focus change must not parse again
    std::array<QString, 5> parts = m_addressParts;
    CAddressParser parser;
    if (!typed.isEmpty()) {
        parser.Parse(storedLines(typed).toStdString());
        parts = {QString::fromStdString(parser.Street()), QString::fromStdString(parser.ZIP_Code()),
                 QString::fromStdString(parser.City()), QString::fromStdString(parser.State()),
                 QString::fromStdString(parser.Country())};
    }
    if (forceDialog || parser.IsWeird()) {
        FocusReturn back(m_address);
        CAddressDetails dialog(m_uiText, this);
        QString street = boxLines(parts[0]);
        if (dialog.GetAddressDetails(street, parts[1], parts[2], parts[3], parts[4]) == 0)
            parts[0] = storedLines(street);
    }
    m_addressParts = parts;
    controller().SaveNonRepField(tags::kAddress, QStringLiteral("^s%1^z%2^v%3^p%4^c%5")
                                                     .arg(parts[0], parts[1], parts[2], parts[3], parts[4]));
    showAddress();
    m_addressChanged = false;
}

void CPersonalInfoPage1::showAddress() {
    const auto& [street, zip, city, state, country] = m_addressParts;
    QString cityLine = city;
    if (!city.isEmpty() && !state.isEmpty()) cityLine += QStringLiteral(", ");
    cityLine += state + QChar(' ') + zip + QChar(' ');
    m_address->setProperty("settling", true);
    m_address->setPlainText(boxLines(QStringLiteral("%1\n%2\n%3").arg(street, cityLine, country).trimmed()));
    m_address->setProperty("settling", false);
}

void CPersonalInfoPage1::saveToShelf() {
    settleName(false);
    settleAddress(false);
    saveSection(*Section(QStringLiteral("phone")));
    controller().SaveNonRepField(tags::kEmail, m_email->text().trimmed());
    controller().SaveNonRepField(tags::kWebSite, m_web->text().trimmed());
    for (size_t i = 0; i < 7; ++i)
        if (kOptionFlags[i] != 0)
            controller().SaveNonRepField(kOptionFlags[i],
                                         m_options[i]->isChecked() ? QStringLiteral("t") : QStringLiteral("nil"));
    if (!m_name.box->text().trimmed().isEmpty()) {
        const auto& p = m_name.parts;
        controller().SaveNonRepField(tags::kName, QStringLiteral("^d%1^n%2^a%3^s%4").arg(p[0], p[1], p[2], p[3]));
        controller().SaveNonRepField(
            tags::kInitials, QString::fromStdString(Initials(p[1].toStdString(), p[2].toStdString())));
    }
    if (!m_address->toPlainText().trimmed().isEmpty()) {
        const auto& p = m_addressParts;
        controller().SaveNonRepField(tags::kAddress,
                                     QStringLiteral("^s%1^z%2^v%3^p%4^c%5").arg(p[0], p[1], p[2], p[3], p[4]));
    }
}

// ---------------------------------------------------------------- step 3

CPersonalInfoPage2::CPersonalInfoPage2(CPersonalInfoController& controller)
    : CPersonalInfoPageBase(controller, 3, QStringLiteral("personalInfo2.html")) {}

void CPersonalInfoPage2::build() {
    auto* layout = new QVBoxLayout(this);
    for (auto [caption, icon, anchor, tag, skeleton] :
         {std::tuple{kTextSecondaryEducationSection, 128, "secondary_education", tags::kSecondaryEducation,
                     "^a^b^c^g^o"},
          std::tuple{kTextHigherEducationSection, 129, "college", tags::kHigherEducation, "^a^b^c^g^m^n^o"}}) {
        RepSection& section = addRepSection(*layout, caption, icon, QString::fromLatin1(anchor), kTextDegreeItem);
        addLine(section, 'b', kTextDegree, 0, 0, 2);
        addLine(section, 'c', kTextPlace, 1, 0);
        addYear(section, 'a', kTextYear, 1, 1);
        addLine(section, 'g', kTextGpa, 2, 0);
        addLine(section, 'o', kTextOutOf, 2, 1);
        if (tag == tags::kHigherEducation) {
            addLine(section, 'm', kTextMajorGpa, 3, 0);
            addLine(section, 'n', kTextOutOf, 3, 1);
        }
        bind(section, tag, skeleton);
    }
    layout->addStretch(1);
}

void CPersonalInfoPage2::saveToShelf() {
    for (auto& section : m_sections) saveSection(*section);
}

// ---------------------------------------------------------------- step 4

CPersonalInfoPage3::CPersonalInfoPage3(CPersonalInfoController& controller)
    : CPersonalInfoPageBase(controller, 4, QStringLiteral("personalInfo3.html")) {}

void CPersonalInfoPage3::build() {
    auto* layout = new QVBoxLayout(this);
    RepSection& courses = addRepSection(*layout, kTextCoursesSection, 130, QStringLiteral("courses"), kTextCourseItem);
    addLine(courses, 'b', kTextCourse, 0, 0, 2);
    addLine(courses, 'c', kTextSponsorAndPlace, 1, 0, 2);
    addYear(courses, 'a', kTextYear, 2, 0);
    addLine(courses, 'h', kTextDuration, 2, 1);
    bind(courses, tags::kContinuingEducation, "^a^b^c^g^h^o");

    RepSection& related = addRepSection(*layout, kTextRelatedExperienceSection, 131,
                                        QStringLiteral("professional_experience"), kTextExperienceItem);
    addSkillHeading(related, 'a', 0);
    addLine(related, 'c', kTextPlace, 1, 0, 2);
    addMulti(related, 'n', kTextRelatedDuties, 2, 2);
    addAchievements(related, kTextRelatedAchievements, 3);
    addYear(related, 'b', kTextFrom, 4, 0);
    addYear(related, 'e', kTextTo, 4, 1);
    bind(related, tags::kRelatedExperience, "^a^b^c^e^n^x");
    layout->addStretch(1);
}

void CPersonalInfoPage3::prepare() {
    const bool related = controller().getNonRepField(tags::kFirstJob) == QStringLiteral("t") ||
                         controller().getNonRepField(tags::kShortExperience) == QStringLiteral("t");
    Section(QStringLiteral("professional_experience"))->frame->setVisible(related);
}

void CPersonalInfoPage3::saveToShelf() {
    for (auto& section : m_sections) saveSection(*section);
}

// ---------------------------------------------------------------- step 5

CPersonalInfoPage4::CPersonalInfoPage4(CPersonalInfoController& controller)
    : CPersonalInfoPageBase(controller, 5, QStringLiteral("personalInfo4.html")) {}

void CPersonalInfoPage4::build() {
    auto* layout = new QVBoxLayout(this);
    QGridLayout* grid =
        addFrame(*layout, m_uiText(kTextProfileSection), 132, QStringLiteral("profile"), &m_profileIcon);
    m_profile = multiLineBox(this, 3);
    m_profile->setObjectName(QStringLiteral("profileBox"));
    m_profile->setPlainText(boxLines(controller().getNonRepField(tags::kProfile)));
    grid->addWidget(m_profile, 0, 0);
    m_suggestions = new QPushButton(m_uiText(kTextSuggestions), this);
    m_suggestions->setToolTip(m_uiText(kTextProfileSuggestionsTip));
    m_suggestions->setObjectName(QStringLiteral("suggestions"));
    grid->addWidget(m_suggestions, 0, 1, Qt::AlignTop);
    CVRestrictedBox::Create(*m_profile);
    watchFocus(*m_profile, QStringLiteral("profile"));
    if (!m_profile->toPlainText().isEmpty()) CPersonalInfoController::ActivatePictureBox(*m_profileIcon, 132);
    connect(m_profile, &QPlainTextEdit::textChanged, this,
            [this] { CPersonalInfoController::ActivatePictureBox(*m_profileIcon, 132); });
    connect(m_suggestions, &QPushButton::clicked, this,
            [this] {
                insertExample(*m_profile, "career_ui/skill-sentences.txt", kTextSamplePhrasesCaption,
                              QStringLiteral(" "), nullptr);
            });
    if (controller().WatchBox) controller().WatchBox(WatchedBox::Profile, *m_profile);

    RepSection& jobs = addRepSection(*layout, kTextJobsSection, 133, QStringLiteral("work_experience"), kTextJobItem);
    addSkillHeading(jobs, 'a', 0);
    addLine(jobs, 'j', kTextJobTitle, 1, 0);
    addLine(jobs, 'c', kTextJobCompany, 1, 1);
    addMulti(jobs, 'e', kTextJobDuties, 2, 2);
    addAchievements(jobs, kTextJobAchievements, 3);
    addYear(jobs, 'b', kTextFrom, 4, 0);
    addYear(jobs, 'f', kTextTo, 4, 1);
    bind(jobs, tags::kJob, "^a^b^c^e^f^j^x");
    layout->addStretch(1);
}

void CPersonalInfoPage4::prepare() {
    const bool firstJob = controller().getNonRepField(tags::kFirstJob) == QStringLiteral("t");
    Section(QStringLiteral("work_experience"))->frame->setVisible(!firstJob);
    // Without the jobs section the profile gets the room (about 21 lines).
    m_profile->setFixedHeight(m_profile->fontMetrics().lineSpacing() * (firstJob ? 20 : 4) + 12);
}

void CPersonalInfoPage4::saveToShelf() {
    controller().SaveNonRepField(tags::kProfile, storedLines(m_profile->toPlainText()));
    if (m_profile->toPlainText().trimmed().isEmpty())
        controller().EditShelf([](isis::Record& record) { record.remove(tags::kProfile); });
    saveSection(*Section(QStringLiteral("work_experience")));
}

// ---------------------------------------------------------------- step 6

CPersonalInfoPage5::CPersonalInfoPage5(CPersonalInfoController& controller)
    : CPersonalInfoPageBase(controller, 6, QStringLiteral("personalInfo5.html")) {}

void CPersonalInfoPage5::build() {
    auto* layout = new QVBoxLayout(this);
    RepSection& languages =
        addRepSection(*layout, kTextLanguagesSection, 134, QStringLiteral("languages"), kTextLanguageItem);
    QComboBox* language = addCombo(languages, 't', kTextLanguage, 0, 0, kTextLanguages);
    addCombo(languages, 'z', kTextLevel, 0, 1, kTextLanguageLevels);
    bind(languages, tags::kLanguage, "^t^z");
    RepSection& computer = addRepSection(*layout, kTextComputerSkillsSection, 135, QStringLiteral("computer_skills"),
                                         kTextComputerSkillItem);
    QComboBox* skill = addCombo(computer, 't', kTextSkill, 0, 0, kTextComputerSkills);
    addCombo(computer, 'z', kTextLevel, 0, 1, kTextSkillLevels);
    bind(computer, tags::kComputerSkill, "^t^z");
    // These two also count as typed when they lose the focus with text.
    for (auto [combo, section] : {std::pair{language, &languages}, std::pair{skill, &computer}}) {
        auto previous = m_onFocusOut[combo->lineEdit()];
        m_onFocusOut[combo->lineEdit()] = [this, previous, combo, section] {
            previous();
            if (!combo->currentText().trimmed().isEmpty()) touched(*section);
        };
    }
    RepSection& publications = addRepSection(*layout, kTextPublicationsSection, 136, QStringLiteral("publications"),
                                             kTextPublicationItem);
    addLine(publications, 'a', kTextAuthor, 0, 0, 2);
    addLine(publications, 'd', kTextPublicationTitle, 1, 0, 2);
    addLine(publications, 's', kTextPublishedIn, 2, 0, 2);
    bind(publications, tags::kPublication, "^a^d^e^y^x^z");
    layout->addStretch(1);
}

void CPersonalInfoPage5::saveToShelf() {
    for (auto& section : m_sections) saveSection(*section);
}

// ---------------------------------------------------------------- step 7

CPersonalInfoPage6::CPersonalInfoPage6(CPersonalInfoController& controller)
    : CPersonalInfoPageBase(controller, 7, QStringLiteral("personalInfo6.html")) {}

void CPersonalInfoPage6::build() {
    auto* layout = new QVBoxLayout(this);
    RepSection& meetings =
        addRepSection(*layout, kTextMeetingsSection, 138, QStringLiteral("events"), kTextMeetingItem);
    addLine(meetings, 'a', kTextMeeting, 0, 0, 2);
    addLine(meetings, 'l', kTextPlace, 1, 0);
    addYear(meetings, 'd', kTextMeetingDate, 1, 1);
    addCombo(meetings, 'p', kTextInvolvement, 2, 0, kTextInvolvements);
    bind(meetings, tags::kMeeting, "^a^d^l^p");

    RepSection& references =
        addRepSection(*layout, kTextReferencesSection, 137, QStringLiteral("references"), kTextReferenceItem);
    m_referenceName.button = new QPushButton(m_uiText(kTextNameButton), references.frame);
    m_referenceName.button->setObjectName(QStringLiteral("referenceNameButton"));
    m_referenceName.box = new QLineEdit(references.frame);
    m_referenceName.box->setObjectName(QStringLiteral("referenceNameBox"));
    references.grid->addWidget(m_referenceName.button, 0, 0);
    references.grid->addWidget(m_referenceName.box, 0, 1, 1, 3);
    CVRestrictedBox::Create(*m_referenceName.box);
    watchFocus(*m_referenceName.box, references.anchor);
    const char codes[4] = {'d', 'n', 'a', 's'};
    for (size_t i = 0; i < 4; ++i) {
        m_nameParts[i] = new QLineEdit(references.frame);
        m_nameParts[i]->hide();
        references.boxes[codes[i]] = m_nameParts[i];
    }
    addLine(references, 'c', kTextReferenceCompany, 1, 0);
    addLine(references, 'j', kTextJobTitle, 1, 1);
    addLine(references, 'p', kTextReferencePhone, 2, 0);
    makeBlue(*addLine(references, 'e', kTextEmail, 2, 1));
    auto settle = [this](bool force) {
        if (!m_referenceName.settle(m_uiText, this, force)) return;
        for (size_t i = 0; i < 4; ++i) m_nameParts[i]->setText(m_referenceName.parts[i]);
    };
    connect(m_referenceName.box, &QLineEdit::textEdited, this, [this, &references] {
        m_referenceName.changed = true;
        touched(references);
    });
    m_onFocusOut[m_referenceName.box] = [settle] { settle(false); };
    connect(m_referenceName.button, &QPushButton::clicked, this, [settle] { settle(true); });
    references.field.FieldsDisplayed = [this] {
        for (size_t i = 0; i < 4; ++i) m_referenceName.parts[i] = m_nameParts[i]->text();
        m_referenceName.box->setText(m_referenceName.joined());
        m_referenceName.changed = false;
    };
    references.field.BeforeMakeOcc = [settle] { settle(false); };
    bind(references, tags::kReference, "^d^n^a^s^c^j^p^e");
    references.navigator.NewClick = [this] {
        m_referenceName.box->clear();
        m_referenceName.changed = false;
    };
    layout->addStretch(1);
}

void CPersonalInfoPage6::saveToShelf() {
    for (auto& section : m_sections) saveSection(*section);
}

// ---------------------------------------------------------------- step 8

CPersonalInfoPage7::CPersonalInfoPage7(CPersonalInfoController& controller)
    : CPersonalInfoPageBase(controller, 8, QStringLiteral("personalInfo7.html")) {}

namespace {
constexpr isis::Tag kStep8Tags[3] = {tags::kHonor, tags::kActivity, tags::kInternationalExposure};
}

void CPersonalInfoPage7::build() {
    auto* layout = new QVBoxLayout(this);
    const int captions[3] = {kTextHonorsSection, kTextActivitiesSection, kTextInternationalExposureSection};
    const int icons[3] = {127, 139, 160};
    const char* anchors[3] = {"honors", "activities", "international_exposure"};
    const WatchedBox watched[3] = {WatchedBox::Honors, WatchedBox::Activities, WatchedBox::InternationalExposure};
    for (size_t i = 0; i < 3; ++i) {
        QGridLayout* grid =
            addFrame(*layout, m_uiText(captions[i]), icons[i], QString::fromLatin1(anchors[i]), &m_icons[i]);
        grid->addWidget(new QLabel(m_uiText(kTextDescription), this), 0, 0);
        auto* box = multiLineBox(this, 4);
        box->setObjectName(QString::fromLatin1(anchors[i]));
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setPlainText(controller().getSimpleRepField(kStep8Tags[i]).join(QChar('\n')));
        grid->addWidget(box, 1, 0);
        CVRestrictedBox::Create(*box);
        watchFocus(*box, QString::fromLatin1(anchors[i]));
        const int number = icons[i];
        QLabel* icon = m_icons[i];
        if (!box->toPlainText().isEmpty()) CPersonalInfoController::ActivatePictureBox(*icon, number);
        connect(box, &QPlainTextEdit::textChanged, this,
                [icon, number] { CPersonalInfoController::ActivatePictureBox(*icon, number); });
        if (controller().WatchBox) controller().WatchBox(watched[i], *box);
        m_boxes[i] = box;
    }
    layout->addStretch(1);
}

void CPersonalInfoPage7::saveToShelf() {
    for (size_t i : {2u, 1u, 0u}) controller().saveSimpleRepField(storedLines(m_boxes[i]->toPlainText()), kStep8Tags[i]);
}

// ---------------------------------------------------------------- step 9

CPersonalInfoPage8::CPersonalInfoPage8(CPersonalInfoController& controller)
    : CPersonalInfoPageBase(controller, 9, QStringLiteral("personalInfo8.html")) {}

void CPersonalInfoPage8::build() {
    auto* layout = new QHBoxLayout(this);
    auto* picture = new QLabel(this);
    QPixmap drawn(201, 173);
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(46, 139, 87));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(100, 86), 80, 80);
        painter.setPen(QPen(Qt::white, 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({QPointF(62, 90), QPointF(90, 118), QPointF(142, 58)}));
    }
    picture->setPixmap(drawn);
    layout->addWidget(picture, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    auto* title =
        new QLabel(QStringLiteral("<h2>%1</h2>").arg(m_uiText(kTextAllInformationGiven).toHtmlEscaped()), this);
    title->setWordWrap(true);
    auto* message = new QLabel(m_uiText(kTextFinishSaves), this);
    message->setWordWrap(true);
    texts->addWidget(title);
    texts->addWidget(message);
    texts->addStretch(1);
    layout->addLayout(texts, 1);
}

}  // namespace vb::career::ui

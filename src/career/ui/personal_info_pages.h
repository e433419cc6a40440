// The nine pages of the career information wizard. Each page edits a group
// of fields of shelf 0 in place and writes itself back there whenever it is
// left (saveToShelf); a repeatable field is shown through a RepSection (its
// boxes, record navigator, section icon and help anchor).
//
// Pages are children of nobody: the controller owns them; while the wizard
// runs, the host holds their windows.
#pragma once

#include "career/ui/personal_info_controller.h"
#include "career/ui/repeatable_field.h"
#include "wizard/wizard_help_notifier.h"

#include <QWidget>

#include <array>
#include <map>
#include <memory>
#include <vector>

class QAbstractButton;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTextBrowser;
class QToolButton;
class QVBoxLayout;

namespace vb::career::ui {

// One repeatable section: boxes bound to a tag, its navigator and picture.
struct RepSection {
    QWidget* frame = nullptr;
    QLabel* icon = nullptr;
    int iconNumber = 0;
    QString anchor;
    QGridLayout* grid = nullptr;
    std::map<char, QWidget*> boxes;
    std::map<char, QComboBox*> combos;
    std::array<QToolButton*, 6> buttons{};
    QLabel* actual = nullptr;
    QLabel* total = nullptr;
    QLabel* link = nullptr;
    CVRepeatableField field;
    CVRepeatableFieldNavigator navigator;
    wizard::CWizardHelpNotifier notifier;
    bool updating = false;  // the section itself is changing the boxes
    // Achievements: the visible box and the ten hidden ones (^q … ^z).
    QPlainTextEdit* achievements = nullptr;
    std::vector<QLineEdit*> achievementBoxes;

    QToolButton* Button(int i) const { return buttons[static_cast<size_t>(i)]; }
};

class CPersonalInfoPageBase : public QWidget, public wizard::IWizardPage {
    Q_OBJECT
public:
    CPersonalInfoPageBase(CPersonalInfoController& controller, int step, QString helpPage);

    void Create(wizard::IWizardController& controller) override;
    void beforePageShow(wizard::CWizard& wizard, int previousStep) override;
    void afterPageShow(wizard::CWizard& wizard) override;
    bool beforePageHide(wizard::CWizard& wizard, int targetStep) override;
    void updateController() override {}
    QWidget* form() override { return this; }

    // Writes the page into shelf 0.
    virtual void saveToShelf() = 0;

    int Step() const { return m_step; }
    // The section whose help anchor is given, or null.
    RepSection* Section(const QString& anchor) const;

protected:
    virtual void build() = 0;
    virtual void prepare() {}
    bool eventFilter(QObject* watched, QEvent* event) override;

    CPersonalInfoController& controller() { return *m_controller; }
    isis::Space& shelf() { return m_controller->InfoSpace(); }

    // A titled section with its picture; returns its content grid.
    // outerOut: the frame's own grid (picture, caption, content grid).
    QGridLayout* addFrame(QVBoxLayout& into, const QString& caption, int iconNumber, const QString& anchor,
                          QLabel** iconOut, QWidget** frameOut = nullptr, QWidget* captionWidget = nullptr,
                          QGridLayout** outerOut = nullptr);
    RepSection& addRepSection(QVBoxLayout& into, int captionText, int iconNumber, const QString& anchor,
                              int singularText);
    // Boxes of a section, placed at (row, column pair col).
    QLineEdit* addLine(RepSection& section, char code, int labelText, int row, int col, int span = 1);
    QPlainTextEdit* addMulti(RepSection& section, char code, int labelText, int row, int lines);
    QComboBox* addCombo(RepSection& section, char code, int labelText, int row, int col, int listText,
                        bool year = false);
    QComboBox* addYear(RepSection& section, char code, int labelText, int row, int col) {
        return addCombo(section, code, labelText, row, col, 0, true);
    }
    // Visible achievements box with its "Examples..." button and hidden boxes.
    void addAchievements(RepSection& section, int labelText, int row);
    // "Skill headings" box with its "Examples..." button.
    QLineEdit* addSkillHeading(RepSection& section, char code, int row);
    // Binds the boxes and starts the navigator; skeleton is the new-occurrence pattern.
    void bind(RepSection& section, isis::Tag tag, const char* skeleton);
    void watchFocus(QWidget& widget, const QString& anchor);
    void insertExample(QPlainTextEdit& box, const char* resource, int title, const QString& joiner,
                       RepSection* section);
    void touched(RepSection& section);
    void setAchievementsShown(RepSection& section);
    // Writes the section's occurrences into shelf 0; a refusal is reported.
    void saveSection(RepSection& section);

    int m_step;
    QString m_helpPage;
    CPersonalInfoController* m_controller;
    help::UiTexts m_uiText;
    std::vector<std::unique_ptr<RepSection>> m_sections;
    std::map<QObject*, QString> m_anchors;
    std::map<QObject*, std::function<void()>> m_onFocusOut;
};

// Name box + "Name..." button + parts: the pattern of steps 2 and 7.
struct NameEntry {
    QLineEdit* box = nullptr;
    QPushButton* button = nullptr;
    std::array<QString, 4> parts;  // title, forename, surname, suffix
    bool changed = false;
    // Parses the box (dialog when unusual or forced); true when the parts changed.
    bool settle(const help::UiTexts& uiText, QWidget* parent, bool forceDialog);
    QString joined() const;
};

class CPersonalInfoPage0 final : public CPersonalInfoPageBase {
public:
    explicit CPersonalInfoPage0(CPersonalInfoController& controller);
    void saveToShelf() override {}
    QTextBrowser* View() const { return m_view; }

protected:
    void build() override;

private:
    QTextBrowser* m_view = nullptr;
};

class CPersonalInfoPage1 final : public CPersonalInfoPageBase {
public:
    explicit CPersonalInfoPage1(CPersonalInfoController& controller);
    void saveToShelf() override;

    NameEntry m_name;
    QPlainTextEdit* m_address = nullptr;
    QPushButton* m_addressButton = nullptr;
    std::array<QString, 5> m_addressParts;  // street, ZIP, city, state, country
    bool m_addressChanged = false;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_web = nullptr;
    std::array<QRadioButton*, 7> m_options{};
    QLabel* m_nameIcon = nullptr;
    QLabel* m_addressIcon = nullptr;
    QLabel* m_emailIcon = nullptr;
    QLabel* m_webIcon = nullptr;

    void settleName(bool forceDialog);
    void settleAddress(bool forceDialog);

protected:
    void build() override;

private:
    void showAddress();
};

class CPersonalInfoPage2 final : public CPersonalInfoPageBase {
public:
    explicit CPersonalInfoPage2(CPersonalInfoController& controller);
    void saveToShelf() override;

protected:
    void build() override;
};

class CPersonalInfoPage3 final : public CPersonalInfoPageBase {
public:
    explicit CPersonalInfoPage3(CPersonalInfoController& controller);
    void saveToShelf() override;

protected:
    void build() override;
    void prepare() override;
};

class CPersonalInfoPage4 final : public CPersonalInfoPageBase {
public:
    explicit CPersonalInfoPage4(CPersonalInfoController& controller);
    void saveToShelf() override;
    QPlainTextEdit* m_profile = nullptr;
    QPushButton* m_suggestions = nullptr;
    QLabel* m_profileIcon = nullptr;

protected:
    void build() override;
    void prepare() override;
};

class CPersonalInfoPage5 final : public CPersonalInfoPageBase {
public:
    explicit CPersonalInfoPage5(CPersonalInfoController& controller);
    void saveToShelf() override;

protected:
    void build() override;
};

class CPersonalInfoPage6 final : public CPersonalInfoPageBase {
public:
    explicit CPersonalInfoPage6(CPersonalInfoController& controller);
    void saveToShelf() override;
    NameEntry m_referenceName;
    std::array<QLineEdit*, 4> m_nameParts{};

protected:
    void build() override;
};

class CPersonalInfoPage7 final : public CPersonalInfoPageBase {
public:
    explicit CPersonalInfoPage7(CPersonalInfoController& controller);
    void saveToShelf() override;
    // Honours, activities, international exposure.
    std::array<QPlainTextEdit*, 3> m_boxes{};
    std::array<QLabel*, 3> m_icons{};

protected:
    void build() override;
};

class CPersonalInfoPage8 final : public CPersonalInfoPageBase {
public:
    explicit CPersonalInfoPage8(CPersonalInfoController& controller);
    void saveToShelf() override {}

protected:
    void build() override;
};

}  // namespace vb::career::ui

// The pages of the new-package wizard, one class each, keyed on the host
// by "initial", "data_selection", "theme_selection", "label_selection" and
// "goodbye". Each page is its own borderless window and talks only to its
// controller.
#pragma once

#include "career/name_parser.h"
#include "career/ui/personal_info_picker.h"
#include "compose/composer.h"
#include "compose/style_sheets.h"
#include "compose/design_source.h"
#include "wizard/ui/wizard.h"
#include "wizard/wizard_protocol.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class QVBoxLayout;

namespace vb::compose::ui {
class DesignPicker;
}
namespace vb::printing::ui {
class CVLabelsDisplay;
}

namespace vb::package::ui {

class CNewDispatchController;

class NewDispatchPage : public QWidget, public wizard::IWizardPage {
    Q_OBJECT
public:
    void Create(wizard::IWizardController& controller) override;
    void beforePageShow(wizard::CWizard&, int) override {}
    void afterPageShow(wizard::CWizard&) override;
    bool beforePageHide(wizard::CWizard&, int) override { return true; }
    void updateController() override {}
    QWidget* form() override { return this; }

protected:
    CNewDispatchController& controller() { return *m_controller; }
    QString uiText(int number) const;
    QString uiText(int number, const QString& arg) const;
    // The page's title and its column of content.
    QVBoxLayout& frame(const QString& title);
    virtual void build() = 0;
    // The help address shown with the page.
    virtual QString helpAddress() const = 0;
    void showHelp(const QString& url);

private:
    CNewDispatchController* m_controller = nullptr;
};

// Step "initial": the want ad or the one company.
class CNewDispatchPage0 final : public NewDispatchPage {
    Q_OBJECT
public:
    bool beforePageHide(wizard::CWizard& wizard, int targetStep) override;
    void afterPageShow(wizard::CWizard& wizard) override;

    // Parses the contact name and derives the greeting (the focus left the box).
    void computeGreeting();
    // Asks the user to check an unusual name; the default opens the name
    // details dialog. False keeps the parsed parts.
    std::function<bool(career::CNameParser&)> confirmName;

    QLineEdit* jobTitle = nullptr;
    QLineEdit* refCode = nullptr;
    QLineEdit* postedIn = nullptr;
    QLineEdit* companyName = nullptr;
    QLineEdit* contactPosition = nullptr;
    QLineEdit* contactName = nullptr;
    QPlainTextEdit* address = nullptr;

protected:
    void build() override;
    QString helpAddress() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString anchorPrefix() const;
    bool m_greetingComputed = false;
};

// Step "data_selection": the résumé content.
class CNewDispatchPage1 final : public NewDispatchPage {
    Q_OBJECT
public:
    ~CNewDispatchPage1() override;
    bool beforePageHide(wizard::CWizard& wizard, int targetStep) override;
    QTreeWidget* tree = nullptr;
    career::ui::CVPersonalInfoPicker* picker() const { return m_picker.get(); }

protected:
    void build() override;
    QString helpAddress() const override;

private:
    std::unique_ptr<career::ui::CVPersonalInfoPicker> m_picker;
};

// Step "theme_selection": the design picker and its two previews.
class CNewDispatchPage2 final : public NewDispatchPage {
    Q_OBJECT
public:
    ~CNewDispatchPage2() override;
    void beforePageShow(wizard::CWizard& wizard, int previousStep) override;
    bool beforePageHide(wizard::CWizard& wizard, int targetStep) override;
    compose::ui::DesignPicker* picker() const { return m_picker; }
    compose::ThemeComposer* composer() const { return m_composer.get(); }

protected:
    void build() override;
    QString helpAddress() const override;

private:
    void createPicker();
    void themeChosen();

    QLabel* m_loading = nullptr;
    QVBoxLayout* m_column = nullptr;
    compose::BuiltinDesigns m_designs;
    compose::CStyleSheets m_sheets = compose::CStyleSheets::Builtin();
    std::unique_ptr<compose::ThemeComposer> m_composer;
    compose::ui::DesignPicker* m_picker = nullptr;
    bool m_stale = true;
};

// Step "label_selection": the label type.
class CNewDispatchPage3 final : public NewDispatchPage {
    Q_OBJECT
public:
    bool beforePageHide(wizard::CWizard& wizard, int targetStep) override;
    printing::ui::CVLabelsDisplay* labels() const { return m_labels; }

protected:
    void build() override;
    QString helpAddress() const override;

private:
    printing::ui::CVLabelsDisplay* m_labels = nullptr;
};

// Step "goodbye": the summary and the package's name.
class CNewDispatchPage4 final : public NewDispatchPage {
    Q_OBJECT
public:
    void beforePageShow(wizard::CWizard& wizard, int previousStep) override;
    bool beforePageHide(wizard::CWizard& wizard, int targetStep) override;
    void updateController() override;

    QLabel* summary = nullptr;
    QLineEdit* name = nullptr;
    QCheckBox* finishingTouch = nullptr;

protected:
    void build() override;
    QString helpAddress() const override;

private:
    void nameEdited(const QString& text);
    QString m_acceptedName;
};

}  // namespace vb::package::ui

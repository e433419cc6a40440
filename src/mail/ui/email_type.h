// CEmailType: asks how the package is to be sent (the five forms, the last
// preselected). getEmailType answers 0 when the dialog was closed without
// "OK", else the form's number.
#pragma once

#include "help/ui/texts.h"

#include <QDialog>

class QButtonGroup;

namespace vb::mail::ui {

class CEmailType : public QDialog {
    Q_OBJECT
public:
    explicit CEmailType(help::UiTexts uiText, QWidget* parent = nullptr);
    int chosenForm() const;
    void choose(int form);

private:
    QButtonGroup* m_forms;
};

// Runs the dialog.
int getEmailType(help::UiTexts uiText, QWidget* parent);

}  // namespace vb::mail::ui

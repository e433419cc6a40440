// CAbout: Help > "&About Vitabrook". The splash picture, the version, the
// program's licence and a table of the libraries the program is built on
// with their licences. A library added to the build adds its line to
// kLibraries in about_dialog.cpp.
#pragma once

#include "help/ui/texts.h"

#include <QDialog>
#include <span>

class QLabel;

namespace vb::app::ui {

struct LibraryNotice {
    const char* name;
    const char* licence;  // SPDX expression
    const char* purpose;
};

class CAbout : public QDialog {
    Q_OBJECT
public:
    explicit CAbout(help::UiTexts uiText, const QString& version, QWidget* parent = nullptr);

    // The table of libraries.
    QLabel* libraries() const { return m_libraries; }

    // Every library of the build, in the order shown.
    static std::span<const LibraryNotice> Libraries();

private:
    QLabel* m_libraries = nullptr;
};

}  // namespace vb::app::ui

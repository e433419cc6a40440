// Pictures of every step of the new-package wizard and of the search wizard.
#pragma once

#include "foundation/text_table.h"

class QDir;

namespace vb::app::ui {
class CShell;
}

namespace vbshots {

// Writes new-package-step-1.png … new-package-step-5.png (a want ad typed
// in, the résumé content, a design picked with both previews, the label
// type, the name and summary) over the shell's career information.
bool shootNewPackageWizard(vb::app::ui::CShell& shell, const QDir& dir);

// Writes search-wizard-step-1.png … search-wizard-step-4.png over the sample
// company database (keywords searched, a sector unticked, an employee range,
// the report).
bool shootSearchWizard(const vb::foundation::TextTable& texts, const QDir& dir);

}  // namespace vbshots

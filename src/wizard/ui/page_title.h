// The bold, slightly larger heading at the top of a wizard page.
#pragma once

#include <QLabel>

namespace vb::wizard {

QLabel* pageTitle(const QString& text, QWidget* parent);

}  // namespace vb::wizard

// The string-table texts the career windows use, by number, and the few
// that need a fallback when the table lacks them.
#pragma once

#include <QString>

namespace vb::career::ui::text {

QString ui(int number);
QString ui(int number, const QString& arg);
// The program's title for message boxes (text 8700).
QString AppTitle();
// The word for an open end date (text 2201).
QString Present();
// The "#"-separated entries of a text, empty ones dropped.
QStringList Items(int number);

}  // namespace vb::career::ui::text

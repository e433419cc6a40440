// The strip on the left of a wizard: the button-shadow colour, an optional
// icon near the top and the decoration text written upwards, twice and a
// little apart, in a dark and a light colour so that it looks embossed.
#pragma once

#include <QWidget>

namespace vb::wizard {

class DecorationStrip : public QWidget {
    Q_OBJECT
public:
    explicit DecorationStrip(QWidget* parent);
    void setText(const QString& text);
    // The icon resource "images/icon-<number>.svg"; 0 or a missing one: none.
    void setIcon(int number);
    // Height in the strip at which the lower separator line lies.
    void setBaseline(int y);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QPixmap m_icon;
    int m_baseline = 0;
};

}  // namespace vb::wizard

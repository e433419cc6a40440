#include "career/ui/detail_dialogs.h"

#include "career/ui/career_texts.h"
#include "career/ui/restricted_input.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>

namespace vb::career::ui {
namespace {

// Section pictures are drawn: a rounded tile, grey while untouched and
// coloured once typed in, with the section's initial.
QPixmap sectionPicture(int number) {
    const bool typed = (number >= 140 && number < 160) || number >= 180;
    const int base = typed ? number - 20 : number;
    static const std::map<int, char> kLetters = {
        {120, 'N'}, {121, 'A'}, {122, 'P'}, {123, 'E'}, {124, 'W'}, {127, 'H'}, {128, 'S'},
        {129, 'U'}, {130, 'C'}, {131, 'R'}, {132, 'P'}, {133, 'J'}, {134, 'L'}, {135, 'C'},
        {136, 'B'}, {137, 'R'}, {138, 'M'}, {139, 'A'}, {160, 'I'}};
    const auto letter = kLetters.find(base);
    const int index = base % 19;
    QPixmap picture(24, 24);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tile = typed ? QColor::fromHsv((index * 37) % 360, 150, 200) : QColor(200, 200, 200);
    painter.setBrush(tile);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(1, 1, 22, 22), 5, 5);
    painter.setPen(typed ? Qt::white : QColor(120, 120, 120));
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(13);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, QString(QChar(letter == kLetters.end() ? ' ' : letter->second)));
    return picture;
}

}  // namespace

void SetSectionIcon(QLabel& label, int number) {
    label.setProperty("iconNumber", number);
    label.setPixmap(sectionPicture(number));
}

CDetailsDialog::CDetailsDialog(help::UiTexts uiText, QWidget* parent, int icon)
    : QDialog(parent), m_uiText(uiText), m_icon(new QLabel(this)), m_iconNumber(icon) {
    SetSectionIcon(*m_icon, icon);
}

void CDetailsDialog::watch(QWidget& box) {
    if (auto* line = qobject_cast<QLineEdit*>(&box)) {
        CVRestrictedBox::Create(*line);
        connect(line, &QLineEdit::textEdited, this, &CDetailsDialog::markChanged);
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(&box)) {
        CVRestrictedBox::Create(*multi);
        connect(multi, &QPlainTextEdit::textChanged, this, &CDetailsDialog::markChanged);
    } else if (auto* combo = qobject_cast<QComboBox*>(&box)) {
        CVRestrictedBox::Create(*combo);
        connect(combo, &QComboBox::editTextChanged, this, &CDetailsDialog::markChanged);
    }
}

void CDetailsDialog::markChanged() {
    if (isVisible()) SetSectionIcon(*m_icon, m_iconNumber + 20);
}

namespace {

QDialogButtonBox* okCancel(QDialog& dialog, const help::UiTexts& uiText) {
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(uiText(kTextCancel), QDialogButtonBox::RejectRole);
    auto* ok = buttons->addButton(uiText(kTextOk), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

QComboBox* editableCombo(QWidget* parent, const QStringList& items) {
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    return combo;
}

}  // namespace

void CDetailsDialog::arrange(const std::vector<std::pair<QString, QWidget*>>& rows) {
    auto* form = new QFormLayout;
    for (const auto& [label, box] : rows) {
        form->addRow(label, box);
        watch(*box);
    }
    auto* top = new QHBoxLayout;
    top->addWidget(Icon(), 0, Qt::AlignTop);
    top->addLayout(form, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(okCancel(*this, m_uiText));
}

CNameDetails::CNameDetails(help::UiTexts uiText, QWidget* parent)
    : CDetailsDialog(uiText, parent, 120),
      m_title(editableCombo(this, {})),
      m_forename(new QLineEdit(this)),
      m_surname(new QLineEdit(this)),
      m_suffix(editableCombo(this, {})) {
    setWindowTitle(m_uiText(kTextCheckNameCaption));
    setObjectName(QStringLiteral("nameDetails"));
    arrange({{m_uiText(kTextNameTitle), m_title},
             {m_uiText(kTextFirstName), m_forename},
             {m_uiText(kTextLastName), m_surname},
             {m_uiText(kTextSuffix), m_suffix}});
    resize(380, sizeHint().height());
}

void CNameDetails::Create(const QString& title, const QString& forename, const QString& surname,
                          const QString& suffix, const QStringList& titles, const QStringList& suffixes) {
    m_title->clear();
    m_title->addItems(titles);
    m_title->setEditText(title);
    m_forename->setText(forename);
    m_surname->setText(surname);
    m_suffix->clear();
    m_suffix->addItems(suffixes);
    m_suffix->setEditText(suffix);
    m_title->setFocus();
}

std::array<QString, 4> CNameDetails::Parts() const {
    return {m_title->currentText().trimmed(), m_forename->text().trimmed(), m_surname->text().trimmed(),
            m_suffix->currentText().trimmed()};
}

int CNameDetails::getName(std::array<QString, 4>& parts) {
    if (exec() != QDialog::Accepted) return 2;
    parts = Parts();
    return 1;
}

CAddressDetails::CAddressDetails(help::UiTexts uiText, QWidget* parent)
    : CDetailsDialog(uiText, parent, 121),
      m_street(new QPlainTextEdit(this)),
      m_zip(new QLineEdit(this)),
      m_city(new QLineEdit(this)),
      m_state(editableCombo(this, text::Items(uiText, kTextStates))),
      m_country(editableCombo(this, text::Items(uiText, kTextCountries))) {
    setWindowTitle(m_uiText(kTextCheckAddressCaption));
    setObjectName(QStringLiteral("addressDetails"));
    m_street->setTabChangesFocus(true);
    m_street->setFixedHeight(m_street->fontMetrics().lineSpacing() * 3 + 12);
    arrange({{m_uiText(kTextStreet), m_street},
             {m_uiText(kTextZip), m_zip},
             {m_uiText(kTextCity), m_city},
             {m_uiText(kTextState), m_state},
             {m_uiText(kTextCountry), m_country}});
    resize(420, sizeHint().height());
}

void CAddressDetails::Fill(const QString& street, const QString& zip, const QString& city, const QString& state,
                           const QString& country) {
    m_street->setPlainText(street);
    m_zip->setText(zip);
    m_city->setText(city);
    m_state->setEditText(state);
    m_country->setEditText(country);
    m_street->setFocus();
}

int CAddressDetails::GetAddressDetails(QString& street, QString& zip, QString& city, QString& state,
                                       QString& country) {
    Fill(street, zip, city, state, country);
    if (exec() != QDialog::Accepted) return 2;
    street = m_street->toPlainText();
    zip = m_zip->text();
    city = m_city->text();
    state = m_state->currentText();
    country = m_country->currentText();
    return 0;
}

}  // namespace vb::career::ui

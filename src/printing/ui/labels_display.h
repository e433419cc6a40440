// CVLabelsDisplay: the label-sheet chooser — a list of the sheet types,
// the chosen type's description, a sample label at its actual size with a
// shadow, and a button that defines a new type. It shows the collection it
// is given and makes the chosen type current there; the owner keeps the
// collection and the address list alive.
#pragma once

#include "help/ui/texts.h"

#include <QWidget>
#include <functional>
#include <optional>

#include "printing/address_list.h"
#include "printing/labels.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace vb::printing::ui {

class CVLabelsDisplay : public QWidget {
    Q_OBJECT
public:
    CVLabelsDisplay(help::UiTexts uiText, CLabels& labels, const IAddressList& addresses, QWidget* parent = nullptr);

    // Combo position + 1, or 1 when nothing is chosen; writing selects it.
    int SelectedLabelId() const;
    void SetSelectedLabelId(int id);
    // The addresses the sample shows.
    void SetAddressList(const IAddressList& addresses);
    // Fills the list again (after a new type) and shows the current type.
    void Refresh();

    // Runs the new-type dialog; the default opens CNewLabel for the locale.
    std::function<std::optional<CLabel>()> newLabelDialog;
    // Opens a page of the help folder by name (the new-type dialog's Help).
    std::function<void(const QString& page)> openHelpPage;

    QComboBox* list() const { return m_list; }
    QLabel* description() const { return m_description; }
    QLabel* sample() const { return m_sample; }
    QPushButton* newTypeButton() const { return m_newType; }

signals:
    void OnLabelChanged(CVLabelsDisplay* sender);

private:
    void choose(int index);

    help::UiTexts m_uiText;
    CLabels& m_labels;
    const IAddressList* m_addresses;
    QComboBox* m_list;
    QLabel* m_description;
    QLabel* m_sampleTitle;
    QLabel* m_shadow;
    QLabel* m_sample;
    QPushButton* m_newType;
};

}  // namespace vb::printing::ui

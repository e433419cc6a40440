#include "printing/ui/printing_texts.h"

#include "help/texts.h"

namespace vb::printing::ui {
namespace {

class UiTexts final : public foundation::TextTable {
public:
    std::string Text(int number) const override { return help::uiText(number).toStdString(); }
};

}  // namespace

const foundation::TextTable& uiTexts() {
    static const UiTexts texts;
    return texts;
}

}  // namespace vb::printing::ui

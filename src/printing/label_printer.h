// ILabelPrinter: the side that puts addresses on labels — on sheets of a
// printer or PDF file, or as the chooser's sample. PrintIt prints the
// current company at the current position, NextOne moves both on.
#pragma once

#include "printing/label.h"

namespace vb::printing {

class ILabelPrinter {
public:
    virtual ~ILabelPrinter() = default;
    virtual const CLabel& Label() const = 0;
    virtual void PrintIt() = 0;
    virtual void NextOne() = 0;
    virtual bool More() = 0;
};

}  // namespace vb::printing

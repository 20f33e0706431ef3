#pragma once
// The product-code directory of a base of kind "M" (okp0000.dbf), which the
// norm attribute dialogs provide: EditingDialogPort's directory methods go to
// it, and its items stay disabled without it.

#include "edits/EditingDialogPort.h"

class ProductCodeDirectory {
public:
    virtual ~ProductCodeDirectory() = default;
    // Shown for keeping (row null) or for choosing: true on "Принять" with the
    // current row in `row`.
    virtual bool KodOKPDialog(EditingDialogPort::KodOKPRow* row) = 0;
};

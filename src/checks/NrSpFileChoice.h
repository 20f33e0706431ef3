#pragma once
// The choice of the overheads-and-profit file of the base (check 19): the
// same question the index calculation asks. checks/ui makes the window's.

#include <QString>

class TForm1;

class NrSpFileChoice {
public:
    virtual ~NrSpFileChoice() = default;
    // The chosen name without extension, a plain file name whose ".dbf" is in
    // the base folder; empty when cancelled or refused (a refused name is
    // named in a box).
    virtual QString SelectFileNR_SP(TForm1& form) = 0;
};

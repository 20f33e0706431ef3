#pragma once
// The chooser of a second base and its region ("Выбор НБ" in its one-base
// mode), for the commands that work against a second base; provided above
// by the correspondence subsystem.

struct SecondBase;

class SecondBaseChooser {
public:
    virtual ~SecondBaseChooser() = default;
    // The open base and its current region beside `second`, preselected:
    // true on "Принять" with the chosen base and region. The window's open
    // base and region are as before on every way out.
    virtual bool chooseSecondBase(SecondBase& second) = 0;
};

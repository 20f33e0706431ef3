#pragma once
// Working on another region, or on a region of another base, for a while:
// the main window's records are put back as they were (every member) when
// the scope ends, also by an exception.

#include "ground/MainWindowState.h"
#include "ground/RegionState.h"

#include <functional>

class PricesDialogPort;
class TForm1;

namespace prices {

// Makes `region` the current region until the scope ends.
class CurRayonScope {
public:
    CurRayonScope(TForm1& form, const RegionState::sRayon& region);
    ~CurRayonScope();
    CurRayonScope(const CurRayonScope&) = delete;
    CurRayonScope& operator=(const CurRayonScope&) = delete;

private:
    TForm1& m_form;
    RegionState::sRayon m_saved;
};

// Makes `base` the main window's open-base record until the scope ends.
class InstallScope {
public:
    InstallScope(TForm1& form, const MainWindowState::stInstall& base);
    ~InstallScope();
    InstallScope(const InstallScope&) = delete;
    InstallScope& operator=(const InstallScope&) = delete;

private:
    TForm1& m_form;
    MainWindowState::stInstall m_saved;
};

// Runs the region chooser over the base `base` in place of the open one:
// Install and CurRayon are that base's for the run and put back afterwards in
// every case. Returns the chooser's result; with 1 `chosen` holds the region
// (Row included).
int SelectRayonOfBase(TForm1& form, PricesDialogPort& dialogs, const MainWindowState::stInstall& base,
                      RegionState::sRayon& chosen);

// The base chooser (`chooseBase`: 1 with Install filled) and then the region
// chooser over that base, whose Back brings the base chooser again: true with
// the base and its region. Install and CurRayon are put back in every case.
bool SelectOtherBaseRayon(TForm1& form, const std::function<int()>& chooseBase, PricesDialogPort& dialogs,
                          MainWindowState::stInstall& base, RegionState::sRayon& chosen);

} // namespace prices

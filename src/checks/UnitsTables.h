#pragma once
// The units-table steps of check 3, after its walk: lines without a number.

#include <QString>

class MainWindowState;
struct CheckRun;

namespace UnitsTables {

// The extended-units table n (1 or 2) of the open base: ei_n.dbf, ei<n>.dbf
// for a base of kind "M".
QString Extended(const MainWindowState& form, int n);
// True when the file exists, opens and every KEI in it is unique; a missing
// file gives "Не найден файл: ...", each record of a shared KEI a line with
// its name (records in KEI order). One pass over the table.
bool CheckKEIUnique(const QString& path, CheckRun& run);
// True when every table node of the contents has its extended units; false
// also when a table does not open or on cancel.
bool CheckTablEdIzm(CheckRun& run);

} // namespace UnitsTables

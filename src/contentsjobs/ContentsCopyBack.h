#pragma once
// The last step of the contents rebuild: the working n_tabl.dbf and o_poz.dbf
// take the place of the base's own. Each goes in whole through
// dbf::replaceTable, its index flag cleared first, so that a write guard the
// caller holds around the step puts both old tables back on any failure; the
// base is never left without a table. The working copies are moved: written
// beside the base's tables, then renamed over them.

#include <QString>

namespace contents_copy_back {

// workFolder holds the working copies; zenFolder is the base's ZEN folder (a
// table missing there is simply put in). Throws EBaseLocExcept "Ошибка
// создания копии файла " + source + " в директории " + zenFolder when a
// working copy is missing; the data layer's errors pass as they are.
void CopyTablesBack(const QString& workFolder, const QString& zenFolder);

} // namespace contents_copy_back

#pragma once
// The fragment folders under SPC\ of a base: listing, creating (empty from
// the template folder Kalmora\Shablon\Specific, or as a copy of another
// fragment, files only) and deleting after two questions. A typed name is one
// plain folder name: no separator, no "..", not empty (StoredPath::resolveInside);
// a delete removes only a direct child of SPC\. Boxes under the caption
// "Список фрагментов спецификаций".

#include <QString>
#include <QStringList>

namespace FragmentFolders {

inline const QString kCaption = QStringLiteral("Список фрагментов спецификаций");

// The folders of `spc` (native), sorted by name; none for an empty or "0" folder.
QStringList FillFolderList(const QString& spc);
// The template folder of new sets: <program folder>/Kalmora/Shablon/Specific.
QString TemplateFolder();

// Creates `name` under spc with the files of `source` (a fragment's name; empty:
// the template). False after its warning when the name is refused, exists or
// cannot be made.
bool CreateFolder(const QString& spc, const QString& name, const QString& source);
// Asks twice, then removes the fragment with its files. False when refused.
bool DeleteFolder(const QString& spc, const QString& name);

} // namespace FragmentFolders

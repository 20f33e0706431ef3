#pragma once
// Names of folders a user types.

#include <QString>

namespace ImpEx {

// False when the name holds one of \ / : * ? " < > | (also where Linux would
// take them); with show, the warning box names all nine, captioned `caption`.
bool CheckFolderName(const QString& caption, const QString& name, bool show);

} // namespace ImpEx

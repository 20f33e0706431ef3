#pragma once
// "Справка" > "Нормативная документация": starts the document viewer
// kalmora-viewhtml of the program folder, detached and without a shell, in
// that folder, and does not wait for it. A missing viewer is a warning:
// "Файл: <path> не найден!".

#include <QString>

namespace NormDoc {

inline constexpr const char* kViewer = "kalmora-viewhtml";

// The viewer's path in the program folder.
QString ViewerPath(const QString& programFolder);
// True when the viewer was started.
bool NormDoc1Click(const QString& programFolder);

} // namespace NormDoc

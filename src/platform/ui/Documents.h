#pragma once
// Opening a file with the desktop's default program. The application installs
// the Qt handler; until then, and in tests that install nothing, no program is
// available and openDocument answers false. Qt Core only.

#include <QString>

#include <functional>

namespace ui {

// Opens the file with the program the desktop associates with it; false when
// that failed or no program is available.
bool openDocument(const QString& path);

using DocumentHandler = std::function<bool(const QString& path)>;
// Installs the handler; an empty one restores "not available".
void installDocumentHandler(DocumentHandler handler);

} // namespace ui

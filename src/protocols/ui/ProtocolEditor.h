#pragma once
// What the protocol window and the "Проверка" page do with the rich edit that
// holds a protocol: load the file, colour its Latin letters, take the code at
// the caret, move the caret to the mouse, save as TXT or RTF, print.

#include <QString>

class QPoint;
class QPrinter;
class QTextEdit;
class QWidget;

namespace ProtocolEditor {

// Replaces the text by the file's (1251, CR LF); false when it cannot be read.
bool Load(QTextEdit& edit, const QString& path);
// Colours every Latin letter red in one pass; the count.
int DrawLatSymbols(QTextEdit& edit);
// The code at the caret (empty while text is selected); `start` its place.
QString KodAtCaret(const QTextEdit& edit, int* start = nullptr);
// Moves the caret to the character under a point of the viewport unless
// text is selected.
void SetCaretToMouse(QTextEdit& edit, const QPoint& viewportPos);
// Saves the text: plain 1251 with CR LF, or RTF with its colours.
bool Save(const QTextEdit& edit, const QString& path, bool rtf);
// Asks for a file (TXT or RTF filter) and saves; false when cancelled or failed.
bool SaveAs(const QTextEdit& edit, QWidget* owner);
// Prints the text with the title as the document's name.
void Print(const QTextEdit& edit, const QString& title, QPrinter& printer);
// Prints through the print dialog.
void PrintWithDialog(const QTextEdit& edit, const QString& title, QWidget* owner);

} // namespace ProtocolEditor

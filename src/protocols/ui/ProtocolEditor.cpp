/*
 * Connects a QTextEdit with the conversions of ProtocolText, keeping no state of its own: text,
 * caret, selection and colours all live in the editor passed in. Loading puts plain text in;
 * colouring marks letters directly in the document, and saving as RTF reads those colours back
 * from it. Document positions and indexes into toPlainText() are used as the same numbers
 * throughout.
 */
#include "protocols/ui/ProtocolEditor.h"

#include "platform/ui/DialogRunner.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "protocols/ProtocolText.h"

#include <QFile>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace ProtocolEditor {
namespace {

const QString kTxtFilter = QStringLiteral("Файл формата TXT (*.txt)");
const QString kRtfFilter = QStringLiteral("Файл формата RTF (*.rtf)");

} // namespace

bool Load(QTextEdit& edit, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Replacing the text also drops the selection and puts the caret at the start, so a caller
    // that wants to keep its place must save it first.
    edit.setPlainText(ProtocolText::FromFile(file.readAll()));
    return true;
}

int DrawLatSymbols(QTextEdit& edit)
{
    const QList<int> places = ProtocolText::LatinLetters(edit.toPlainText());
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    QTextCursor c(edit.document());
    // One edit block makes the many format changes a single step for the document, with one update
    // at the end.
    c.beginEditBlock();
    // Runs of neighbouring letters take one format each.
    for (qsizetype i = 0; i < places.size();) {
        // Extends the run while places are adjacent: 3, 4, 5, 9 gives a run from 3 to 5 and a run
        // of 9 alone.
        qsizetype j = i + 1;
        while (j < places.size() && places[j] == places[j - 1] + 1)
            ++j;
        c.setPosition(places[i]);
        // A cursor position lies between characters, so the end is one past the last letter: the
        // run 3 to 5 is selected as 3 to 6.
        c.setPosition(places[j - 1] + 1, QTextCursor::KeepAnchor);
        c.mergeCharFormat(red);
        i = j;
    }
    c.endEditBlock();
    return int(places.size());
}

QString KodAtCaret(const QTextEdit& edit, int* start)
{
    const QTextCursor c = edit.textCursor();
    const ProtocolText::Word w = ProtocolText::KodAtCaret(edit.toPlainText(), c.position(), c.hasSelection());
    if (start)
        *start = w.start;
    return w.code;
}

void SetCaretToMouse(QTextEdit& edit, const QPoint& viewportPos)
{
    // Moving the caret would destroy the selection, which a right click must leave for copying.
    if (edit.textCursor().hasSelection())
        return;
    edit.setTextCursor(edit.cursorForPosition(viewportPos));
}

bool Save(const QTextEdit& edit, const QString& path, bool rtf)
{
    ui::BusyCursor busy;
    // Writes to a temporary file that replaces the target on commit, so a failed save leaves an
    // existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QString text = edit.toPlainText();
    QByteArray bytes;
    if (rtf) {
        // The places of red characters, taken from the document's formats.
        QList<int> red;
        // Blocks and fragments come in document order, so the list ascends as ToRtf requires.
        for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                // Must be the same colour that DrawLatSymbols sets, or the highlighting is lost in
                // the RTF.
                if (f.charFormat().foreground().color() == QColor(255, 0, 0))
                    for (int i = 0; i < f.length(); ++i)
                        red.append(f.position() + i);
            }
        bytes = ProtocolText::ToRtf(text, red);
    } else {
        bytes = ProtocolText::ToTxt(text);
    }
    // A short write skips the commit, and the target is then not replaced.
    return file.write(bytes) == bytes.size() && file.commit();
}

bool SaveAs(const QTextEdit& edit, QWidget* owner)
{
    QFileDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({kTxtFilter, kRtfFilter});
    dialog.selectNameFilter(kTxtFilter);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (ui::execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // The chosen filter decides the format, not the extension of the file name.
    const bool rtf = dialog.selectedNameFilter() == kRtfFilter;
    const QString path = dialog.selectedFiles().front();
    if (Save(edit, path, rtf))
        return true;
    ui::messageBox(QStringLiteral("Ошибка при записи в файл:\n") + path, edit.window()->windowTitle(),
                   ui::MsgButtons::Ok, ui::MsgIcon::Error);
    return false;
}

void Print(const QTextEdit& edit, const QString& title, QPrinter& printer)
{
    ui::BusyCursor busy;
    printer.setDocName(title);
    edit.document()->print(&printer);
}

void PrintWithDialog(const QTextEdit& edit, const QString& title, QWidget* owner)
{
    QPrinter printer;
    // The dialog writes the user's choices into this printer, which Print then uses.
    QPrintDialog dialog(&printer, owner);
    if (ui::execDialog(dialog) == QDialog::Accepted)
        Print(edit, title, printer);
}

} // namespace ProtocolEditor

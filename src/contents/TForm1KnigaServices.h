#pragma once
// Small services of the main window that the book shares with other
// subsystems: a code to the clipboard, and packing the positions table after
// positions were deleted.

#include <QString>

class TForm1;
class TForm1Controls;
class TForm1View;

class TForm1KnigaServices {
public:
    TForm1KnigaServices(TForm1& form, TForm1View& view, TForm1Controls& controls)
        : m_form(form), m_view(view), m_controls(controls)
    {
    }

    // The text and a line feed to the clipboard; nothing for an empty text.
    // stripKind drops the kind letter: "с101-0001" gives "101-0001", and a
    // machine code "х12-345" gives "12345" (the "-" after two leading digits
    // goes too).
    static void CopyTextToClipboard(const QString& text, bool stripKind);
    // What CopyTextToClipboard puts on the clipboard.
    static QString ClipboardText(const QString& text, bool stripKind);

    // Packs ZEN\o_poz.dbf: both positions cursors are closed, the file packed
    // (TForm1CloseBase::PackDbfFile) and the cursors opened again on the tags
    // they had (the second first). False when the pack failed (the file is as
    // it was) or a cursor could not be opened again (the box has said why).
    bool PackPositionsTable();
    // The two parts of it, for a command that packs inside its write guard
    // and opens the lists again once the guard has ended: the lists closed
    // and the file packed (false when the pack failed), then the lists opened
    // on it again.
    struct ClosedPositions {
        QString path, firstIndex, secondIndex;
    };
    bool PackPositionsFile(ClosedPositions& closed);
    bool ReopenPositions(const ClosedPositions& closed);

private:
    TForm1& m_form;
    TForm1View& m_view;
    TForm1Controls& m_controls;
};

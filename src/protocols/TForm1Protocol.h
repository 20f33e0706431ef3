#pragma once
// Protocols of the main window: the check protocol Kalmora/protocol.txt on
// the "Проверка" page, any text protocol in the protocol window (the same
// unchanged file shown again keeps its caret), the lists of resource and norm
// pairs in the list window, and the jump from a code to its position.

#include <QString>

#include <functional>

class ProtocolDialogPort;
class TForm1;
class TForm1View;

class TForm1Protocol {
public:
    // Goes to a position by its code (the book's go-to, with the bookmark).
    using GotoKod = std::function<void(const QString& kod)>;

    TForm1Protocol(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    // The check protocol of the program.
    static QString ProtocolFile(const TForm1& form);

    // Shows a text file in the protocol window; goes to the code chosen there.
    // A missing file shows nothing.
    void ViewProtocolFile(const QString& path, ProtocolDialogPort& dialogs, const GotoKod& gotoKod);
    // Shows a kind of the pairs lists (0 found by the resource search, 1 the
    // checks' findings); goes to the chosen code (gotoKod while book variant
    // 1 is the book's page, else gotoKodInKniga under the busy cursor), then
    // selects the row's resource in the resource grid.
    void ViewProtocolInGrid(int kind, ProtocolDialogPort& dialogs, const GotoKod& gotoKod,
                            const GotoKod& gotoKodInKniga, const GotoKod& selectResurs);
    void ViewProtocolInGrid(int kind, ProtocolDialogPort& dialogs, const GotoKod& gotoKod, const GotoKod& selectResurs)
    {
        ViewProtocolInGrid(kind, dialogs, gotoKod, gotoKod, selectResurs);
    }
    // "Вывести  протокол в виде сетки...".
    void ViewStringGridProtocol1Click(ProtocolDialogPort& dialogs, const GotoKod& gotoKod,
                                      const GotoKod& gotoKodInKniga, const GotoKod& selectResurs)
    {
        ViewProtocolInGrid(1, dialogs, gotoKod, gotoKodInKniga, selectResurs);
    }

    // Whether a code splits for the open base's kind and its position's base
    // row exists (O_POZ_Table2 is left on it).
    bool KodExists(const QString& code) const { return KodExistsIn(m_form, code); }
    static bool KodExistsIn(TForm1& form, const QString& code);
    // The caption of the go-to item for the code at the caret: enabled only
    // for a code of the base.
    QString GotoCaption(const QString& code, bool* enabled) const;

    // Asks "Очистить протокол?"; on Yes deletes the file (when it exists) and
    // answers true, so the caller empties its views.
    bool ClearProtocol(const QString& file, const QString& caption) const;

private:
    TForm1& m_form;
    TForm1View& m_view;
};

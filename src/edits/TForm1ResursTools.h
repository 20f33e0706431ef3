#pragma once
// Tools around the resources of the current norm: the name box under the
// resource grid (an equipment name corrected on Enter), consumptions and
// prices of the selected rows for a spreadsheet, the collections that use the
// resources of a contents node, the representative code box and the extended
// resource book.

#include "edits/ExtendedResursBook.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class EditingDialogPort;
class Protocols;
class TForm1;
class TForm1View;

namespace ui {
class Feedback;
}

class TForm1ResursTools {
public:
    // A (collection code, resource code) pair of the where-used search.
    struct stKodSborResurs {
        QString Sbor;
        QString Resurs;
        bool operator==(const stKodSborResurs&) const = default;
    };

    TForm1ResursTools(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    // Whether the name box may be edited for a row code on entering it: in a
    // base of kind "M" editable for an equipment code ("о"), read-only for
    // others; nullopt (unchanged) elsewhere or for an empty code.
    static std::optional<bool> NameBoxEditable(const QString& baseType, const QString& code);
    // Enter in the name box on grid row `row`: the name of that resource of
    // the current norm written to the equipment book; the grid shown again on
    // that row. True when it wrote.
    bool ResursNameMemo1Enter(int row, const QString& text);

    // The lines of grid rows top..bottom: consumption, tab, first price, the
    // decimal separator of `decimalPoint`. Empty without resources.
    QString RashAndCenaText(int top, int bottom, QChar decimalPoint) const;
    void CopyRashAndCenaItem1Click(EditingDialogPort& dialogs);

    // Sorted on the resource code padded to 30 then the collection code
    // padded to 20, stable; the codes come back trimmed on the right.
    static QList<stKodSborResurs> SortKodSborResurs(QList<stKodSborResurs> list);
    // The protocol text of sorted pairs (heading and entries).
    static QByteArray SpisokSborProtocol(const QList<stKodSborResurs>& sorted);
    // The pairs for the resources of the contents node `id` and its
    // descendants found in the resource parts of the norms; nullopt when a
    // table cannot be opened or the user cancelled.
    std::optional<QList<stKodSborResurs>> FindSborForResurs(const QByteArray& id, ui::Feedback& progress);
    // The command of the search menu (book variant 2 only).
    void InputSpisokSborForResursItem1Click(Protocols& protocols);

    // "Ввод кода ресурса представителя": the typed code, empty on cancel.
    QString InputKodPredstavitel(EditingDialogPort& dialogs);
    // The book window on the first row, or (the resource grid's popup) on the
    // current position's row of the current resource line; then the main
    // window's book table and position are read again.
    void ExtendedBookResursItem1Click(EditingDialogPort& dialogs);
    void GotoExtendedBookItem1Click(EditingDialogPort& dialogs);

private:
    QString protocolPath() const;
    // The folder of the open base's resursy.dbf (ending in '/'), empty when
    // it has none.
    QString ExtendedBookFolder() const;
    // resursy.dbf in the base folder, else the warning.
    bool ExtendedBookThere() const;
    void runExtendedBook(EditingDialogPort& dialogs, const ExtendedResursBook::Row* row);

    TForm1& m_form;
    TForm1View& m_view;
};

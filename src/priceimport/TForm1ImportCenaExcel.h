#pragma once
// "Импорт" → "Из Excel" → "Цен ресурсов...": the prices of resources the
// base has, from a price list converted in the converter window's price
// mode, into the current region: each line's code (or the codes a
// correspondence table gives, in a base of kind "G") through the import step.
//
// 1. The undo step is armed before anything is asked: it stands while the
//    converter is shown, and it is kept once the run wrote a price.
// 2. The prices go in one write guard; ChangeCount rises once when a price
//    was written; a failure puts every record back under one box.
// 3. The window's current record stays as it was (the import step reads
//    through a reader of its own).
// 4. A line's price that its cell did not give (empty, no number, zero,
//    below a cent) leaves the stored price; each such cell of a line that
//    reached a resource is a line of the protocol, shown after the box.
// 5. A row is refused, the others written: one the converter refused (no
//    code), one whose code no resource of the base has, and a target whose
//    price its field cannot take; each is a protocol line with the sheet, the
//    row, the code and why, and the box counts them.

#include "priceimport/CsPrice.h"

#include <QString>
#include <QStringList>

#include <optional>

class ImportDialogPort;
class PriceImportDialogPort;
class Protocols;
class TForm1;

class TForm1ImportCenaExcel {
public:
    static const QString kCaption; // "Импорт цен из Excel": the undo step
    static const QString kUseSoot; // the question of the correspondence table
    static const QString kDone;    // followed by the counts (TForm1ImportCena::DoneText)
    static const QString kLeftHeading;
    static const QString kNotFound; // the reason of a code the base lacks

    // A line's price text as a number; nullopt for an empty text.
    static std::optional<long double> LinePrice(const QString& text);
    // The protocol lines of a line's prices that its cells did not give.
    static QStringList LeftLines(const CsPrice& line);
    // "Лист S, строка R, CODE" (the code alone for a line of no sheet).
    static QString Where(const CsPrice& line, const QString& kod);
    // The protocol line of a refused row.
    static QString RefusedLine(const CsPrice& line, const QString& kod, const QString& why);

    explicit TForm1ImportCenaExcel(TForm1& form) : m_form(form) {}

    // The number of resources written; -1 when nothing was imported
    // (cancelled, or failed and put back).
    int ImportCenaItem1Click(PriceImportDialogPort& priceLists, ImportDialogPort& dialogs, Protocols& protocols);

private:
    TForm1& m_form;
};

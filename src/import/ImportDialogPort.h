#pragma once
// The dialogs a collection load asks. Implemented beside the load dialog,
// scripted in tests.

#include <QMap>
#include <QString>

namespace dbf {
class Table;
}

namespace ImpEx {

class ImportDialogPort {
public:
    virtual ~ImportDialogPort() = default;

    enum class Mapping { NothingToMap, Accepted, Cancelled };
    // The region mapping of price fields ("Соответствие полей", TFormMapFieldsB)
    // between the exchange table and the base table: base field name ->
    // exchange field name into `map` on "Принять"; askAgain false after
    // "Принять для Всех сборников этого типа". NothingToMap when either table
    // has no region to pair (the dialog is not shown).
    virtual Mapping runMapFieldsDialog(dbf::Table& exchange, dbf::Table& base, QMap<QString, QString>& map,
                                       bool& askAgain) = 0;
};

} // namespace ImpEx

#pragma once
// "Добавить ресурс..." and "Удалить ресурс из норматива": resources added to
// the current norm, to every norm of the current collection or to the norms
// of a typed range, and the resources selected in the resource grid deleted
// from the current norm. The slot-level writing is TForm1ResursWriter's.
//
// Invariants:
//  1. One write guard a norm: the slot first (a record left empty deleted),
//     then the equipment row, the extended-book binding, the Delta and K rows
//     and the history record; a failure puts that norm back whole.
//  2. Adding to several norms stops at the first failure; the box names the
//     norms already changed, which stay changed.
//  3. ChangeCount rises once a command, and only when it wrote.

#include "edits/TForm1ResursWriter.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class EditingDialogPort;
class TForm1View;

namespace dbf {
class Table;
}

class TForm1ResursCommands {
public:
    // The equipment texts a caller of AddResursToParty hands in (empty from
    // the menu; filled by the product-code book).
    struct Oborud {
        QString kod; // the code proposed in the resource-line editor
        QString naim;
        QByteArray kei;
        QString edIzm;
        QString src;
    };

    TForm1ResursCommands(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    void DeleteResurs1Click();
    // Deletes the resource of grid row `row` (ResursRows[row]) from the norm
    // of the data set's current row and shows the resource part again; true
    // when it wrote. Callers run it under their guard and raise ChangeCount.
    bool DeleteResursFromParty(int row, dbf::Table& norms);

    void AddResurs1Click(EditingDialogPort& dialogs);
    void AddResursToParty(EditingDialogPort& dialogs, bool kodEnabled, const Oborud& oborud);
    // The norms of the data set's rows (first rows of the current
    // collection): the consumption rewritten where the norm has the
    // resource, else the resource added. The norms changed are listed in
    // `changed`; false after a failure (shown).
    bool AddResursToSbornik(dbf::Table& norms, const TForm1ResursWriter::NewResurs& resurs, const QString& kod,
                            QStringList& changed);
    // The same for the norms of ZEN\o_poz.dbf (first rows) whose keys lie
    // from `ot` to `do_` (typed codes; keys compared as stored bytes). A
    // code that cannot be split: "Ошибка в задании диапазона кодов!".
    bool AddResursToDiapason(dbf::Table& norms, const QString& ot, const QString& do_,
                             const TForm1ResursWriter::NewResurs& resurs, const QString& kod, QStringList& changed);
    // Whether the norm's resource part holds the resource (same letter and
    // collection, and table and position unless it is an "н" code without
    // them). Reads codes only.
    bool IsResursInParty(const PositionKey& norm, const PositionKey& resurs);

    static constexpr const char* kGrid = "StringGridResurs1";

private:
    // Adds (or rewrites, when `rewrite`) the resource in one norm, with the
    // extended-book binding of a material group; one guard.
    void AddToNorm(dbf::Table& norms, const PositionKey& norm, const TForm1ResursWriter::NewResurs& resurs,
                   const QString& kod, bool rewrite);
    bool AddToNorms(dbf::Table& norms, const TForm1ResursWriter::NewResurs& resurs, const QString& kod,
                    const std::function<bool(const PositionKey& norm)>& inRange, QStringList& changed);
    void AddResursBinding(const PositionKey& norm, const TForm1ResursWriter::NewResurs& resurs, const QByteArray& idRes,
                          const QString& kod);
    void RefreshKnigaIDBranch();

    TForm1& m_form;
    TForm1View& m_view;
};

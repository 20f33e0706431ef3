#pragma once
// The dialogs the brand books window runs, by role: the base chooser, the
// collection chooser and the positions list in collection mode (choosing the
// norm a brand refers to), and the factory prices, the code and name list and
// the factories. The widgets of ui/ implement it; tests script it.

#include "domain/PositionKey.h"

#include <QByteArray>
#include <QString>

namespace dbf {
class Table;
}
struct CodeUsers;

class BrandBookDialogs {
public:
    virtual ~BrandBookDialogs() = default;

    // TSelectNormBase1: 1 with the main window's Install describing the
    // chosen base, 0 or -1 (no choice).
    virtual int runSelectNormBase() = 0;
    // TSelectSbornikDialog1 over the base Install describes: 1 (CurSbornik
    // set), 0 or -1 (no choice). chooseOnly: its collections are neither
    // added, deleted nor renamed.
    virtual int runSelectSbornik(bool chooseOnly) = 0;
    // TViewIDPositionDialog1 on the collection of the base Install describes
    // (caption "Просмотр сборника"); true with the chosen position on "Принять".
    virtual bool runViewCollection(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                                   const QString& header, PositionKey& chosen) = 0;
    // TCenaZavodDialog1 over the brand's price rows.
    virtual void runCenaZavod(const QString& setFolder, const QByteArray& metka) = 0;
    // TEditTwoColumnsDialog1 over an open table; true with the accepted code.
    virtual bool runEditTwoColumns(const QString& caption, dbf::Table& table, const QString& codeTag,
                                   const QString& nameTag, const CodeUsers& users, QByteArray& kod) = 0;
};

#pragma once
// "Импорт" → "Из Excel" → "Новых ресурсов...": the lines of a price list,
// converted in the converter window's new-resource mode, become resources of
// the open base: their position rows (name cut over as many rows as its
// field needs), their price row in the current region and, for materials,
// their transport and mass attributes. They go under the contents node
// chosen in the book, or under the node of their KSR group. Lines without a
// code, codes the base has, groups without a node and resources whose price
// file is not open are listed in Kalmora\protocol.txt.
//
// 1. The protocol is made (heading) before the first write; one that cannot
//    be made is named in a box and nothing is written.
// 2. All the writes, the renumbering of the nodes included, run in one write
//    guard and make one undo step; ChangeCount rises once when it wrote.
// 3. A resource whose kind's price file is not open is not created at all;
//    a code met twice in one run is created once (the second line is a code
//    the base has).
//
// May call: the dialog port (the converter), the message service, TForm1KodKSR,
// TForm1SourceKod, the price writer, the Navigator and Protocols ports.

#include "priceimport/CsPrice.h"

#include "core/ClGetKod.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class Navigator;
class PriceImportDialogPort;
class Protocols;
class TForm1;
class TForm1View;

namespace dbf {
class Table;
}

class TForm1AddNewResurs {
public:
    static const QString kCaption; // "Импорт новых ресурсов из Excel"

    TForm1AddNewResurs(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    // The command; the count of resources added, -1 when it ended before
    // writing (no base, the converter cancelled, a box said why).
    int AddNewResursItem1Click(PriceImportDialogPort& port, Navigator& navigator, Protocols& protocols);

    // A field of a price file that holds a region's price (name in upper case).
    static bool IsRegionPriceField(const QString& name);

    // One resource of a line: its position rows and its price row. False,
    // nothing written, when the price file of its kind is not open.
    bool AddResursFromPrice(const CsPrice& line, const ClGetKod::Parts& key, const QByteArray& node, int poryadok);
    // One row of the positions table (the editing table), posted.
    void AppendPositionRow(dbf::Table& positions, const ClGetKod::Parts& key, const QByteArray& rost,
                           const QString& namePiece, const CsPrice& line, const QByteArray& node, int poryadok,
                           const QByteArray& kei, const QString& source, const QString& alternative);

    // The protocol lines of the last run (after the heading), "%d: ..." each.
    const QStringList& Findings() const { return m_findings; }

private:
    struct Place {
        QByteArray node;
        QString groupCode;
        int poryadok = -1;
    };
    Place commandPlace();
    bool variant2() const;
    void finding(const QString& text);

    TForm1& m_form;
    TForm1View& m_view;
    QStringList m_findings;
};

// The display codes of the labour positions of the base (type letter "З",
// main row) in key order.
QStringList CollectLabourCodes(TForm1& form, dbf::Table& positions);

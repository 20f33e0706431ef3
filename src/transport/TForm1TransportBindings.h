#pragma once
// "Привязать транспортную калькуляцию..." and "Привязать ресурс-представитель...":
// a calculation number picked in the book (KTR) or a material picked in the
// resource chooser (REP_KOD_TR) written into the materials price file for
// the current position, the selected rows of the positions grid, or every
// position on a base row under the selected nodes of the contents tree.
//
// One command each: every target under one write guard, its undo step named
// by the item; a failure puts every row back with one box. A position
// without a row in the price file is passed over. Keys are used as stored.

#include "contents/WKnigaID.h"
#include "domain/PositionKey.h"

#include <QByteArray>
#include <QString>

#include <vector>

class ResursChooser;
class TForm1;

class TForm1View;
class TransportDialogPort;

namespace dbf {
class Table;
}

class TForm1TransportBindings {
public:
    // The undo steps, named by the items.
    static inline const QString kCaptionKtr = QStringLiteral("Привязать транспортную калькуляцию");
    static inline const QString kCaptionRep = QStringLiteral("Привязать ресурс-представитель");

    // Which field a command writes.
    enum class Target { Ktr, RepKod };

    TForm1TransportBindings(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    // The menu commands: chooser, question, the writes. The number of
    // positions written; -1 when nothing ran or the writes were put back.
    int InputTransportCalcItem1Click(TransportDialogPort& dialogs);
    int InputResursPredstavitelltem1Click(ResursChooser& chooser);

    // The value into the field of every target the window's state names
    // (the page, the grid's selection or the tree's), as one command.
    int Bind(Target target, const QString& value);

    // Inside the caller's guard: the value into one position's row (false
    // without a row), or into every position under a node (false without a
    // node or when a table cannot be opened), the count added to `written`.
    bool SetForPosition(Target target, const PositionKey& key, const QString& value);
    bool SetForNode(Target target, const WKnigaID::Node* node, const QString& value, int& written);
    // Every position on a base row bound to the contents node `id` or below it.
    bool SetForNodeID(Target target, const QByteArray& id, const QString& value, int& written);

    // Whether the question names the selection (else the current position).
    bool HasSelection() const;

private:
    bool treePage() const;
    QByteArray fieldOf(Target target) const;
    TForm1& m_form;
    TForm1View& m_view;
    dbf::Table* m_prices = nullptr;
};

#pragma once
// The commands of the book of transport calculations that work on many
// calculations at once: calculate all, the check, the clone to other regions
// and the import of a book from another base.
//
// 1. Calculate all and the clone write in one guard as one undo step named
//    by their caption, ChangeCount once when they wrote; a failure puts
//    every write back. Calculate all stops at the first element or
//    calculation that fails and keeps what it did before; its box comes after
//    the commit.
// 2. The import replaces ktr.dbf, Nadbavki.dbf and Perevozka.dbf all or
//    nothing; whatever happens the book is opened again. The window's open
//    base and region are as before on every way out of the choosers.
// 3. The check writes only protocol.txt (1251, CR LF), made before anything
//    is read.
//
// May call: TransportCalcBook, CalcElement and its reads, TForm1CloneRayons,
// prices::SelectOtherBaseRayon, RunCommand, the message and progress services,
// the dBASE engine.

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

class TForm1;

class OpenBaseDialogPort;
class PricesDialogPort;
class Protocols;
class TransportCalcBook;
class TransportDialogPort;

class TransportBookCommands {
public:
    static const QString kCalcAllCaption; // "Рассчитать калькуляции"
    static const QString kImportCaption; // "Импортировать транспортные калькуляции из другой НБ"
    static const QString kEditorCaption; // the element editor's, for its messages
    static const QString kCheckHeading; // "Протокол проверки транспортных калькуляций."
    // The clone item's caption for the region of the current calculation
    // (empty: no calculation).
    static QString CloneCaption(const QString& rayon);

    TransportBookCommands(TForm1& form, TransportCalcBook& book) : m_form(form), m_book(book) {}

    // The IDs of the calculations the list shows under the region filter
    // (empty: every region), in its order.
    std::vector<QByteArray> ListedKtr(const QString& rayon) const;

    // "Рассчитать калькуляции...": after Yes, every element of the
    // calculations in turn through the element editor's calculation, then
    // each calculation's tariff. The ID of the last calculation reached;
    // empty when the user did not confirm.
    QByteArray CalcAllItem1Click(const std::vector<QByteArray>& calcs);

    // "Проверка": the calculations' findings into protocol.txt, shown in the
    // protocol window, or the box that all is well. False when the protocol
    // could not be made (after its box).
    bool ProverkaButton1Click(const std::vector<QByteArray>& calcs, Protocols* protocols);

    // The clone to other regions of the calculations of `rayon` (the
    // current calculation's); true when it wrote.
    bool CloneTrCalcItem1Click(const QString& rayon, TransportDialogPort& dialogs);

    // Whether the import is offered: ktr.dbf holds no rows.
    bool CanImport() const;
    // The book of a region of another base into this one. `closeLists` is
    // called before the tables are replaced (the window lets go of them); the
    // book is open again afterwards whenever it was closed. True when it wrote.
    bool ImportTrCalcFromOthersNBItem1Click(OpenBaseDialogPort& bases, PricesDialogPort& regions,
                                            const std::function<void()>& closeLists);

private:
    TForm1& m_form;
    TransportCalcBook& m_book;
};

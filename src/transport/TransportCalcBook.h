#pragma once
// The book of transport calculations of the open base (TR_CALC\ktr.dbf)
// below its window TTransportCalcDialog1: its opening, the readers of the two
// lists, the tariff of a calculation, the numbers of the header dialog and
// the commands that change the book.
//
// 1. Opening: TR_CALC is made when missing; ktr.dbf, Nadbavki.dbf and
//    Perevozka.dbf are copied from their templates when missing; ktr.dbf
//    gets SELECT_PER and KOEFF_PER when it lacks them; the book then holds
//    its own handle (KTR_IND current, every tag of the schema).
// 2. Each command that writes (add, edit, paste, delete of a calculation or
//    an element) runs in one write guard as one undo step named after its
//    menu text; ChangeCount rises once when it wrote, never after a cancel
//    or a failure. A failure puts every write back and shows one box.
// 3. Keys come from TrCalcIds, built once a showing; a command that cannot
//    have a key stops with "Ошибка при генерации ID!" and writes nothing.
// 4. Trees (propagation of a header, delete) follow DED and stop at an ID
//    already visited.
// 5. The rows below each ID are read in one walk a showing and kept up to
//    date by the commands (read again after a command that failed); the
//    tariff validity of each calculation is cached until the book writes.
// 6. The calculation copy buffer keeps the copied element rows, so a paste
//    copies them even when their calculation was deleted meanwhile.
//
// May call: OpenBase, RunCommand, TWriteGuard, TrCalcIds, WSQL, the message
// service, the dBASE engine.

#include "transport/KtrTarif.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class ResursChooser;
class TForm1;
class TrCalcIds;

namespace dbf {
class Table;
}

// The header of a calculation as the header dialog edits it.
struct KtrHeader {
    QString KTR, NAIM, RAYON, RAYON_X, REP_NORM, CLASS;
    bool operator==(const KtrHeader&) const = default;
};

// The plain fields of an element.
struct KtrElement {
    QString GROUP, VID, NAIM, DOLYA_POST, DISTANCE, VAR_NADBAV, PRC_NADBAV, VAR_PEREV, KOD_PEREV, C3, SELECT_PER,
        KOEFF_PER, TR_RASHOD;
    bool operator==(const KtrElement&) const = default;
};

class TransportCalcBook {
public:
    static const QString kCaption; // "Справочник транспортных калькуляций"
    enum Kind { Edit = 1, Add = 2, Paste = 3 };

    // The filter of the calculation list: the calculation rows, of one
    // region when `rayon` is not empty.
    static QByteArray KtrFilter(const QString& rayon);

    explicit TransportCalcBook(TForm1& form);
    ~TransportCalcBook();
    TransportCalcBook(const TransportCalcBook&) = delete;
    TransportCalcBook& operator=(const TransportCalcBook&) = delete;

    // 1.; false after its box.
    bool OpenKtr();
    void Close();
    bool IsOpen() const { return m_table != nullptr; }
    QString Path() const;
    // The book's own handle; valid while open.
    dbf::Table& Table() const { return *m_table; }

    // ---- readers ----
    // The records whose DED is the ID, ordered by GROUP, then VID (then record).
    std::vector<quint32> ElementRecNos(QByteArrayView calcId) const;
    KtrHeader ReadHeader(dbf::Table& row) const;
    KtrElement ReadElement(dbf::Table& row) const;
    // The width of a field of ktr.dbf, 0 when missing.
    int Width(const char* field) const;

    transport::KtrTarif CalcKtrTarif(QByteArrayView calcId) const;
    bool IsKtrTarifValid(QByteArrayView calcId, QByteArrayView storedTarif);

    // ---- the header dialog's numbers ----
    // The first number 1, 2, ... no row of ktr.dbf has as KTR.
    QString GetNewKtr() const;
    // No other calculation row of the region has the number (mode 1: the
    // row of `id` aside).
    // False also when ktr.dbf cannot be read; with `readable` given, that
    // is said there and in the opening's box.
    bool CheckUniqueKtr(QByteArrayView id, const QString& rayon, const QString& number, int mode,
                        bool* readable = nullptr) const;

    // ---- the header dialog's representative ----
    // The resource chooser on the positions of letters С and П; true on OK
    // with the chosen code trimmed.
    bool PickPredstavitel(ResursChooser& chooser, QString& kod) const;
    // OK's test of a representative code; false after its box under `caption`.
    bool CheckKodPredstavitel(const QString& code, const QString& caption) const;
    // The cargo class of a representative; empty when it cannot be read
    // (a box for a code not of a material or an unopened materials price file).
    QString GetPredstavitelClass(const QString& code) const;

    // ---- commands; the ID of the row written, empty when nothing was ----
    // Edit: the row `currentId` gets the header, its rows below the five
    // shared fields, and its tariff from its elements. Add: a new row. Paste:
    // a new row and the copied calculation's elements under it.
    QByteArray EditKtr(Kind kind, QByteArrayView currentId, const KtrHeader& header);
    bool DeleteKtr(QByteArrayView id);
    // Edit or Add an element of calcId; the calculation's tariff follows when
    // its groups are whole (else a box, and the old tariff stays).
    QByteArray EditElement(Kind kind, QByteArrayView calcId, QByteArrayView elementId, const KtrElement& element);
    bool DeleteElement(QByteArrayView calcId, QByteArrayView elementId);
    QByteArray PasteElement(QByteArrayView calcId);

    // The values a new element starts with under calcId; `group` the group of
    // the current element ("1" when there is none).
    KtrElement NewElement(const QString& group) const;

    // ---- copy buffers ----
    void CopyElement(QByteArrayView id);
    void CopyKtr(QByteArrayView id);
    bool ElementCopied() const { return m_element.copied; }
    bool KtrCopied() const { return m_ktr.copied; }
    // A field of the copied calculation, from OEM; empty when not there.
    QString GetCopiedValue(const QString& name) const;

    // ---- for the book-wide commands ----
    // A command of the book: `writes` on a writer (ID_IND) in one guard and
    // undo step named `caption`, ChangeCount once when it answers an ID.
    QByteArray run(const QString& caption, const std::function<QByteArray(dbf::Table&)>& writes);
    // Reads the rows below each calculation and the keys again (after a
    // command that wrote ktr.dbf on handles of its own).
    void Reread();
    // An element's fields on the writer's current row in Edit or Insert
    // state; `header` gives its number, region, representative and class.
    void WriteElementFields(dbf::Table& w, const KtrHeader& header, const KtrElement& element) const;

private:
    struct Fields {
        bool copied = false;
        QList<QByteArray> names;
        QList<QByteArray> values;
        QList<QList<QByteArray>> elements; // of a copied calculation
    };

    QList<QByteArray> rowValues(dbf::Table& t) const;
    TrCalcIds& ids();
    void storeTarif(dbf::Table& w, QByteArrayView calcId, bool whenWhole);
    void propagate(dbf::Table& w, QByteArrayView id, const KtrHeader& header) const;
    QList<quint32> subtree(dbf::Table& w, QByteArrayView id) const;

    TForm1& m_form;
    std::unique_ptr<dbf::Table> m_table;
    // The rows below each ID and the handle that reads them, until a write.
    const std::vector<quint32>& below(const QByteArray& id) const;
    // A row put below `ded`, or taken away.
    void noteBelow(const QByteArray& ded, quint32 recno, bool added) const;
    // The writer (ID_IND) stands on the row of the ID; false when no row has it.
    bool locate(dbf::Table& w, const QByteArray& id) const;
    // For Edit the row of `current` in edit, else a new row with a fresh ID
    // below `ded`; the row's ID, empty when `current` has no row.
    QByteArray editOrAppend(dbf::Table& w, Kind kind, const QByteArray& current, const QByteArray& ded);
    std::unique_ptr<dbf::Table> openWriter() const;
    void forget() const;

    std::unique_ptr<TrCalcIds> m_ids;
    mutable std::optional<QHash<QByteArray, std::vector<quint32>>> m_below;
    mutable std::unique_ptr<dbf::Table> m_reader;
    mutable QHash<QByteArray, bool> m_valid;
    Fields m_element, m_ktr;
};

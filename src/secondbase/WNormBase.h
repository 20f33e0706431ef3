#pragma once
// WNormBase: a further normative base read beside the open one, one position
// at a time. A command makes one for its run:
//
//   WNormBase other(form);
//   other.SetInstall(install);             // or SetPath(folder, type, dictionaries)
//   other.SetRayon(rayon, rayonX, poyas, QString());
//   if (!other.Open())
//       return;                            // the box said why
//   if (other.FindPoz(key)) ... other.GetCenaPoz(...), other.GetEdIzmPoz()
//   other.Close();                         // the destructor closes too
//
// 1. It is an OpenBase of its own over the other base's folders, read only:
//    nothing of that base is written, not even its units table, which is read
//    from DOP\ of the dictionaries when the base has none.
// 2. Prices come from the one region reader over its price files, for the
//    region set (RAYON, RAYON_X, POYAS), with the other base's type code. The
//    support library's modes of the other base (its nb.ini) hold only while
//    it reads: the open base's modes are never changed.
// 3. Every reader works on the position FindPoz stood on and reads it afresh;
//    CenaValues and Normativ hold the position read last.
//
// At its least: the positions, the units of measure and the price files.

#include "domain/PositionKey.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"

#include "core/OpenBase.h"

#include <QByteArray>
#include <QString>

#include <array>

class TForm1;

class WNormBase {
public:
    // C1..C5, Cena1, Cena2 (the price pair of a resource), Trud2, Trud4; -1
    // marks a component the position does not have.
    using CenaArray = std::array<long double, 9>;
    static constexpr size_t kC1 = 0, kCena1 = 5, kCena2 = 6, kTrud2 = 7, kTrud4 = 8;
    using stNormativ = PositionRecords::stNormativ;

    // The region of the other base whose fields are read.
    struct stRayon {
        QString Rayon;
        QString Rayon_X;
        QString Poyas;
    };

    explicit WNormBase(TForm1& form);
    ~WNormBase();
    WNormBase(const WNormBase&) = delete;
    WNormBase& operator=(const WNormBase&) = delete;

    // Where the base lies: its folder, its type code and the folder that holds
    // the dictionaries (stored form; both folders get a trailing backslash).
    void SetPath(const QString& pathForBase, const QString& tipNormBase, const QString& pathForSM_D);
    // The same from a base's installation row.
    void SetInstall(const MainWindowState::stInstall& install);
    // The region (the zone is kept, not read yet).
    void SetRayon(const QString& rayon, const QString& rayonX, const QString& poyas, const QString& zona);

    // Closes what was open, then opens the base: its nb.ini settings, the
    // positions (TSTPR_IND) and units (KEI_IND), both required, and the price
    // files that can be opened. False after the box that says why.
    bool Open();
    // Closes every table; nothing when none is open.
    void Close();
    bool IsOpen() const;

    // The main row of the position (TIP as stored in OEM, the other parts as
    // stored, padded to three): true when the base has it, which then is the
    // current position.
    bool FindPoz(const PositionKey& key);
    // The current position read for the region: its nine values into
    // `values`, its overheads and profit amounts, and its texts MAS_N, MAS_B,
    // X and Y. Always true.
    bool GetCenaPoz(CenaArray& values, long double& nr, long double& sp, QString& t1, QString& t2, QString& t3,
                    QString& t4);
    // The current position read for the region, every part.
    stNormativ GetNormativ();
    // The unit name of the current position; empty for none.
    QString GetEdIzmPoz();

    CenaArray CenaValues{};
    stRayon CurRayon;
    QString ClassCaption = QStringLiteral("Класс WNormBase");
    QString PathForBase;
    QString TipNormBase;
    QString PathForSM_D;
    QString MoneyUnit = QStringLiteral("руб.");
    bool bBUR_MatProchie = false;
    QString Zona;
    stNormativ Normativ;

private:
    // The current position read into Normativ and CenaValues; 1 read.
    int readNormativ(bool full);
    schema::TableId unitsTable() const;

    TForm1& m_form;
    OpenBase m_base;
    PositionRecords::stNormativRead m_read;
    bool m_kodRemont = false; // KodRemontSbornik_GESN of the base
    bool m_base2022 = false;  // KodPerevozki2022 of the base
};

// All nine values 0.
WNormBase::CenaArray& ClearCenaValues(WNormBase::CenaArray& values);

#pragma once
// The save of the position editor over a plain record of its control values:
// the mandatory-attribute check of materials, the duplicate check of a new
// code, the removal of a key's rows and the write of the position (its name
// rows, the prices of the current region and the change stamp).
//
// The save checks first (code, representative resource, duplicate, name
// length), then takes the undo snapshot, then writes everything in one write
// guard: any failed write puts every row back and one box says why.

#include "core/ClGetKod.h"
#include "domain/PositionKey.h"
#include "editor/EditorPorts.h"
#include "ground/PositionRecords.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class TForm1;

class TForm1View;

class TAddResursSave {
public:
    // The save's undo step: of an edited position and of a new one.
    static QString StepCaption(bool editMode)
    {
        return editMode ? QStringLiteral("Редактирование норматива") : QStringLiteral("Создание нового норматива");
    }
    // What the editor's controls hold when it is accepted.
    struct Values {
        bool editMode = false;
        QString kod;              // Kod_Edit1
        QString repKod;           // RepKodEdit1
        QString alterKod;         // AlterKodEdit1
        QString sourceKod;        // SourceKodEdit1
        QString version;          // Version_Edit1
        QString fguVersion;       // FguVersion_Edit1
        QString namePrefix;       // NamePrefix
        QString nameEnd;          // Memo1 (line breaks are dropped)
        bool nameKept = false;    // editing with Memo1 as loaded: the stored name rows stay as they are
        QByteArray namePrefixKod; // KOD_NAIM of the chosen prefix; empty: none
        QString edIzm;            // EdIzmComboBox1
        QByteArray kei;           // its unit code
        int oprIndex = -1;        // OpredComboBox1 (-1 none: editing, the stored letter stays)
        QString status;           // the status letter to store (Windows text)
        QString selectedDed;      // the contents node chosen in this opening
        QString c[6];             // C1_Edit1 .. C6_Edit1
        QString massaNetto, massaBrutto;
        QString massaBruttoEdIzm;
        QString trud; // Trud_Edit1
        bool trudVisible = false;
        QString x, y;          // X_Edit1, Y_Edit1 (bases of type "M"; elsewhere X_Edit1 is MAS of the unit-rate part)
        QString transportCalc; // NumberTransportCalcPanel1
        QString zsrProcent;    // SkladRashProcentComboBox1
        QString klassGruza;    // KlassGruzaComboBox1
        // The work composition, written when changed on a unit-rate page.
        bool sostavChanged = false; // SostavRabotMemo1 modified on "ЕР" or "Укр."
        QString sostavText;         // SostavRabotMemo1
        int sostavScope = 1;        // SostavRabotScope: 1 the norm's own, 2 its table's
        // The parameters of the unit-rate, enlarged-norm and labour pages,
        // set only when the user changed one of them (an unchanged page
        // leaves its stored fields as they are).
        std::optional<PositionRecords::stNormativ::stEdRaszenka> edRaszenka;
        std::optional<PositionRecords::stNormativ::stZatratyTruda> zatratyTruda;
        // Editing with every cost box as loaded: the price row of the loaded
        // key is not written again when the save keeps that key.
        bool costsUnchanged = false;
        QByteArray loadedKey; // TIP SBOR TABL POZ of the position opened
        // Editing: which of C1_Edit1 .. C6_Edit1 differ from what the opening
        // showed; the column of a box left alone keeps its stored text (a
        // stored "0.00" the box shows empty stays "0.00").
        bool costChanged[6] = {};
        // PR_C5_Edit1 of an enlarged norm (у) outside bases of kind "M", when
        // the user changed it: C5PR_R of the region.
        std::optional<long double> prC5;
        // The cost pages of machines and materials: set when a value differs
        // from the stored one (the row is then written with the page).
        std::optional<PositionRecords::stNormativ::stMashine> mashine;
        std::optional<long double> trud4; // TRUD_4 of a machine, typed
        // A new machine: the operators by rank that F8 gave, written to the
        // machine's row of the rank table with the machine.
        std::optional<QStringList> machinistRanks;
        std::optional<PositionRecords::stNormativ::stMaterial> material;
        // Bases of kind "M": U_KOD (KodOKPEdit1 padded with "0") and ENERG
        // (ElEnergRashEdit1) of the price row; set when creating or when the
        // user changed the box, else the stored values stay.
        std::optional<QString> uKod, energ;
    };

    // Where the save stopped.
    enum class Result { Saved, Refused, Failed };

    // ports: the tariff grid recalculated after a save of the tariff rate, its protocol shown.
    TAddResursSave(TForm1& form, TForm1View& view, const EditorPorts& ports, QString caption)
        : m_form(form), m_view(view), m_ports(ports), m_caption(std::move(caption))
    {
    }

    // The end of the name: Memo1 without carriage returns and line feeds.
    static QString GetNameEnd(const QString& memo);
    // The name rows of a text for a field width: chunks of width characters,
    // one row of blanks for an empty text.
    static QStringList NameChunks(const QString& name, int width);
    // The largest number of name rows a position may have.
    static constexpr int kMaxNameRows = 32;
    // ROST of name row n (0 first): Windows "А", "Б", ... in OEM.
    static QByteArray RowLetter(int n);
    // The determinant letter of a list row (-1: none, "А"), in OEM.
    static QByteArray OprLetter(int index);
    // A typed number: trimmed, "," read as "."; not a number reads as 0.
    static double ReadNumber(const QString& text);
    // The value text of a number box: trimmed, every "," as ".".
    static QString ValueText(const QString& text);

    // The mandatory attributes of a material (other codes pass); the first
    // missing one is named in a warning box and false is answered.
    bool CheckRequiredFields(const Values& v) const;
    // True when the position of the key exists (the warning naming the code
    // was shown).
    bool CheckDoubleResurs(const QString& kod, const PositionKey& key) const;
    // Deletes every row of the key from the positions table through the
    // engine; the caller runs it under its write guard.
    void DeleteOldRows(const PositionKey& key);
    // Inside the caller's guard: KEI set to `kei` on every row of the
    // position (TIP, SBOR, TABL, POZ as stored; TIP's letter upper-cased),
    // whatever its growth letters are; the number of rows written.
    int SetEdIzmNormativ(const PositionKey& key, const QByteArray& kei);

    // Writes the position; "З0-0001" of a base G of sub-type 1 recalculates
    // the tariff grid in the same guard (hook RecalcTarifGrid) and shows its
    // protocol when a price changed. Saved: the key written is in SavedTip, Sbor,
    // Tabl, Poz; Refused: a check stopped it (its box shown, nothing
    // written, no snapshot); Failed: a write failed (every row put back, one
    // box shown).
    Result SaveRecord(const Values& v);

    QByteArray SavedTip, Sbor, Tabl, Poz;
    // The scope the work composition was written with (0: not written).
    int SostavRabotScope = 0;
    // Asked after the checks, when a changed work composition goes to a table
    // with NORM: the scope to write it with (1 or 2), 0 not to write it.
    // Unset: the scope of the values.
    std::function<int(int scope)> AskSostavScope;

private:
    void warn(const QString& text) const;
    bool parse(const Values& v, ClGetKod::Parts& parts) const;
    bool checkRepKod(const Values& v) const;
    static void keepBlankParts(const Values& v, const QByteArray& tip, ClGetKod::Parts& parts);
    // The parts of the cost pages into the position's price row.
    void writeCostPages(const Values& v);
    // One stored name row: its letter and its name fields as stored.
    struct NameRow {
        QByteArray rost, naim, naimW;
    };
    // The name rows of the position at the key, in letter order.
    std::vector<NameRow> storedNameRows(const PositionKey& key) const;
    // The rows of the position: the name in chunks, or the stored name rows
    // as they were when `kept` is not empty.
    void writeRows(const Values& v, const std::vector<std::pair<QString, QByteArray>>& copy, const QStringList& chunks,
                   const std::vector<NameRow>& kept);

    TForm1& m_form;
    TForm1View& m_view;
    EditorPorts m_ports;
    QString m_caption;
};

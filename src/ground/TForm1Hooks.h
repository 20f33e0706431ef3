#pragma once
// Where a subsystem must start the work of a later one (the open-base wizard
// runs the region and collection choosers, opening and closing a base tell
// the subsystems that hold something of it), it calls a hook of this table.
// The composition root fills the table through the install functions, tests
// fill what they need; a hook nobody set does nothing (a chooser answers -1).

#include "core/ClGetKod.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <vector>

namespace dbf {
class Table;
}
class WKnigaID;

// What the resource-line editor TEditResursDialog1 is shown with and, on OK,
// hands back.
struct EditResursValues {
    QString Caption;
    QString OkCaption;
    QString Kod;  // Kod_Edit1
    QString Rash; // Rash_Edit1
    bool KodEnabled = true;
    // SetMode: 1 shows the three targets ("Добавить в текущую расценку"
    // chosen unless Target says otherwise) and the range; 0 the plain line edit.
    int Mode = 0;
    QString KPriv; // KPrivEdit1
    bool KPrivEnabled = false;
    QString EdIzm; // the unit name to select; back on OK: the selected one
    bool EdIzmEnabled = false;
    bool TargetsEnabled = true; // the other targets, the range fields and their labels
    // Back on OK (the texts trimmed): GetAddTarget (1 current norm, 2 current
    // collection, 3 range), the range texts, the code's stored key and unit code.
    int Target = 1;
    QString Ot, Do;
    QByteArray Tip, Sbor, Tabl, Poz, Kei;
};

// What the resource chooser TResursDialog1 is prepared with (SetParams):
// the letters it offers besides "А".
struct ResursDialogParams {
    QString BaseFolder;
    QString TipNB;
    bool TipC = true; // С and П
    bool TipX = true;
    bool TipZ = true;
    QString IniFileName;
    bool TipT = false;
    QString Search;
};

struct TForm1Hooks {
    // Choosers of the open-base wizard after the base: 1 Next (the state is
    // set), 0 Back, -1 Cancel.
    std::function<int()> SelectRayonDialog;
    std::function<int()> SelectZonaDialog;
    std::function<int()> SelectSbornikDialog;

    // The contents check of the opening (full mode), after the upgrades of
    // the positions and before the tables open: the contents fields of an
    // older base and the binding that comes with them. Unset: nothing.
    std::function<void()> CheckOglavl;

    // Run in order after a base was opened, and before its tables close.
    std::vector<std::function<void()>> BaseOpened;
    std::vector<std::function<void()>> BaseClosing;
    // Run in order at the first activation of the window, after its view
    // settings were read and before a base is opened.
    std::vector<std::function<void()>> FirstActivation;

    // The collection positions view: lists the current collection (the first
    // of the base when none is chosen) and goes to `kod` when it is given. 1.
    std::function<int(const QString& kod)> ShowSbornikPositions;
    // Makes the first collection of the base the current one.
    std::function<void()> LoadSborniki;
    // The refresh of the position card, the AfterScroll and BeforeRefresh
    // handler of O_POZ_Table (the opening attaches it to the table).
    std::function<void(dbf::Table& positions)> O_POZ_TableAfterScroll;

    // The side tabs of the position card, each filled by its subsystem for
    // the position the positions table stands on; unset tabs stay as they are.
    struct CardTabs {
        std::function<void(dbf::Table& positions)> SostavRabot;       // "Состав работ"
        std::function<void(dbf::Table& positions)> BazPop;            // "Базовые поправки"
        std::function<void(dbf::Table& positions)> OglavlPath;        // "Оглавление"
        std::function<void(dbf::Table& positions)> CenaForAllRayons;  // "Цены по всем районам"
        std::function<void(dbf::Table& positions)> ZamenaResurs;      // "Протокол редактирования ресурсов"
    };
    CardTabs Card;
    // Whether the contents tree of book variant 2 is loaded, and whether its
    // selected node is a position (a norm node); unset: not loaded, no node.
    std::function<bool()> KnigaIDActive;
    std::function<bool()> KnigaIDSelectedNorma;
    // Hands a contents tree of book variant 2 the position services it lists
    // positions with (codes, the filter's facts, the closed-rate and
    // representative images); unset: it makes codes itself, shows neither image.
    std::function<void(WKnigaID& kniga)> KnigaIDPositionServices;

    // What the book tabs of the contents ask of the views above them; unset: nothing.
    // The window adapted to a collection's price kind (retitle: the grid's
    // column titles; variant2: the contents book is shown).
    std::function<void(const QString& kind, bool retitle, bool variant2)> SetViewForSbornik;
    // The collection commands switched on or off.
    std::function<void(bool on)> EnableSbornikCommands;
    // The resource grids emptied, enabled only for a position node of a loaded tree.
    std::function<void()> ClearResursGrids;
    // The position display emptied.
    std::function<void()> ClearPositionView;
    // Goes to a typed position code in book variant 1, making its collection current.
    std::function<void(const QString& kod)> GotoKodInKniga1;
    // The positions of a contents node listed in the norms grid (the list key
    // is the node's identifier; a position node lists its parent's).
    std::function<void()> RefillRaszenkiGrid;
    // Makes CurSbornik the collection TIP, SBOR of the base; 1 found, 0 not (unchanged).
    std::function<int(const QByteArray& tip, const QByteArray& sbor)> SelectSbornik;
    // The display code of a position key (as stored).
    std::function<QString(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                          const QByteArray& poz)>
        MakeKodNormativa;
    // Run in order when the collection chooser closed.
    std::vector<std::function<void()>> SbornikChooserClosed;
    // The undo snapshot before a command changes the base (caption, code of
    // the position it restricts to); true when a snapshot was taken.
    std::function<bool(const QString& caption, const QString& kod)> SaveUndo;
    // Protocols: the protocol window on a text file (TForm1::ViewProtocolFile)
    // and the check protocol loaded into the "Проверка" page with its message
    // (TForm1::ShowProtocolFile). Unset: nothing.
    std::function<void(const QString& path)> ViewProtocolFile;
    std::function<void()> ShowProtocolFile;
    // Going to a position by its code in the book shown (report 1: a code
    // without a position is named in a box); unset: nothing.
    std::function<void(const QString& kod, int report)> GotoKod;
    // Going to a typed position code in the book shown (the contents tree of
    // variant 2 while it is loaded, else variant 1); unset: nothing.
    std::function<void(const QString& kod)> GotoKodInKniga;
    // The one-line input box TInputBoxDialog1: true on OK with the typed
    // text in value. Unset: false.
    std::function<bool(const QString& caption, const QString& prompt, QString& value)> InputBox;

    // The code parser of the resource-line editor: a typed code into the
    // stored key parts for a base kind letter, a bad code named in a warning
    // when showMessages. Unset: ClGetKod's parser.
    std::function<bool(const QString& code, char kind, bool showMessages, ClGetKod::Parts& parts)> ParseKod;
    // The name dictionary dialog of the open base, on the entry of the text
    // when there is one. Unset: nothing.
    std::function<void(const QString& text)> ShowNameDictionary;

    // The resource-line editor run on values; true on OK. Unset: false.
    std::function<bool(EditResursValues& values)> EditResursDialog;
    // The resource chooser; true on OK with the chosen display code. Unset: false.
    std::function<bool(const ResursDialogParams& params, QString& kod)> ResursDialog;

    // The tariff grid recalculated for the current region after "З0-0001"
    // was saved, inside the save's write guard; true when a price changed,
    // path the protocol written (empty: none). Unset: nothing.
    std::function<bool(QString& path)> RecalcTarifGrid;
    // The price C1 of "З0-0001" in the current region (0 when missing),
    // read without moving the window's position. Unset: 0.
    std::function<long double()> GetCenaTarifZ0_0001;
    // ---- the price of an enlarged norm from the values typed in the editor ----
    struct NormaCostInput {
        QByteArray tip, sbor, tabl, poz;
        long double c2 = 0, c3 = 0, c4 = 0, c5 = 0;
        long double nr = 0, sp = 0, nrPrc = 0, spPrc = 0;
        bool rayonBase = false; // the current region has a base region
    };
    // Cost code -> value: first the components with the typed overhead and
    // profit, second overhead (301) and profit (302) from their percentages,
    // fourth the norm's cost (1).
    struct NormaCostTables {
        std::map<int, long double> first, second, fourth;
    };
    // The calculation engine pricing the norm; false when it could not.
    // Unset: no price, so the editor checks no enlarged norm.
    std::function<bool(const NormaCostInput& in, NormaCostTables& out)> CalcNormaCost;
    // The position editor's duplicate check: true when a position of the key
    // exists (a warning under `caption` names the code). Unset: false.
    std::function<bool(const QString& kod, const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                       const QByteArray& poz, const QString& caption)>
        CheckDoubleResurs;
    // ---- opening positions in the record editor ----
    // Enter or double click on a position of the book (Ctrl, Shift held):
    // the record editor, or the additional parameters with Ctrl. Unset: nothing.
    std::function<void(bool ctrl, bool shift)> EditOrGotoSelected;
    // The editions dialog on the edition of the current position. Unset: nothing.
    std::function<void()> EditRedaktInfo;
    // The resource statistic window of a resource (stored key) for a
    // collection type: 0 "Стр.", 1 "Рем.", 2 "Монт.", 3 all. Unset: nothing.
    std::function<void(int kind, const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                       const QByteArray& poz)>
        OpenResursStatistic;
    // What the paste of a norm needs of the position editor: a free code of
    // the name dictionary n_poz.dbf (empty when none is left), and the work
    // composition of a norm written (normForm: under its own code). Unset:
    // no code, nothing written.
    std::function<QByteArray(dbf::Table& names)> NewKodNaim;
    std::function<void(const QString& text, bool normForm, const QString& normCode, const QByteArray& tip,
                       const QByteArray& sbor, const QByteArray& tabl)>
        WriteSostavRabot;

    static int Run(const std::function<int()>& chooser) { return chooser ? chooser() : -1; }
    static void RunAll(const std::vector<std::function<void()>>& hooks)
    {
        for (const auto& h : hooks)
            if (h)
                h();
    }
};

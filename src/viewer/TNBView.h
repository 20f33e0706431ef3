#pragma once
// TNBView: a normative base viewed beside the open one (viewer windows №1 and
// №2), without widgets: its records, reader, contents tree and code history,
// the card of the selected node, the search by code, and the hand-over of a
// position to the open base.
//
// 1. The window owns its installation and region records, its reader
//    (WNormBase), its contents model (WKnigaID, made for the viewed base's
//    type) and its history of codes. Nothing of the viewed base is written:
//    its tables are read only, a missing ZEN\r_zamena.dbf only hides the
//    history page.
// 2. The choosers work on the main window's records; the window lends its
//    own to them through LentRecords, which puts the main window's back on
//    every way out. After a cancelled choice the window's installation record
//    names the base its reader holds.
// 3. Card and grid texts are read afresh into the reader's scratch records:
//    the main window's position, values, collection and region are never
//    touched. Only the paste (the open base's own command) writes.

#include "calculation/CalculationDialogPort.h"
#include "contents/TreeViewPort.h"
#include "contents/WKnigaID.h"
#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"
#include "secondbase/WNormBase.h"
#include "viewer/TFindWordsSearch.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace dbf {
class Table;
}
class Navigator;
class OglavlDialogPort;
class PricesDialogPort;
class SbornikDialogPort;
class TForm1;

class TNBView {
public:
    // The main window's installation and region records replaced by the
    // window's (each only when set) until the scope ends, also by an exception.
    class LentRecords {
    public:
        LentRecords(TForm1& form, const MainWindowState::stInstall& install, const RegionState::sRayon& rayon);
        ~LentRecords();
        LentRecords(const LentRecords&) = delete;
        LentRecords& operator=(const LentRecords&) = delete;

    private:
        TForm1& m_form;
        MainWindowState::stInstall m_install;
        RegionState::sRayon m_rayon;
    };

    // The card of a position: texts as the panels show them, empty for none.
    struct Card {
        std::array<QString, 5> C; // C1..C5
        QString EdIzm, Opred, OpredHint, Version, NumberInGroup, NN;
        QString AlterKod, AlterKodHint, UserName, DateTime;
        bool operator==(const Card&) const = default;
    };
    // One grid row's texts: code, name, consumption, unit, C1, C2.
    using ResursRow = std::array<QString, 6>;

    // The page of extra parameters: label and value rows, and for a machine
    // the fuel and energy rows (label, code, consumption, unit, cost).
    struct DopParams {
        std::vector<std::array<QString, 2>> Rows;
        std::vector<std::array<QString, 5>> Fuel;
        bool ShowFuel = false;
    };
    // The value formats of that page: money above 0 as FloatToStr2; a number
    // above 0 with two to seven decimals; NumberAlways the same for any
    // value but 0.
    static QString MoneyText(long double value);
    static QString NumberText(long double value);
    static QString NumberAlwaysText(long double value);

    // One row of the replacement history: old code, consumption, status
    // caption, new code, consumption, date time zone, editor, e-mail, group.
    using ZamenaRow = std::array<QString, 9>;

    // The one bookmark of the window: a position (Kod, with the resource row
    // current then) or a contents node (ID).
    struct stZakladkaID {
        QString Kod, Naim;
        QByteArray ID;
        QString KodResurs;
        bool operator==(const stZakladkaID&) const = default;
    };
    // One line of the contents path: "> " and the caption, in its kind colour (0xBBGGRR).
    struct OglavlLine {
        QString Text;
        quint32 Color = 0;
        bool operator==(const OglavlLine&) const = default;
    };

    TNBView(TForm1& form, int numberNB);
    ~TNBView();
    TNBView(const TNBView&) = delete;
    TNBView& operator=(const TNBView&) = delete;

    static QString Caption(int numberNB);
    // The number a determinant shows: its first letter's 1251 byte plus 63,
    // as a signed byte ("Б" 0, "А" -1).
    static int OpredNumber(const QString& opred);

    // The base chooser (1: TForm1::Install filled) and the region chooser,
    // whose "Назад" brings the base chooser again: true when a region was
    // confirmed (the base is then opened).
    bool SelectNormBase(const std::function<int()>& chooseBase, PricesDialogPort& regions);
    // Opens the chosen base: false after the box of a base without contents
    // identifiers, or when the reader cannot open it.
    bool OpenNormBase();
    // The region chooser over the open base: false when cancelled.
    bool SelectRayon(PricesDialogPort& regions);
    bool IsNBOpen() const;
    // Closes tree, reader and history; the records stay for the next choice.
    void Close();

    // " НБ: <base>. Район: <region>".
    QString NBName() const;
    WKnigaID* KnigaID() const { return m_kniga.get(); }
    WNormBase& NormBase() { return m_reader; }

    // The selected node's position made current in the reader; false for a
    // table node, no base, or a position the reader lacks.
    bool FindSelectedPoz();
    Card ReadCard();
    // The resource part of the selected position, ordered and filtered by
    // `order` when it is enabled; empty for none.
    std::vector<ResursRow> ReadResursy(const PositionRecords::stResursOrder& order);

    // A code as Enter takes it from the box: first letter upper-cased, short
    // machine (six digits) and material (ddd-dddd) codes completed.
    static QString EnteredKod(const QString& typed);
    // The trimmed text as the newest history entry, written to the settings.
    void SaveFindKodHistory(const QString& text);
    const QStringList& FindKodHistory() const { return m_history; }
    // Selects the position of a code in the tree, or the contents node where
    // the nearest position lies; a code that does not split changes nothing.
    void FindKod(const QString& code);

    // The printable code of the selected position; empty for another node.
    QString SelectedKod() const;

    // The extra parameters of the selected position; one empty row for none.
    DopParams ReadDopParams();
    // "Затраты, " and the viewed base's money unit.
    QString FuelCostHeader() const;

    // The history of the selected position in PORYADOK order; none without one.
    std::vector<ZamenaRow> ReadZamena();
    // The name of the resource coded in a history cell (data rows from 1,
    // columns 0 and 3), read on a cursor of its own: the selected position
    // stays current. Empty for any other cell or code.
    QString ZamenaResursName(int row, int column, const QString& cell);

    // The bookmark of the selected node; `kodResurs`: the resource grid's
    // current code when it is a position.
    void MakeBookmark(const QString& kodResurs);
    // Goes to the bookmark. For a position, the index among `resursy` (the
    // resource grid's codes after the move, as `readResursy` gives them) of
    // the bookmarked resource, case and blanks ignored; -1 for none.
    int GotoBookmark(const std::function<QStringList()>& resursy = {});
    // "Перейти на закладку[: <caption>]" and whether it is enabled.
    QString BookmarkCaption() const;
    bool HasBookmark() const { return !Zakladka.ID.isEmpty() || !Zakladka.Kod.isEmpty(); }
    // The place left becomes the bookmark, then the code is searched.
    void GotoPoz(const QString& code, const QString& kodResurs);

    // The find in contents: the dialog (text, scope letter, continue allowed:
    // 1 start, 6 continue, 2 cancel), settings in "FindInOglavlenieDialog2_1".
    // A miss goes back to the place before and says so. True on a hit.
    bool FindInOglavlenie(OglavlDialogPort& dialogs, const QString& kodResurs);
    int FindInOglavlenieIndex = -1;
    // Collapses the tree and goes back to the place; the bookmark kept.
    int Refresh(const QString& kodResurs, const std::function<QStringList()>& resursy = {});
    // The contents chooser over the viewed base, on the main window's records
    // lent for its run and put back: true when a node was accepted and selected.
    bool OpenSbornik(SbornikDialogPort& dialogs);
    // The counts of the selected node in the viewed base; empty when it
    // cannot be read.
    QString StatisticText();
    // The path from the top to the selected node (a position itself not listed).
    std::vector<OglavlLine> OglavlPath() const;

    // " <kind>: \"<base name>\"" for the information dialog, the kind named
    // by the viewed base's type code.
    QString InfoText() const;
    // The stored version of the selected position; empty for none.
    QByteArray SelectedRed();
    // What the technical part is given for the selected position. The reader
    // is positioned on it first (a code looked up elsewhere may have moved
    // it); KodAlter from the viewed base's nb.ini [Version]. No codes for a
    // node that is not a position.
    CalculationDialogPort::TechTParams TechTParams();
    // The hints of C1..C5 for the selected position by its kind; all empty
    // for another node.
    std::array<QString, 5> CenaPanelHints() const;
    // The text a copy command puts on the clipboard: one line and CR LF.
    static QString ClipboardLine(const QString& text);

    // The viewed positions of a name (exactly or normalised): code, name,
    // unit, price; none when the base cannot be read.
    using ProtocolRow = std::array<QString, 4>;
    std::vector<ProtocolRow> FindSameName(const QString& name);
    // "Найдено позиций: " and the count of a protocol of `rows` grid rows
    // (one row: 1 when its code is not blank, else 0).
    static QString InfoFindText(int rows, const QString& firstKod);
    // The viewed base as the word search's source (null without one), and
    // the code of the selected node's collection in its lists (empty when
    // none is selected).
    std::unique_ptr<TFindWordsSearch::Source> SearchSource();
    QString SearchKodSbornika();
    dbf::Table* SearchUnits() const; // the viewed base's units table

    stZakladkaID Zakladka;
    // The selected position's copy handed to `paste` (the open base's paste
    // with its code question); true when it pasted.
    bool CopyToCurrent(const std::function<bool(const CopyPasteState::stCopyNorma&)>& paste);
    // The main window goes to `code` from whatever collection it was in.
    void GotoInTekNB(const QString& code, Navigator& navigator);

    int NumberNB;
    QString IniFile;
    // Binds a new contents tree to the window's view; unset: to no view.
    std::function<kniga::TreeViewPort*(WKnigaID& kniga)> BindView;
    MainWindowState::stInstall Install; // PathNB empty: no base chosen
    RegionState::sRayon Rayon;          // RAYON empty: no region chosen
    bool HasZamena = false;             // the history page is shown

private:
    QString historySection() const;
    void bindTree();
    void selectFirst();

    TForm1& m_form;
    WNormBase m_reader;
    std::unique_ptr<WKnigaID> m_kniga;
    kniga::TreeViewPort* m_view = nullptr;      // the view the tree is bound to
    kniga::HeadlessTreeView m_headless;         // the view of a tree bound to none
    MainWindowState::stInstall m_readerInstall; // the base the reader holds
    QStringList m_history;
};

#pragma once
// The brand books window's work without its widgets (Qt Core): the
// nine tables of one fragment folder, the brand view by group and order, the
// brand key, the multi-row names, the display texts of stored codes, and the
// commands that write: add, edit in place, delete, cut, copy and paste of
// brands. Every write is one RunCommand (one guard, one undo step named by the
// command); a brand goes with its name rows (sp_n) and price rows (sp_z).
// Settings SortMarka and ShowGroup of section SpecificForm are read by Open
// and written by Close.

#include "core/WDbfFile.h"
#include "domain/PositionKey.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class BrandBookDialogs;
class TForm1;

struct FragmentParams {
    QString baseFolder;   // native, with its trailing "/"
    QString baseType;     // the open base's type code
    QString dictionaries; // the dictionaries folder, native
    QString setFolder;    // baseFolder + "SPC/<name>/"
    QString iniFile;
};

// What the clipboard of the window holds: per table its field names and one
// row of stored values per record.
struct FragmentClipboard {
    struct Rows {
        QList<QByteArray> fields;
        QList<QList<QByteArray>> rows;
    };
    Rows marki, names, prices;
    bool filled = false;
    void clear() { *this = {}; }
};

class FragmentBooks {
public:
    static const QString kCaption; // "Справочники для спецификаций"
    static const QStringList kFiles;

    FragmentBooks(TForm1& form, FragmentParams params);
    ~FragmentBooks();
    FragmentBooks(const FragmentBooks&) = delete;
    FragmentBooks& operator=(const FragmentBooks&) = delete;

    // True when the nine files are there; else the warning naming all nine.
    bool CheckFiles() const;
    // CheckFiles, opens the seven tables (missing tags made, MARKA_IND in
    // memory), reads the settings and stands on the first group. False when a
    // file is missing or a table cannot be opened (its box said why).
    bool Open();
    // Closes the tables, empties the clipboard, writes the settings.
    void Close();

    dbf::Table* Groups() const { return m_groups.get(); }
    dbf::Table* Marki() const { return m_marki.get(); }
    dbf::Table* Names() const { return m_names.get(); }
    dbf::Table* Prices() const { return m_prices.get(); }

    bool SortMarka() const { return m_sortMarka; }
    bool ShowGroup() const { return m_showGroup; }
    void SetSortMarka(bool byMarka);
    void SetShowGroup(bool show);
    // The brand view of the current group (every brand when groups are
    // hidden or there is no group), in the chosen order.
    void SetMarkaRange();
    qint64 MarkaCount() const;
    // The group whose brands the view shows; empty: every brand.
    QByteArray ViewGroup() const;
    bool GotoMetka(const QByteArray& metka);

    // The next free brand key (stored form); the counter rises while the window is open.
    QByteArray NewMetka();
    // A text as a code field stores it: blank-padded on the left to twice the width, packed.
    static QByteArray PackCode(const QString& digits, int width);

    QString LoadMarkaName(const QByteArray& metka) const;
    // Replaces the name rows; false (and a box) for a name of more than 64 rows.
    bool SaveMarkaName(const QString& text);

    // Display texts.
    QString GetGroupCode() const;
    QString GetGroupName() const;
    // Panel 1 of the status bar: the group shown, or with groups hidden the
    // current brand's group (the groups table moves to it), or " Нет группы.".
    QString GroupStatusText();
    static QString UnpackCode(const QByteArray& stored, int width);
    QString GetOKPName(const QByteArray& stored) const;
    QString GetGOSTName(const QByteArray& stored) const;
    // The number of price rows of the key; the first row's C5_O in price.
    int CountPrices(const QByteArray& metka, QString& price) const;
    QString GetUnitName(const QByteArray& kei) const;
    // The display code of a norm key a brand holds (TIP in OEM); a blank base
    // type code is the open base's; empty for an empty TIP.
    QString FormatNormCode(const PositionKey& key, const QString& baseType) const;
    QByteArray GetKeiByName(const QString& name) const;

    // "Добавить марку": the brand text typed (Cancel: nothing).
    bool InsertMarka(const QString& marka);
    // "Изменить марку": a field of the current brand, text as shown
    // (KOD_POS, MARKA, K_MARKA, MASSA, T_KG ("кг"/"т"), K_OKP, K_RABOTA, H2..H38).
    bool SetFieldText(const QByteArray& field, const QString& text);
    // "Изменить марку": stored bytes of a code field (KEI, KOD_OKP, KOD_GOST, KOD_GRP).
    bool SetFieldBytes(const QByteArray& field, const QByteArray& stored);
    // "Изменить марку": the empty code in a code field.
    bool ClearCodeField(const QByteArray& field);
    // "Изменить марку": the norm a brand refers to (work: the _R fields).
    bool SetNormKey(bool work, const PositionKey& key, const QString& baseType);

    // "Удалить марки": the brands of the keys (the current one when empty),
    // after the question when ask; each with its rows, all in one guard.
    bool DeleteMarki(QList<QByteArray> metki, bool ask = true);
    void CopyMarki(QList<QByteArray> metki);
    bool CutMarki(const QList<QByteArray>& metki);
    // "Вставить марки": every brand of the clipboard with new keys; the first
    // pasted brand current. The clipboard stays filled.
    bool PasteMarki();
    FragmentClipboard& Clipboard() { return m_clipboard; }

    // F4 / F2: the collection chooser, then the positions of that collection;
    // the chosen norm written to the brand with its base's type code.
    // otherBase (Ctrl): first the base chooser, and the collections of the
    // base chosen there, only to choose. The main window's record of the open
    // base, its collection, region and zone row are the same afterwards, also
    // when a chooser throws.
    bool ChooseNormCode(BrandBookDialogs& dialogs, bool work, bool otherBase = false);
    // F9 / "Изменить группу": the group list "Группы"; assigning writes the
    // code into the brand, otherwise the view goes to that group.
    bool ChooseGroup(BrandBookDialogs& dialogs, bool assign);
    // F7: the standards "ГОСТы"; the code written into the brand.
    bool ChooseGost(BrandBookDialogs& dialogs);
    // The clipboard of another window (paste into another fragment).
    void SetClipboard(const FragmentClipboard& c) { m_clipboard = c; }

private:
    bool write(const QString& caption, const std::function<void()>& writes);
    void deleteRowsByMetka(dbf::Table& table, const QByteArray& metka);
    void copyDependent(dbf::Table& table, const QByteArray& metka, FragmentClipboard::Rows& into);
    QByteArray currentMetka() const;

    TForm1& m_form;
    FragmentParams m_p;
    WDbfFile::TablePtr m_groups, m_marki, m_names, m_gost, m_prices, m_okp0, m_okpN;
    bool m_opened = false, m_sortMarka = true, m_showGroup = true;
    int m_counter = 0;
    FragmentClipboard m_clipboard;
};

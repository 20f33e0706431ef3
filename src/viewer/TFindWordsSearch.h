#pragma once
// The keyword search over the open base that the dialog "Поиск" carries: the
// dictionary of the base rows of every position (display code, stored key,
// display name), the collection and group lists of the contents book, the
// search conditions and both searches, by name and by work composition.
//
// 1. The dictionary is current for a base when its identity (the two paths
//    below) is the base's and no commit changed the names since it was
//    built; it is rebuilt only after it was built whole: a positions table
//    that cannot be opened keeps the old dictionary and identity.
// 2. The searches read prices into a record of their own: the main window's
//    current position, value block and tables' cursors stay where they were.
// 3. The cheap filters (scope, words, unit) run before the price read.
// 4. Nothing is written into any base.

#include "viewer/WordRules.h"

#include "platform/base/Publisher.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class OpenBase;
class TForm1;
struct PositionKey;

namespace ui {
class Feedback;
}
namespace dbf {
class Table;
}

class TFindWordsSearch {
public:
    struct stDict {
        QString code;
        QByteArray tip, sbor, tabl, poz; // as stored
        QString name;
    };
    // A work composition: kind 1 of a table (tip, sbor, tabl padded to 3),
    // kind 2 of one position (its code; sbor and tabl empty).
    struct SV {
        QByteArray tip, sbor, tabl;
        QString code;
        QString text;
        int kind = 1;
    };
    // A result row: the grid's columns 0-4.
    struct Row {
        QString code, name, unit, price, sostav;
    };

    struct Conditions {
        WordRules::Words words;
        int scope = 0;           // 0 all collections, 1 the chosen one, 2 the chosen group
        QString collectionEntry; // the chosen entry of the collection list
        QString groupEntry;      // the chosen entry of the group list
        bool priceOn = false;
        QString priceFrom, priceTo;
        QString unit; // empty: any unit ("[Все]")
    };

    // The price bounds of the conditions: an empty text (the warning
    // returned) when they are valid or off.
    static QString CheckPrices(const Conditions& c, double& from, double& to);
    // The leading number of a typed price ("." as the point; 0 when none).
    static double PriceValue(const QString& text);
    // The collection code of an entry: the text before its first ":", empty
    // when there is none.
    static QString CollectionCode(const QString& entry);
    // The letters of a group entry: its first character and, for an entry
    // longer than 3 characters, its fourth.
    static QString GroupLetters(const QString& entry);
    // "%.2f" for a price above 0, else empty.
    static QString PriceText(long double price);

    // The base a search reads: the open base (FormSource) or a further one
    // a viewer holds (viewer/TNBView's source). Each read leaves the
    // holder's current position where it was.
    class Source {
    public:
        virtual ~Source() = default;
        virtual QString Folder() const = 0;   // with its trailing separator
        virtual QString TypeCode() const = 0; // the base type code
        virtual QString PositionsFile() const = 0;
        virtual QString ContentsBookFile() const = 0; // ZEN\n_knig.dbf
        virtual QByteArray FirstRowLetter() const = 0;
        virtual QString Code(const PositionKey& key) = 0; // the display code
        virtual QString Name(const PositionKey& key) = 0;
        virtual QString Unit(const PositionKey& key) = 0;      // the unit's name
        virtual long double Price(const PositionKey& key) = 0; // C2 + C3 + C5 where positive
        virtual QString CollectionCode(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl) = 0;
        // The further base's search: its words trimmed, no mode-1 filters.
        virtual bool Further() const { return false; }
    };
    static std::unique_ptr<Source> FormSource(TForm1& form);

    struct SbornikLists {
        bool read = false; // false: ZEN\n_knig.dbf could not be opened
        QStringList collections;
        int collection = 0;
        QStringList groups; // sorted
        int group = 0;
    };
    // The lists of the open base; kodSbornika selects the collection,
    // savedGroup (the first letter of an entry) the group.
    static SbornikLists FillSbornikLists(TForm1& form, const QString& kodSbornika, const QString& savedGroup);
    static SbornikLists FillSbornikLists(Source& base, const QString& kodSbornika, const QString& savedGroup);

    // ---- the dictionary ----
    enum class Answer { Yes, No, Cancel };
    enum class DictResult { Ready, Failed, Closed };
    // Makes the dictionary current for the open base; `ask` is called before a
    // rebuild of a dictionary that has entries (Cancel closes the dialog).
    DictResult LoadDict(TForm1& form, const std::function<Answer()>& ask, ui::Feedback& progress);
    // The same over any base; its identity is its folder's two tables.
    DictResult LoadDict(Source& base, const std::function<Answer()>& ask, ui::Feedback& progress);
    const std::vector<stDict>& Dict() const { return m_dict; }
    // The names of the open base changed since the last build (bNamesChanged).
    bool NamesChanged = false;
    // Follows the base: commits to o_poz.dbf or n_poz.dbf set NamesChanged,
    // an opening clears it.
    void Follow(OpenBase& base);

    // ---- the searches ----
    // Every dictionary entry the conditions (words, scope, unit, price) take,
    // in dictionary order. Mode 1 drops the Сxxx-9xxx materials and the
    // positions listed in the base's sootetal.dbf.
    std::vector<Row> SearchNames(TForm1& form, const Conditions& c, int mode, double from, double to);
    // The same over any base; mode 1 needs the open base (it is ignored for a further one).
    std::vector<Row> SearchNames(Source& base, const Conditions& c, int mode, double from, double to);
    // The positions of every composition the conditions take: false when
    // ZEN\sostav.dbf (or ZEN\84_91.dbf of a kind "4" base) cannot be read.
    bool SearchSostav(TForm1& form, const Conditions& c, double from, double to, std::vector<Row>& rows);
    // The compositions of the open base (kind 1 in the order of the tables of
    // ZEN\n_tabl.dbf, then kind 2); false as above.
    static bool ReadSostav(TForm1& form, std::vector<SV>& entries);

    // The message at the end of a search.
    static QString NameSearchMessage(int found);
    static QString SostavSearchMessage(const WordRules::Words& typed, int found);

    // Rows as a text file: code, two blanks, name, CR LF, in 1251; false
    // (and the box text in `error`) when it cannot be written.
    static bool SaveResults(const QString& path, const QList<QPair<QString, QString>>& rows, QString* error);

private:
    std::vector<Row> searchNames(Source& base, const Conditions& c, int mode, double from, double to, dbf::Table* soot);

    std::vector<stDict> m_dict;
    QString m_identity[2];
    Subscription m_follow;
};

#pragma once
// Small services of the main window that the rest of the program calls
// instead of reaching into its tables and settings: accessors, the completion
// of resource codes typed as digits, look-ups of one attribute of a position
// by its key (main row), the identifiers of a resource-part table, the code
// modes of a base's nb.ini, two standard warnings, filling fields with the
// empty mark.

#include "domain/PositionKey.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

class TForm1;

namespace dbf {
class Table;
}
namespace ui {
class Feedback;
}

class TForm1PositionServices {
public:
    explicit TForm1PositionServices(TForm1& form) : m_form(form) {}

    QString GetMoneyUnit() const;
    bool GetX40() const;
    int GetVariantCalcOkruglCenaResurs() const;
    bool IsRayonBaseSet() const;

    // 030101 -> Х03-0101, 030101-2 -> Х03-0101-2; other texts without
    // trailing blanks.
    static QString CompleteKodKh(const QString& text);
    // 101-1234 -> С101-1234, 101-1234-5 -> С101-1234-5; other texts without
    // trailing blanks.
    static QString CompleteKodS(const QString& text);

    // PORYADOK of a position (decoded, trimmed), looked up under TSTPR_IND
    // whatever the list's order; O_POZ_Table then stands on it. Empty when
    // the table has no PORYADOK or the position is missing (the list stays).
    QString GetPoryadokPosition(const PositionKey& key);
    // STATUS of a position (decoded, untrimmed); empty without it.
    QString GetStatusPosition(const PositionKey& key);
    // False when a material's own unit differs from `kei`.
    bool CheckMaterialKei(const PositionKey& key, QByteArrayView kei) const;
    // The alternative (ALT_NORM) and source (SRC_NORM) codes of a resource of
    // a norm: its own position's, else the extended resource book's
    // (ALT_RES, SRC_RES); empty without the position table's field.
    QString GetAltNormResurs(const QByteArray& normKey, const QByteArray& resursKey, const QByteArray& idRes);
    QString GetSrcNormResurs(const QByteArray& normKey, const QByteArray& resursKey, const QByteArray& idRes);

    // Appends every ID_RES slice of every record of a resource-part table
    // (blanks included); the list's size, 0 without ID_RES.
    static int ReadResursIdList(dbf::Table& parts, QList<QByteArray>& list);
    static int ReadNBKodRemontSbornik(const QString& baseFolder);
    static int ReadNBKodPerevozki2022(const QString& baseFolder);

    // "Не найден шаблон %s!" and "Ошибка при копировании файла: %s!".
    void MsgTemplateNotFound(const QString& name) const;
    void MsgCopyFileError(const QString& name) const;
    // Fills the named fields of every record with 0x11 over their width, under
    // one write guard (a failure puts every record back and rethrows).
    static void FillFieldsWithMark(dbf::Table& table, const QStringList& fields);
    // Moves the progress bar and lets pending events run.
    static void SetProgressStep(ui::Feedback& progress, qint64 position);

private:
    QString normResurs(const char* normField, const char* bookField, const QByteArray& normKey,
                       const QByteArray& resursKey, const QByteArray& idRes);

    TForm1& m_form;
};

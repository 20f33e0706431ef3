#pragma once
// Correspondence tables of the open base: choosing one (the chooser over the
// list sootlist.dbf of the base folder), opening it with its two code tags,
// and converting a code through it into the code or codes it corresponds to.
//
// Direction: with the reverse flag clear the given code is an old code
// (TIP_OLD.., tag TSTPOLDIND) and the results are new codes (TIP..), the
// priority mark PRT_OLD; with it set the other way round, the mark PRT.
// Among several records the one marked "*" decides (see ConvertKodBySoot).

#include "core/WDbfFile.h"
#include "domain/PositionKey.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

class TForm1;

class ImportDialogPort;

// One code a correspondence gives: the four parts as the table stores them,
// the display code the caller fills, and the price coefficient (1 until a
// record is read; a blank KV_ reads as 0).
struct stSootRes {
    QByteArray Tip, Sbor, Tabl, Poz;
    QString Kod;
    long double Koef = 1.0L;
};

class TForm1FileSoot {
public:
    explicit TForm1FileSoot(TForm1& form) : m_form(form) {}

    // The chooser over the list (read-only): true with the chosen path and the
    // chosen entry's reverse flag after "Принять" (without a selection the path
    // stays as it came); false when it is closed otherwise, whatever was
    // highlighted. add starts from key AddFileSoot of section Smeta and is
    // written back after "Принять".
    bool SelectFileSoot(ImportDialogPort& dialogs, const QString& listPath, bool& add, QString& path, bool& reverse);
    // The chooser in read-only mode over the base's list, then the chosen
    // table opened with TSTP_IND and TSTPOLDIND (built when missing),
    // TSTPOLDIND active. A chosen file that does not exist gets its box.
    bool OpenFileSoot(ImportDialogPort& dialogs, WDbfFile::TablePtr& table, bool& add, bool& reverse);

    // The codes the table gives for a code (parts as stored); false, with
    // `out` empty, when none. The table is left without a range.
    bool ConvertKodBySoot(dbf::Table& table, const PositionKey& key, std::vector<stSootRes>& out, bool reverse) const;

    // Runs writes of a correspondence list or table of `folder`: in the open
    // base's folder as the command's undo step named by the caption; in any
    // other folder (the shared SOOTETAL\\) in a write guard alone, no step. A
    // writer's refusal (EBaseLocExcept) puts everything back with its box.
    bool RunSootWrite(const QString& folder, const QString& caption, const std::function<void()>& writes);
    // True when the folder is the open base's.
    bool InBaseFolder(const QString& folder) const;

    static const QString kNotFound; // "В текущей НБ не найден файл соответствия ресурсов: "

private:
    TForm1& m_form;
};

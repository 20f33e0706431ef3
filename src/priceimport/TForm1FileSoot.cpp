/*
 * Lets the user pick a correspondence table, opens it and looks codes up in it in either
 * direction. Control runs from SelectFileSoot, which settles the path and the direction, through
 * OpenFileSoot, which checks the file and opens it with both code tags, to ConvertKodBySoot, which
 * works on the opened table with the reverse flag chosen there. Two Side constants hold what
 * differs between the directions, so a lookup swaps them instead of branching. RunSootWrite stands
 * apart from that path: it runs a caller's writes and clears away the files a failed run created.
 */
#include "priceimport/TForm1FileSoot.h"

#include "core/NumberText.h"
#include "core/TCommonDLL.h"
#include "core/WIniFile.h"
#include "domain/KeyParts.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "priceimport/ImportDialogPort.h"
#include "priceimport/SootFileList.h"
#include "undo/RunCommand.h"

#include <QDir>
#include <QFile>

#include <QFileInfo>

#include <array>

const QString TForm1FileSoot::kNotFound = QStringLiteral("В текущей НБ не найден файл соответствия ресурсов: ");

namespace {

const QString kSection = QStringLiteral("Smeta");
const QString kAddKey = QStringLiteral("AddFileSoot");

// One side of the table: its code fields, their tag and its priority mark.
struct Side {
    // The order matters: joined and keyValues take the parts by index, and it has to match the key
    // expression of the tag.
    std::array<const char*, 4> fields;
    const char* tag;
    const char* mark;
};
const Side kOld{{"TIP_OLD", "SBOR_OLD", "TABL_OLD", "POZ_OLD"}, "TSTPOLDIND", "PRT_OLD"};
const Side kNew{{"TIP", "SBOR", "TABL", "POZ"}, "TSTP_IND", "PRT"};

QList<QByteArray> codeOf(dbf::Table& t, const Side& side)
{
    QList<QByteArray> parts;
    for (const char* name : side.fields)
        parts << t.FieldByName(name).AsString();
    return parts;
}

// A whole code for comparison: the letter, the parts padded to 3.
QByteArray joined(const QList<QByteArray>& parts)
{
    return parts[0] + KeyPart3(parts[1]) + KeyPart3(parts[2]) + KeyPart3(parts[3]);
}

// The letter goes in as it is and the other parts padded, one value for each field of the tag.
QList<QByteArray> keyValues(const QList<QByteArray>& parts)
{
    return {parts[0], KeyPart3(parts[1]), KeyPart3(parts[2]), KeyPart3(parts[3])};
}

} // namespace

bool TForm1FileSoot::SelectFileSoot(ImportDialogPort& dialogs, const QString& listPath, bool& add, QString& path,
                                    bool& reverse)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const QString ini = state.GetIniFileName();
    WIniFile().ReadBool(ini, kSection, kAddKey, add);
    // Cleared first, so accepting without a selection never hands back a direction left in the
    // caller's variable.
    reverse = false;
    // The dialog works on copies; what it does to them reaches the caller only through the
    // assignments below.
    bool shownAdd = add;
    QString chosen;
    bool chosenReverse = false;
    if (dialogs.runSelectSootEtalFileDialog(listPath, shownAdd, chosen, chosenReverse) == 1) {
        if (!chosen.isEmpty()) {
            path = chosen;
            reverse = chosenReverse;
        }
        add = shownAdd;
        WIniFile().WriteBool(ini, kSection, kAddKey, add);
        return true;
    }
    // Closed otherwise: an entry merely highlighted is no choice.
    path = chosen;
    // Path and flag are handed back here too, so a caller has to go by the return value and not by
    // a filled path.
    reverse = chosenReverse;
    return false;
}

bool TForm1FileSoot::OpenFileSoot(ImportDialogPort& dialogs, WDbfFile::TablePtr& table, bool& add, bool& reverse)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    QString path;
    const QString list = state.Base.BaseFile(u"sootlist.dbf").str();
    if (!SelectFileSoot(dialogs, list, add, path, reverse))
        return false;
    // The path starts empty, so accepting without a selection ends here as well, with no file name
    // in the box.
    if (path.isEmpty() || !QFileInfo::exists(StoredPath::resolve(path))) {
        ui::cursor().reset();
        ui::messageBox(kNotFound + path, ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return false;
    }
    // Both directions need their tag: ConvertKodBySoot switches to one for the given code and, for
    // a group, to the other for the result.
    const QList<WDbfFile::IndexDefinition> tags = {
        {QStringLiteral("TSTP_IND"), QStringLiteral("TIP+SBOR+TABL+POZ"), QStringLiteral("TIP")},
        {QStringLiteral("TSTPOLDIND"), QStringLiteral("TIP_OLD+SBOR_OLD+TABL_OLD+POZ_OLD"), QStringLiteral("TIP_OLD")}};
    if (!WDbfFile().OpenEx(table, StoredPath::resolve(path), 1, true, tags, QStringLiteral("TSTPOLDIND"))) {
        ui::cursor().reset();
        return false;
    }
    return true;
}

bool TForm1FileSoot::ConvertKodBySoot(dbf::Table& t, const PositionKey& sought, std::vector<stSootRes>& out,
                                      bool reverse) const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const auto& [tip, sbor, tabl, poz, rost] = sought;
    // Emptied before the first return, so no failure leaves the codes of an earlier lookup.
    out.clear();
    if (!state.CommonDll)
        return false;
    const Side& key = reverse ? kNew : kOld;
    const Side& result = reverse ? kOld : kNew;
    // The mark field may be absent from a table, hence FindField and the null test in marked;
    // without it no record counts as marked.
    const dbf::Field* mark = t.FindField(QLatin1String(key.mark));
    const int width = t.FieldByName("KV_").Size();
    auto marked = [&] { return mark && mark->Bytes() == "*"; };
    auto read = [&] {
        const QList<QByteArray> code = codeOf(t, result);
        stSootRes r;
        r.Tip = code[0];
        r.Sbor = code[1];
        r.Tabl = code[2];
        r.Poz = code[3];
        r.Koef = soot::ReadKoef(*state.CommonDll, t.FieldByName("KV_").Bytes(), width).value;
        return r;
    };
    // Counts by walking the current range and ends on its first record, which the single-record
    // case then reads directly.
    auto count = [&] {
        int n = 0;
        for (t.First(); !t.Eof(); t.Next())
            ++n;
        t.First();
        return n;
    };

    const QList<QByteArray> given = {tip, sbor, tabl, poz};
    t.SetIndexName(QLatin1String(key.tag));
    t.CancelRange();
    // Equal lower and upper bounds make this an exact match on the four parts; rost takes no part
    // in the lookup. The tag is set first because the bounds are values of its key.
    t.SetRange(keyValues(given), keyValues(given));
    const int n = count();
    if (n == 0) {
        t.CancelRange();
        return false;
    }
    if (n == 1) {
        // The record and its mark are read before the range is cancelled, while the cursor still
        // stands on the match.
        const stSootRes r = read();
        const bool alone = !mark || marked();
        t.CancelRange();
        if (alone) {
            out.push_back(r);
            return true;
        }
        // Its group, the records of the same result: a marked member wins.
        const QList<QByteArray> resultCode = {r.Tip, r.Sbor, r.Tabl, r.Poz};
        t.SetIndexName(QLatin1String(result.tag));
        t.SetRange(keyValues(resultCode), keyValues(resultCode));
        bool anyMarked = false;
        const int g = count();
        for (t.First(); !t.Eof() && !anyMarked; t.Next())
            anyMarked = marked();
        // An unmarked record still counts when nobody else shares its result or no sharer is
        // marked.
        if (g <= 1 || !anyMarked) {
            out.push_back(r);
            t.CancelRange();
            return true;
        }
        // The marked record has to carry the given code. Say A and B both lead to X and only B is
        // marked: B is accepted above as alone, while A finds the mark on B, matches nothing here
        // and gives false with an empty list.
        const QByteArray own = joined(given);
        for (t.First(); !t.Eof(); t.Next()) {
            if (marked() && joined(codeOf(t, key)) == own) {
                out.push_back(read());
                t.CancelRange();
                return true;
            }
        }
        t.CancelRange();
        return false;
    }
    // Several records for one code: without a mark all are returned in tag order, and the first
    // marked one replaces whatever was gathered. With three records and the second marked, the
    // result is the second alone.
    for (t.First(); !t.Eof(); t.Next()) {
        if (marked()) {
            out.clear();
            out.push_back(read());
            t.CancelRange();
            return true;
        }
        out.push_back(read());
    }
    t.CancelRange();
    return true;
}

bool TForm1FileSoot::InBaseFolder(const QString& folder) const
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    const QString base = state.Base.BaseFolder().str();
    if (base.isEmpty())
        return false;
    // Both sides are made absolute and cleaned, so a trailing slash or a ".." step does not make
    // the same folder look different: "D:/NB/x/.." equals "D:/NB/".
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) == QDir::cleanPath(QFileInfo(base).absoluteFilePath());
}

bool TForm1FileSoot::RunSootWrite(const QString& folder, const QString& caption, const std::function<void()>& writes)
{
    // A rollback puts back the files that existed; a table or list copied
    // from its template during a run that failed is removed here.
    const QStringList masks = {QStringLiteral("*.dbf"), QStringLiteral("*.mdx")};
    // Has to be taken before the run: it is the only record of which files were there already.
    const QStringList before = QDir(folder).entryList(masks, QDir::Files);
    if (RunCommand(m_form, caption, InBaseFolder(folder) ? Writes::Base : Writes::UserFiles, writes))
        return true;
    // If a.dbf was there and the failed run added b.dbf and b.mdx, those two go and a.dbf stays.
    // Subfolders and files of other kinds are not looked at.
    for (const QString& name : QDir(folder).entryList(masks, QDir::Files)) {
        if (!before.contains(name))
            QFile::remove(QDir(folder).filePath(name));
    }
    return false;
}

/*
 * Copies one region's price components from another installed base into the current region of the
 * open base, matching positions on the four-part key TIP, SBOR, TABL, POZ. The menu command
 * collects the source region, the ticked files and the optional exclusion list, then hands them to
 * CopyRayonValues, which runs copyFile for each ticked open price table inside a single
 * RunCommand. copyFile indexes the other file in memory and walks the target row by row, editing
 * just the rows whose values differ. The wrote flag is shared by the whole run and decides whether
 * the change counter moves.
 */
#include "regions/TForm1CopyRayonValues.h"

#include "core/ClGetKod.h"
#include "core/WDbfFile.h"
#include "core/WIniFile.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "openbase/OpenBaseDialogPort.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "positions/ViewDialogPort.h"
#include "regions/PriceFieldsDialogPort.h"
#include "regions/PriceFilePlaces.h"
#include "regions/model/PricesDialogPort.h"
#include "regions/model/RayonScope.h"
#include "undo/RunCommand.h"

#include <QFileInfo>
#include <QHash>

#include <vector>

namespace {

// Ini section of the exclusion filter settings; the menu command reads and writes them under the
// same name, so changing it loses the remembered choice.
const QString kSection = QStringLiteral("CopyFieldsDialog2_1");

// Builds the hash key of a position. Trailing blanks are dropped, so the key fields may have
// different widths in the two files and still match. The zero byte after each part keeps the
// boundaries: without it "1","23" and "12","3" would give the same key.
QByteArray keyOf(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl, QByteArrayView poz)
{
    QByteArray key;
    for (QByteArrayView part : {tip, sbor, tabl, poz}) {
        while (!part.isEmpty() && part.back() == ' ')
            part.chop(1);
        key += part;
        key += '\0';
    }
    return key;
}

} // namespace

const QList<QByteArray>& TForm1CopyRayonValues::Stems()
{
    // copyFile drops a stem for a file pair when either side lacks the field, so the list may name
    // components that a given kind of file does not have.
    static const QList<QByteArray> stems = {"C1_R", "C2_R",     "C3_R", "C4_R",     "C5_R", "C5PR_R",
                                            "NR_R", "NR_PRC_R", "SP_R", "SP_PRC_R", "C3_X", "C4_X",
                                            "NR_X", "NR_PRC_X", "SP_X", "SP_PRC_X", "TN5_R"};
    return stems;
}

QString TForm1CopyRayonValues::StemField(QByteArrayView stem, const RegionState::sRayon& region)
{
    // The test is on the whole stem, not on its "_X" ending. With RAYON "5" and RAYON_X "2", C3_X
    // gives C3_X2 but NR_X gives NR_X5.
    const bool machine = stem == "C3_X" || stem == "C4_X";
    return (QString::fromLatin1(stem) + (machine ? region.RAYON_X : region.RAYON).trimmed()).toUpper();
}

QString TForm1CopyRayonValues::AlternativeKod(const QString& kod)
{
    // Starting at the last-but-one character keeps kod[i + 1] in range and leaves a final "-" out
    // of the search. A code shorter than two characters never enters the loop and gives an empty
    // result.
    for (qsizetype i = kod.size() - 2; i >= 0; --i) {
        if (kod[i] != u'-')
            continue;
        // "1-05" becomes "1-5".
        if (kod[i + 1] == u'0')
            return kod.left(i + 1) + kod.mid(i + 2);
        // "1-5" becomes "1-05". In "1-12" two characters follow the "-" and the first is not "0",
        // so there is no alternative.
        if (i == kod.size() - 2)
            return kod.left(i + 1) + u'0' + kod.mid(i + 1);
        return {};
    }
    return {};
}

// An empty set and nullopt mean different things to the caller: a file without rows excludes
// nothing and the copy goes on, while nullopt stops the command.
std::optional<QSet<QString>> TForm1CopyRayonValues::ReadExclusionFile(const QString& path)
{
    WDbfFile::TablePtr table;
    if (!WDbfFile().Open(table, path, 1))
        return std::nullopt;
    QSet<QString> codes;
    if (const dbf::Field* kod = table->FindField(u"KOD")) {
        for (table->First(); !table->Eof(); table->Next())
            codes.insert(kod->AsText().trimmed());
    } else {
        ui::messageBox(QStringLiteral("В файле:") + path + QStringLiteral("\nнет поля KOD!"), ui::applicationTitle(),
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        WDbfFile().Close(table);
        return std::nullopt;
    }
    WDbfFile().Close(table);
    return codes;
}

bool TForm1CopyRayonValues::copyFile(const QString& path, const QString& otherPath,
                                     const RegionState::sRayon& otherRayon, const QSet<QString>& excluded, bool& wrote)
{
    // The other file is opened first, so when it cannot be opened the target has not been touched.
    WDbfFile::TablePtr other;
    if (!WDbfFile().Open(other, otherPath, 1))
        return false;
    // Held for the command alone, so that the records written need no lock each.
    auto table = std::make_unique<dbf::Table>();
    table->SetTableName(path);
    table->SetExclusive(true);
    table->Open();
    // Target and source field of each component present in both files. The values read below are
    // kept in the same order and are matched to these pairs by index.
    std::vector<std::pair<dbf::Field*, const dbf::Field*>> pairs;
    for (const QByteArray& stem : Stems()) {
        dbf::Field* to = table->FindField(StemField(stem, PartOf<RegionState>(m_form).CurRayon));
        const dbf::Field* from = other->FindField(StemField(stem, otherRayon));
        if (to && from)
            pairs.emplace_back(to, from);
    }
    const auto keyFields = [](dbf::Table& t) {
        return std::array<const dbf::Field*, 4>{&t.FieldByName(u"TIP"), &t.FieldByName(u"SBOR"),
                                                &t.FieldByName(u"TABL"), &t.FieldByName(u"POZ")};
    };
    if (!pairs.empty()) {
        // Key to record number in the other file, built in one pass so that a target row needs a
        // hash look-up instead of a search through that file.
        QHash<QByteArray, quint32> rows;
        const auto ok = keyFields(*other);
        // The first row of a key, as a look-up through the index finds it.
        for (other->First(); !other->Eof(); other->Next()) {
            const QByteArray key = keyOf(ok[0]->Bytes(), ok[1]->Bytes(), ok[2]->Bytes(), ok[3]->Bytes());
            if (!rows.contains(key))
                rows.insert(key, other->RecNo());
        }

        const TForm1KodNormativa codes(m_form);
        const ClGetKod split(*m_state.CommonDll, m_state.Install.TipNB);
        const char kind = m_state.Install.TipNB.isEmpty() ? 'G' : m_state.Install.TipNB.at(0).toLatin1();
        const auto k = keyFields(*table);
        QList<QByteArray> values;
        for (table->First(); !table->Eof(); table->Next()) {
            const PositionKey key(k[0]->Bytes(), k[1]->Bytes(), k[2]->Bytes(), k[3]->Bytes());
            QString kod;
            // Without an exclusion list the display code is not made here; it is then built
            // further down, and just for rows whose key is not found.
            if (!excluded.isEmpty()) {
                kod = codes.MakeKodNormativa(key);
                // The test uses the code of the target row itself and comes before both look-ups,
                // so an excluded position cannot receive a price through its alternative code
                // either.
                if (excluded.contains(kod.trimmed()))
                    continue;
            }
            auto found = rows.constFind(keyOf(key.tip, key.sbor, key.tabl, key.poz));
            if (found == rows.constEnd()) {
                if (kod.isEmpty())
                    kod = codes.MakeKodNormativa(key);
                // The alternative is a display code, so it has to be split back into the four key
                // parts before it can be looked up. A row without an alternative, or whose
                // alternative does not split or is not found, keeps its values.
                const QString alternative = AlternativeKod(kod);
                ClGetKod::Parts parts;
                if (alternative.isEmpty() || !split.SplitKod(alternative, kind, false, parts))
                    continue;
                found = rows.constFind(keyOf(parts.tip, parts.sbor, parts.tabl, parts.poz));
                if (found == rows.constEnd())
                    continue;
            }
            // The source fields read from the current record of the other table, so it must stand
            // on the matched row before the values are taken.
            other->GotoBookmark(dbf::Bookmark{*found});
            values.clear();
            bool same = true;
            // The loop does not stop at the first difference, because the write below needs a
            // value for every pair.
            for (const auto& [to, from] : pairs) {
                values << from->AsString();
                same = same && to->Bytes() == QByteArrayView(values.back());
            }
            // Unchanged rows are not posted, so a second run over equal data writes nothing and
            // leaves wrote as it was.
            if (same)
                continue;
            table->Edit();
            for (size_t i = 0; i < pairs.size(); ++i)
                pairs[i].first->SetAsString(values[qsizetype(i)]);
            table->Post();
            // Set and never cleared here: the caller passes the same flag for file after file.
            wrote = true;
        }
    }
    table->Close();
    WDbfFile().Close(other);
    return true;
}

bool TForm1CopyRayonValues::CopyRayonValues(const MainWindowState::stInstall& other,
                                            const RegionState::sRayon& otherRayon, const FilePlaces& files,
                                            const QSet<QString>& excluded)
{
    const QString folder = StoredPath::withSlash(StoredPath::resolve(other.PathNB));
    bool wrote = false;
    const bool done = RunCommand(m_form, kCaption, [&] {
        for (int table = 0; table < MainWindowState::kPriceFileCount; ++table) {
            const QChar letter = MainWindowState::PriceLetter(table);
            const dbf::Table* open = m_state.PriceTables[size_t(table)].get();
            // The ticks are ordered by the dialog's places, not by table index, hence the mapping.
            // A price table that is not open in the current base is passed over even when ticked.
            if (!files[size_t(price_places::PlaceOfTable(table))] || !open || !open->Active())
                continue;
            const QString name = QStringLiteral("z_poz_%1.dbf").arg(letter);
            // The result is not needed: a kind of file that cannot be opened in the other base is
            // skipped, and the remaining ones are still copied.
            copyFile(open->FilePath(), QDir(other.PathNB).filePath(QStringLiteral("ZEN/") + name), otherRayon, excluded,
                     wrote);
        }
    });
    // The counter moves when the command succeeded and at least one row was posted.
    if (done && wrote)
        ++m_state.ChangeCount;
    return done && wrote;
}

void TForm1CopyRayonValues::CopyRayonValueToOthersNBItem1Click(OpenBaseDialogPort& bases, PricesDialogPort& regions,
                                                               ViewDialogPort& files, PriceFieldsDialogPort& dialogs)
{
    MainWindowState::stInstall other;
    RegionState::sRayon otherRayon;
    // Each dialog that is cancelled ends the command before any price file is touched.
    if (!prices::SelectOtherBaseRayon(
            m_form, [&bases] { return bases.runSelectNormBase(); }, regions, other, otherRayon))
        return;

    FilePlaces checked = price_places::ReadTicks(m_state.IniFileName);
    if (!files.runCheckCenaDialog(checked))
        return;

    WIniFile ini;
    bool useFilter = false;
    QString filterFile;
    ini.ReadBool(m_state.IniFileName, kSection, QStringLiteral("bUseFileFilter"), useFilter);
    ini.ReadString(m_state.IniFileName, kSection, QStringLiteral("aFilterFileName"), filterFile);
    const PriceFieldsDialogPort::CopyFieldsTexts texts{other.NameNB.trimmed(), otherRayon.Naim.trimmed(),
                                                       m_state.Install.NameNB.trimmed(),
                                                       PartOf<RegionState>(m_form).CurRayon.Naim.trimmed()};
    if (!dialogs.runCopyFieldsDialog(texts, useFilter, filterFile))
        return;
    // Stored once the dialog is accepted and before the exclusion file is read, so the choice is
    // remembered even if that file turns out to be unreadable.
    ini.WriteBool(m_state.IniFileName, kSection, QStringLiteral("bUseFileFilter"), useFilter);
    ini.WriteString(m_state.IniFileName, kSection, QStringLiteral("aFilterFileName"), filterFile);

    ui::BusyCursor busy;
    QSet<QString> excluded;
    if (useFilter) {
        const std::optional<QSet<QString>> codes = ReadExclusionFile(filterFile);
        // An unreadable exclusion file ends the command; going on with an empty set would
        // overwrite the very positions the user wanted kept.
        if (!codes)
            return;
        excluded = *codes;
    }
    CopyRayonValues(other, otherRayon, checked, excluded);
}

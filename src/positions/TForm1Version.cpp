/*
 * Writes a version number into the RED field of positions, or blanks it, for one collection or the
 * whole base. A menu command takes its choices from a dialog and calls run, which sets up the
 * progress and picks the table to walk; walk chooses positions by the filter kind, and
 * WriteVersionToPosition changes their rows. Walking and writing use separate handles, so the
 * ranges set for writing leave the walked cursor alone. Outcome carries the count and the failure
 * and cancel flags back up.
 */
#include "positions/TForm1Version.h"

#include "basefiles/ResursPartLayout.h"
#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1ResursParty.h"
#include "core/TCommonDLL.h"
#include "core/TWriteGuard.h"
#include "core/WIniFile.h"
#include "core/WResurs.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "openbase/TForm1Editions.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "positions/VersionDialogPort.h"
#include "undo/RunCommand.h"

#include <QSet>

#include <array>
#include <cstring>

#include <vector>

namespace {

const QString kRedaktSection = QStringLiteral("RedaktSettings");

struct Key {
    QByteArray tip, sbor, tabl, poz;
};

Key keyOf(dbf::Table& t)
{
    return {t.FieldByName("TIP").AsString(), t.FieldByName("SBOR").AsString(), t.FieldByName("TABL").AsString(),
            t.FieldByName("POZ").AsString()};
}

// The type letter of a stored key, in lower case.
QChar letterOf(QByteArrayView tip)
{
    // The byte is decoded from OEM before lowering, so the filters can compare it with Cyrillic
    // letters; an empty TIP gives a null QChar, which matches none of them.
    const QString s = CodePage::fromOem(KeyBytes(tip, 0, 1)).toLower();
    return s.isEmpty() ? QChar() : s[0];
}

// Detaches the scroll handlers of a walked table (the card would refresh at
// every row) and puts them back, with the row it stood on, at the end.
class QuietWalk {
public:
    explicit QuietWalk(dbf::Table& t) : m_t(t), m_mark(t.GetBookmark()), m_after(std::move(t.AfterScroll))
    {
        // A moved-from std::function has no defined content, so the handler is cleared explicitly.
        m_t.AfterScroll = nullptr;
        m_t.DisableControls();
    }
    ~QuietWalk()
    {
        // The handler goes back before the cursor does, so that the return to the old row can
        // refresh the card. Without a bookmark nothing moves, and the handler is called directly.
        m_t.AfterScroll = std::move(m_after);
        m_t.EnableControls();
        // An exception leaving a destructor would end the program, so a table error on the way
        // back is swallowed.
        try {
            if (!m_mark.isNull())
                m_t.GotoBookmark(m_mark);
            else if (m_t.AfterScroll)
                m_t.AfterScroll(m_t);
        } catch (const dbf::DbfError&) {
        }
    }
    QuietWalk(const QuietWalk&) = delete;
    QuietWalk& operator=(const QuietWalk&) = delete;

private:
    dbf::Table& m_t;
    dbf::Bookmark m_mark;
    std::function<void(dbf::Table&)> m_after;
};

} // namespace

TForm1Version::TForm1Version(TForm1& form, TForm1View& view)
    : m_form(form), m_state(PartOf<MainWindowState>(form)), m_view(view)
{
}

TForm1Version::Settings TForm1Version::ReadSettings(const QString& iniFile)
{
    Settings s;
    WIniFile ini;
    ini.ReadString(iniFile, kRedaktSection, QStringLiteral("VersionNumber"), s.VersionNumber);
    ini.ReadInteger(iniFile, kRedaktSection, QStringLiteral("VidDiapason"), s.VidDiapason);
    ini.ReadInteger(iniFile, kRedaktSection, QStringLiteral("VidFilter"), s.VidFilter);
    ini.ReadString(iniFile, kRedaktSection, QStringLiteral("StrFilter"), s.StrFilter);
    ini.ReadBool(iniFile, kRedaktSection, QStringLiteral("NoUsedCxxx_9xxx"), s.NoUsedCxxx_9xxx);
    if (s.VidFilter < EmptyOnly || s.VidFilter > ResursParty)
        s.VidFilter = All;
    // There are two ranges, 0 for the current collection and 1 for the whole base; a stored 5
    // reads as 1.
    s.VidDiapason = s.VidDiapason == 0 ? 0 : 1;
    return s;
}

void TForm1Version::WriteSettings(const QString& iniFile, const Settings& s)
{
    WIniFile ini;
    ini.WriteString(iniFile, kRedaktSection, QStringLiteral("VersionNumber"), s.VersionNumber.trimmed());
    ini.WriteInteger(iniFile, kRedaktSection, QStringLiteral("VidDiapason"), s.VidDiapason == 0 ? 0 : 1);
    ini.WriteInteger(iniFile, kRedaktSection, QStringLiteral("VidFilter"), s.VidFilter);
    ini.WriteString(iniFile, kRedaktSection, QStringLiteral("StrFilter"), s.StrFilter.trimmed());
    ini.WriteBool(iniFile, kRedaktSection, QStringLiteral("NoUsedCxxx_9xxx"), s.NoUsedCxxx_9xxx);
}

QString TForm1Version::CheckSettings(const Settings& s)
{
    if (s.VersionNumber.trimmed().isEmpty())
        return QStringLiteral("Не задан номер версии!");
    // walk tests the code with contains, and an empty text is contained in every code, so an empty
    // filter would select all positions.
    if (s.VidFilter == ByCode && s.StrFilter.trimmed().isEmpty())
        return QStringLiteral("Не задан фильтр!");
    return {};
}

bool TForm1Version::WriteVersionToPosition(dbf::Table& writing, const PositionKey& key, const QByteArray& packed)
{
    const auto& [tip, sbor, tabl, poz, rost] = key;
    const QByteArray letter = UpperLetter(tip);
    // The field reads without its trailing blanks.
    QByteArrayView stored(packed);
    // The blanks are dropped for the comparison alone: a blank value of 4 bytes becomes empty and
    // equals a RED that is already empty, so that row is not written again.
    while (stored.endsWith(' '))
        stored.chop(1);
    return TWriteGuard::Run(m_state.ProgramTitle, [&] {
        // The range leaves out ROST, so the main row and the continuation rows of the position all
        // get the value.
        const QList<QByteArray> range{letter, KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz)};
        writing.SetRange(range, range);
        dbf::Field& red = writing.FieldByName("RED");
        // The range is lifted on both paths because the handle belongs to the caller and serves
        // further positions; the exception then goes on to TWriteGuard.
        try {
            for (writing.First(); !writing.Eof(); writing.Next()) {
                if (red.Bytes() == stored)
                    continue;
                writing.Edit();
                red.SetAsString(packed);
                writing.Post();
            }
        } catch (...) {
            writing.CancelRange();
            throw;
        }
        writing.CancelRange();
    });
}

// A handle of its own on the base's positions file, on TSTP_IND.
bool TForm1Version::openPositions(WDbfFile::TablePtr& table) const
{
    OpenBase::Options options;
    options.index = QStringLiteral("TSTP_IND");
    return OpenBase::OpenFile(table, m_state.Base.File(schema::TableId::OPoz).str(), options);
}

TForm1Version::Outcome TForm1Version::WriteVersion(dbf::Table& walked, const QString& number, int kind,
                                                   const QString& filter, bool skip9xxx, ui::Feedback& feedback)
{
    const dbf::Field* red = walked.FindField("RED");
    // The empty Outcome means that nothing was started: the table has no RED, or the library for
    // packing the number is not there.
    if (!red || !m_state.CommonDll)
        return {};
    return walk(walked, TForm1Editions::PackFieldText(*m_state.CommonDll, number, red->Size()), kind, filter, skip9xxx,
                feedback);
}

TForm1Version::Outcome TForm1Version::ClearVersion(dbf::Table& table, ui::Feedback& feedback)
{
    const dbf::Field* red = table.FindField("RED");
    // Blanks of the field's width are the cleared value and need no packing, so CommonDll is not
    // asked for. Kind All selects every position of the table.
    return red ? walk(table, QByteArray(red->Size(), ' '), All, {}, false, feedback) : Outcome();
}

// Goes over the main rows of `walked` and writes the chosen positions through a second handle.
// Kind ResursParty writes nothing on the way: it gathers the resources of the positions met and
// writes to those afterwards. A failed write or a cancel ends the work, but what was written until
// then is not taken back here and stays in the count.
TForm1Version::Outcome TForm1Version::walk(dbf::Table& walked, const QByteArray& packed, int kind,
                                           const QString& filter, bool skip9xxx, ui::Feedback& feedback)
{
    Outcome out;
    dbf::Field* walkedRed = walked.FindField("RED");
    WDbfFile::TablePtr writing;
    if (!walkedRed || !openPositions(writing))
        return out;

    const QString& baseType = m_state.Install.TipNB;
    const TForm1KodNormativa codes(m_form);
    PositionRecords::stNormativRead read;
    // The reader works on `read`, so a ReadNormativ call below supplies the prices that the filter
    // tests right after it.
    TForm1Normativ reader(m_form, read);
    std::vector<QByteArray> resources; // kind 7: distinct keys, in the order met
    QSet<QByteArray> seen;

    // It lives to the end of the method, so the card's handler comes back only after the writing
    // handle is closed and the change counted.
    QuietWalk quiet(walked);
    const qint64 total = walked.RecordCount();
    feedback.setRange(total);
    qint64 done = 0;
    const auto write = [&](QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl, QByteArrayView poz) {
        if (!WriteVersionToPosition(*writing, {tip, sbor, tabl, poz}, packed)) {
            out.failed = true;
            return false;
        }
        ++out.written;
        return true;
    };
    try {
        for (walked.First(); !walked.Eof(); walked.Next()) {
            // Progress is measured in rows, as RecordCount is, so continuation rows move it on as
            // well before they are skipped.
            feedback.setValue(++done);
            // One turn for a position is enough: its rows with later growth letters are covered by
            // the range in WriteVersionToPosition.
            if (walked.FieldByName("ROST").AsString() != m_state.RowLetterFirst)
                continue;
            const Key k = keyOf(walked);
            QString code;
            if (kind == ByCode || skip9xxx)
                code = codes.MakeKodNormativa({k.tip, k.sbor, k.tabl, k.poz});
            if (skip9xxx && WResurs::IsGesnMaterial9(code, baseType))
                continue;
            const QChar letter = letterOf(k.tip);
            bool take = true;
            switch (kind) {
            case EmptyOnly:
                take = walkedRed->Bytes().trimmed().isEmpty();
                break;
            case ByCode:
                take = code.contains(filter);
                break;
            case NoC1:
                // A price that could not be read counts as missing (the reader leaves -1).
                take = (letter == u'с' || letter == u'х' || letter == u'п') &&
                       (reader.ReadNormativ({k.tip, k.sbor, k.tabl, k.poz}, false), !(read.Values[0] > 0));
                break;
            // The comma operator reads the prices first, and only for the two letters named.
            // Prices of 12.5 and 0 are taken; 0 and 0 are not, as such a position belongs to NoC1.
            case C1NoC2:
                take = (letter == u'с' || letter == u'п') &&
                       (reader.ReadNormativ({k.tip, k.sbor, k.tabl, k.poz}, false), read.Values[0] > 0) &&
                       !(read.Values[1] > 0);
                break;
            case ResursParty:
                gatherResources({k.tip, k.sbor, k.tabl, k.poz}, resources, seen);
                // The version goes to the resources, not to the position they were found in.
                take = false;
                break;
            default:
                break;
            }
            if (take && !write(k.tip, k.sbor, k.tabl, k.poz))
                break;
            if (feedback.isCanceled()) {
                out.cancelled = true;
                break;
            }
        }
        // Nothing has been written for this kind yet, so a cancel during the gathering leaves the
        // base unchanged.
        if (kind == ResursParty && !out.failed && !out.cancelled) {
            feedback.setRange(qint64(resources.size()));
            qint64 i = 0;
            for (const QByteArray& key : resources) {
                feedback.setValue(++i);
                // The ten-byte key is cut back into its parts: TIP at 0, SBOR at 1, TABL at 4, POZ
                // at 7.
                if (!write(key.mid(0, 1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)))
                    break;
                if (feedback.isCanceled()) {
                    out.cancelled = true;
                    break;
                }
            }
        }
    } catch (const dbf::DbfError& e) {
        out.failed = true;
        ui::messageBox(QString::fromUtf8(e.what()), m_state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Error);
    }
    // This stands after the try block, so the handle is closed after a table error as well.
    WDbfFile().Close(writing);
    // A cancelled or failed run counts too once a position was written, and a run adds one however
    // many positions it wrote. `written` also includes positions whose RED already held the value.
    if (out.written > 0)
        ++m_state.ChangeCount;
    return out;
}

// Adds the materials and machines of one position's resource part to the list that the whole walk
// shares. It works on the window's own parts table, so the range set for the position is lifted at
// the end.
void TForm1Version::gatherResources(const PositionKey& key, std::vector<QByteArray>& resources, QSet<QByteArray>& seen)
{
    dbf::Table* parts = m_state.R_POZ_C_Table.get();
    if (!parts || !parts->Active())
        return;
    const ResursPartLayout layout = ResursPartLayout::Of(*parts, m_state.Install.TipNB);
    const dbf::Field* kodField = parts->FindField("KOD");
    if (!kodField)
        return;
    // The type letters of materials and machines as stored, either case, to
    // their upper case (the form of the positions' keys).
    static const std::array<char, 256> kUpper = [] {
        // The index is an unsigned char because OEM Cyrillic lies above 127, where a plain char
        // may be negative. In code page 866 both E1 (с) and 91 (С) lead to 91; other letters stay
        // 0, and their slots are passed over below.
        std::array<char, 256> upper{};
        const QByteArray lower = CodePage::toOem(u"сх"), capital = CodePage::toOem(u"СХ");
        for (int i = 0; i < 2; ++i)
            upper[static_cast<unsigned char>(lower[i])] = upper[static_cast<unsigned char>(capital[i])] = capital[i];
        return upper;
    }();
    TForm1ResursParty(m_form).SetRangeResursParty(key);
    const qsizetype whole = qsizetype(layout.N) * layout.W;
    QByteArray resurs(10, ' ');
    for (parts->First(); !parts->Eof(); parts->Next()) {
        QByteArrayView kod = kodField->Bytes();
        // Declared outside the block because `kod` becomes a view of it and is used by the slot
        // loop.
        QByteArray padded;
        // KOD reads short when its last slots are blank. With 5 slots of 20 bytes, a value of 60
        // bytes is padded to 100, so that each slot can be cut out.
        if (kod.size() < whole) {
            padded = layout.Kod(kod);
            kod = padded;
        }
        for (int l = 0; l < layout.N; ++l) {
            const QByteArrayView slot = layout.Slot(kod, l);
            if (ResursPartLayout::IsFree(slot))
                continue;
            const char letter = kUpper[static_cast<unsigned char>(slot.front())];
            if (letter == 0)
                continue;
            // TIP, then SBOR, TABL and POZ of three bytes each (blank-padded).
            resurs.fill(' ');
            resurs[0] = letter;
            // At most nine bytes follow the letter, so whatever a longer slot holds after the key
            // does not make two entries of one resource. A slot of 8 bytes would copy 7 and leave
            // the last 2 blank.
            std::memcpy(resurs.data() + 1, slot.data() + 1, size_t(std::min<qsizetype>(slot.size(), 10) - 1));
            // The set answers whether the key is known, the vector keeps the order. The next fill
            // detaches `resurs`, so the stored keys do not change with it.
            if (!seen.contains(resurs)) {
                seen.insert(resurs);
                resources.push_back(resurs);
            }
        }
    }
    parts->CancelRange();
}

TForm1Version::Outcome TForm1Version::run(const QString& caption, int range,
                                          const std::function<Outcome(dbf::Table&, ui::Feedback&)>& work)
{
    Outcome out;
    {
        // The block ends the command span, the busy cursor and the progress before the tables are
        // refreshed and the message is shown.
        const CommandSpan span(m_form, caption);
        ui::BusyCursor busy;
        const auto feedback = ui::progress().begin(caption);
        // Range 0 walks the window's table with the rows it gives at the moment. Otherwise a
        // separate handle covers the whole file, and if that cannot be opened the outcome stays
        // empty.
        if (range == 0) {
            out = work(*m_state.O_POZ_Table, *feedback);
        } else {
            WDbfFile::TablePtr all;
            if (openPositions(all)) {
                out = work(*all, *feedback);
                WDbfFile().Close(all);
            }
        }
    }
    // The rows were changed through another handle, so this one is refreshed to pick up the new
    // RED values.
    if (m_state.O_POZ_Table2.Active())
        m_state.O_POZ_Table2->Refresh();
    m_view.refresh();
    if (out.cancelled)
        ui::messageBox(caption + QStringLiteral(" прервано. Обработано позиций: %1.").arg(out.written),
                       m_state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Information, 1, true);
    return out;
}

bool TForm1Version::MakeVersion1Click(VersionDialogPort& dialogs)
{
    if (!m_state.O_POZ_Table.Active() || !dialogs.runRedaktSettingsDialog(m_state.IniFileName))
        return false;
    // The dialog is given only the settings file's name, so its choices come back through that
    // file.
    const Settings s = ReadSettings(m_state.IniFileName);
    run(QStringLiteral("Внести номер версии"), s.VidDiapason, [this, &s](dbf::Table& t, ui::Feedback& f) {
        return WriteVersion(t, s.VersionNumber.trimmed(), s.VidFilter, s.StrFilter.trimmed(), s.NoUsedCxxx_9xxx, f);
    });
    // True tells that the command was carried out; a cancel or a failure inside run does not
    // change it.
    return true;
}

bool TForm1Version::DeleteVersion1Click(VersionDialogPort& dialogs)
{
    int range = 0;
    if (!m_state.O_POZ_Table.Active() || !dialogs.runRedaktDeleteSettings(range))
        return false;
    const QString question = range == 0 ? QStringLiteral("Удалить номер версии для текущего сборника?")
                                        : QStringLiteral("Удалить номер версии для всех сборников?");
    // The question names the range just chosen, and No or Cancel ends the command before a table
    // is touched.
    if (ui::messageBox(question, m_state.ProgramTitle, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) !=
        ui::MsgResult::Yes)
        return false;
    run(QStringLiteral("Удалить номер версии"), range,
        [this](dbf::Table& t, ui::Feedback& f) { return ClearVersion(t, f); });
    return true;
}

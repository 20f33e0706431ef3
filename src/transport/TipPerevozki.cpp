/*
 * Keeps the table of position-code ranges and turns its rows into grid texts. Open holds a handle
 * for the list, while the commands go through write, which opens a second handle of its own inside
 * RunCommand and leaves the list's handle alone. Typed codes pass CheckDiapason first, which
 * yields the Range that Add and Edit store. The kind travels as an index from 0 in memory and as a
 * number from 1 in VID, so KindNames, KindIndex and write depend on the same offset.
 */
#include "transport/TipPerevozki.h"

#include "core/ClGetKod.h"
#include "core/OpenBase.h"
#include "core/TWriteGuard.h"
#include "core/WDbfFile.h"
#include "core/WDirFile.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "schema/Schema.h"
#include "undo/RunCommand.h"

#include <QFileInfo>

using schema::TableId;

const QString TipPerevozki::kCaption = QStringLiteral("Тип перевозки");
const QString TipPerevozki::kRangeCaption = QStringLiteral("Диапазон кодов перевозки");

// The order is part of the stored data: a name's index plus 1 is the number in VID, so "Материал"
// at index 2 is stored as "3". Reordering would rename the kinds of existing rows.
const QStringList& TipPerevozki::KindNames()
{
    static const QStringList names = {QStringLiteral("Ед. расценка"), QStringLiteral("З/п основных раб."),
                                      QStringLiteral("Материал"), QStringLiteral("Машина")};
    return names;
}

namespace {

// The cursor is reset first, so that the box does not come up under a busy cursor.
void refuse(const QString& text, const QString& caption)
{
    ui::cursor().reset();
    ui::messageBox(text, caption, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
}

PositionKey keyOf(dbf::Table& row, const char* suffix)
{
    const auto part = [&](const char* name) {
        // The suffix picks the end of the range: "TIP_" with "OT" reads TIP_OT. The joined name is
        // a temporary that lives until the end of this expression, so the view on it must not be
        // kept in a variable.
        return row.FieldByName(QLatin1StringView(QByteArray(name) + suffix)).AsString();
    };
    return {part("TIP_"), part("SBOR_"), part("TABL_"), part("POZ_")};
}

} // namespace

TipPerevozki::TipPerevozki(TForm1& form) : m_form(form) {}

// Defined here and not in the header, where dbf::Table is only declared and unique_ptr could not
// destroy it.
TipPerevozki::~TipPerevozki()
{
    Close();
}

QString TipPerevozki::Path() const
{
    return PartOf<MainWindowState>(m_form).Base.File(TableId::TipPer).str();
}

bool TipPerevozki::Open()
{
    // An earlier handle is dropped first, so a failed opening leaves IsOpen() false and not the
    // old table.
    Close();
    const QString path = Path();
    // With no path it returns false without a box.
    if (path.isEmpty())
        return false;
    if (!QFileInfo::exists(path)) {
        const QString shablon = OpenBase::TemplateFile(TableId::TipPer).str();
        if (!QFileInfo::exists(shablon)) {
            refuse(QStringLiteral("Файл с шаблоном для типов перевозки не найден:\n") + shablon, kCaption);
            return false;
        }
        // CopyShablon reports by text: an empty string means the copy succeeded.
        if (const QString error = WDirFile::CopyShablon(shablon, path); !error.isEmpty()) {
            refuse(error, kCaption);
            return false;
        }
    }
    OpenBase::Options options;
    options.index = QStringLiteral("TSTPOT_IND");
    options.description = kCaption;
    return OpenBase::OpenFile(m_table, path, options);
}

// May be called repeatedly or before any Open; a missing table is skipped.
void TipPerevozki::Close()
{
    if (m_table)
        m_table->Close();
    m_table.reset();
}

QString TipPerevozki::KodOt(dbf::Table& row) const
{
    return TForm1KodNormativa(m_form).MakeKodNormativa(keyOf(row, "OT"));
}

QString TipPerevozki::KodDo(dbf::Table& row) const
{
    return TForm1KodNormativa(m_form).MakeKodNormativa(keyOf(row, "DO"));
}

int TipPerevozki::KindIndex(dbf::Table& row)
{
    bool ok = false;
    const int vid = row.FieldByName(u"VID").AsText().trimmed().toInt(&ok);
    return ok ? vid - 1 : -1;
}

QString TipPerevozki::KindName(dbf::Table& row)
{
    const int kind = KindIndex(row);
    // KindIndex is not bounded above: VID "9" gives 8, which the size check turns into an empty
    // name.
    return kind >= 0 && kind < KindNames().size() ? KindNames()[kind] : QString();
}

bool TipPerevozki::CheckDiapason(const QString& from, const QString& to, int kind, Range& range) const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const QString& tipNB = state.Install.TipNB;
    const auto split = [&](const QString& code, PositionKey& key) {
        ClGetKod::Parts parts;
        // A missing library or base kind counts as a failed split, and the emptiness test must
        // precede at(0).
        if (!state.CommonDll || tipNB.isEmpty() ||
            !ClGetKod(*state.CommonDll, tipNB).SplitKod(code.trimmed(), tipNB.at(0).toLatin1(), false, parts))
            return false;
        key = {parts.tip, parts.sbor, parts.tabl, parts.poz};
        return true;
    };
    // Filled aside and copied out after both codes split, so a refusal leaves the caller's range
    // as it was. The kind is not checked: -1 passes.
    Range r;
    r.kind = kind;
    if (!split(from, r.from) || !split(to, r.to)) {
        refuse(QStringLiteral("Ошибка в задании диапазона кодов!"), kRangeCaption);
        return false;
    }
    range = r;
    return true;
}

bool TipPerevozki::Add(const Range& range)
{
    return write(QStringLiteral("Добавление типа перевозки"), 0, &range);
}

// recno must not be 0, which write takes as a request to append.
bool TipPerevozki::Edit(quint32 recno, const Range& range)
{
    return write(QStringLiteral("Изменение типа перевозки"), recno, &range);
}

bool TipPerevozki::Delete(quint32 recno)
{
    return write(QStringLiteral("Удаление типа перевозки"), recno, nullptr);
}

// Shared body of the three commands: a null range means delete, otherwise recno 0 appends and
// another recno is edited in place. True needs both the command to finish and the lambda to reach
// its end.
bool TipPerevozki::write(const QString& caption, quint32 recno, const Range* range)
{
    bool wrote = false;
    const bool done = RunCommand(m_form, caption, [&] {
        WDbfFile::TablePtr w;
        OpenBase::Options options;
        options.description = kCaption;
        if (!OpenBase::OpenFile(w, Path(), options))
            throw EAbort();
        // Leaves the command without an exception; wrote stays false, so the caller still learns
        // that nothing was changed.
        if (recno != 0 && !w->GotoBookmark({recno}))
            return; // gone meanwhile
        if (!range) {
            w->Delete();
        } else {
            if (recno == 0)
                w->Append();
            else
                w->Edit();
            const std::pair<const char*, const QByteArray*> parts[] = {
                {"TIP_OT", &range->from.tip}, {"SBOR_OT", &range->from.sbor}, {"TABL_OT", &range->from.tabl},
                {"POZ_OT", &range->from.poz}, {"TIP_DO", &range->to.tip},     {"SBOR_DO", &range->to.sbor},
                {"TABL_DO", &range->to.tabl}, {"POZ_DO", &range->to.poz}};
            for (const auto& [name, value] : parts)
                w->FieldByName(QLatin1StringView(name)).SetAsString(*value);
            // Inverse of KindIndex: index 2 is stored as "3", and -1 as "0", which reads back as
            // -1.
            w->FieldByName(u"VID").SetAsString(QByteArray::number(range->kind + 1));
            w->Post();
        }
        w->Close();
        // Set after Post or Delete and Close have gone through, so an exception in any of them
        // leaves it false.
        wrote = true;
        TWriteGuard::CountChange(PartOf<MainWindowState>(m_form).ChangeCount);
    });
    return done && wrote;
}

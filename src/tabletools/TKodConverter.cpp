/*
 * Converts between the four key parts and the display code by the rules of the open base, and
 * writes a code with its TSTP texts to a file. Both conversions read the base type and code modes
 * from MainWindowState at each call, so they follow whichever base is open then.
 */
#include "tabletools/TKodConverter.h"

#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/ui/MessageService.h"

#include <QSaveFile>

const QString TKodConverter::kCaption = QStringLiteral("Конвертор кодов");

namespace {

QByteArray padRight(const QByteArray& text, int length)
{
    return text.size() >= length ? text : text + QByteArray(length - text.size(), ' ');
}

} // namespace

QByteArray TKodConverter::TstpText(const ClGetKod::Parts& parts)
{
    // Parts "A", "1", "12" and "345" give "A1  12 345", ten characters.
    return parts.tip + padRight(parts.sbor, 3) + padRight(parts.tabl, 3) + padRight(parts.poz, 3);
}

QString TKodConverter::PartsToKod(const ClGetKod::Parts& windowsParts) const
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    const PositionKey key(CodePage::ansiToOem(windowsParts.tip), CodePage::ansiToOem(windowsParts.sbor),
                          CodePage::ansiToOem(windowsParts.tabl), CodePage::ansiToOem(windowsParts.poz));
    return TForm1KodNormativa(m_form).MakeKodNormativaNB(key, state.Install.TipNB, state.Install.KodRemontSbornik_GESN,
                                                         state.Install.KodPerevozki2022);
}

ClGetKod::Parts TKodConverter::KodToParts(const QString& code) const
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    ClGetKod::Parts parts;
    // Empty parts come back without a library or a type code; the check also keeps at(0) below
    // within the string.
    if (!state.CommonDll || state.Install.TipNB.isEmpty())
        return parts;
    // Must be a named local: it then lives until the return, while a temporary would be gone
    // before the split.
    const TCommonDLL::ModesScope modes(*state.CommonDll, state.Install.KodRemontSbornik_GESN,
                                       state.Install.KodPerevozki2022);
    ClGetKod(*state.CommonDll, state.Install.TipNB).SplitKod(code, state.Install.TipNB.at(0).toLatin1(), true, parts);
    return parts;
}

QByteArray TKodConverter::FileText(const QString& code, const QByteArray& winTstp, const QByteArray& dosTstp)
{
    return CodePage::toAnsi(u"Код: ") + CodePage::toAnsi(code) + "\r\nWin: " + winTstp + "\r\nDOS: " + dosTstp + "\r\n";
}

bool TKodConverter::SaveFile(const QString& path, const QByteArray& text)
{
    QSaveFile file(path);
    // The order matters: QSaveFile replaces the target only in commit(), so after a failed open or
    // a short write the old file stays as it was.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
    if (!written)
        ui::messageBox(QStringLiteral("Ошибка при записи в файл:\n") + path, kCaption, ui::MsgButtons::Ok,
                       ui::MsgIcon::Information, 1, true);
    return written;
}

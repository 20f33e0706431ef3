/*
 * Decides what the editor shows for a position, from the letter of its code, its price-file letter
 * and the kind of base. SetupKindPage fills a Layout that starts with everything optional hidden,
 * and PageName turns its page into a system name. Separately, GetMassCaptions finds the captions
 * of the extra values by comparing the position's stored key with range bounds that MakeTablKey
 * brings into the same packed form.
 */
#include "editor/TAddResursKind.h"

#include "core/TCommonDLL.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "platform/base/CodePage.h"

TAddResursKind::Layout TAddResursKind::SetupKindPage(const QString& typeLetter, const QByteArray& kindLetter,
                                                     const QString& baseType, bool hasTN5)
{
    Layout l;
    const QString letter = typeLetter.left(1);
    // Letters of this group are settled by the code letter alone and return early; kindLetter and
    // hasTN5 count just for the others.
    if (WResurs::IsKodGroupE(letter)) {
        const bool u = WResurs::IsKodU(letter), t = WResurs::IsKodT(letter);
        for (int i = 0; i < 5; ++i)
            l.line[i] = true;
        // C1 can be edited for the letter U alone within this group; for the rest the box is shown
        // but disabled.
        l.c1Enabled = u;
        // The sixth line belongs to the letters that are neither U nor T, the same ones that get
        // the EdRaszenka page below.
        if (!u && !t) {
            l.line[5] = true;
            l.c6Caption = QStringLiteral("Пр:");
            l.hint[5] = QStringLiteral("прочие (вспомогательные) материалы");
        }
        l.hint[0] = QStringLiteral("С1 - прямые затраты");
        l.hint[1] = QStringLiteral("С2 - основная заработная плата (оплата труда основных рабочих)");
        l.hint[2] = QStringLiteral("С3 - стоимость эксплуатации машин");
        l.hint[3] = QStringLiteral("С4 - в том числе оплата труда механизаторов");
        l.hint[4] = QStringLiteral("С5 - стоимость материалов");
        l.prHint[0] = QStringLiteral("Прочие машины");
        l.prHint[1] = QStringLiteral("Прочие ЗПМ");
        l.prHint[2] = QStringLiteral("Прочие материалы");
        l.prHint[3] = QStringLiteral("Вспомогательные материалы");
        if (WNormBaseInfo::IsBase4(baseType) || WNormBaseInfo::IsBase1or9(baseType) || WNormBaseInfo::IsMtsn(baseType))
            l.trud = TrudLine::Labour;
        l.page = u || t ? Page::Ukrupnenka : Page::EdRaszenka;
        return l;
    }
    auto cost = [&](int i, const char* hint) {
        l.line[i] = true;
        l.hint[i] = QString::fromUtf8(hint);
    };
    // Kind "p" with TN5 is laid out like a material. This test must precede the plain "p" branch,
    // which hides the material rows.
    if (kindLetter == "c" || (kindLetter == "p" && hasTN5)) {
        cost(0, "С1 - сметная цена");
        cost(1, "С2 - отпускная цена");
        l.number = true;
        l.repKod = true;
        l.materialRows = MaterialRows::Shown;
        l.page = Page::Material;
    } else if (kindLetter == "x") {
        cost(0, "С1 - стоимость машино-часа");
        cost(1, "С2 - зарплата машинистов");
        l.trud = TrudLine::Machinists;
        l.page = Page::Mashine;
    } else if (kindLetter == "l") {
        cost(0, "С1 - зарплата");
        l.page = Page::ZatratyTruda;
    } else if (kindLetter == "p") {
        cost(0, "С1 - отпускная цена");
        l.materialRows = MaterialRows::Hidden;
        l.page = Page::Material;
    }
    // An unrecognised kind letter reaches this point with no cost lines and Page::None.
    return l;
}

const char* TAddResursKind::PageName(Page page)
{
    switch (page) {
    case Page::Mashine:
        return "MashineTabSheet1";
    case Page::Material:
        return "MaterialTabSheet1";
    case Page::ZatratyTruda:
        return "ZatratyTrudaTabSheet1";
    case Page::EdRaszenka:
        return "EdRaszenkaTabSheet1";
    case Page::Ukrupnenka:
        return "UkrupnenkaTabSheet1";
    case Page::None:
        break;
    }
    return "NoneTabSheet1";
}

QByteArray TAddResursKind::MakeTablKey(const TCommonDLL& dll, const QString& bound)
{
    // The type letter is cut off and the rest split at the point. "Е3.0" gives " 3" and "   0", so
    // the digits to pack are " 3   0". The padding keeps each number at its fixed place, as the
    // comparison of keys needs.
    const QString rest = bound.mid(1, 6);
    const qsizetype point = rest.indexOf(u'.');
    const QString sbor = point < 0 ? rest : rest.left(point);
    const QString tabl = point < 0 ? QString() : rest.mid(point + 1, 4);
    const QByteArray digits = (sbor.rightJustified(2, u' ') + tabl.rightJustified(4, u' ')).toLatin1();
    return CodePage::toOem(bound.left(1)) + dll.Upacks_u(digits);
}

bool TAddResursKind::GetMassCaptions(const TCommonDLL& dll, QByteArrayView tip, QByteArrayView sbor,
                                     QByteArrayView tabl, QString& x, QString& y)
{
    static const struct {
        const char16_t *from, *to, *x, *y;
    } kRanges[] = {
        {u"Е3.0", u"Е3.9999", u"Масса грунта, т", u"Объем грунта, м3"},
        {u"Е6.0", u"Е6.9999", u"Масса мусора, т", u""},
        {u"Ц4.0", u"Ц4.9999", u"Масса оборуд., т", u""},
        {u"Е7.0", u"Е7.9999", u"Масса мусора, т", u"Масса матер., т"},
        {u"У0.0", u"У99.9999", u"Масса мусора, т", u"Объем грунта, м3"},
    };
    // Cleared first so that a table outside the ranges does not keep the captions of an earlier
    // one.
    x.clear();
    y.clear();
    const QByteArray key = tip.toByteArray() + sbor.toByteArray() + tabl.toByteArray();
    for (const auto& r : kRanges) {
        // Keys are compared byte by byte with both bounds included, so the parts must arrive
        // exactly as stored, in the order type, collection, table. An empty y caption in a
        // matching range still returns true.
        if (MakeTablKey(dll, QString::fromUtf16(r.from)) <= key && key <= MakeTablKey(dll, QString::fromUtf16(r.to))) {
            x = QString::fromUtf16(r.x);
            y = QString::fromUtf16(r.y);
            return true;
        }
    }
    return false;
}

#pragma once
// What the kind of a position shows in the position editor: the page of its
// kind, the cost lines with their hints, the labour line, the ordinal number
// and the material rows; and the captions of the two extra values of unit
// rates in bases of kind "M" by the range of the position's table.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class TCommonDLL;

class TAddResursKind {
public:
    enum class Page { Mashine, Material, ZatratyTruda, EdRaszenka, None, Ukrupnenka };
    // Hidden; "Затраты труда:" of a unit rate; "Кол-во машинистов:" with F8.
    enum class TrudLine { Hidden, Labour, Machinists };
    // The transport, storage and cargo-class rows of the material page.
    enum class MaterialRows { Kept, Shown, Hidden };

    struct Layout {
        Page page = Page::None;
        bool line[6] = {};     // C1 (its button) .. C6 shown
        bool c1Enabled = true; // C1_Edit1
        QString hint[6];       // C1_Button1, C2_Label1 .. C6_Label1
        QString c6Caption = QStringLiteral("С6:");
        QString prHint[4]; // PR_C3_Label1, PR_C4_Label1, PR_C5_Label1, VSM_C5_Label1
        TrudLine trud = TrudLine::Hidden;
        bool number = false; // NumberLabel1, NumberPosEdit1, NumberExtentionPosEdit1
        bool repKod = false; // RepKodLabel1, RepKodEdit1, RepKodButton1
        MaterialRows materialRows = MaterialRows::Kept;
    };

    // typeLetter: the first letter of the code (any case); kindLetter: the
    // price-file letter of its upper case; hasTN5: the price file of kind
    // "p" has TN5 of the current region.
    static Layout SetupKindPage(const QString& typeLetter, const QByteArray& kindLetter, const QString& baseType,
                                bool hasTN5);
    // The system name of a page.
    static const char* PageName(Page page);

    // The stored form of a range bound "Е3.0" in a base of kind "M": the type
    // letter in OEM and the collection and table packed as SBOR and TABL are.
    static QByteArray MakeTablKey(const TCommonDLL& dll, const QString& bound);
    // The X and Y captions of a table (TIP + SBOR + TABL as stored) of a base
    // of kind "M"; false with both empty when it lies in no range.
    static bool GetMassCaptions(const TCommonDLL& dll, QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl,
                                QString& x, QString& y);
};

#pragma once
// The dialogs the position editing commands run. The Qt dialogs implement it
// in ui/; tests script it.

#include "attributes/TProchieResurs.h"
#include "core/TypedNumber.h"
#include "edits/ExtendedResursBook.h"
#include "edits/PositionEditorServices.h"

#include <QByteArray>
#include <QString>

class EditingDialogPort {
public:
    // What TDopParametersDialog1 "Дополнительные параметры расценки" shows
    // and hands back: the mode (0 one position, 1 the whole collection), the
    // type letter of the position (Windows text) and the base folder, then
    // the texts of its boxes and its three check boxes.
    struct DopParameters {
        int Mode = 0;
        QString TipLetter;
        QString BaseFolder;
        QString Number;     // NumberPosEdit1
        QString Extension;  // ExtentionPosEdit1
        bool C4 = false;    // UchetX40InC4CheckBox1
        bool TR4 = false;   // UchetX40InTR4CheckBox1
        QString PR_M;       // ProcentMaterialsEdit1
        QString KOD_OKP;    // KodOKPEdit1
        QString KPRIV;      // KPrivEdit1
        bool NR_SP = false; // UchetNR_SPCheckBox1
        QString U_OKPD2;    // KodOKPD2Edit1
        // The rules of the number boxes NumberPosEdit1, ProcentMaterialsEdit1
        // and KPrivEdit1, the room of their fields set by the command; each
        // takes the empty text.
        TypedNumber NumberRule{.field = QStringLiteral("№ п/п"), .decimals = 0, .empty = true};
        TypedNumber PrMRule{.field = QStringLiteral("Процент вспомогательных материалов"), .empty = true};
        TypedNumber KPrivRule{.field = QStringLiteral("Коэффициент приведения"), .empty = true};
    };
    // The longest product code KodOKPEdit1 takes.
    static constexpr int kKodOkpLength = 14;

    virtual ~EditingDialogPort() = default;

    // Shows the dialog filled from `values`; true on OK with the boxes read
    // back as typed; false (values untouched) otherwise.
    virtual bool runDopParametersDialog(DopParameters& values) = 0;
    // The one-line input box TInputBoxDialog1: true on OK with the typed text.
    virtual bool runInputBox(const QString& caption, const QString& prompt, QString& value) = 0;
    // The resource-line editor: true on OK with the values read back.
    virtual bool runEditResursDialog(EditResursValues& values)
    {
        (void)values;
        return false;
    }

    // "Выбор кода единого разряда" over the settings file: true on "Принять"
    // (which stored the code) with the code typed.
    virtual bool runRabochieToEdRazryadDialog(const QString& iniFile, QString& kod)
    {
        (void)iniFile;
        (void)kod;
        return false;
    }

    // The other resources of an enlarged norm (TProchieResursDialog1, display
    // mode 0; its "Сделать ресурс ценообразующим..." only when allowEdit):
    // true when it closed with the resources chosen to become price-forming.
    virtual bool runProchieResursDialog(const std::vector<TProchieResurs::stResurs>& list, bool allowEdit,
                                        std::vector<TProchieResurs::stResurs>& chosen)
    {
        (void)list;
        (void)allowEdit;
        (void)chosen;
        return false;
    }

    // ---- product codes, reference books and the clipboard ----
    // The chosen row of the product-code directory TKodOKPDialog1: "О" and the
    // 10 unpacked digits trimmed, the name, unit code and name, SRC_NORM.
    struct KodOKPRow {
        QString KodOKP;
        QString Naim;
        QByteArray Kei;
        QString EdIzm;
        QString SrcNorm;
    };
    // Whether a dialog is there; its menu item stays disabled until it is.
    virtual bool hasKodOKPDialog() const { return false; }
    virtual bool hasOKPD2Book() const { return false; }
    virtual bool hasKodSRODialog() const { return false; }
    virtual bool hasExtendedBook() const { return false; }
    // The product-code directory of the base folder; true on OK with the
    // current row in `row` (null: shown for viewing).
    virtual bool runKodOKPDialog(const QString& baseFolder, KodOKPRow* row)
    {
        (void)baseFolder;
        (void)row;
        return false;
    }
    // The OKPD2 book from `code`; `accept` shows "F5 - Принять". True on OK
    // with the chosen code.
    virtual bool runOKPD2Book(const QString& baseFolder, const QString& code, bool accept, QString& chosen)
    {
        (void)baseFolder;
        (void)code;
        (void)accept;
        (void)chosen;
        return false;
    }
    // The work-kind reference of the dictionaries folder; `current` is the
    // position's KOD_OKP as stored. True on OK with the chosen code.
    virtual bool runKodSRODialog(const QString& dictFolder, bool many, const QByteArray& current, QString& chosen)
    {
        (void)dictFolder;
        (void)many;
        (void)current;
        (void)chosen;
        return false;
    }
    // The extended resource book window, modal, on `row` (null: the first row).
    virtual void runExtendedBook(const QString& baseFolder, const QString& baseKind, const QString& iniFile,
                                 const ExtendedResursBook::Row* row = nullptr)
    {
        (void)baseFolder;
        (void)baseKind;
        (void)iniFile;
        (void)row;
    }
    // Plain text onto the system clipboard.
    virtual void setClipboardText(const QString& text) { (void)text; }
};

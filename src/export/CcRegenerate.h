#pragma once
// The common run of a collection export or import: the folders it works with,
// the remembered exchange folder, the collection being processed, progress
// with its cancel, the report of the problems met, the error flag; and the
// conversions that export and import share (code pages of name fields,
// collection codes and file stems, printable codes, enlarged-norm keys of a
// kind "M" base in the numbering of kind "G", packed numbers, consumption in
// another unit, free unit codes). Qt Core only.
//
// 1. Everything runs on the thread of the command that made the run; the run
//    lives until that command ends.
// 2. The report (Log_Regenerate.txt, 1251, three lines a problem, CR LF) lies
//    beside the program's other protocols, in Kalmora/ of the program folder,
//    and stays after the run; Init removes the one of an earlier run, so it
//    exists only after a first logged problem. A report that cannot be created
//    gives one box a run.
// 3. ErrorFlag only goes from false to true.
// 4. The exchange folder always ends in '/'.

#include "core/ClGetKod.h"
#include "core/TCommonDLL.h"
#include "core/TEdIzKei.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <map>
#include <memory>
#include <optional>

namespace dbf {
class Table;
}
namespace ui {
class Feedback;
}
class TransferOwner;

namespace ImpEx {

// A type letter (OEM) with its category name.
struct TIP_NAIM {
    char Tip;
    QString Naim;
};

// The thirteen type letters in category order.
const QList<TIP_NAIM>& TipNaimList();

class CExcludedFields {
public:
    bool IsExcluded(const QString& name) const { return name == QLatin1String("ID") || name == QLatin1String("DED"); }
};

// The stored key of a collection (TIP one OEM letter, SBOR packed, TABL the part letter of kind "4").
struct StoredSbornik {
    QByteArray TIP;
    QByteArray SBOR;
    QByteArray TABL;
};

class CcBaseImpex {
public:
    // The program's binding of the support library (the main window's).
    explicit CcBaseImpex(const TCommonDLL& dll);
    virtual ~CcBaseImpex() = default;

    const TCommonDLL& Dll() const { return *m_dll; }
    // The price-file kind letter (upper case) of an OEM type letter; 0 for none.
    char KindLetter(char tip) const;

protected:
    virtual void FillKindLetters();

    const TCommonDLL* m_dll;
    std::unique_ptr<ClGetKod> m_kod;
    std::map<char, char> m_kindLetters;
};

class CcRegenerate : public CcBaseImpex {
public:
    struct Folders {
        QString BaseFolder;              // with a trailing '/'
        char BaseKind = 0;               // 'G', 'M', '4' ...
        QString ProgramFolder;           // with a trailing '/'
        QString InstallFolder;           // SM_R/, with a trailing '/'
        const TCommonDLL* Dll = nullptr; // the program's binding; none: the run cannot be made
    };

    // Throws ELocException without a binding of the support library.
    // Reads the remembered exchange folder (Kalmora/kalmora.ini,
    // [Export_Import] DirWR) when it names a folder that exists, else SM_R/WR/.
    CcRegenerate(const Folders& folders, const StoredSbornik& sbornik);
    ~CcRegenerate() override;

    // Prepares the report; with choose lets the user pick the exchange folder
    // (false on cancel); false for a base without folder, and for kind "4"
    // when its contents book does not open.
    bool Init(bool choose);
    bool HasErrors() const { return m_errorFlag; }
    // How many times the run has written to its report.
    int ReportWrites() const { return m_reportWrites; }
    // Closes the report and gives its path (a file that may not exist).
    QString GetReportFile();
    void SetExcludeFields(bool on) { m_excludeFields = on; }
    bool ExcludeFields() const { return m_excludeFields; }
    void SetOwnerForm(TransferOwner* owner) { m_owner = owner; }

    // Message-box flags of MessageOrLog.
    enum Flags { MbOk = 0, MbYesNo = 4 };
    // log: records text and the detail `caption` as three report lines, returns
    // 1. Else shows a box (caption, flags) with the progress hidden around it
    // and returns the button (1 OK, 6 Yes, 7 No).
    int MessageOrLog(const QString& text, const QString& caption, int flags, bool log);
    // False when the user has cancelled (the progress then hidden).
    bool StartProgress(const QString& caption, int max);
    bool StepProgress(int position);
    void SetProgressCaption(const QString& caption);
    void ClearCancel();
    void HideProgress();
    // What the interactive folder choice shows; the export's dialog port.
    virtual bool ChooseFolder(QString& folder) = 0;

    QString GetSbornikShowCode() const;
    QString GetSbornikCode(bool latin) const;
    QString GetExchangeFileStem(char letter) const;

    // The conversions, as plain functions of the run's state.
    static bool HasNaimField(dbf::Table& table);
    void DetectSourceNameFields(dbf::Table& table);
    void DetectTargetNameFields(dbf::Table& table);
    // The text in the target's code page; throws ELocException
    // "ошибка конвертирования" while a side is not known.
    QByteArray ConvertText(const QByteArray& text) const;

    // Empty when a Latin letter is asked for a type letter that has none.
    QString MakeSbornikCode(char kind, const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                            bool latin) const;
    QString MakeSbornikShowCode(char kind, const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl) const;
    // The printable code of a table, every trailing "-" removed; empty when it cannot be made.
    QString MakeShifr(char kind, const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl) const;
    // A ten-byte stored code printed; empty for another length or a bad code.
    QString MakeKodFromPacked(char kind, const QByteArray& code) const;
    // Whether the type letter has a Latin letter for file names.
    static bool HasLatinLetter(char tip);
    static char LatinLetter(char tip);

    // Enlarged-norm codes of a kind "M" base in the numbering of kind "G"
    // (empty optional: the code does not have the form).
    static std::optional<QString> NormalizeUkrNormCode(const QString& code);
    static std::optional<QString> NormalizeUkrTableCode(const QString& code);
    static std::optional<QString> NormalizeUkrTableCodeDigits(const QString& code);
    static std::optional<QString> GetUkrSbornikPart(const QString& code);
    // Also IsNormKeyToG. The kind "G" key and code of a kind "M" norm.
    bool ConvertUkrNormKeyMToG(const ClGetKod::Parts& key, QString& code, ClGetKod::Parts& gKey) const;
    bool ConvertUkrTableKeyMToG(const ClGetKod::Parts& key, QString& code, ClGetKod::Parts& gKey) const;
    bool ConvertUkrSbornikKeyMToG(const QByteArray& tip, const QByteArray& sbor, QByteArray& gTip,
                                  QByteArray& gSbor) const;

    // Also PackCodeNumber. Digits right-aligned in 2 x width characters, packed.
    QByteArray PackNumber(qint64 number, int width) const;
    qint64 UnpackNumber(const QByteArray& packed, int width) const;
    // Consumption in another unit (mode 1: divided by ratio, else multiplied),
    // "," as separator; "П" texts and texts without digits unchanged. Throws
    // ELocException on a division by zero and for a text that is no number.
    static QString ConvertRash(const QString& text, double ratio, int mode);

    // Registers the units table's KEI codes (width 1 or 2, else EAbort
    // "Недопустимый размер поля KEI таблицы единиц измерения").
    void CheckKeiField(dbf::Table& units);
    // Also NextUnitKey. Requires: CheckKeiField before.
    QByteArray NextKei();
    QString GetTableName() const { return m_baseKind == 'M' ? QStringLiteral("EI2") : QStringLiteral("EI1"); }
    QString GetTableFileName() const { return GetTableName() + QStringLiteral(".dbf"); }
    // "RASH_1", "RASH_6" or "RASH"; throws ELocException when the table has none.
    static QString GetNameFieldRash(dbf::Table& table);
    struct RashInfo {
        int width = 0;
        int sliceWidth = 0;
        int slices = 0;
    };
    static RashInfo GetRashFieldInfo(dbf::Table& table);

    // Also IsCurrentSbornikStrict. The record's Tip and Sbor are the run's collection's.
    bool IsCurrentSbornik(dbf::Table& table) const;
    // Kind "4" with a part letter: the record's TABL begins with it; else true.
    bool InSbornikPart(dbf::Table& table) const;
    static QString GetLastCodePart(const QString& code);

    const CExcludedFields& ExcludedFields() const { return m_excluded; }
    const StoredSbornik& Sbornik() const { return m_sbornik; }
    void SetSbornik(const StoredSbornik& sbornik) { m_sbornik = sbornik; }
    char BaseKind() const { return m_baseKind; }
    const QString& BaseFolder() const { return m_baseFolder; }
    const QString& ExchangeFolder() const { return m_exchangeFolder; }
    // Adds a trailing '/'.
    void SetExchangeFolder(const QString& folder);
    const QString& SettingsFile() const { return m_settingsFile; }
    const QString& ReportPath() const { return m_reportPath; }

    enum class CodePageSide { Oem = 0, Ansi = 1, Unknown = 2 };
    struct InfoDirection {
        QString naim, edIz, edCoot;
        CodePageSide codePage = CodePageSide::Unknown;
    };
    const InfoDirection& SourceInfo() const { return m_source; }
    const InfoDirection& TargetInfo() const { return m_target; }

protected:
    // Appends lines (1251, each ending in CR LF) to the report and sets the
    // error flag; a report that cannot be written gives the one box.
    void WriteReport(const QByteArray& lines);
    // The run's feedback while a stage shows (none: hidden).
    ui::Feedback* Progress() const { return m_progress.get(); }

    QString m_baseFolder;
    char m_baseKind = 0;
    StoredSbornik m_sbornik;
    QString m_sbornikName; // the collection's name, as text
    QString m_programFolder;
    QString m_installFolder;
    QString m_exchangeFolder;
    QString m_settingsFile;

private:
    static InfoDirection Detect(dbf::Table& table);
    void ShowProgress(const QString& caption, int max);

    CExcludedFields m_excluded;
    bool m_excludeFields = false;
    TransferOwner* m_owner = nullptr;
    QString m_reportPath;
    int m_reportWrites = 0;
    QFile m_report;
    bool m_reportFailed = false;
    bool m_errorFlag = false;
    std::unique_ptr<TEdIzKei> m_kei;
    InfoDirection m_source;
    InfoDirection m_target;
    std::unique_ptr<ui::Feedback> m_progress;
    bool m_canceled = false;
    QString m_progressCaption;
    QString m_stageCaption;
    int m_stageMax = 0;
};

} // namespace ImpEx

#pragma once
// The price converter window without its widgets: the mode and its settings,
// the sheets and their kinds, the result lines and the commands on them, and
// the steps of "Записать в НБ" and "Отменить". The dialog TPriceConverterForm
// (ui/) shows it and calls it. Qt Core only.
//
// 1. Every change of a setting writes its key at once, one key a call, into
//    the mode's section; loading reads them in a fixed order, a missing key
//    (or a missing settings file) keeping the value the setting has.
// 2. Lines are only appended, by conversions; each gets an Id no other line
//    of the window has, and GivenCodes is keyed by it, so a deletion never
//    lets a code given to one line be handed out again for another.
// 3. Lines refer to dictionary entries only while the entries live: freeing
//    them clears every line's DictEntry.
// 4. Questions have Yes, No and Cancel and the window's caption; only Yes
//    goes on.
//
// May call: the conversion core, the reader, the code dictionary, WIniFile,
// the message service, the dialog port (through the dictionary and the code
// generator).

#include "priceimport/TCodesDictionary.h"
#include "priceimport/TPriceConverter.h"

#include "platform/workbook/WorkbookFile.h"

#include "attributes/TGetEmkosti.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <vector>

class PriceImportDialogPort;

// The keys of section TRplPriceConverterForm (price mode); the new-resource
// mode reads them from its own section too.
struct TRplPriceConverterSettings {
    int UpdateExcelCode = 1;
    int MatCode = 1, MatUnit = 0, MatC1 = 7, MatC2 = 6;
    int EquipCode = 1, EquipC1 = 0, EquipC2 = 6;
    int MashCode = 1, MashC1 = 4, MashC2 = 4;
    int SalCode = 1, SalC1 = 2;
};

// The keys of section TAddPriceConverterForm (new-resource mode).
struct TAddPriceConverterSettings : TRplPriceConverterSettings {
    static constexpr int kMatRows = 13, kEquipRows = 9;

    bool UseCodesDictionary = true;
    bool EditExcelAtWriting = true;
    int MashName = 0;
    bool MashUnitDef = true; // "маш.-ч"
    int MashUnit = 0;
    // Rows of the extra-column grids (MatRowTitles, EquipRowTitles).
    std::array<int, kMatRows> AddMat{1, 2, 3, 4, 13, 5, 6, 7, 8, 9, 10, 11, 12};
    std::array<int, kEquipRows> AddEquip{1, 2, 3, 0, 4, 5, 6, 7, 8};
};

class TPriceConverterState {
public:
    using stTSTP = TGetEmkosti::stTSTP;
    // Proposes up to n codes after the code start (updated with the mask the
    // user typed), the taken codes counted as used; the number proposed.
    using CodeGenerator =
        std::function<int(QString& kodStart, int n, const std::vector<stTSTP>& taken, std::vector<stTSTP>& result)>;

    // The settings boxes with a column number, by their keys.
    enum class Box {
        UpdateExcelCode,
        MatCode,
        MatUnit,
        MatC1,
        MatC2,
        EquipCode,
        EquipC1,
        EquipC2,
        MashCode,
        MashName,
        MashUnit,
        MashC1,
        MashC2,
        SalCode,
        SalC1
    };

    struct ResultColumn {
        QString title;
        int width;
        QString CsPrice::*field;
    };

    static const QString kDesignCaption; // ". Версия от 22.11.2017"
    static const QStringList& MatRowTitles();
    static const QStringList& EquipRowTitles();
    // "Нет", then "A (1)" ... "Z (26)": the item of column number n.
    static const QStringList& ColumnItems();
    // The item of a column number 0..26; empty for any other.
    static QString GetColumnName(int n);
    // The caption of a kind 1..4; empty for 0.
    static QString KindCaption(int kind);

    TPriceConverterState();
    ~TPriceConverterState();

    // The opening commands' setters; the first two end by LoadSettings.
    void SetReplaceMode(bool replace);
    void SetIniFileName(const QString& path);
    void SetSalaryCodes(const QStringList& codes) { Converter.SalaryCodes = codes; }
    void SetCodeTemplate(const QString& kod) { CodeTemplate = kod; }
    void SetDictTemplateFileName(const QString& path) { Dictionary.DictTemplateFileName = path; }
    void GetPrices(std::vector<CsPrice>& prices) const { prices = Converter.Prices; }

    // The mode's defaults for the boxes it hides, then the keys of the
    // settings file when it exists.
    void LoadSettings();
    QString Caption() const;

    int Column(Box box) const;
    // A box changed by the user: its key written (UpdateExcelCode and
    // MashName only in the new-resource mode; MashUnit also only while it is
    // enabled).
    void ChangeColumn(Box box, int index);
    // "маш.-ч" clicked (new-resource mode).
    void ChangeMashUnitDef(bool checked);
    bool MashUnitEnabled() const { return !ReplaceMode && !Settings.MashUnitDef; }
    bool MashDelVisible() const { return Settings.MashC1 == Settings.MashC2; }
    void ChangeUseCodesDictionary(bool checked);
    bool UseCodesDictEnabled() const { return m_useDictEnabled; }
    void ChangeEditExcelAtWriting(bool checked);
    void ChangeMatColumn(int row, int index);
    void ChangeEquipColumn(int row, int index);

    // The workbook window opened a file with these sheets, or closed.
    void WorkbookOpened(const QStringList& sheetNames);
    void WorkbookClosed();
    bool WorkbookIsOpen() const { return m_workbookOpen; }
    const QStringList& SheetNames() const { return m_sheetNames; }
    // The kind shown for a sheet row (from 1).
    QString SheetKindText(int row) const;
    // The caption of the range item for a sheet row.
    QString MarginsCaption(int row) const;
    // A kind item chosen for a sheet row (from 1); false when the window
    // takes no kind now (no workbook, no such row).
    bool SetSheetKind(int row, int kind);
    // The range of a sheet row's entry; null when the row has none.
    CsWorkSheet* SheetRange(int row);
    bool ConvertEnabled() const;
    bool TestEnabled() const;

    // "Конвертировать": the lines added.
    int Convert(ui::Feedback& progress, PriceImportDialogPort& port);
    // After a conversion or an edit: the unit-mismatch log to show (empty:
    // none), the marker set or cleared.
    QStringList ShowPrices();
    std::vector<ResultColumn> ResultColumns() const;
    bool OkEnabled() const { return !Converter.Prices.empty(); }
    bool DelZeroEnabled(QString CsPrice::*price) const;

    // The result popup opens over grid rows top..bottom (from 1; top 0: none).
    void TakeSelection(int top, int bottom);
    bool SetCodeEnabled() const;
    bool DelSelectedEnabled() const { return !SelectedPrices.empty(); }
    bool SelectAllEnabled() const { return !Converter.Prices.empty(); }

    // "Заполнить коды у выделенных записей": true when codes were given.
    bool SetCodes(const CodeGenerator& generate);
    void DeleteSelected();
    // "Удалить ресурсы с нулевым значением C1" (C2).
    void DeleteZero(QString CsPrice::*price);
    // "Очистить".
    void Clear();
    // "Записать в НБ": true when the window closes with OK.
    bool Accept();
    // "Отменить", Esc, the close box.
    void Cancel();
    // The window closes: the workbook window too, the dictionary without saving.
    void FormClose();

    bool ReplaceMode = true;
    QString IniFileName;
    QString IniSection;
    QString CodeTemplate;
    QString ProgramFile; // names the template dialog's proposal
    TAddPriceConverterSettings Settings;
    TPriceConverter Converter;
    TCodesDictionary Dictionary;
    std::vector<int> SelectedPrices;
    // Codes given since the window opened, by line Id.
    std::map<int, stTSTP> GivenCodes;
    // The reader of the workbook window; null without one.
    TOleContainerReader* Reader = nullptr;
    // What opening a price list may take: key MaxUnpackedPartMB of section
    // Excel (megabytes a part of an .xlsx may unpack to; 512 unless set).
    workbook::ReadLimits ReadLimits;
    // Closes and frees the workbook window (which calls WorkbookClosed).
    std::function<void()> CloseWorkbook;

private:
    int& column(Box box);
    void writeInteger(const QString& key, int value) const;
    void writeBool(const QString& key, bool value) const;
    void applyColumns();
    void clearDictionary();
    void closeWorkbook();
    void removeLines(const std::function<bool(const CsPrice&)>& drop);

    QStringList m_sheetNames;
    bool m_workbookOpen = false;
    bool m_useDictEnabled = true;
};

#pragma once
// The position editor's values without widgets: every box of every page of
// the current region under its control name, with its enabled, visible and
// read-only state, its colour and hint, and the text it had when loaded; the
// rules that make one box follow another; and the record the save writes.
//
// The dialog's binders show the fields and hand the user's edits back
// through Edit, which runs the rule of the field; a rule's own writes go
// through Set and run no further rule unless the rule calls it.

#include "editor/TAddResursCalc.h"
#include "editor/TAddResursSave.h"
#include "ground/PositionRecords.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>

class PositionEditorModel : public QObject {
    Q_OBJECT
public:
    enum class Mark { None, RedText, RedBox };
    struct Field {
        QString text;
        int index = -1;  // lists: the row chosen (-1 none); toggles: 1 down
        QByteArray data; // lists: what the row chosen carries (the unit list: its KEI)
        QString loadedText;
        int loadedIndex = -1;
        bool loaded = false;
        bool enabled = true;
        bool visible = true;
        bool readOnly = false;
        Mark mark = Mark::None;
        QString hint;
    };

    // What the base and the opener give the rules.
    struct Context {
        QString baseType;          // Install.TipNB
        bool gesnSubType1 = false; // base "G" of sub-type "1"
        QString moneyUnit;
        long double n11 = 0, n17 = 0; // the consumptions of the lines н11 and н17
        bool currentPrices = false;   // a region with base prices set
        // The price of З0-0001 in the tariff grid (0 when unset).
        std::function<long double()> tarifZ0;
        // An enlarged norm priced by the calculation engine (fills its boxes
        // through Set); none when the engine cannot.
        std::function<std::optional<long double>()> ukrupnenka;
        // KEI of a unit name (OEM, " " when none).
        std::function<QByteArray(const QString&)> keiByName;
        // The box as a person knows it, named when its number is refused.
        std::function<QString(const QString&)> boxName;
        // Reads the values above again; run before each rule.
        std::function<void()> refresh;
    };
    // What the opening gives the save besides the boxes.
    struct Opening {
        bool editMode = false;
        PositionRecords::stNormativ normativ;
        QString namePrefix;
        QByteArray namePrefixKod; // empty: none
        QString storedStatus;     // the stored letter the status list keeps
        QString selectedDed;
        bool sostavChanged = false;
        int sostavScope = 1;
        int kodOkpWidth = 0; // KodOKPEdit1's length (bases of kind "M")
    };

    Context context;
    Opening opening;
    // Rules run only while true (off while loading).
    bool CanRecalc = false;

    // The names of the boxes the model holds.
    static const QStringList& FieldNames();
    static bool Holds(const QString& name);

    const Field& field(const QString& name) const;
    QString text(const QString& name) const { return field(name).text; }
    long double number(const QString& name) const { return TAddResursCalc::ReadNumber(text(name)); }
    bool down(const QString& name) const { return field(name).index == 1; }

    // A rule's or a loader's write (no rule runs); fieldChanged when it differs.
    void Set(const QString& name, const QString& text);
    void SetList(const QString& name, int index, const QString& text, const QByteArray& data = {});
    void SetDown(const QString& name, bool down);
    void SetEnabled(const QString& name, bool enabled);
    void SetVisible(const QString& name, bool visible);
    void SetReadOnly(const QString& name, bool readOnly);
    void SetMark(const QString& name, Mark mark, const QString& hint);
    // The user's edit: the value, then the rule of the field.
    void Edit(const QString& name, const QString& text);
    void EditList(const QString& name, int index, const QString& text, const QByteArray& data = {});
    void EditDown(const QString& name, bool down);

    // What these boxes show now is what was loaded.
    void MarkLoaded(const QStringList& names);
    // A new opening: no box is loaded yet.
    void ForgetLoaded();
    // The boxes each page counts as loaded at the end of its loading.
    static const QStringList& RateFields();
    static const QStringList& MashineFields();
    static const QStringList& MaterialFields();
    // Whether a loaded box shows something else now.
    bool Changed(const QString& name) const;
    bool AnyChanged(std::initializer_list<const char*> names) const;
    // A region switch: the rules stop, the marks and the loaded texts are
    // dropped until the next opening loads the new region's values.
    void SwitchRegion();

    // ---- the rules ----
    // The rule of a field, as after the user's edit of it.
    void RunRule(const QString& name);
    // The first letter of the code, prepared.
    QString KindLetter() const;
    // The code changed: C1 and the tariff coefficient enabled for labour.
    void SwitchKind();
    // C2 .. C6: C1 of the unit-rate group (т by its rule), the mark of C6;
    // machines: overhead and profit from their percentages (checked only
    // while loading).
    void C2Change(bool loading = false);
    long double ExpectedC6() const;
    // The C1 the other boxes imply; none when the kind has no rule.
    std::optional<long double> ExpectedC1() const;
    TAddResursCalc::C1Inputs C1Inputs() const;
    // C1 marked red with the expected value in the hint when it departs.
    void CheckC1();
    // The tariff coefficient or grade: C1 of the tariff grid, then checked.
    void TarifKoeffChange();

    // A machine's overhead or profit: the amount, its percentage of C2, its toggle.
    struct Pair {
        const char* amount;
        const char* percentage;
        const char* toggle;
        const char* prefix;
        const char* koeff; // enlarged norms: the coefficient
    };
    static const Pair kNR, kSP, kUkrNR, kUkrSP, kTransport, kSklad;
    void PercentToAmount(const Pair& p);
    void CheckAmount(const Pair& p);
    // т: the overhead or profit from (C2 + C4), its percentage and coefficient.
    void UkrPercentToAmount(const Pair& p);
    // A "%" toggle: down, the percentage is typed and the amount follows it.
    void Toggle(const Pair& p);

    // Materials: the storage amount from its percentage, C2 and the transport.
    void SkladPercentToAmount();
    // Whether "Рассчитать транспортные расходы и ЗСР" is offered.
    bool CanSplitTransportSklad() const;
    // Transport and storage split out of C1 - C2; false when they do not split.
    bool SplitTransportSklad();
    // Whether the transport amount and percentage still agree with the
    // record's (an empty amount always does); the mandatory-attributes mode
    // then drops the transport calculation number.
    bool CheckTransportRash(bool mandatory);
    // A transport calculation applied: the transport toggle up, its
    // percentage emptied (the record's too), the amount the calculation gave
    // (the record's too), the storage amount after it.
    void ApplyTransportAmount(long double amount);

    // ---- the save ----
    // The record the save writes from the fields. A box the user changed
    // that holds no number its field takes (a minus only in amounts) throws
    // ETypedNumber naming the box.
    TAddResursSave::Values SaveValues() const;

signals:
    void fieldChanged(const QString& name);

private:
    Field& at(const QString& name);
    void ratePageValues(TAddResursSave::Values& v) const;
    std::optional<PositionRecords::stNormativ::stMashine> mashineValues(std::optional<long double>& trud4) const;
    std::optional<PositionRecords::stNormativ::stMaterial> materialValues() const;
    QString keiOf(const QString& unit) const;
    // The number in the box through the check of typed numbers (empty is 0).
    long double typedNumber(const QString& name, bool negative, const QString& caption = {}) const;

    std::map<QString, Field> m_fields;
};

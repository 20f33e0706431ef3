/*
 * Keeps the state of every editor box under the box's name and recalculates the amounts and
 * warning marks that depend on it. The user's input enters through Edit, EditList and EditDown,
 * which store it and run the box's rule; the Set methods only store and announce, so filling the
 * form starts no rule. Rules act on typing only while CanRecalc is set. MarkLoaded records what
 * was filled in, and SaveValues later compares the boxes with that record and lays the changes
 * over the stored position in opening, so that untouched values pass through unaltered.
 */
#include "editor/PositionEditorModel.h"

#include "basefiles/TForm1Texts.h"
#include "core/TypedNumber.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "domain/KeyParts.h"
#include "editor/TAddResursCostCalc.h"
#include "editor/TAddResursForm.h"
#include "editor/TAddResursTexts.h"
#include "ground/PositionRecords.h"
#include "platform/base/CodePage.h"

#include <QSet>

#include <cmath>

namespace {

// The order is shared with the rows array in mashineValues, and index 2, the electricity row, is
// addressed by number in the save. Reordering one without the other would store a fuel's figures
// under another fuel.
const char* const kFuelRows[] = {"Benzin", "DizToplivo", "ElEnerg", "SgatVozduh", "GidravlGidkost"};

// Joins a row's prefix and a box suffix: row 0 with "CenaEdit1" gives "BenzinCenaEdit1", the name
// RunRule looks for.
QString fuelName(int row, const char* part)
{
    return QLatin1String(kFuelRows[row]) + QLatin1String(part);
}

QStringList makeFieldNames()
{
    QStringList names;
    for (const char* n :
         {// the position
          "Kod_Edit1", "RepKodEdit1", "AlterKodEdit1", "SourceKodEdit1", "Version_Edit1", "FguVersion_Edit1", "Memo1",
          "EdIzmComboBox1", "OpredComboBox1", "StatusComboBox1", "NumberPosEdit1", "NumberExtentionPosEdit1",
          "PoryadokEdit1", "KodOKPEdit1", "C1_Edit1", "C2_Edit1", "C3_Edit1", "C4_Edit1", "C5_Edit1", "C6_Edit1",
          "Trud_Edit1", "MassaNettoEdit1", "MassaBruttoEdit1", "X_Edit1", "Y_Edit1", "SostavRabotMemo1",
          // unit rates, enlarged norms, labour
          "MassaEdIzmComboBox1", "MassaNameEdit1", "UkrNREdit1", "UkrNR_PRC_Edit1", "UkrProcentNRButton1",
          "UkrKoeffNREdit1", "UkrSPEdit1", "UkrSP_PRC_Edit1", "UkrProcentSPButton1", "UkrKoeffSPEdit1",
          "LimitZatratEdit1", "LimitZatratPrcEdit1", "ProcentLimitZatratButton1", "OborudEdit1", "C1NoOborud_Edit1",
          "K_MAS_N_B_Edit1", "Vkl_NR_SPCheckBox1", "PR_C3_Edit1", "PR_C4_Edit1", "PR_C5_Edit1", "VSM_C5_Edit1",
          "TarifKoeffEdit1", "RazryadEdit1",
          // machines
          "AmortEdit1", "RTOEdit1", "ZamenaBChEdit1", "SmazMatEdit1", "PerebazEdit1", "NR_Edit1", "NR_PRC_Edit1",
          "ProcentNRButton1", "SP_Edit1", "SP_PRC_Edit1", "ProcentSPButton1",
          // materials
          "KlassGruzaComboBox1", "NumberTransportCalcPanel1", "TransportRashEdit1", "TransportRashProcentEdit1",
          "TransportRashProcentButton1", "SkladRashEdit1", "SkladRashProcentComboBox1", "SkladRashProcentButton1",
          "MassaNettoEdIzmComboBox1", "MassaBruttoEdIzmComboBox1", "VolumeEdit1", "VolumeComboBox1", "AreaEdit1",
          "AreaComboBox1", "LengthEdit1", "LengthComboBox1"})
        names << QLatin1String(n);
    // Adds twenty names, four boxes for each of the five fuel rows.
    for (int r = 0; r < 5; ++r)
        for (const char* part : {"KodEdit1", "RashEdit1", "ComboBox1", "CenaEdit1"})
            names << fuelName(r, part);
    return names;
}

} // namespace

// Each pair ties an amount box to its percentage box and the button that chooses between them,
// then gives the start of the hint and the coefficient box, null where there is none. Toggle
// recognises pairs by address, so pass these objects themselves and not copies.
const PositionEditorModel::Pair PositionEditorModel::kNR{"NR_Edit1", "NR_PRC_Edit1", "ProcentNRButton1", "НР, ",
                                                         nullptr};
const PositionEditorModel::Pair PositionEditorModel::kSP{"SP_Edit1", "SP_PRC_Edit1", "ProcentSPButton1", "СП, ",
                                                         nullptr};
const PositionEditorModel::Pair PositionEditorModel::kUkrNR{"UkrNREdit1", "UkrNR_PRC_Edit1", "UkrProcentNRButton1",
                                                            "НР, ", "UkrKoeffNREdit1"};
const PositionEditorModel::Pair PositionEditorModel::kUkrSP{"UkrSPEdit1", "UkrSP_PRC_Edit1", "UkrProcentSPButton1",
                                                            "СП, ", "UkrKoeffSPEdit1"};
const PositionEditorModel::Pair PositionEditorModel::kTransport{"TransportRashEdit1", "TransportRashProcentEdit1",
                                                                "TransportRashProcentButton1", "", nullptr};
const PositionEditorModel::Pair PositionEditorModel::kSklad{"SkladRashEdit1", "SkladRashProcentComboBox1",
                                                            "SkladRashProcentButton1", "", nullptr};

const QStringList& PositionEditorModel::FieldNames()
{
    static const QStringList names = makeFieldNames();
    return names;
}

bool PositionEditorModel::Holds(const QString& name)
{
    static const QSet<QString> set(FieldNames().begin(), FieldNames().end());
    return set.contains(name);
}

// An unknown name yields one shared default field and adds nothing to the map, unlike at, which
// creates the entry. Reading a box that was never filled is therefore harmless and reports it as
// not loaded.
const PositionEditorModel::Field& PositionEditorModel::field(const QString& name) const
{
    static const Field none;
    const auto it = m_fields.find(name);
    return it == m_fields.end() ? none : it->second;
}

PositionEditorModel::Field& PositionEditorModel::at(const QString& name)
{
    return m_fields[name];
}

// Announces only a real change, so repeating a value causes no signal. The index and data of a
// list box stay as they were; use SetList when the choice itself changes.
void PositionEditorModel::Set(const QString& name, const QString& text)
{
    Field& f = at(name);
    if (f.text == text)
        return;
    f.text = text;
    emit fieldChanged(name);
}

void PositionEditorModel::SetList(const QString& name, int index, const QString& text, const QByteArray& data)
{
    Field& f = at(name);
    if (f.text == text && f.index == index && f.data == data)
        return;
    f.text = text;
    f.index = index;
    f.data = data;
    emit fieldChanged(name);
}

// A button's state is kept as index 1 or 0 with an empty text, so Changed notices it through the
// index.
void PositionEditorModel::SetDown(const QString& name, bool down)
{
    SetList(name, down ? 1 : 0, QString());
}

void PositionEditorModel::SetEnabled(const QString& name, bool enabled)
{
    Field& f = at(name);
    if (f.enabled != enabled) {
        f.enabled = enabled;
        emit fieldChanged(name);
    }
}

void PositionEditorModel::SetVisible(const QString& name, bool visible)
{
    Field& f = at(name);
    if (f.visible != visible) {
        f.visible = visible;
        emit fieldChanged(name);
    }
}

void PositionEditorModel::SetReadOnly(const QString& name, bool readOnly)
{
    Field& f = at(name);
    if (f.readOnly != readOnly) {
        f.readOnly = readOnly;
        emit fieldChanged(name);
    }
}

void PositionEditorModel::SetMark(const QString& name, Mark mark, const QString& hint)
{
    Field& f = at(name);
    if (f.mark != mark || f.hint != hint) {
        f.mark = mark;
        f.hint = hint;
        emit fieldChanged(name);
    }
}

// The rule runs even when the text is the same as before. Rules write their results with Set, so
// one rule never starts another, and each must call the follow-up checks itself.
void PositionEditorModel::Edit(const QString& name, const QString& text)
{
    Set(name, text);
    RunRule(name);
}

void PositionEditorModel::EditList(const QString& name, int index, const QString& text, const QByteArray& data)
{
    SetList(name, index, text, data);
    RunRule(name);
}

void PositionEditorModel::EditDown(const QString& name, bool down)
{
    SetDown(name, down);
    RunRule(name);
}

// Call this after the boxes are filled, because the current text and index become the baseline for
// Changed. The data of a list box is not part of the baseline.
void PositionEditorModel::MarkLoaded(const QStringList& names)
{
    for (const QString& name : names) {
        Field& f = at(name);
        f.loadedText = f.text;
        f.loadedIndex = f.index;
        f.loaded = true;
    }
}

// Drops only the flags. Changed then answers false for every box, while mashineValues reads a box
// that is not loaded as one to be stored.
void PositionEditorModel::ForgetLoaded()
{
    for (auto& [name, f] : m_fields)
        f.loaded = false;
}

const QStringList& PositionEditorModel::RateFields()
{
    static const QStringList names = [] {
        QStringList n;
        for (const char* c : {"MassaEdIzmComboBox1",
                              "MassaNameEdit1",
                              "UkrNREdit1",
                              "UkrNR_PRC_Edit1",
                              "UkrKoeffNREdit1",
                              "UkrSPEdit1",
                              "UkrSP_PRC_Edit1",
                              "UkrKoeffSPEdit1",
                              "LimitZatratEdit1",
                              "OborudEdit1",
                              "C1NoOborud_Edit1",
                              "K_MAS_N_B_Edit1",
                              "Vkl_NR_SPCheckBox1",
                              "TarifKoeffEdit1",
                              "RazryadEdit1",
                              "NR_Edit1",
                              "NR_PRC_Edit1",
                              "SP_Edit1",
                              "SP_PRC_Edit1",
                              "C1_Edit1",
                              "C2_Edit1",
                              "C3_Edit1",
                              "C4_Edit1",
                              "C5_Edit1",
                              "C6_Edit1",
                              "Trud_Edit1",
                              "MassaNettoEdit1",
                              "MassaBruttoEdit1",
                              "X_Edit1",
                              "Y_Edit1",
                              "KodOKPEdit1",
                              "PR_C5_Edit1",
                              "ElEnergRashEdit1"})
            n << QLatin1String(c);
        return n;
    }();
    return names;
}

const QStringList& PositionEditorModel::MashineFields()
{
    static const QStringList names = [] {
        QStringList n{QStringLiteral("Trud_Edit1")};
        for (const char* c : {"AmortEdit1", "RTOEdit1", "ZamenaBChEdit1", "SmazMatEdit1", "PerebazEdit1", "NR_Edit1",
                              "NR_PRC_Edit1", "SP_Edit1", "SP_PRC_Edit1"})
            n << QLatin1String(c);
        for (int r = 0; r < 5; ++r)
            for (const char* part : {"KodEdit1", "RashEdit1", "ComboBox1", "CenaEdit1"})
                n << fuelName(r, part);
        return n;
    }();
    return names;
}

const QStringList& PositionEditorModel::MaterialFields()
{
    static const QStringList names = [] {
        QStringList n;
        for (const char* c : {"KlassGruzaComboBox1", "NumberTransportCalcPanel1", "RepKodEdit1", "TransportRashEdit1",
                              "TransportRashProcentEdit1", "SkladRashEdit1", "SkladRashProcentComboBox1",
                              "MassaNettoEdIzmComboBox1", "MassaBruttoEdIzmComboBox1", "VolumeEdit1", "VolumeComboBox1",
                              "AreaEdit1", "AreaComboBox1", "LengthEdit1", "LengthComboBox1"})
            n << QLatin1String(c);
        return n;
    }();
    return names;
}

// A box without a baseline never counts as changed, whatever it holds. The save of a new position
// therefore has to test the edit mode or the loaded flag as well.
bool PositionEditorModel::Changed(const QString& name) const
{
    const Field& f = field(name);
    return f.loaded && (f.text != f.loadedText || f.index != f.loadedIndex);
}

bool PositionEditorModel::AnyChanged(std::initializer_list<const char*> names) const
{
    for (const char* n : names)
        if (Changed(QLatin1String(n)))
            return true;
    return false;
}

// Prepares the boxes for a refill: rules are stopped first so that nothing is recalculated from
// half-replaced values. CanRecalc stays off and the baselines stay cleared until the caller sets
// them again.
void PositionEditorModel::SwitchRegion()
{
    CanRecalc = false;
    ForgetLoaded();
    // SetMark looks the name up in the map being walked; the entry exists, so nothing is inserted
    // and the loop stays valid.
    for (auto& [name, f] : m_fields)
        SetMark(name, Mark::None, QString());
}

// ---- the rules ----

void PositionEditorModel::RunRule(const QString& name)
{
    // Picks the rule by the name of the box just edited. The first matching branch wins, and a
    // name with neither a rule nor a toggle role falls through without effect.
    if (!CanRecalc)
        return;
    // Runs before any rule so that the base type, price figures and callbacks read below are
    // current.
    if (context.refresh)
        context.refresh();
    static const QSet<QString> c2to6{"C2_Edit1", "C3_Edit1", "C4_Edit1", "C5_Edit1", "C6_Edit1"};
    static const QSet<QString> c1Parts{"C1_Edit1",
                                       "AmortEdit1",
                                       "RTOEdit1",
                                       "ZamenaBChEdit1",
                                       "SmazMatEdit1",
                                       "PerebazEdit1",
                                       "BenzinCenaEdit1",
                                       "DizToplivoCenaEdit1",
                                       "ElEnergCenaEdit1",
                                       "SgatVozduhCenaEdit1",
                                       "GidravlGidkostCenaEdit1"};
    if (c2to6.contains(name)) {
        C2Change();
    } else if (c1Parts.contains(name)) {
        CheckC1();
    } else if (name == QLatin1String(kNR.percentage) || name == QLatin1String(kSP.percentage)) {
        // The order matters: the amount is refilled from the percentage, then checked, and only
        // then is C1 compared, since its expected value takes the amount in.
        const Pair& p = name == QLatin1String(kNR.percentage) ? kNR : kSP;
        PercentToAmount(p);
        CheckAmount(p);
        CheckC1();
    } else if (name == QLatin1String(kNR.amount) || name == QLatin1String(kSP.amount)) {
        // A typed amount is kept and only checked against its percentage; the percentage is not
        // recalculated from it.
        CheckAmount(name == QLatin1String(kNR.amount) ? kNR : kSP);
        CheckC1();
    } else if (name == QLatin1String(kUkrNR.percentage) || name == QLatin1String(kUkrNR.koeff)) {
        UkrPercentToAmount(kUkrNR);
    } else if (name == QLatin1String(kUkrSP.percentage) || name == QLatin1String(kUkrSP.koeff)) {
        UkrPercentToAmount(kUkrSP);
    } else if (name == u"TarifKoeffEdit1" || name == u"RazryadEdit1") {
        TarifKoeffChange();
    } else if (name == QLatin1String(kSklad.percentage)) {
        SkladPercentToAmount();
    } else {
        // Comes last because only the button names are left to test here.
        for (const Pair* p : {&kNR, &kSP, &kUkrNR, &kUkrSP, &kTransport, &kSklad})
            if (name == QLatin1String(p->toggle))
                Toggle(*p);
    }
}

// Reads a box by the strict rule for saved numbers, in which an empty box is accepted. The name
// shown for the box is the given caption, else what context.boxName returns, else the internal
// name.
long double PositionEditorModel::typedNumber(const QString& name, bool negative, const QString& caption) const
{
    TypedNumber rule;
    rule.field = !caption.isEmpty() ? caption : context.boxName ? context.boxName(name) : name;
    rule.negative = negative;
    rule.empty = true;
    return rule.Value(text(name));
}

// The code goes through PrepareKod first, so the letter comes from the prepared form and not from
// the raw text. An empty code gives an empty letter, which callers have to expect.
QString PositionEditorModel::KindLetter() const
{
    return TAddResursCalc::PrepareKod(text(QStringLiteral("Kod_Edit1"))).left(1);
}

// Only unlocks the two boxes for kind З; for other letters nothing is changed, so a box enabled
// here is not locked again by this method.
void PositionEditorModel::SwitchKind()
{
    if (KindLetter().toUpper() != u"З")
        return;
    SetEnabled(QStringLiteral("C1_Edit1"), true);
    SetEnabled(QStringLiteral("TarifKoeffEdit1"), true);
}

long double PositionEditorModel::ExpectedC6() const
{
    return TAddResursCostCalc::CalcC6(WNormBaseInfo::IsGesn(context.baseType), number(QStringLiteral("C2_Edit1")),
                                      number(QStringLiteral("C5_Edit1")), context.n11, context.n17);
}

// With loading set, a machine's stored overhead and profit amounts are kept and only checked;
// otherwise they are refilled from their percentages. For other kinds the flag makes no
// difference.
void PositionEditorModel::C2Change(bool loading)
{
    if (!CanRecalc)
        return;
    const QString letter = KindLetter();
    // Machines get their amounts from C2, while the kinds of the next branch get C1 itself.
    // Anything else goes straight to the C1 check.
    if (WResurs::IsMashina(letter)) {
        for (const Pair* p : {&kNR, &kSP}) {
            if (!loading)
                PercentToAmount(*p);
            CheckAmount(*p);
        }
    } else if (!letter.isEmpty() && WResurs::IsKodGroupE(letter) && !WResurs::IsKodU(letter)) {
        // The plain sum is the default: C2 = 100, C3 = 20 and C5 = 30 give C1 = 150. For the kinds
        // IsKodT accepts, CalcC1 replaces it, and the sum remains only when CalcC1 has no value.
        long double c1 = number(QStringLiteral("C2_Edit1")) + number(QStringLiteral("C3_Edit1")) +
                         number(QStringLiteral("C5_Edit1"));
        if (WResurs::IsKodT(letter))
            c1 = TAddResursCalc::CalcC1(C1Inputs()).value_or(c1);
        Set(QStringLiteral("C1_Edit1"), TForm1Texts::FloatToStr2(c1));
        // Only a GESN base has an expected C6.
        const bool red = WNormBaseInfo::IsGesn(context.baseType) &&
                         std::fabs(double(number(QStringLiteral("C6_Edit1")) - ExpectedC6())) >= 1e-7;
        // Only the mark is replaced here; the hint already on the box is handed back so that it
        // survives.
        SetMark(QStringLiteral("C6_Edit1"), red ? Mark::RedBox : Mark::None, field(QStringLiteral("C6_Edit1")).hint);
    }
    CheckC1();
}

// Gathers the boxes as typed texts and leaves their reading to TAddResursCalc. Both the C1 check
// and the C1 recalculation use this one set, so a new cost component has to be added here to count
// in both.
TAddResursCalc::C1Inputs PositionEditorModel::C1Inputs() const
{
    TAddResursCalc::C1Inputs in;
    in.kod = text(QStringLiteral("Kod_Edit1"));
    in.gesnSubType1 = context.gesnSubType1;
    in.c2 = text(QStringLiteral("C2_Edit1"));
    in.c3 = text(QStringLiteral("C3_Edit1"));
    in.c5 = text(QStringLiteral("C5_Edit1"));
    in.ukrNR = text(QLatin1String(kUkrNR.amount));
    in.ukrSP = text(QLatin1String(kUkrSP.amount));
    in.vklNRSP = down(QStringLiteral("Vkl_NR_SPCheckBox1"));
    in.skladRash = text(QLatin1String(kSklad.amount));
    in.transportRash = text(QLatin1String(kTransport.amount));
    in.amort = text(QStringLiteral("AmortEdit1"));
    in.rto = text(QStringLiteral("RTOEdit1"));
    in.zamenaBCh = text(QStringLiteral("ZamenaBChEdit1"));
    in.smazMat = text(QStringLiteral("SmazMatEdit1"));
    in.perebaz = text(QStringLiteral("PerebazEdit1"));
    for (int r = 0; r < 5; ++r)
        in.fuel[r] = text(fuelName(r, "CenaEdit1"));
    in.nr = text(QLatin1String(kNR.amount));
    in.sp = text(QLatin1String(kSP.amount));
    in.tarifKoeff = text(QStringLiteral("TarifKoeffEdit1"));
    // The rate is asked for only when the kind and the subtype need it, and only if the callback
    // is set; otherwise tarifZ0 keeps its default.
    if (KindLetter().toUpper() == u"З" && in.gesnSubType1 && context.tarifZ0)
        in.tarifZ0 = context.tarifZ0();
    return in;
}

// Enlarged rates, the kinds IsKodU accepts, are worked out by the context's callback and the rest
// from the boxes. No value means there is nothing to compare with, not that the cost is zero.
std::optional<long double> PositionEditorModel::ExpectedC1() const
{
    if (WResurs::IsKodU(KindLetter()))
        return context.ukrupnenka ? context.ukrupnenka() : std::nullopt;
    return TAddResursCalc::CalcC1(C1Inputs());
}

void PositionEditorModel::CheckC1()
{
    // Enlarged rates are left out because their expected cost comes from the callback in
    // ExpectedC1, not from these boxes.
    if (!CanRecalc || WResurs::IsKodU(KindLetter()))
        return;
    const std::optional<long double> expected = TAddResursCalc::CalcC1(C1Inputs());
    // Without an expected value the existing mark is left alone.
    if (!expected)
        return;
    // The tolerance absorbs floating-point noise: 12.30 against 12.31 turns red, a difference of
    // 1e-9 does not.
    const bool red = std::fabs(double(*expected - number(QStringLiteral("C1_Edit1")))) > 1e-7;
    SetMark(QStringLiteral("C1_Edit1"), red ? Mark::RedText : Mark::None,
            red ? QStringLiteral("Рассчитанное значение: ") + TForm1Texts::FloatToStr2(*expected) + u' ' +
                      context.moneyUnit + QStringLiteral(", не совпадает с базовым.")
                : QString());
}

void PositionEditorModel::TarifKoeffChange()
{
    if (!CanRecalc)
        return;
    // Fills only the inputs that the tariff calculation is given here, not the whole set of
    // C1Inputs.
    TAddResursCalc::C1Inputs in;
    in.kod = text(QStringLiteral("Kod_Edit1"));
    in.gesnSubType1 = context.gesnSubType1;
    in.tarifKoeff = text(QStringLiteral("TarifKoeffEdit1"));
    if (in.gesnSubType1 && context.tarifZ0)
        in.tarifZ0 = context.tarifZ0();
    // When the tariff calculation gives nothing, the typed C1 stays. Writing with Set keeps the C1
    // rule from running, hence the explicit check that follows.
    if (const std::optional<long double> c1 = TAddResursCalc::CalcTarifC1(in))
        Set(QStringLiteral("C1_Edit1"), TForm1Texts::FloatToStr2(*c1));
    CheckC1();
}

// Overwrites the amount with the value worked out from C2 and the percentage. It does not refresh
// the mark, so callers follow it with CheckAmount.
void PositionEditorModel::PercentToAmount(const Pair& p)
{
    if (!CanRecalc)
        return;
    Set(QLatin1String(p.amount), TForm1Texts::FloatToStr2(TAddResursCalc::GetValueByProcent(
                                     number(QStringLiteral("C2_Edit1")), number(QLatin1String(p.percentage)))));
}

void PositionEditorModel::CheckAmount(const Pair& p)
{
    if (!CanRecalc)
        return;
    const long double prc = number(QLatin1String(p.percentage));
    // The same formula as in PercentToAmount supplies the expected amount, so an amount just
    // filled in from the percentage agrees with it up to rounding. The prefix is Cyrillic and
    // therefore read as UTF-8, unlike the box names, which are plain ASCII.
    const auto check = TAddResursCostCalc::CheckAmount(
        number(QLatin1String(p.amount)), TAddResursCalc::GetValueByProcent(number(QStringLiteral("C2_Edit1")), prc),
        prc, QString::fromUtf8(p.prefix), context.moneyUnit);
    SetMark(QLatin1String(p.amount), check.red ? Mark::RedText : Mark::None, check.hint);
}

// Accepts only the two enlarged pairs, since the others have a null koeff. Besides C2 and the
// percentage, the amount depends on C4 and the coefficient, and nothing is written for kinds that
// IsKodT rejects.
void PositionEditorModel::UkrPercentToAmount(const Pair& p)
{
    if (!CanRecalc || !WResurs::IsKodT(KindLetter()))
        return;
    Set(QLatin1String(p.amount), TForm1Texts::FloatToStr2(TAddResursCostCalc::GetUkrValueByProcent(
                                     number(QStringLiteral("C2_Edit1")), number(QStringLiteral("C4_Edit1")),
                                     number(QLatin1String(p.percentage)), number(QLatin1String(p.koeff)))));
}

// Applies the state of a pair's button to its two boxes. Down means the percentage leads and the
// amount is locked; up means the amount is typed by hand.
void PositionEditorModel::Toggle(const Pair& p)
{
    const QString amount = QLatin1String(p.amount), percentage = QLatin1String(p.percentage);
    const bool isDown = down(QLatin1String(p.toggle));
    if (&p == &kSklad) {
        SetReadOnly(amount, isDown);
        // The percentage box of this pair is disabled rather than made read-only, and it opens
        // only if the button itself is enabled.
        SetEnabled(percentage, isDown && field(QLatin1String(p.toggle)).enabled);
        // With a zero percentage the amount already in the box is kept instead of being
        // overwritten.
        if (isDown && std::fabs(double(number(percentage))) >= 1e-8)
            SkladPercentToAmount();
        return;
    }
    const bool ukr = &p == &kUkrNR || &p == &kUkrSP;
    // In current prices both boxes are locked whichever way the button stands, and nothing is
    // recalculated.
    if (ukr && context.currentPrices) {
        SetReadOnly(amount, true);
        SetReadOnly(percentage, true);
        return;
    }
    // Exactly one of the two boxes can be typed in at a time.
    SetReadOnly(amount, isDown);
    SetReadOnly(percentage, !isDown);
    // A blank percentage is no instruction to clear the amount, so the amount stays.
    if (!isDown || text(percentage).trimmed().isEmpty())
        return;
    // The amount follows the percentage.
    if (ukr) {
        UkrPercentToAmount(p);
    } else if (&p == &kNR || &p == &kSP) {
        PercentToAmount(p);
        CheckAmount(p);
        CheckC1();
    }
}

// The calculation takes in the transport amount as well as C2, so it has to be run again after the
// transport amount changes. Unlike the other conversions it does not look at CanRecalc.
void PositionEditorModel::SkladPercentToAmount()
{
    Set(QLatin1String(kSklad.amount), TForm1Texts::FloatToStr2(TAddResursCalc::GetZSRByProcent(
                                          number(QStringLiteral("C2_Edit1")), number(QLatin1String(kTransport.amount)),
                                          number(QLatin1String(kSklad.percentage)))));
}

// C1, C2 and the storage percentage must all be positive. Each of the two amounts must also be
// missing either in the stored record or in its box: with 5 stored and 5 shown for storage the
// answer is no, with 5 stored and the box cleared it can be yes.
bool PositionEditorModel::CanSplitTransportSklad() const
{
    constexpr long double eps = 1e-10L;
    const PositionRecords::stNormativ::stMaterial& m = opening.normativ.Material;
    return number(QStringLiteral("C1_Edit1")) > eps && number(QStringLiteral("C2_Edit1")) > eps &&
           number(QLatin1String(kSklad.percentage)) > eps &&
           (m.STORE_R < eps || number(QLatin1String(kSklad.amount)) < eps) &&
           (m.TR_R < eps || number(QLatin1String(kTransport.amount)) < eps);
}

bool PositionEditorModel::SplitTransportSklad()
{
    // Works backwards from the two prices and the storage percentage to the two amounts between
    // them. If no split is found, neither box is touched.
    const std::optional<TAddResursCalc::TransportSklad> split =
        TAddResursCalc::SplitTransportSklad(number(QStringLiteral("C1_Edit1")), number(QStringLiteral("C2_Edit1")),
                                            number(QLatin1String(kSklad.percentage)));
    if (!split)
        return false;
    // A part below 1e-10 is shown as an empty box rather than as a zero.
    Set(QLatin1String(kSklad.amount), split->sklad < 1e-10L ? QString() : TForm1Texts::FloatToStr2(split->sklad));
    Set(QLatin1String(kTransport.amount),
        split->transport < 1e-10L ? QString() : TForm1Texts::FloatToStr2(split->transport));
    return true;
}

// Answers whether the transport amount needs no further attention: it is zero, or both the amount
// and the percentage still equal the stored record. With 50 stored and 55 in the box the answer is
// false, and mandatory then also clears the number of the transport calculation.
bool PositionEditorModel::CheckTransportRash(bool mandatory)
{
    const long double a = number(QLatin1String(kTransport.amount));
    const long double b = number(QLatin1String(kTransport.percentage));
    const PositionRecords::stNormativ::stMaterial& m = opening.normativ.Material;
    if (std::fabs(double(a)) < 1e-8 ||
        (std::fabs(double(a - m.TR_R)) <= 1e-8 && std::fabs(double(b - m.TR_PRC_R)) <= 1e-8))
        return true;
    if (mandatory)
        Set(QStringLiteral("NumberTransportCalcPanel1"), QString());
    return false;
}

// Takes over a finished transport amount and drops the percentage, so the button is released
// before Toggle sets the locks. The stored record is moved along with the boxes because
// CheckTransportRash compares against it; the loaded texts are not touched, so Changed still sees
// a different amount.
void PositionEditorModel::ApplyTransportAmount(long double amount)
{
    PositionRecords::stNormativ::stMaterial& m = opening.normativ.Material;
    SetDown(QLatin1String(kTransport.toggle), false);
    Set(QLatin1String(kTransport.percentage), QString());
    m.TR_PRC_R = 0;
    Toggle(kTransport);
    m.TR_R = amount;
    Set(QLatin1String(kTransport.amount), addresurs::ShortText(amount));
    // Has to be last, as the storage amount is worked out from the transport amount just set.
    SkladPercentToAmount();
}

// ---- the save ----

QString PositionEditorModel::keiOf(const QString& unit) const
{
    // The lookup returns the unit's code in OEM, while the records held here use QString. Without
    // the callback the result is empty.
    return context.keiByName ? CodePage::fromOem(context.keiByName(unit)) : QString();
}

// Collects everything the save needs from the boxes and from opening, without writing to a table
// or altering the model. The strict number checks happen along the way, so a box with an
// unreadable number stops the collection.
TAddResursSave::Values PositionEditorModel::SaveValues() const
{
    const Opening& o = opening;
    TAddResursSave::Values v;
    v.editMode = o.editMode;
    v.kod = text(QStringLiteral("Kod_Edit1"));
    v.repKod = text(QStringLiteral("RepKodEdit1"));
    v.alterKod = text(QStringLiteral("AlterKodEdit1"));
    v.sourceKod = text(QStringLiteral("SourceKodEdit1"));
    v.version = text(QStringLiteral("Version_Edit1"));
    v.fguVersion = text(QStringLiteral("FguVersion_Edit1"));
    v.namePrefix = o.namePrefix;
    v.nameEnd = text(QStringLiteral("Memo1"));
    // The stored name is kept only if an edited position's name was really loaded and not changed
    // since; a name box that was never loaded does not count as kept.
    v.nameKept = o.editMode && field(QStringLiteral("Memo1")).loaded && !Changed(QStringLiteral("Memo1"));
    v.namePrefixKod = o.namePrefixKod;
    v.edIzm = text(QStringLiteral("EdIzmComboBox1")).trimmed();
    // The unit's code travels as the data of the list choice, beside the shown text.
    v.kei = field(QStringLiteral("EdIzmComboBox1")).data;
    v.oprIndex = field(QStringLiteral("OpredComboBox1")).index;
    v.status = TAddResursForm::StatusLetter(field(QStringLiteral("StatusComboBox1")).index, o.storedStatus);
    v.selectedDed = o.selectedDed;
    // Boxes are numbered from 1 and the array from 0, so v.c[0] holds C1_Edit1.
    for (int i = 0; i < 6; ++i)
        v.c[i] = text(QStringLiteral("C%1_Edit1").arg(i + 1));
    v.massaNetto = text(QStringLiteral("MassaNettoEdit1"));
    v.massaBrutto = text(QStringLiteral("MassaBruttoEdit1"));
    v.trud = text(QStringLiteral("Trud_Edit1"));
    v.trudVisible = field(QStringLiteral("Trud_Edit1")).visible;
    v.x = text(QStringLiteral("X_Edit1"));
    v.y = text(QStringLiteral("Y_Edit1"));
    v.sostavChanged = o.sostavChanged;
    v.sostavText = text(QStringLiteral("SostavRabotMemo1"));
    v.sostavScope = o.sostavScope;
    ratePageValues(v);

    v.transportCalc = text(QStringLiteral("NumberTransportCalcPanel1"));
    v.zsrProcent = text(QLatin1String(kSklad.percentage));
    v.klassGruza = text(QStringLiteral("KlassGruzaComboBox1"));
    v.massaBruttoEdIzm = text(QStringLiteral("MassaBruttoEdIzmComboBox1"));
    const QString letter = text(QStringLiteral("Kod_Edit1")).trimmed().left(1);
    // At most one of the machine and material parts is filled, depending on the code's first
    // letter. Other kinds leave both empty.
    if (WResurs::IsMashina(letter)) {
        std::optional<long double> trud4;
        v.mashine = mashineValues(trud4);
        v.trud4 = trud4;
    } else if (WResurs::IsMaterial(letter) || WResurs::IsKodP(letter)) {
        v.material = materialValues();
    }
    if (WNormBaseInfo::IsMtsn(context.baseType)) {
        // The code is filled up with zeros on the right to the field's width: "123" at width 6
        // becomes "123000". An edited position passes it on only when the box changed.
        if (!o.editMode || Changed(QStringLiteral("KodOKPEdit1")))
            v.uKod = text(QStringLiteral("KodOKPEdit1")).trimmed().leftJustified(o.kodOkpWidth, u'0');
        const QString energ = fuelName(2, "RashEdit1");
        // In this base type the electricity consumption is handed over here as text, which is why
        // mashineValues skips the same box.
        if (!o.editMode || Changed(energ))
            v.energ = text(energ).trimmed();
    }
    return v;
}

// Fills the optional parts of the save that come from the rate boxes. A part is set only when one
// of its boxes changed; left empty, it tells the save that there is nothing new in it.
void PositionEditorModel::ratePageValues(TAddResursSave::Values& v) const
{
    const PositionRecords::stNormativ& n = opening.normativ;
    // X and Y are price-row columns in kind "M" only; elsewhere X is the unit-rate part's mass.
    const bool mtsn = WNormBaseInfo::IsMtsn(context.baseType);
    const bool massX = !mtsn && Changed(QStringLiteral("X_Edit1"));
    if (massX || AnyChanged({"MassaEdIzmComboBox1", "MassaNameEdit1", "UkrNREdit1", "UkrNR_PRC_Edit1",
                             "UkrKoeffNREdit1", "UkrSPEdit1", "UkrSP_PRC_Edit1", "UkrKoeffSPEdit1", "LimitZatratEdit1",
                             "OborudEdit1", "C1NoOborud_Edit1", "K_MAS_N_B_Edit1", "Vkl_NR_SPCheckBox1"})) {
        // Starts from the stored part, so fields whose boxes were not touched keep their stored
        // values when the part is written as a whole.
        PositionRecords::stNormativ::stEdRaszenka e = n.EdRaszenka;
        if (massX)
            e.MAS = text(QStringLiteral("X_Edit1")).trimmed();
        if (Changed(QStringLiteral("MassaNameEdit1")))
            e.MAS_NAIM = text(QStringLiteral("MassaNameEdit1")).trimmed();
        if (Changed(QStringLiteral("MassaEdIzmComboBox1"))) {
            const QString unit = text(QStringLiteral("MassaEdIzmComboBox1")).trimmed();
            const QByteArray kei = unit.isEmpty() || !context.keiByName ? QByteArray() : context.keiByName(unit);
            // A blank unit and a unit the lookup does not know both end up as "!".
            e.MAS_KEI = kei.trimmed().isEmpty() ? QStringLiteral("!") : CodePage::fromOem(kei);
        }
        // Amounts may be negative; percentages and coefficients may not.
        auto take = [this](const char* box, long double& value, bool negative) {
            // Unchanged boxes are not read again, so an odd stored value cannot block a save that
            // does not concern it.
            if (Changed(QLatin1String(box)))
                value = typedNumber(QLatin1String(box), negative);
        };
        take("UkrNREdit1", e.NR_R, true);
        take("UkrNR_PRC_Edit1", e.NR_PRC_R, false);
        take("UkrKoeffNREdit1", e.NR_KF_R, false);
        take("UkrSPEdit1", e.SP_R, true);
        take("UkrSP_PRC_Edit1", e.SP_PRC_R, false);
        take("UkrKoeffSPEdit1", e.SP_KF_R, false);
        take("LimitZatratEdit1", e.PR_R, true);
        take("OborudEdit1", e.OBORUD_R, true);
        take("C1NoOborud_Edit1", e.C1NOOB_R, true);
        take("K_MAS_N_B_Edit1", e.K_MAS_N_B, false);
        // An absent coefficient (-1) stays absent: stored empty, not as -1.
        for (long double* k : {&e.NR_KF_R, &e.SP_KF_R})
            if (*k < 0)
                *k = 0;
        if (Changed(QStringLiteral("Vkl_NR_SPCheckBox1")))
            e.VKL_NR_SP = down(QStringLiteral("Vkl_NR_SPCheckBox1"));
        v.edRaszenka = e;
    }
    // True only for an edited position whose costs, labour and masses are all as loaded. X and Y
    // count only where they are price columns; elsewhere a changed X goes into the unit-rate part
    // above.
    v.costsUnchanged = opening.editMode &&
                       !AnyChanged({"C1_Edit1", "C2_Edit1", "C3_Edit1", "C4_Edit1", "C5_Edit1", "C6_Edit1",
                                    "Trud_Edit1", "MassaNettoEdit1", "MassaBruttoEdit1"}) &&
                       !(mtsn && AnyChanged({"X_Edit1", "Y_Edit1"}));
    for (int i = 0; i < 6; ++i)
        v.costChanged[i] = Changed(QStringLiteral("C%1_Edit1").arg(i + 1));
    // The boxes saved as typed: refused unless they hold a number.
    for (int i = 0; i < 6; ++i)
        if (v.costChanged[i])
            typedNumber(QStringLiteral("C%1_Edit1").arg(i + 1), true);
    // The numbers read here are dropped: the save receives the texts, and this pass only refuses
    // bad ones. Negative values are refused for these boxes, while the six costs above may be
    // negative.
    for (const char* box : {"Trud_Edit1", "MassaNettoEdit1", "MassaBruttoEdit1", "X_Edit1", "Y_Edit1"})
        if (Changed(QLatin1String(box)))
            typedNumber(QLatin1String(box), false);
    // Built from the record as opened and not from the code box, so it still names the loaded
    // position after the user has typed another code.
    v.loadedKey = n.TIP.toUpper() + KeyPart3(n.SBOR) + KeyPart3(n.TABL) + KeyPart3(n.POZ);
    if (!mtsn && WResurs::IsKodU(KindLetter()) && Changed(QStringLiteral("PR_C5_Edit1")))
        v.prC5 = typedNumber(QStringLiteral("PR_C5_Edit1"), true);
    // Works like the unit-rate part: the stored labour record is copied, and only the changed
    // boxes replace its fields.
    if (AnyChanged({"TarifKoeffEdit1", "RazryadEdit1"})) {
        PositionRecords::stNormativ::stZatratyTruda z = n.ZatratyTruda;
        if (Changed(QStringLiteral("TarifKoeffEdit1")))
            z.K2_R = typedNumber(QStringLiteral("TarifKoeffEdit1"), false);
        if (Changed(QStringLiteral("RazryadEdit1")))
            z.RAZRYAD = text(QStringLiteral("RazryadEdit1")).trimmed();
        v.zatratyTruda = z;
    }
}

// Lays the machine boxes over the stored machine record. The result is empty when nothing changed;
// a changed labour figure alone still returns the record, unaltered, with trud4 set beside it.
std::optional<PositionRecords::stNormativ::stMashine>
PositionEditorModel::mashineValues(std::optional<long double>& trud4) const
{
    PositionRecords::stNormativ::stMashine m = opening.normativ.Mashine;
    bool changed = false;
    // Money may be negative; consumptions and percentages may not.
    auto take = [&](const QString& box, long double& value, bool negative = true) {
        // A box is skipped only when it was loaded and left alone. One that was never loaded is
        // taken as typed, which is how a new machine gets all its values stored.
        if (field(box).loaded && !Changed(box))
            return;
        value = typedNumber(box, negative);
        changed = true;
    };
    take(QStringLiteral("AmortEdit1"), m.AMORT_X);
    take(QStringLiteral("RTOEdit1"), m.RTO_X);
    take(QStringLiteral("ZamenaBChEdit1"), m.ZAMENA_X);
    take(QStringLiteral("SmazMatEdit1"), m.SMAZKA_X);
    take(QStringLiteral("PerebazEdit1"), m.ZPB_X);
    // Must stay in the order of kFuelRows, since r selects both the record here and the box names
    // below.
    PositionRecords::stNormativ::stMashine::stEnergy* rows[] = {&m.BENZ, &m.DT, &m.ELECT, &m.AIR, &m.HYDRA};
    const bool mtsn = WNormBaseInfo::IsMtsn(context.baseType);
    for (int r = 0; r < 5; ++r) {
        PositionRecords::stNormativ::stMashine::stEnergy& e = *rows[r];
        const QString kod = fuelName(r, "KodEdit1"), unit = fuelName(r, "ComboBox1");
        if (!field(kod).loaded || Changed(kod)) {
            e.KOD = TAddResursCalc::PrepareKod(text(kod));
            changed = true;
        }
        // The choice is compared by its index, not by its text. A unit stored as "!" is left as it
        // is, whatever the box shows.
        if ((!field(unit).loaded || field(unit).index != field(unit).loadedIndex) && e.KEI != QStringLiteral("!")) {
            // With nothing chosen the index is negative, and the unit's code is cleared.
            e.KEI = field(unit).index >= 0 ? keiOf(text(unit)) : QString();
            changed = true;
        }
        // Row 2 is electricity; for this base type SaveValues passes its consumption on
        // separately.
        if (!(mtsn && r == 2))
            take(fuelName(r, "RashEdit1"), e.RASH, false);
        take(fuelName(r, "CenaEdit1"), e.X);
    }
    take(QLatin1String(kNR.amount), m.NR_X);
    take(QLatin1String(kNR.percentage), m.NR_PRC_X, false);
    take(QLatin1String(kSP.amount), m.SP_X);
    take(QLatin1String(kSP.percentage), m.SP_PRC_X, false);
    // Unlike the boxes above, labour needs a baseline here: for a box that was not loaded trud4
    // stays empty, and the figure travels only as the text in v.trud.
    if (field(QStringLiteral("Trud_Edit1")).loaded && Changed(QStringLiteral("Trud_Edit1")))
        trud4 = typedNumber(QStringLiteral("Trud_Edit1"), false);
    if (!changed && !trud4)
        return std::nullopt;
    return m;
}

std::optional<PositionRecords::stNormativ::stMaterial> PositionEditorModel::materialValues() const
{
    PositionRecords::stNormativ::stMaterial m = opening.normativ.Material;
    // This one box stands for the whole material page: if it has no baseline, the page is taken as
    // not filled and no material part is produced, even for a new position.
    if (!field(QStringLiteral("KlassGruzaComboBox1")).loaded)
        return std::nullopt;
    bool changed = false;
    // A new position stores every box as it shows it; an edited one what changed.
    const bool all = !opening.editMode;
    // Besides answering, it records that something is to be stored, so each box must be asked
    // through it. For a new position the answer is always yes, and the record is therefore always
    // returned.
    auto differs = [&](const char* box) {
        const bool d = all || Changed(QLatin1String(box));
        changed = changed || d;
        return d;
    };
    // Amounts may be negative; percentages and measures may not.
    auto number = [&](const char* box, long double& value, bool negative = false) {
        if (differs(box))
            value = typedNumber(QLatin1String(box), negative);
    };
    auto unit = [&](const char* box, QString& kei) {
        // A blank unit box clears the stored code without asking the lookup.
        if (differs(box))
            kei = text(QLatin1String(box)).trimmed().isEmpty() ? QString() : keiOf(text(QLatin1String(box)));
    };
    if (differs("KlassGruzaComboBox1"))
        m.CLASS = text(QStringLiteral("KlassGruzaComboBox1")).trimmed();
    if (differs("NumberTransportCalcPanel1"))
        m.KTR = text(QStringLiteral("NumberTransportCalcPanel1")).trimmed();
    // The code is stored in its prepared form, not as typed.
    if (differs("RepKodEdit1"))
        m.REP_KOD_TR = TAddResursCalc::PrepareKod(text(QStringLiteral("RepKodEdit1")));
    number("SkladRashEdit1", m.STORE_R, true);
    // Read directly rather than through the helper above, because here the caption for the
    // percentage is given outright.
    if (differs("SkladRashProcentComboBox1"))
        m.STORE_PRC =
            typedNumber(QLatin1String(kSklad.percentage), false, QStringLiteral("Заготовительно-складские расходы, %"));
    number("TransportRashEdit1", m.TR_R, true);
    number("TransportRashProcentEdit1", m.TR_PRC_R);
    unit("MassaNettoEdIzmComboBox1", m.MAS_N_KEI);
    unit("MassaBruttoEdIzmComboBox1", m.MAS_KEI);
    number("VolumeEdit1", m.VOLUME);
    unit("VolumeComboBox1", m.VOLUME_KEI);
    number("AreaEdit1", m.AREA);
    unit("AreaComboBox1", m.AREA_KEI);
    number("LengthEdit1", m.LEN);
    unit("LengthComboBox1", m.LEN_KEI);
    // Reached only for an edited position with no material box changed.
    if (!changed)
        return std::nullopt;
    return m;
}

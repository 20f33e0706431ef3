/*
 * Turns wrapper methods into automation calls made by member name. Get, Set and Proc check that
 * the held value is an object and run the call inside guarded, which rewrites a failure as an
 * EAbort. A returned value converts implicitly to the next wrapper, so a chain such as
 * Workbooks().Add().Worksheets() walks from object to object. On a default-constructed CxExcel,
 * Create has to come first, because it is what puts the application object into m_value.
 */
#include "core/xExcel.h"

#include "platform/workbook/OfficeInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace xExcel {

namespace {

// The order matters: guarded uses the value as an index into kReasons.
enum class Primitive { Get, Set, Proc };

// typeid on a reference to a polymorphic object gives the thrown class, not the class named in the
// catch. If demangling fails, the mangled name is used.
QString className(const std::exception& e)
{
    const char* mangled = typeid(e).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    const QString name = QString::fromLatin1(status == 0 && demangled ? demangled : mangled);
    // __cxa_demangle allocates its result with malloc, so it is released with free, after the
    // QString has copied it. Freeing null is allowed.
    std::free(demangled);
    return name;
}

// An argument as the failure text shows it: integers and booleans with "%i"
// (true as the 16-bit -1, 65535), numbers with "%f", texts as they are.
QString argumentText(const AutoValue& v)
{
    switch (v.type()) {
    case AutoValue::Type::Integer:
        return QString::asprintf("%i", v.toInt());
    case AutoValue::Type::Boolean:
        return QString::asprintf("%i", v.toBool() ? 65535 : 0);
    case AutoValue::Type::Double:
        return QString::asprintf("%f", v.toDouble());
    case AutoValue::Type::String:
        return v.toString();
    default:
        return QString();
    }
}

// get, proc and Set call this inside guarded's try block, while GetProperty2 calls it outside, so
// there the EOleException itself reaches the caller.
workbook::AutoObject& target(const AutoValue& v)
{
    if (!v.isObject())
        throw EOleException(QStringLiteral("Значение не ссылается на объект автоматизации."));
    return v.object();
}

// Runs one automation call; a failure becomes EAbort naming the call.
template <class F> auto guarded(Primitive primitive, const QString& name, const QList<AutoValue>& args, F&& call)
{
    // The catch takes ELocException and classes derived from it; other exceptions pass through
    // unchanged.
    try {
        return call();
    } catch (const ELocException& e) {
        static const char16_t* const kReasons[] = {u"  Причина Excel Get = ", u"  Причина Excel Set = ",
                                                   u"  Причина Excel Proc = "};
        QString text = QStringLiteral("Тип = ") + className(e) + QString::fromUtf16(kReasons[int(primitive)]) +
                       e.Message() + QStringLiteral("  ") + name;
        // A call without arguments adds nothing after the name. For Set the one argument is the
        // value being written, so a failed write of 12 to Size ends with "Size  p=12".
        if (args.size() == 1)
            text += QStringLiteral("  p=") + argumentText(args[0]);
        else if (args.size() == 2)
            text += QStringLiteral("  pA=") + argumentText(args[0]) + QStringLiteral("  pB=") + argumentText(args[1]);
        throw EAbort(text);
    }
}

AutoValue get(const AutoValue& self, const QString& name, const QList<AutoValue>& args)
{
    return guarded(Primitive::Get, name, args, [&] { return target(self).get(name, args); });
}

void proc(const AutoValue& self, const QString& name, const QList<AutoValue>& args)
{
    guarded(Primitive::Proc, name, args, [&] { target(self).call(name, args); });
}

} // namespace

AutoValue CxVariant::Get(const QString& name)
{
    return get(m_value, name, {});
}

AutoValue CxVariant::Get(const QString& name, const AutoValue& p)
{
    return get(m_value, name, {p});
}

AutoValue CxVariant::Get(const QString& name, const AutoValue& pA, const AutoValue& pB)
{
    return get(m_value, name, {pA, pB});
}

void CxVariant::Set(const QString& name, const AutoValue& value)
{
    guarded(Primitive::Set, name, {value}, [&] { target(m_value).set(name, value); });
}

void CxVariant::Proc(const QString& name)
{
    proc(m_value, name, {});
}

void CxVariant::Proc(const QString& name, const AutoValue& p)
{
    proc(m_value, name, {p});
}

void CxVariant::Proc(const QString& name, const AutoValue& pA, const AutoValue& pB)
{
    proc(m_value, name, {pA, pB});
}

AutoValue CxVariant::GetProperty2(const QString& name, const AutoValue& pA, const AutoValue& pB)
{
    return target(m_value).get(name, {pA, pB});
}

int CxVariant::Count()
{
    return Get(QStringLiteral("Count")).toInt();
}

void CxFont::SetName(const QString& name)
{
    Set(QStringLiteral("Name"), name);
}

void CxFont::SetSize(int size)
{
    Set(QStringLiteral("Size"), size);
}

void CxRange::SetFormulaR1C1(const QString& text, bool cut)
{
    // An application older than version 13 holds 255 characters a cell; it
    // is asked once a run.
    static const bool oldApplication = CtMSExcelInfo().IsOldVersion();
    // An old application cuts even when cut is false. A text of 300 characters becomes 252 plus
    // three dots, exactly 255, while one of 255 goes through whole.
    if ((cut || oldApplication) && text.size() > 255)
        Set(QStringLiteral("FormulaR1C1"), text.left(252) + QStringLiteral("..."));
    else
        Set(QStringLiteral("FormulaR1C1"), text);
}

void CxRange::SetColumnWidth(double width)
{
    // The property is set on the object that EntireColumn returns, not on this range, and the
    // temporary CxRange gives that write the same failure wrapping.
    CxRange(Get(QStringLiteral("EntireColumn"))).Set(QStringLiteral("ColumnWidth"), width);
}

CxRange CxWorksheet::Cells(int row, int column)
{
    return Get(QStringLiteral("Cells"), row, column);
}

CxWorksheet CxWorksheets::Item(int index)
{
    return Get(QStringLiteral("Item"), index);
}

CxWorksheet CxWorksheets::Add()
{
    const int n = Count();
    if (n == 0) {
        // An empty collection has no last sheet to add after, so Add is called without a position
        // and the new sheet is number 1.
        Proc(QStringLiteral("Add"));
        return Item(1);
    }
    // The missing first argument leaves out Before, which makes the second one After. With n = 3
    // the sheet goes in after sheet 3 and is returned as Item(4), which is why n is read before
    // the call.
    Proc(QStringLiteral("Add"), AutoValue::missing(), Item(n).Variant());
    Item(1).Proc(QStringLiteral("Activate"));
    return Item(n + 1);
}

CxFont CxStyle::Font()
{
    return Get(QStringLiteral("Font"));
}

CxWorksheets CxWorkbook::Worksheets()
{
    return Get(QStringLiteral("Worksheets"));
}

CxStyle CxWorkbook::Styles(const QString& name)
{
    return Get(QStringLiteral("Styles"), name);
}

void CxWorkbook::SetSaved(bool saved)
{
    Set(QStringLiteral("Saved"), saved);
}

void CxWorkbook::Close(bool saveChanges)
{
    Proc(QStringLiteral("Close"), saveChanges);
}

CxWorkbook CxWorkbooks::Add()
{
    // Add is a method, but it goes through Get because Proc gives no result back and the new
    // workbook is needed.
    return Get(QStringLiteral("Add"));
}

CxWorkbook CxWorkbooks::Item(int index)
{
    return Get(QStringLiteral("Item"), index);
}

// createApplication runs outside guarded, so what it throws reaches the caller unwrapped.
bool CxExcel::Create()
{
    m_value = AutoValue(workbook::createApplication());
    return true;
}

// Overwriting the value with a plain boolean drops this wrapper's hold on the application object,
// and later calls then fail in target. It does not send Quit; that is a separate call, to be made
// before this one.
bool CxExcel::Release()
{
    m_value = AutoValue(true);
    return true;
}

void CxExcel::SetVisible(bool visible)
{
    Set(QStringLiteral("Visible"), visible);
}

CxWorkbooks CxExcel::Workbooks()
{
    return Get(QStringLiteral("Workbooks"));
}

QString CxExcel::GetDecimalSeparator()
{
    return Get(QStringLiteral("International"), 3).toString();
}

void CxExcel::Quit()
{
    Proc(QStringLiteral("Quit"));
}

} // namespace xExcel
